// The view's page-layout table: the pages of the map in bands, laid out on demand, and
// the conversions between window positions and page coordinates.
#include <algorithm>

#include "drawing/IPresentCanvas.h"
#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/text/list/PLVPGLO.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"

namespace {

// 3 mm and 2 mm: where the first page of a page-less layout starts.
constexpr int32_t kPagelessLeft = 850 + 567;

}  // namespace

PLVVIEWLAYOUT* CPlvView::_GetLastViewLayout()
{
    return m_layout.GetAt(m_layout.GetSize() - 1);
}

// Adds one page entry below the bands already in the table, with its top at bandTop. Without a
// sheet, or when the sheet has no page layout to give, it returns false and the table is
// untouched.
bool CPlvView::AppendBand(int32_t bandTop)
{
    CPlvSheet* sheet = _GetSheet();
    CPlvRootNerve* root = _GetRootNerve();
    PLVPGLO page;
    if (sheet == nullptr || !sheet->_GetPageDef()._GetPageLayout(1, &page, false))
        return false;
    int32_t width = page.m_nPaperWidth;
    int32_t height = page.m_nPaperHeight;
    int32_t contentDX = page.m_margins[0];
    int32_t contentDY = page.m_margins[2];
    // Page-less is tested first, so print painting does not change the size of a page-less view. A
    // printed page takes the map's real size but keeps the paper's margins as its content offset.
    if (_IsEnabled(PLVVIEW_FLAG_PAGELESS)) {
        width = page.m_nContentWidth;
        height = page.m_nContentHeight;
        contentDX = 0;
        contentDY = 0;
    } else if (_IsPrintPaintMode() && root != nullptr) {
        width = root->_GetNerveRealWidth();
        height = root->_GetNerveRealHeight();
    }
    PLVVIEWLAYOUT entry;
    entry.x = _IsEnabled(PLVVIEW_FLAG_PAGELESS) ? kPagelessLeft : 0;
    entry.y = bandTop;
    entry.width = width;
    entry.height = height;
    entry.contentX = entry.x + contentDX;
    entry.contentY = entry.y + contentDY;
    entry.bandTop = bandTop;
    // The page fills its band, so the next band starts at bandTop + height with no gap.
    entry.bandHeight = height;
    // The map is one page: every band is first and last of itself, and the last band.
    entry.flags = PLVVIEWLAYOUT_BAND_FIRST_PAGE | PLVVIEWLAYOUT_BAND_LAST_PAGE | PLVVIEWLAYOUT_LAST_BAND |
                  (m_layout.GetSize() == 0 ? PLVVIEWLAYOUT_FIRST_BAND : 0);
    // The entry goes in only after its flags are worked out, because PLVVIEWLAYOUT_FIRST_BAND
    // depends on the table still being empty.
    m_layout.Add(entry);
    // The scroll width only grows here, to the widest row so far. A width of 21000 with a zoom
    // count of 2 asks for 42000, and a count of 0 is taken as 1.
    const int32_t rowWidth = width * std::max(_GetZoomCntX(), 1);
    if (static_cast<uint32_t>(rowWidth) > m_platform->_GetScrollWidth())
        m_platform->_SetScrollWidth(static_cast<uint32_t>(rowWidth));
    return true;
}

