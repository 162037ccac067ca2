// A shape object's placements: sizing them for pagination, turning them into page
// rectangles of the top-level list, paginating lazily until they exist, and cutting the
// text lines around them.
#include <algorithm>
#include <cstdint>

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/format/IPlvValidateCtx.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/measure/CKwzLineSegTbl.h"

namespace {
// A page as unsigned, so that "none" (-1) is larger than every page.
uint32_t PageKey(int page)
{
    return static_cast<uint32_t>(page);
}

// The height of a top or bottom caption: the extent of its first column.
int32_t CaptionHeight(const CPlvCaption& caption)
{
    return caption._GetContentExtent(0);
}

// The sign of the gap is dropped, so a negative gap takes up as much room as a positive one.
int32_t CaptionGap(const CPlvCaption& caption)
{
    return std::abs(int32_t{caption._GetGap()});
}
}  // namespace

// ---- Sizing ---------------------------------------------------------------------------------------

bool CPlvShapeObject::_UpdatePlacementSize(IPlvValidateCtx* ctx, CPlvShapePlacement* placement, int32_t heightLimit,
                                           int32_t widthLimit, int flag)
{
    // An existing placement is kept as it is unless it is new, the set is marked invalid, the
    // height limit changed or the constrained size differs.
    bool needed = placement->_IsNew() || _GetHasInvalidPlacement() || placement->_GetAvailHeight() != heightLimit;
    CKwzSize size(0, 0);
    // This runs even when needed is already true, because size is passed on to _FitPlacement
    // below.
    if (_CalcConstrainedSize(ctx, &size) &&
        (size.cx != placement->_GetConSizeX() || size.cy != placement->_GetConSizeY()))
        needed = true;
    if (!needed)
        return true;
    placement->_SetAvailWidth(widthLimit);
    placement->_SetAvailHeight(heightLimit);
    if (m_caption != nullptr)
        m_caption->_Formatting(ctx);
    const int index = placement->_GetIndex();
    const uint32_t side = m_caption != nullptr ? m_caption->_GetSide() : PLVCAPTION_LEFT;
    // A limit of -1 skips the reductions. Otherwise margins and caption come off first: 1000 with
    // margins of 100, a gap of 50 and a caption of 200 leaves 650 for content. A bottom caption is
    // reserved on each fragment, since whether this one is the last is known only after fitting.
    // The floor of 0 keeps a used-up limit from turning into -1.
    if (heightLimit != -1) {
        heightLimit -= _GetVertMargins();
        if (m_caption != nullptr && (side == PLVCAPTION_BOTTOM || (side == PLVCAPTION_TOP && index == 0)))
            heightLimit -= CaptionGap(*m_caption) + CaptionHeight(*m_caption);
        heightLimit = std::max(heightLimit, 0);
    }
    if (!_FitPlacement(placement, heightLimit, &size, _GetProtectSize(), flag))
        return false;
    // A fragment that continues drops the placements after it and leaves the set marked invalid,
    // so more are expected. The last fragment trims the set to its own index and marks it
    // complete, which is what lookups with index -1 wait for.
    if (placement->_GetHasMore()) {
        _TruncatePlacements(index + 1);
    } else {
        _SetPlacementCount(index + 1);
        _SetHasInvalidPlacement(false);
    }
    placement->_SetConSize(static_cast<int32_t>(size.cx), static_cast<int32_t>(size.cy));
    int32_t width = placement->_GetConSizeX() + _GetExtraMargin(0, m_margins[0]) + _GetExtraMargin(1, m_margins[1]) +
                    _GetHorzMargins();
    int32_t height = placement->_GetConSizeY() + _GetExtraMargin(2, m_margins[2]) + _GetExtraMargin(3, m_margins[3]) +
                     _GetVertMargins();
    // A side caption widens each fragment. A top caption adds height to the first fragment only
    // and a bottom caption to the last only, unlike the reservation made before fitting.
    if (m_caption != nullptr) {
        if (side == PLVCAPTION_LEFT || side == PLVCAPTION_RIGHT)
            width += CaptionGap(*m_caption) + m_caption->_GetWidth();
        else if ((side == PLVCAPTION_TOP && index == 0) || (side == PLVCAPTION_BOTTOM && !placement->_GetHasMore()))
            height += CaptionGap(*m_caption) + CaptionHeight(*m_caption);
    }
    placement->_SetSizeX(width);
    placement->_SetSizeY(height);
    // The layout size is taken from the first fragment alone; later fragments leave it unchanged.
    if (index == 0) {
        CKwzSize layout(placement->_GetConSizeX(), placement->_GetConSizeY());
        _ConvertSize(ctx, &layout, true);
        m_layoutWidth = static_cast<int32_t>(layout.cx);
        m_layoutHeight = static_cast<int32_t>(layout.cy);
    }
    return true;
}

