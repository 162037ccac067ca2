// Shape objects anchored in the lines of a page: a shape treated as a character sits on
// its line's baseline; a floating shape is positioned on the page by its relations and
// alignments, pushed below earlier shapes it collides with, or left waiting for a later
// column or page. Placed shapes join the page's holder, which line segments wrap around.
#include <algorithm>

#include "engine/format/CPlvFormatter.h"
#include "engine/format/PlvCalcAlignPos.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"

namespace {

// The shape control's character and the cells an extended control takes.
constexpr uint32_t kShapeCh = 11;

// Relations of a shape's position.
constexpr uint32_t kRelPage = 0;
constexpr uint32_t kRelMargin = 1;

// Whether shape a is anchored before shape b: by paragraph number, then by place.
bool AnchoredBefore(CPlvShapeObject* a, CPlvShapeObject* b)
{
    CPlvPara* pa = a->_GetPlacedPara();
    CPlvPara* pb = b->_GetPlacedPara();
    if (pa == nullptr || pb == nullptr)
        return false;
    if (pa != pb)
        return pa->_GetParaNum() < pb->_GetParaNum();
    return pa->_FindCtrlPos(a) < pb->_FindCtrlPos(b);
}

}  // namespace

// Stops at the first result other than 0 and leaves the shapes after it unplaced. Shapes already
// processed are passed over, except those of kind 2, which are placed again.
int CPlvFormatter::_PlaceLineShapes(CPlvPara* para, uint32_t line, int kind)
{
    const uint32_t end = para->_GetLineEnd(line);
    for (uint32_t i = para->_GetLineStart(line); i < end && i < para->_GetCharCount(); i = para->_GetNextPos(i)) {
        if (para->_GetChar(i) != kShapeCh)
            continue;
        auto* shape = dynamic_cast<CPlvShapeObject*>(para->_GetCtrl(i));
        if (shape == nullptr)
            continue;
        if (_HasListFlag(PLVLISTABLE_ANCHORHOST) && !shape->_IsLocal())
            continue;
        const int shapeKind = shape->_GetLayoutKind();
        if ((kind != PLVSHAPEKIND_ANY && shapeKind != kind) || (shapeKind != 2 && shape->_IsProcessed()))
            continue;
        // Recorded before placing, because _CalcShapePos and _WithdrawShapesFrom later compare it
        // with the current page to recognise a shape that has waited since an earlier one.
        shape->_SetPageAnchored(static_cast<uint16_t>(m_pageIndex));
        CPlvShapePlacement* placement = shape->_PreparePlacement(0);
        if (placement == nullptr)
            return PLVPAGE_FAILED;
        if (shape->_GetTreatAsChar()) {
            _PlaceInlineShape(placement, para, line, i);
            continue;
        }
        const int code = _PlaceFloatingShape(placement, para, line, false);
        if (code != 0)
            return code;
    }
    return 0;
}

// Relies on the widths stored for the line, so the line must have been measured. With a column
// beginning at 4000, a segment at 500, a text offset of 100 and 1200 of text before the character,
// x becomes 5800. Without a segment the result is null and x is the column's beginning.
const CKwzLineSegBuf* CPlvFormatter::_GetInlineHorzPos(const CPlvPara* para, uint32_t line, uint32_t index,
                                                       int64_t* x) const
{
    const CKwzLineSegBuf* seg = para->_GetLineSeg(line);
    // The segment that holds the character, and the pen position before it.
    for (const CKwzLineSegBuf* next = seg; next != nullptr && next->_GetTextPos() <= index;
         next = para->_NextLineSeg(next)) {
        seg = next;
        if (next->_GetLineEnd())
            break;
    }
    *x = m_colBegin;
    if (seg != nullptr) {
        const int64_t before = index > seg->_GetTextPos() ? para->_GetDxDtBuf(1, para->_GetPrevPos(index)) : 0;
        *x += int64_t{seg->_GetHorzPos()} + seg->_GetTextOffset() + before;
    }
    return seg;
}

