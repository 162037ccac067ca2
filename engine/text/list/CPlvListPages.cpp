// The page geometry of a text list: the paper rectangle and page layout of a page, the
// height a descriptor's text takes, and the estimate of how many pages a paginated list
// will take (used for scrolling before it is fully laid out).
#include "engine/text/list/CPlvList.h"

#include <algorithm>
#include <cstdint>

#include "engine/format/PlvPaginateTo.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/list/PLVPGLO.h"
#include "engine/text/list/PlvPaperRect.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzPlatform.h"

namespace {
// Pages laid out before the first extrapolation, and the rounds that may raise it.
constexpr uint32_t kFirstTarget = 5;
// Rounds are counted from 0 and the limit is tested after an estimate, so up to four estimates are
// made.
constexpr int kMaxRounds = 3;

// The order is that of the margins array filled by _GetPaperInfo; the values are used as its
// indexes.
enum Margin { kLeft, kRight, kTop, kBottom };
}  // namespace

bool CPlvList::_GetPaperRect(int32_t page, int64_t x, int64_t y, CKwzRect* rect, int)
{
    return PlvPaperRectOf(
        [&](int32_t* width, int32_t* height, int32_t* margins) { return _GetPaperInfo(page, width, height, margins); },
        x, y, rect);
}

// A page's rectangle here is the whole paper, margins included.
bool CPlvList::_GetPageRect(int32_t page, int64_t x, int64_t y, CKwzRect* rect, int flag)
{
    return _GetPaperRect(page, x, y, rect, flag);
}

bool CPlvList::_GetFirstPageLayout(PLVPGLO* pglo)
{
    return _GetPageLayout(0, pglo);
}

// The paper size is the content plus its margins: content 400 wide with margins of 30 and 50 gives
// paper 480 wide. The result is that of _GetPaperInfo, and a null pglo gives false.
bool CPlvList::_GetPageLayout(int32_t page, PLVPGLO* pglo)
{
    if (pglo == nullptr)
        return false;
    const bool known = _GetPaperInfo(page, &pglo->m_nContentWidth, &pglo->m_nContentHeight, pglo->m_margins);
    pglo->m_nPaperWidth = pglo->m_nContentWidth + pglo->m_margins[kLeft] + pglo->m_margins[kRight];
    pglo->m_nPaperHeight = pglo->m_nContentHeight + pglo->m_margins[kTop] + pglo->m_margins[kBottom];
    return known;
}

int32_t CPlvList::_GetPrintPageNum(int32_t page) const
{
    // Pages count from 0 and printed numbers from 1, so page 4 prints as 5 and a negative page as
    // 1. The sum is made in 64 bits, so INT32_MAX stays as it is and does not overflow.
    return page < 0 ? 1 : static_cast<int32_t>(std::min<int64_t>(int64_t{page} + 1, INT32_MAX));
}

int32_t CPlvList::_GetContentExtent(uint32_t n) const
{
    if (n >= _GetColDesCount())
        return 0;
    const CPlvColDes* des = _GetColDes(n);
    if (des == nullptr)
        return 0;
    // A floating object placed below the text's end still takes room.
    const int64_t extent =
        std::max(des->__GetTextLen(), des->_GetShapeHolder()._GetMaxFloatVertEnd(_IsVertText() != 0));
    // The extent is held in 64 bits until here; a negative one becomes 0 and one too large becomes
    // INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(extent, 0, INT32_MAX));
}

// The width is the furthest right edge among the floating objects and the text lines between the
// descriptor's first column start and last column end. It is 0 without a descriptor or divisions.
int32_t CPlvList::_GetContentWidth(uint32_t n) const
{
    const CPlvColDes* des = n < _GetColDesCount() ? _GetColDes(n) : nullptr;
    if (des == nullptr || des->_GetDivCount() == 0)
        return 0;
    const uint32_t lastDiv = des->_GetDivCount() - 1;
    const CKwzParaPos& start = des->_GetColLayout(0, 0).m_start;
    const CKwzParaPos& end = des->_GetColLayout(lastDiv, des->_GetColCount(lastDiv) - 1).m_end;
    CKwzPara* para = start._GetPara();
    // Floating objects stand in page coordinates, whose origin is the first column's.
    int64_t width = des->_GetShapeHolder()._GetMaxFloatHorzEnd(_IsVertText() != 0);
    if (para == nullptr)
        return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
    for (;;) {
        // The second test ends the walk at the list's last paragraph if the end paragraph is not
        // met; the ring would otherwise lead back to the head.
        const bool last = para == end._GetPara() || para->_GetNext() == _GetHeadPara();
        for (uint32_t i = 0; i < para->_GetLineSegCount(); ++i) {
            const CKwzLineSegBuf* seg = para->_GetLineSegBuf(i);
            const uint32_t pos = seg->_GetTextPos();
            // Lines count from the start position up to, but not including, the end position. With
            // start 40 and end 100, a line at 40 counts and one at 100 does not. Segments without
            // the line end flag are passed over.
            if (!seg->_GetLineEnd() || (para == start._GetPara() && pos < start._GetPos()) ||
                (para == end._GetPara() && pos >= end._GetPos()))
                continue;
            width = std::max(width, int64_t{seg->_GetHorzPos()} + seg->_GetHorzSize());
        }
        if (last)
            return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
        para = para->_GetNext();
    }
}

// Lays out a few pages and scales their count by the share of paragraphs they reached. A list with
// no invalid page skips the loop and gives its real count.
uint32_t CPlvList::_EstimatePageCount(bool* invalid)
{
    uint32_t target = kFirstTarget;
    uint32_t count = _GetColDesCount();
    uint32_t estimate = count;
    for (int round = 0; _HasInvalidPage(); ++round) {
        if (count < target) {
            PlvPaginateTo(this, static_cast<int32_t>(target - 1), nullptr, nullptr, 0, 1);
            count = _GetColDesCount();
        }
        estimate = count;
        const CPlvColDes* lastDes = count > 0 ? _GetColDes(count - 1) : nullptr;
        if (_HasInvalidPage() && lastDes != nullptr) {
            _UpdateSecDefLink();
            const CKwzPara* last = _GetLastPara();
            const uint32_t lastNumber = last != nullptr ? last->_GetParaNum() : 0;
            // At least 1, as this is the divisor. With 5 pages laid out, last paragraph number 199
            // and 50 reached, the estimate is 5 * 200 / 50 = 20 pages.
            const uint32_t reach = std::max(lastDes->_GetReachedParaNum(*this), 1u);
            estimate = static_cast<uint32_t>(_IntMulDiv(
                static_cast<int32_t>(count), static_cast<int32_t>(lastNumber + 1), static_cast<int32_t>(reach)));
        }
        // Once the pages are all valid the estimate is the real count. An estimate over the limit
        // is not taken yet, as it may come from too few pages.
        if (!_HasInvalidPage() || estimate <= PLVLIST_MAX_PAGE_ESTIMATE)
            break;
        if (round == kMaxRounds) {
            estimate = PLVLIST_MAX_PAGE_ESTIMATE;
            break;
        }
        // Each further round lays out more: from a target of 5 it goes to 25, 125 and 625 while
        // the count stays within the target. After that the limit itself is the answer.
        target = kFirstTarget * std::max(count, target);
    }
    // Tells the caller whether the result is still an estimate.
    if (invalid != nullptr)
        *invalid = _HasInvalidPage();
    return std::max(estimate, 1u);
}