// Keeps the placements before index and marks the set incomplete, even when there was nothing to
// cut. Index 0 drops them all.
void CPlvShapeObject::_TruncatePlacements(int index)
{
    if (index < _GetPlacementCount())
        _SetPlacementCount(index);
    _SetHasInvalidPlacement(true);
}

// ---- Caption ------------------------------------------------------------------------------------

int CPlvShapeObject::_GetCaptionPlacement(CPlvList*, int, CKwzPoint* offset)
{
    // Finds the placement that carries the caption: the last one for a bottom caption, the first
    // one otherwise. Returns -1 while that placement is not yet known. The offset, if asked for,
    // runs from the placement's origin to the caption.
    if (_GetPlacementCount() == 0 || _GetPlacementAt(0)->_IsNew())
        return -1;
    int index = 0;
    const uint32_t side = m_caption != nullptr ? m_caption->_GetSide() : PLVCAPTION_LEFT;
    if (m_caption != nullptr && side == PLVCAPTION_BOTTOM) {
        // Until the set is complete, the current last placement may still be followed by another,
        // so a bottom caption has no place yet.
        if (_GetHasInvalidPlacement())
            return -1;
        index = _GetPlacementCount() - 1;
    }
    if (offset == nullptr)
        return index;
    const bool spanning = m_caption != nullptr && side >= PLVCAPTION_TOP && m_caption->_GetFullSize();
    // A full-size top or bottom caption starts at the placement's left edge instead of inside the
    // left margin. The test relies on the numeric order of the side constants.
    offset->x = spanning ? 0 : _GetMargin(0);
    offset->y = _GetMargin(2);
    // Left and top captions start at the margin. A bottom one goes below the content: a top margin
    // of 100, content of 500 and a gap of 50 give y = 650.
    if (m_caption != nullptr) {
        CPlvShapePlacement* placement = _GetPlacementAt(index);
        if (side == PLVCAPTION_RIGHT)
            offset->x += placement->_GetConSizeX() + CaptionGap(*m_caption);
        else if (side == PLVCAPTION_BOTTOM)
            offset->y += placement->_GetConSizeY() + CaptionGap(*m_caption);
    }
    return index;
}

// Takes one step up the nesting: converts a place in the caption's list into a page and offset in
// the list that holds this object, and returns that list. Callers repeat the step until they reach
// a top-level list. Null means the caption has no placed fragment yet; each output pointer may be
// null.
CPlvList* CPlvShapeObject::_CalcPlacement(CPlvList* list, int page, IPlvMarkerCore*, int* outIndex, int64_t* dx,
                                          int64_t* dy)
{
    CKwzPoint offset(0, 0);
    const int index = _GetCaptionPlacement(list, page, &offset);
    if (index == -1 || !_IsPlacementPlaced(index))
        return nullptr;
    CPlvShapePlacement* placement = _GetPlacementAt(index);
    const CKwzPoint origin = placement->_GetPageOrigin();
    if (outIndex != nullptr)
        *outIndex = placement->_GetPageShown();
    if (dx != nullptr)
        *dx = origin.x + offset.x;
    if (dy != nullptr)
        *dy = origin.y + offset.y;
    return _GetPlacedList();
}