// Puts the shape's bottom edge on the baseline: with the division at 0, a segment at 2000, a
// baseline of 850 and a height of 600, the top is 2250. The segments need their vertical position
// before this runs, and no page limit or collision is checked.
bool CPlvFormatter::_PlaceInlineShape(CPlvShapePlacement* placement, CPlvPara* para, uint32_t line, uint32_t index)
{
    int64_t x = 0;
    const CKwzLineSegBuf* seg = _GetInlineHorzPos(para, line, index, &x);
    int64_t y = m_divisionTop;
    if (seg != nullptr)
        y += int64_t{seg->_GetVertPos()} + seg->_GetBaseLine();
    y -= placement->_GetHeight(_GetIsVertText());
    placement->_SetHorzPos(PlvClampLength32(x));
    placement->_SetVertPos(PlvClampLength32(y));
    placement->_SetPageShown(static_cast<uint16_t>(m_pageIndex));
    m_shapeHolder->_InsertByZOrder(placement);
    return true;
}

// Runs position, collision and overlap with set text in turn, going on while the code is 0.
// PLVPAGE_NEXT_PAGE does not reach the caller: the placement joins waiting list 1 and the result
// is 0. PLVPAGE_RERUN does, but after the shape has entered the holder, so that lines set again
// can find it there.
int CPlvFormatter::_PlaceFloatingShape(CPlvShapePlacement* placement, CPlvPara*, uint32_t, bool resume)
{
    CPlvShapeObject* shape = placement->_GetShapeObject();
    int code = _CalcShapePos(placement, resume);
    if (code == 0)
        code = _AvoidShapeCollision(placement);
    if (code == 0)
        code = _CheckShapeBehindText(placement, resume);
    bool failed = code == PLVPAGE_FAILED;
    if (code == PLVPAGE_NEXT_PAGE) {
        placement->_SetPageShown(PLVPLACEMENT_NO_PAGE);
        if (_AddShape(1, placement, -1))
            return 0;
        failed = true;
    }
    if (!failed) {
        m_shapeHolder->_InsertByZOrder(placement);
        if (!placement->_GetHasMore())
            return code;
        // The rest of the shape waits in the same list as a placement with the next index. If it
        // cannot be prepared or queued, the current piece is taken back as well.
        CPlvShapePlacement* next = shape->_PreparePlacement(placement->_GetIndex() + 1);
        if (next != nullptr && _AddShape(1, next, -1))
            return code;
    }
    m_shapeHolder->_Remove(placement);
    shape->_ResetPageShown(placement, static_cast<uint16_t>(m_pageIndex));
    return PLVPAGE_FAILED;
}

// The room is one less than the range: a column of 5000 gives 4999, and a page relation with a
// limit of 10000 and margins of 1000 each gives 11999. An empty range gives 0, not -1.
int32_t CPlvFormatter::_GetShapeHorzRoom(const CPlvShapePlacement* placement) const
{
    const CPlvShapeObject* shape = placement->_GetShapeObject();
    int64_t room = 0;
    switch (shape->_GetHorzRelTo()) {
        case kRelPage: room = int64_t{_GetHorzLimit()} + m_margins[0] + m_margins[1] - 1; break;
        case kRelMargin: room = int64_t{_GetHorzLimit()} - 1; break;
        default: room = int64_t{m_colWidth} - 1; break;
    }
    return PlvClampLength32(std::max<int64_t>(room, 0));
}