// Answers the page entry at index, laying out bands until the table reaches that far, or null when
// the map or a band cannot be laid out. Page 2 of an empty table adds three bands, at 0, h and 2h
// for a page height h.
PLVVIEWLAYOUT* CPlvView::_GetViewLayout(int32_t index)
{
    CPlvRootNerve* root = _GetRootNerve();
    if (index < m_layout.GetSize()) {
        // A page already in the table still needs a pending sketch of the map laid out before its
        // entry is handed out.
        if (root != nullptr && root->_HasUpdateSketch())
            PlvMappingTo(root, nullptr, nullptr, false);
        return m_layout.GetAt(index);
    }
    // The layout entry lays out the whole map of the root, which holds the caret's
    // top-level branch container too.
    if (root != nullptr)
        root->_UpdateLink();
    bool failed = false;
    // The layout may call back and reset the table: the bands are then laid out again.
    for (bool restart = true; restart && !failed;) {
        restart = false;
        // Read again on every restart, since the table may have been cut meanwhile and the next
        // band must start under whatever is left. With an empty table the scroll width also starts
        // again from 0.
        const PLVVIEWLAYOUT* last = _GetLastViewLayout();
        int32_t bandTop = last != nullptr ? last->bandTop + last->bandHeight : 0;
        if (last == nullptr)
            m_platform->_SetScrollWidth(0);
        bool lastBand = false;
        // A page asked for past a band already marked last gets a band of its own below.
        while (!lastBand && m_layout.GetSize() <= index) {
            // A table shorter after the layout than before it means a callback cut it. bandTop is
            // then stale, so the outer loop starts over.
            const int32_t before = m_layout.GetSize();
            if (!PlvMappingTo(root, nullptr, nullptr, false)) {
                failed = true;
                break;
            }
            if (m_layout.GetSize() < before) {
                restart = true;
                break;
            }
            if (!AppendBand(bandTop)) {
                failed = true;
                break;
            }
            const PLVVIEWLAYOUT* added = _GetLastViewLayout();
            bandTop = added->bandTop + added->bandHeight;
            lastBand = m_layout.GetSize() > index;
        }
    }
    if (failed) {
        // Bands laid out before the failure may have set a width already, and that one is kept.
        if (m_platform->_GetScrollWidth() == 0)
            m_platform->_SetScrollWidth(PLVVIEW_FAILED_SCROLL_WIDTH);
        return nullptr;
    }
    PLVVIEWLAYOUT* entry = m_layout.GetAt(index);
    if (entry == nullptr)
        return nullptr;
    // The view size and the host's content size follow the entry laid out last; a page found in
    // the table returns earlier and leaves both alone.
    m_viewSize = CKwzSize(entry->width, entry->height);
    if (!_IsSavePreviewMode())
        FrameApiSetContentSize(_GetWndID(), entry->width, entry->height);
    _UpdateViewOffset();
    if (_IsMapUpdateUI()) {
        _SetMapUpdateUI(false);
        FrameApiUpdateUI(_GetWndID());
    }
    return entry;
}

// Turns a position relative to the window into a page index and a position relative to that page's
// content. The index and both coordinates are written only on success, and y is converted only
// when x is given too.
bool CPlvView::_FindViewLayout(int32_t& index, int64_t* x, int64_t* y)
{
    const int64_t a = m_viewPos.y + (y != nullptr ? *y : 0);
    int32_t i = 0;
    PLVVIEWLAYOUT* entry = nullptr;
    for (;; ++i) {
        entry = _GetViewLayout(i);
        if (entry == nullptr)
            return false;
        const bool firstBand = (entry->flags & PLVVIEWLAYOUT_FIRST_BAND) != 0;
        const bool lastBand = (entry->flags & PLVVIEWLAYOUT_LAST_BAND) != 0;
        // Positions above the first band count as in it, and those below the last band as in the
        // last. A band from 0 with height 100 holds 0 to 99. AppendBand marks its bands as last,
        // so the search stops at the first of them.
        if ((a < entry->bandTop && firstBand) || lastBand ||
            (entry->bandTop <= a && a < int64_t{entry->bandTop} + entry->bandHeight))
            break;
    }
    if (x != nullptr) {
        const int64_t b = *x + m_viewPos.x;
        // Walks right along the band's pages; a position beyond the band's last page stays with
        // that page.
        while (b >= int64_t{entry->x} + entry->width && (entry->flags & PLVVIEWLAYOUT_BAND_LAST_PAGE) == 0) {
            entry = _GetViewLayout(++i);
            if (entry == nullptr)
                return false;
        }
        *x = b - entry->contentX;
        if (y != nullptr)
            *y = a - entry->contentY;
    }
    index = i;
    return true;
}