int CPlvShapeObject::_GetPlacementIndex(const CPlvListPos& position, IPlvMarkerCore* marker)
{
    // A caption has a single page; its placement decides whether that page is reachable.
    for (;;) {
        // The index is looked up again on each turn, because pagination can change which placement
        // carries the caption. While it is -1, the calls below wait for the last placement of a
        // complete set.
        const int index = _GetCaptionPlacement(position._GetList(), 0, nullptr);
        if (index != -1 && _IsPlacementReachable(marker, index))
            return 0;
        if (!_PaginateUntilPlaced(marker, index))
            return -1;
    }
}

// ---- Pages ------------------------------------------------------------------------------------------

bool CPlvShapeObject::_IsPlacementPlaced(int index)
{
    // Index -1 asks for the last placement, which counts only once the set is complete.
    if (index == -1) {
        if (_GetHasInvalidPlacement() || _GetPlacementCount() == 0)
            return false;
        index = _GetPlacementCount() - 1;
    }
    if (index < 0 || index >= _GetPlacementCount())
        return false;
    return _GetPlacementAt(index)->_IsPlaced();
}

// Tells whether the placement can be followed up through its enclosing lists to a top-level one.
// It lays nothing out; a list without a parent control, or a parent that is not placed, ends the
// climb with false.
bool CPlvShapeObject::_IsPlacementReachable(IPlvMarkerCore* marker, int index)
{
    if (!_IsPlacementPlaced(index))
        return false;
    // The check above has already ruled out an empty set for -1, so this gives a valid index.
    if (index == -1)
        index = _GetPlacementCount() - 1;
    CPlvList* list = _GetPlacedList();
    int page = _GetPlacementAt(index)->_GetPageShown();
    while (list != nullptr && !list->_IsTopLevelList()) {
        CPlvCtrl* parent = list->_GetParentCtrl();
        int next = page;
        list = parent != nullptr ? parent->_CalcPlacement(list, page, marker, &next, nullptr, nullptr) : nullptr;
        page = next;
    }
    return list != nullptr;
}

bool CPlvShapeObject::_PaginateUntilPlaced(IPlvMarkerCore* marker, int index)
{
    // The first attempt validates the object's own place, which lays its text out as far
    // as the object and gives the top-level list and the page reached; later attempts
    // lay that list out one page further.
    CPlvList* list = nullptr;
    int32_t page = 0;
    while (!_IsPlacementReachable(marker, index)) {
        if (list == nullptr) {
            CPlvListPos position;
            if (!position._SetCtrlPos(this))
                return false;
            list = PlvListPosValidate(position, marker, &page, nullptr, nullptr);
            if (list == nullptr)
                return false;
            // Validation alone may have placed the object, so the loop condition is tested again
            // before another page is laid out.
            continue;
        }
        // A page that cannot be laid out ends the attempts, so every turn adds a page.
        if (!list->_UpdateRequired() || !PlvPaginateTo(list, page + 1, nullptr, nullptr, 0, 0))
            return false;
        ++page;
    }
    return true;
}

// Returns the page in the top-level list, or -1 with rect left unwritten. With validate false it
// only reads the existing layout; with true it may paginate, which can replace placements, so
// pointers to them should be fetched after this call.
int CPlvShapeObject::_GetPlacedRect(IPlvMarkerCore* marker, int index, CKwzRect* rect, bool contentOnly, bool validate)
{
    if (validate && !_PaginateUntilPlaced(marker, index))
        return -1;
    // _PaginateUntilPlaced accepts -1 for the last placement, but a rectangle needs an actual
    // index.
    if (index < 0 || index >= _GetPlacementCount())
        return -1;
    CPlvShapePlacement* placement = _GetPlacementAt(index);
    if (!placement->_IsPlaced())
        return -1;
    int page = placement->_GetPageShown();
    CKwzPoint point = placement->_GetPageOrigin();
    CPlvList* list = _GetPlacedList();
    // Each enclosing control adds the offset of its inner list: an origin of (100, 200) in a list
    // standing at (1000, 3000) becomes (1100, 3200). The page is translated on the same step.
    while (list != nullptr && !list->_IsTopLevelList()) {
        CPlvCtrl* parent = list->_GetParentCtrl();
        int next = page;
        int64_t dx = 0;
        int64_t dy = 0;
        list = parent != nullptr ? parent->_CalcPlacement(list, page, marker, &next, &dx, &dy) : nullptr;
        if (list == nullptr)
            return -1;
        page = next;
        point.x += dx;
        point.y += dy;
    }
    if (list == nullptr)
        return -1;
    // A null rect is allowed when only the page is wanted. The content rectangle starts at the
    // content point and leaves out the margins and caption that the full size includes.
    if (rect != nullptr) {
        if (contentOnly) {
            point = point + placement->_GetConPt();
            *rect =
                CKwzRect(point.x, point.y, point.x + placement->_GetConSizeX(), point.y + placement->_GetConSizeY());
        } else {
            *rect = CKwzRect(point.x, point.y, point.x + placement->_GetSizeX(), point.y + placement->_GetSizeY());
        }
    }
    return page;
}