// Sizes the placement first, because the alignment needs its final height and width. Positions
// count from the text area's corner, so a page relation can give negative ones. The returns of
// PLVPAGE_NEXT_PAGE come before a position is stored.
int CPlvFormatter::_CalcShapePos(CPlvShapePlacement* placement, bool resume)
{
    CPlvShapeObject* shape = placement->_GetShapeObject();
    const bool even = m_pageNumber % 2 == 0;
    const bool moreRoom = _MorePagePossible() || (shape->_IsFlowWithPara() && !_IsLastColP());
    if (!shape->_UpdatePlacementSize(this, placement, -1, _GetShapeHorzRoom(placement), resume ? 1 : 0))
        return PLVPAGE_NEXT_PAGE;
    const bool vertical = _GetIsVertText();
    const int32_t height = placement->_GetHeight(vertical);
    const int32_t width = placement->_GetWidth(vertical);
    const bool first = placement->_GetIndex() == 0;
    int64_t y = 0;
    switch (shape->_GetVertRelTo()) {
        case kRelPage:
            // With margins of 1500 above and 1000 below a height of 20000, the range is -1500 to
            // 21000. The offset belongs to the first piece; later pieces follow the alignment
            // alone.
            y = PlvCalcAlignPos(shape->_GetVertAlign(), -m_margins[2],
                                PlvClampLength32(int64_t{m_pageHeight} + m_margins[3]),
                                first ? shape->_GetVertOffset() : 0, height, even);
            break;
        case kRelMargin:
            y = PlvCalcAlignPos(shape->_GetVertAlign(), 0, m_pageHeight, first ? shape->_GetVertOffset() : 0, height,
                                even);
            break;
        default:
            y = int64_t{m_divisionTop} + m_textHeight;
            if (!resume && first) {
                y += shape->_GetVertOffset();
                // The limit is tested with the last unit the shape covers, y + height - 1. Without
                // more room the test is skipped, since a deferred shape would have nowhere to go.
                if (moreRoom && shape->_GetFlowWithText() &&
                    !_CheckVertLimit(PlvClampLength32(y + height - 1), false)) {
                    if (shape->_GetPageOverableAnchor())
                        m_anchorOverflow = 1;
                    return PLVPAGE_NEXT_PAGE;
                }
            } else if (resume && shape->_GetPageOverableAnchor() && first && !placement->_IsPlaced() &&
                       shape->_GetPageAnchored() < m_pageIndex) {
                // Other resumed shapes start at the text height without their offset. It still
                // counts here because the first piece was anchored on an earlier page and has not
                // been placed yet.
                y += shape->_GetVertOffset();
            }
            break;
    }
    int32_t start = m_colBegin;
    int32_t end = m_colEnd;
    switch (shape->_GetHorzRelTo()) {
        case kRelPage:
            start = -m_margins[0];
            end = PlvClampLength32(int64_t{m_pageWidth} + m_margins[1]);
            break;
        case kRelMargin:
            start = 0;
            end = m_pageWidth;
            break;
        case PLVSO_HREL_PARA:
            if (CPlvPara* para = shape->_GetPlacedPara()) {
                if (const CPlvParaShape* paraShape = para->_GetParaShape()) {
                    start = PlvClampLength32(int64_t{m_colBegin} + paraShape->_GetValueURCLeftMargin(m_list));
                    end = PlvClampLength32(int64_t{m_colEnd} - paraShape->_GetValueURCRightMargin(m_list));
                }
            }
            break;
        default: break;
    }
    const int32_t x = PlvCalcAlignPos(shape->_GetHorzAlign(), start, end, shape->_GetHorzOffset(), width, even);
    placement->_SetVertPos(PlvClampLength32(y));
    placement->_SetHorzPos(x);
    placement->_SetPageShown(static_cast<uint16_t>(m_pageIndex));
    return 0;
}

// Moves the shape straight down past shapes anchored before it; the horizontal position stays. The
// anchor order keeps two shapes from pushing each other in turn.
int CPlvFormatter::_AvoidShapeCollision(CPlvShapePlacement* placement)
{
    CPlvShapeObject* shape = placement->_GetShapeObject();
    if (placement->_GetIndex() != 0 || !shape->_IsFlowWithPara() || shape->_IsNoWrap())
        return 0;
    const bool vertical = _GetIsVertText();
    // Every move goes down by at least 4, so the walk ends below the lowest placement.
    for (;;) {
        // The scan starts over after each move, as the new place may collide with a placement that
        // was passed before.
        CPlvShapePlacement* hit = nullptr;
        CPlvShapePlacement* cursor = m_shapeHolder->_EnumObject();
        while (CPlvShapePlacement* other = CPlvShapeHolder::_NextObject(cursor)) {
            if (other == placement)
                continue;
            CPlvShapeObject* owner = other->_GetShapeObject();
            if (owner->_GetTreatAsChar() || owner->_IsNoWrap())
                continue;
            if (owner->_IsFlowWithPara() && (owner->_GetAllowOverlap() || shape->_GetAllowOverlap()))
                continue;
            if (!placement->_IsCollided(vertical, *other) || !AnchoredBefore(owner, shape))
                continue;
            hit = other;
            break;
        }
        if (hit == nullptr)
            return 0;
        // The minimum step matters for very flat shapes: a top of 1000 and an end of 1001 give
        // 1004, while an end of 1500 gives 1500.
        const int64_t top = std::max<int64_t>(hit->_GetVertEnd(vertical), int64_t{hit->_GetVertPos()} + 4);
        // In the last column with no further page, the shape is moved even past the limit, since
        // nothing later could take it.
        if ((_MorePagePossible() || !_IsLastColP()) &&
            !_CheckVertLimit(PlvClampLength32(top + placement->_GetHeight(vertical) - 1), false))
            return PLVPAGE_NEXT_PAGE;
        placement->_SetVertPos(PlvClampLength32(top));
    }
}

