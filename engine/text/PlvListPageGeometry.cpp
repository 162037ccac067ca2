/*
 * Turns the content size and margins that a list reports for a page into paper rectangles, paper
 * sizes and alignment offsets, and estimates the page count of a list that is only partly
 * paginated. The geometry functions work from _GetPaperInfo alone. The estimate may paginate
 * further into the list, so it is not a plain query.
 */
#include "engine/text/PlvListPageGeometry.h"

#include <algorithm>

#include "engine/format/PlvPaginateTo.h"
#include "engine/text/CKwzPara.h"
#include "engine/text/CPlvCtrl.h"
#include "engine/text/CPlvSubList.h"
#include "engine/text/PlvCtrlKinds.h"
#include "engine/text/PlvSectionLinks.h"
#include "foundation/KwzPlatform.h"

namespace {
// Pages laid out before the first extrapolation, and the rounds that may raise it.
constexpr uint32_t kFirstTarget = 5;
constexpr int kMaxRounds = 3;

enum Margin { kLeft, kRight, kTop, kBottom };
}  // namespace

bool PlvGetPaperRect(CPlvList& list, int32_t page, int64_t x, int64_t y, CKwzRect* rect, int)
{
    if (rect == nullptr)
        return false;
    // Zeroed first so that the rectangle comes from defined values even for a page the kind does
    // not know.
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    const bool known = list._GetPaperInfo(page, &width, &height, margins);
    rect->left = x - margins[kLeft];
    rect->top = y - margins[kTop];
    rect->right = x + width + margins[kRight];
    rect->bottom = y + height + margins[kBottom];
    return known;
}

bool PlvGetPageLayout(CPlvList& list, int32_t page, PLVPGLO* pglo)
{
    if (pglo == nullptr)
        return false;
    const bool known = list._GetPaperInfo(page, &pglo->m_nContentWidth, &pglo->m_nContentHeight, pglo->m_margins);
    pglo->m_nPaperWidth = pglo->m_nContentWidth + pglo->m_margins[kLeft] + pglo->m_margins[kRight];
    pglo->m_nPaperHeight = pglo->m_nContentHeight + pglo->m_margins[kTop] + pglo->m_margins[kBottom];
    return known;
}

int32_t PlvGetVertAlignOffset(CPlvSubList& list, int32_t n, int64_t contentExtent)
{
    const CPlvCtrl* base = list._GetBaseCtrl();
    if (n == -1 && base != nullptr && base->_GetCtrlID() == PLVCTRLID_TEXTBOX)
        return 0;
    const uint32_t align = list._GetVertAlign();
    if (align == PLVVERTALIGN_TOP)
        return 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    list._GetPaperInfo(n, &width, &height, margins);
    // Content taller than the page gives a negative value, which the next test turns into offset
    // 0, so text never moves up.
    const int64_t free = int64_t{height} - contentExtent;
    if (free <= 0)
        return 0;
    return static_cast<int32_t>(align == PLVVERTALIGN_CENTER ? free / 2 : free);
}

uint32_t PlvEstimatePageCount(CPlvList& list, bool* invalid, PLVREACHEDPARANUM reached)
{
    uint32_t target = kFirstTarget;
    uint32_t count = list._GetColDesCount();
    uint32_t estimate = count;
    // A fully paginated list skips the loop, and its descriptor count is the answer.
    for (int round = 0; list._HasInvalidPage(); ++round) {
        if (count < target) {
            PlvPaginateTo(&list, static_cast<int32_t>(target - 1), nullptr, nullptr, 0, 1);
            count = list._GetColDesCount();
        }
        estimate = count;
        if (list._HasInvalidPage() && count > 0 && reached != nullptr) {
            PlvUpdateSecDefLink(list);
            const CKwzPara* last = list._GetLastPara();
            const uint32_t lastNumber = last != nullptr ? last->_GetParaNum() : 0;
            // At least 1, because it is the divisor below.
            const uint32_t reach = std::max(reached(list, count - 1), 1u);
            // With 5 pages laid out, a last paragraph numbered 99 and a reach of 20, this gives 5
            // * 100 / 20 = 25 pages.
            estimate = static_cast<uint32_t>(_IntMulDiv(static_cast<int32_t>(count),
                                                        static_cast<int32_t>(lastNumber + 1),
                                                        static_cast<int32_t>(reach)));
        }
        // An estimate above the maximum is not accepted yet: more pages are laid out to get a
        // better sample.
        if (!list._HasInvalidPage() || estimate <= PLVLIST_MAX_PAGE_ESTIMATE)
            break;
        if (round == kMaxRounds) {
            estimate = PLVLIST_MAX_PAGE_ESTIMATE;
            break;
        }
        // If pagination meets each target, the targets run 5, 25, 125 and 625; after that the
        // maximum is returned.
        target = kFirstTarget * std::max(count, target);
    }
    if (invalid != nullptr)
        *invalid = list._HasInvalidPage();
    return std::max(estimate, 1u);
}