// Moves the object by the distance between its present full rectangle and the requested one, so
// the offsets keep whatever reference they are measured from. The size of rect is ignored.
bool CPlvShapeObject::_MoveToPageRect(IPlvMarkerCore* marker, const CKwzRect& rect, CKwzPoint* oldOffsets,
                                      CKwzPoint* newOffsets)
{
    CKwzRect placed;
    if (_GetTreatAsChar() || _GetPlacedRect(marker, 0, &placed, false, true) < 0)
        return false;
    const int64_t dx = rect.left - placed.left;
    const int64_t dy = rect.top - placed.top;
    if (dx == 0 && dy == 0)
        return false;
    // From the offsets the object shows (one flowing with its paragraph never stands
    // above it).
    *oldOffsets = CKwzPoint(_GetHorzOffset(), _GetVertOffset());
    // With the object placed at 1000, a requested left of 1300 turns an offset of 200 into 500.
    // The sum is made in 64 bits and clamped before narrowing.
    m_horzOffset = static_cast<int32_t>(std::clamp<int64_t>(oldOffsets->x + dx, INT32_MIN, INT32_MAX));
    m_vertOffset = static_cast<int32_t>(std::clamp<int64_t>(oldOffsets->y + dy, INT32_MIN, INT32_MAX));
    *newOffsets = CKwzPoint(_GetHorzOffset(), _GetVertOffset());
    // Clamping or the getters can cancel the move; the layout is then left alone.
    if (*newOffsets == *oldOffsets)
        return false;
    _InvalidatePlacement(nullptr, 0, nullptr);
    return true;
}

// Only absolute sizes can be set this way, since a relative one is worked out from something else.
// The position of rect is ignored.
bool CPlvShapeObject::_ResizeToPageRect(IPlvMarkerCore* marker, const CKwzRect& rect, CKwzSize* oldSize,
                                        CKwzSize* newSize)
{
    CKwzRect placed;
    if (_GetTreatAsChar() || _GetWidthRelTo() != PLVSO_WIDTH_ABSOLUTE || _GetHeightRelTo() != PLVSO_HEIGHT_ABSOLUTE ||
        _GetPlacedRect(marker, 0, &placed, false, true) < 0)
        return false;
    const int64_t dw = rect.Width() - placed.Width();
    const int64_t dh = rect.Height() - placed.Height();
    if (dw == 0 && dh == 0)
        return false;
    *oldSize = CKwzSize(m_width, m_height);
    // The difference is applied, not the requested size, because the placed rectangle also holds
    // margins and caption: placed 1200, requested 1500 and a width of 1000 give 1300. Shrinking
    // stops at 0.
    m_width = static_cast<int32_t>(std::clamp<int64_t>(m_width + dw, 0, INT32_MAX));
    m_height = static_cast<int32_t>(std::clamp<int64_t>(m_height + dh, 0, INT32_MAX));
    *newSize = CKwzSize(m_width, m_height);
    _InvalidatePlacement(nullptr, 0, nullptr);
    return true;
}