// Detects a shape that lands where text has already been set without regard to it. Either that
// text is set again around the shape, or the shape waits for the next page.
int CPlvFormatter::_CheckShapeBehindText(CPlvShapePlacement* placement, bool keep)
{
    CPlvShapeObject* shape = placement->_GetShapeObject();
    if (keep || placement->_GetIndex() != 0 || shape->_IsNoWrap() || shape->_IsFlowWithPara())
        return 0;
    const bool vertical = _GetIsVertText();
    const int64_t y = int64_t{m_divisionTop} + m_textHeight;
    const int64_t left = placement->_GetHorzPos();
    const int64_t right = placement->_GetHorzEnd(vertical);
    const int64_t top = placement->_GetVertPos();
    const bool mirrored = m_colDes != nullptr && m_colDes->_GetDivFlag(m_divIndex);
    // Ground above the current division or in a column already filled counts as well. With
    // mirrored columns the filled ones lie to the right, so the horizontal tests are reversed.
    bool behind = m_divisionTop > 0 && top < m_divisionTop;
    if (!mirrored)
        behind = behind || (m_colIndex != 0 && left < m_colBegin) || (y > 0 && left < m_colEnd && top < y);
    else
        behind = behind || (m_colIndex != 0 && right >= m_colEnd) || (y > 0 && right >= m_colBegin && top < y);
    if (!behind)
        return 0;
    if (!_MorePagePossible() || !_IsLastColP())
        return PLVPAGE_RERUN;
    // A rerun is chosen while the text fills less than three quarters of the page: at a height of
    // 10000, a y of 7499 gives a rerun and 7500 the next page.
    return y < int64_t{m_pageHeight} - m_pageHeight / 4 ? PLVPAGE_RERUN : PLVPAGE_NEXT_PAGE;
}

// Takes back the line's shapes that flow with the paragraph. The line at which the column starts
// keeps its shapes.
void CPlvFormatter::_WithdrawLineShapes(CPlvPara* para, uint32_t line)
{
    const CKwzParaPos& start = m_colLayout->m_start;
    if ((start._GetPara() == para && para->_GetLineNo(start._GetPos()) == line) || !para->_CtrlExist(kShapeCh))
        return;
    const uint32_t end = para->_GetLineEnd(line);
    for (uint32_t i = para->_GetLineStart(line); i < end && i < para->_GetCharCount(); i = para->_GetNextPos(i)) {
        if (para->_GetChar(i) != kShapeCh)
            continue;
        auto* shape = dynamic_cast<CPlvShapeObject*>(para->_GetCtrl(i));
        if (shape != nullptr && shape->_IsFlowWithPara())
            _WithdrawShape(shape);
    }
}

// Removes at most one placement from the holder and one from the waiting list, as each walk ends
// at its first match.
void CPlvFormatter::_WithdrawShape(CPlvShapeObject* shape)
{
    const auto page = static_cast<uint16_t>(m_pageIndex);
    CPlvShapePlacement* cursor = m_shapeHolder->_EnumObject();
    while (CPlvShapePlacement* p = CPlvShapeHolder::_NextObject(cursor)) {
        if (p->_GetShapeObject() == shape) {
            m_shapeHolder->_Remove(p);
            shape->_ResetPageShown(p, page);
            break;
        }
    }
    CPlvShapeList& waiting = _GetColShapeList(1, _IsColType(2) ? m_colIndex : 0);
    for (int32_t i = 0; i < waiting._GetCount(); ++i) {
        CPlvShapePlacement* p = waiting._Get(i);
        if (p->_GetShapeObject() == shape) {
            shape->_ResetPageShown(p, page);
            waiting._Remove(i);
            break;
        }
    }
}