// Adds the page's content origin to get a position in the whole view, then makes it relative to
// the window. The point is unchanged when the page has no entry.
bool CPlvView::_PagePosToViewPos(int32_t page, tagPOINT& point)
{
    PLVVIEWLAYOUT* entry = _GetViewLayout(page);
    if (entry == nullptr)
        return false;
    point.x += entry->contentX;
    point.y += entry->contentY;
    _AbsViewPosToViewPos(&point.x, &point.y, true);
    return true;
}

bool CPlvView::_PagePosToViewPos(int32_t page, CKwzPoint& point)
{
    return _PagePosToViewPos(page, static_cast<tagPOINT&>(point));
}

bool CPlvView::_PagePosToViewPos(int32_t page, tagRECT& rect)
{
    // The corners are converted as copies, so a failure on either one leaves the rectangle as it
    // was.
    tagPOINT topLeft{rect.left, rect.top};
    tagPOINT bottomRight{rect.right, rect.bottom};
    if (!_PagePosToViewPos(page, topLeft) || !_PagePosToViewPos(page, bottomRight))
        return false;
    rect = tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return true;
}

// Goes from pixels to logical units, then to page coordinates, and takes off m_viewOffset last.
// The page index found is not passed on, and a failure leaves the point unchanged.
bool CPlvView::PixelToPagePos(tagPOINT& point)
{
    int64_t x = point.x;
    int64_t y = point.y;
    if (!_ToLogical(&x, &y))
        return false;
    int32_t page = 0;
    if (!_FindViewLayout(page, &x, &y))
        return false;
    point.x = x - m_viewOffset.x;
    point.y = y - m_viewOffset.y;
    return true;
}

// Undoes the steps of PixelToPagePos in reverse order, with the content origin of page 0. Without
// a first page that origin counts as 0.
bool CPlvView::PagePosToPixel(tagPOINT& point)
{
    const PLVVIEWLAYOUT* first = _GetViewLayout(0);
    int64_t x = point.x + m_viewOffset.x + (first != nullptr ? first->contentX : 0);
    int64_t y = point.y + m_viewOffset.y + (first != nullptr ? first->contentY : 0);
    x -= m_viewPos.x;
    y -= m_viewPos.y;
    if (!_ToPixel(&x, &y))
        return false;
    point.x = x;
    point.y = y;
    return true;
}

// Looks up the window's top edge, y 0. A failed layout also gives 0.
int32_t CPlvView::GetTopPageIndex()
{
    int32_t index = 0;
    int64_t y = 0;
    return _FindViewLayout(index, nullptr, &y) ? index : 0;
}

// Drops the page entries from the given page on and, when forced, empties the sketch and has the
// map formatted again. A from of -1, or one past the table, keeps all entries.
bool CPlvView::_InvalidateLayout(int32_t from, bool forced)
{
    if (m_marker == nullptr)
        return false;
    if (from != -1 && from < m_layout.GetSize()) {
        // Steps back to the first page of the band, so that no band is left in part.
        while (from > 0 && (m_layout.GetAt(from)->flags & PLVVIEWLAYOUT_BAND_FIRST_PAGE) == 0)
            --from;
        m_layout.Cut(from);
    }
    CPlvRootNerve* root = _GetRootNerve();
    // The entries are already cut at this point, so an unforced call shortens the table even when
    // it answers false.
    if (!forced) {
        if (root == nullptr || !root->_HasInvalidMap())
            return false;
        if (root->_HasSuspendedMapping())
            return true;
    }
    if (m_canvas != nullptr)
        m_canvas->Reset(0);
    const bool cleared = _SetEditingTopic(nullptr, 0, false);
    if (!forced)
        return cleared;
    if (root != nullptr) {
        if (root->_HasSuspendedMapping())
            root->_ClearSuspendedMapping(0);
        root->_SetUpdateSketch(true);
        // The sketch was emptied: the sheet's next formatting makes it anew, and the host
        // runs that only when asked. Without asking, the view would stay blank until an
        // edit asked for it.
        if (IPlvSheetMap* sheet = root->_GetSheet())
            FrameApiDispatcher(PLV_FRAMEAPI_SCHEDULE_FORMAT, nullptr, sheet->GetSheetID());
    }
    return true;
}