bool CPlvShapeObject::_TakeDrawingRect(IPlvMarkerCore* marker, const CKwzRect& rect, CKwzPoint* oldOffsets,
                                       CKwzPoint* newOffsets)
{
    *oldOffsets = CKwzPoint(_GetHorzOffset(), _GetVertOffset());
    *newOffsets = *oldOffsets;
    // An inline object keeps its place in its line whatever its settings.
    if (_GetTreatAsChar())
        return true;
    // A property set dropped the placement: laying it out again places the object by
    // its new settings.
    if (_GetPlacedRect(marker, 0, nullptr, false, true) < 0)
        return false;
    // The result can be ignored: inline and unplaced objects have already returned, so false here
    // means the shown offsets did not change, and both outputs then hold equal values.
    _MoveToPageRect(marker, rect, oldOffsets, newOffsets);
    return true;
}

bool CPlvShapeObject::_GetPlacementInfo(IPlvMarkerCore* marker, int index, bool contentOnly, PLVSOPLACEMENTINFO* info)
{
    CKwzRect rect;
    const int page = info != nullptr ? _GetPlacedRect(marker, index, &rect, contentOnly, true) : -1;
    if (page < 0)
        return false;
    // Fetched after _GetPlacedRect, which has checked index and may have rebuilt the placements.
    const CPlvShapePlacement* placement = _GetPlacementAt(index);
    const CPlvList* placed = _GetPlacedList();
    const CPlvList* anchor = _GetAnchorList();
    const CPlvList* top = marker != nullptr ? marker->_GetTopLevelList() : nullptr;
    // This page counts in the top-level list, while pageShown counts in the list that directly
    // holds the object. The two can differ for a nested object. A list that is absent is reported
    // with ID 0.
    info->page = page;
    info->rect = rect;
    info->placedListID = placed != nullptr ? placed->_GetListID() : 0;
    info->pageShown = placement->_GetPageShown();
    info->index = index;
    info->anchorListID = anchor != nullptr ? anchor->_GetListID() : 0;
    info->pageAnchored = m_pageAnchored;
    info->topListID = top != nullptr ? top->_GetListID() : 0;
    info->hasMore = placement->_GetHasMore();
    return true;
}

void CPlvShapeObject::_ResetPageShown(CPlvShapePlacement* placement, uint16_t page)
{
    const int index = placement->_GetIndex();
    // The anchor page is forgotten only when the first placement is reset and the anchor lies on
    // the given page or later.
    if (_IsProcessed() && index == 0 && m_pageAnchored >= page)
        m_pageAnchored = PLVPLACEMENT_NO_PAGE;
    // Later fragments follow from this one, so their pages are cleared with it; their sizes stay.
    for (int i = index; i < _GetPlacementCount(); ++i)
        _GetPlacementAt(i)->_SetPageShown(PLVPLACEMENT_NO_PAGE);
}

// Gets the placement at index ready to be placed again. An existing one loses only its page and
// keeps its measured sizes, so _UpdatePlacementSize can skip the work if nothing changed. A
// missing one is added and reset; null means the set could not grow.
CPlvShapePlacement* CPlvShapeObject::_PreparePlacement(int index)
{
    if (index < _GetPlacementCount()) {
        CPlvShapePlacement* placement = _GetPlacementAt(index);
        placement->_SetPageShown(PLVPLACEMENT_NO_PAGE);
        return placement;
    }
    if (!_SetPlacementCount(index + 1))
        return nullptr;
    CPlvShapePlacement* placement = _GetPlacementAt(index);
    placement->_Reset(this, index);
    return placement;
}

// The earlier of the anchor page and the first placement's page: anchored on 4 but shown on 3
// gives 3. Returns -1 for inline objects, for those not yet processed, and when anchor and
// placement are in different lists, whose page numbers cannot be compared.
int CPlvShapeObject::_GetShownPage()
{
    if (_GetAnchorList() != _GetPlacedList() || _GetTreatAsChar() || !_IsProcessed())
        return -1;
    int page = m_pageAnchored;
    if (_GetPlacementCount() > 0 && _GetPlacementAt(0)->_IsPlaced())
        page = std::min(page, static_cast<int>(_GetPlacementAt(0)->_GetPageShown()));
    return page;
}

// ---- Invalidation ----------------------------------------------------------------------------------