// Undoes placements anchored at or after the position, or wherever anchored if it is null. In the
// holder this touches shapes that are local or do not wrap; the others stay, so _CalcLineSegments
// still meets them. The waiting lists are cleared without that distinction.
void CPlvFormatter::_WithdrawShapesFrom(const CKwzParaPos* pos)
{
    const auto page = static_cast<uint16_t>(m_pageIndex);
    // Whether the shape's anchor is not before the position.
    auto from = [pos](CPlvShapeObject* shape) {
        if (pos == nullptr)
            return true;
        CPlvPara* para = shape->_GetPlacedPara();
        if (para == nullptr || pos->_GetPara() == nullptr)
            return true;
        if (para != pos->_GetPara())
            return para->_GetParaNum() > pos->_GetPara()->_GetParaNum();
        return para->_FindCtrlPos(shape) >= int64_t{pos->_GetPos()};
    };
    CPlvShapePlacement* cursor = m_shapeHolder->_EnumObject();
    while (CPlvShapePlacement* p = CPlvShapeHolder::_NextObject(cursor)) {
        CPlvShapeObject* shape = p->_GetShapeObject();
        if ((shape->_IsLocal() || shape->_IsNoWrap()) && from(shape)) {
            m_shapeHolder->_Remove(p);
            shape->_ResetPageShown(p, page);
        }
    }
    for (uint32_t c = 0; c < _GetColumnsInUse(); ++c) {
        CPlvShapeList& waiting = _GetColShapeList(1, c);
        // The index advances past entries that stay; after a removal the next entry has moved to
        // the same index.
        for (int32_t i = 0; i < waiting._GetCount();) {
            CPlvShapePlacement* p = waiting._Get(i);
            CPlvShapeObject* shape = p->_GetShapeObject();
            if (!from(shape)) {
                ++i;
                continue;
            }
            if (shape->_GetPageAnchored() == page)
                shape->_ResetPageShown(p, page);
            waiting._Remove(i);
        }
    }
}

// Works from a temporary list because _PlaceFloatingShape can itself add to waiting list 1 during
// the walk. With resume set, PLVPAGE_RERUN does not arise, so a result other than 0 means failure.
bool CPlvFormatter::_PlaceDeferredShapes(bool page)
{
    if (!_CopyToTempShapeList(1, page))
        return false;
    while (CPlvShapePlacement* placement = _RemoveTempShapeList()) {
        if (_PlaceFloatingShape(placement, nullptr, 0, true) != 0)
            return false;
    }
    return true;
}

// Measures the line's inline shapes again and reports whether a width differs, since that shifts
// the text after the shape. A change of height alone gives false.
bool CPlvFormatter::_RefreshInlineShapes(CPlvPara* para, uint32_t line)
{
    const bool vertical = _GetIsVertText();
    bool changed = false;
    const uint32_t end = para->_GetLineEnd(line);
    for (uint32_t i = para->_GetLineStart(line); i < end && i < para->_GetCharCount(); i = para->_GetNextPos(i)) {
        if (para->_GetChar(i) != kShapeCh)
            continue;
        auto* shape = dynamic_cast<CPlvShapeObject*>(para->_GetCtrl(i));
        if (shape == nullptr || !shape->_GetTreatAsChar())
            continue;
        CPlvShapePlacement* placement = shape->_PreparePlacement(0);
        if (placement == nullptr)
            break;
        const int32_t before = placement->_GetWidth(vertical);
        shape->_UpdatePlacementSize(this, placement, -1, -1, 0);
        // The size is updated in a statement of its own, because the short-circuit here would skip
        // the shapes after the first change.
        changed = changed || placement->_GetWidth(vertical) != before;
    }
    return changed;
}