void CPlvShapeObject::_InvalidatePlacedPages(int index, CPlvList* updateList)
{
    int page = -1;
    if (index == 0 && _IsProcessed())
        page = m_pageAnchored;
    // The earliest affected page wins: anchor 5 and placement 3 give 3. With no anchor page the
    // unsigned comparison still picks 3, as -1 becomes the largest value. For an index above 0 the
    // anchor plays no part.
    if (index < _GetPlacementCount() && _GetPlacementAt(index)->_IsPlaced())
        page = static_cast<int>(std::min(PageKey(page), PageKey(_GetPlacementAt(index)->_GetPageShown())));
    CPlvList* placed = _GetPlacedList();
    if (page != -1 && placed != nullptr)
        placed->_InvalidateColDes(static_cast<uint32_t>(page), updateList, true);
}

// Marks the affected layout as out of date and drops the placements from the changed one onwards.
// A null list means the object itself changed, so everything from index 0 goes.
void CPlvShapeObject::_InvalidatePlacement(CPlvCtrl*, int argument, CPlvList* list)
{
    int index = 0;
    CPlvList* target = list;
    if (list != nullptr && _GetSubListIndex(list) != -1) {
        // The change comes from the object's own caption: it concerns the placement that
        // carries it, and the list the object stands in.
        index = _GetCaptionPlacement(list, argument, nullptr);
        target = nullptr;
        // No placement carries the caption yet. If the set is already marked invalid there is
        // nothing to add; otherwise all placements are dropped without notifying the enclosing
        // list.
        if (index == -1) {
            if (_GetHasInvalidPlacement())
                return;
            index = 0;
            _TruncatePlacements(index);
            return;
        }
    }
    // This must come before the truncation below, because _InvalidatePlacedPages reads the page
    // from the placement about to be dropped. An inline object is part of its line, so its anchor
    // is invalidated instead.
    if (_PropagationRequired(target)) {
        if (_GetTreatAsChar())
            _InvalidateAnchor(target, true);
        else
            _InvalidatePlacedPages(index, target);
    }
    _TruncatePlacements(index);
}

// ---- Text wrap -------------------------------------------------------------------------------------

bool CPlvShapeObject::_ApplyTextWrap(bool vertical, CPlvShapePlacement* placement, CKwzLineSegTbl& table, int32_t* y,
                                     int* kind)
{
    *y = -1;
    // Outside the line's horizontal span the object has no effect: y stays -1 and kind is not
    // written. Every path returns true, so callers learn the outcome from y, kind and the table.
    if (!placement->_IsCollidedHorz(vertical, table._GetLeft(), table._GetRight()))
        return true;
    const uint32_t wrap = _GetTextWrap();
    const int64_t bottom = placement->_GetVertEnd(vertical);
    // A fragment that continues also blocks lines starting at or below its end, whatever the wrap:
    // with an end of 5000, a line at 5000 is cleared and reported as kind 2. This comes before the
    // checks for zero size and vertical overlap, which would let such a line through.
    if (placement->_GetHasMore() && ((wrap == PLVSO_WRAP_TOP_BOTTOM && placement->_GetVertPos() < table._GetBottom()) ||
                                     table._GetTop() >= bottom)) {
        table._Clear();
        *y = static_cast<int32_t>(bottom);
        *kind = 2;
        return true;
    }
    if (placement->_GetWidth(vertical) == 0 || placement->_GetHeight(vertical) == 0 ||
        !placement->_IsCollidedVert(vertical, table._GetTop(), table._GetBottom()))
        return true;
    // Square wrap cuts the object's span out of the line, and y and kind are set only if _Exclude
    // returns true. Top-and-bottom wrap gives up the whole line and points y at the object's end.
    // Other wraps leave the line whole.
    if (wrap == PLVSO_WRAP_SQUARE) {
        if (table._Exclude(static_cast<int>(_GetTextFlow()), placement->_GetHorzPos(),
                           static_cast<int32_t>(placement->_GetHorzEnd(vertical)))) {
            *y = static_cast<int32_t>(bottom);
            *kind = 1;
        }
    } else if (wrap == PLVSO_WRAP_TOP_BOTTOM) {
        table._Clear();
        *y = static_cast<int32_t>(bottom);
        *kind = 1;
    }
    return true;
}
