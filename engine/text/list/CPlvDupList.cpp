/*
 * Answers page geometry for origin and shadow lists alike, from the node that the virtual
 * _GetRefNode supplies. A pooled shadow has no node and reports zero sizes.
 */
#include "engine/text/list/CPlvDupList.h"

#include <utility>

#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/list/CPlvDLRefNode.h"

namespace {
// The control character of the parent controls whose pages can be turned.
constexpr uint32_t kTurnableCtrlCh = 16;
}  // namespace

bool CPlvDupList::_GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins)
{
    const CPlvDLRefNode* node = _GetRefNode(page);
    if (node == nullptr) {
        *width = 0;
        *height = 0;
        if (margins != nullptr) {
            for (int i = 0; i < 4; ++i)
                margins[i] = 0;
        }
        return false;
    }
    *width = node->_GetWidth();
    *height = node->_GetHeight();
    const CPlvCtrl* parent = _GetParentCtrl();
    // A turned page of 59528 by 84188 is reported as 84188 by 59528; the margins below keep their
    // order.
    if (node->_GetRotated() != 0 && parent != nullptr && parent->_GetCtrlCh() == kTurnableCtrlCh)
        std::swap(*width, *height);
    if (margins != nullptr) {
        for (int i = 0; i < 4; ++i)
            margins[i] = node->_GetMargins()[i];
    }
    return true;
}

bool CPlvDupList::_GetPageRect(int32_t page, int64_t x, int64_t y, CKwzRect* rect, int flag)
{
    const bool known = _GetPaperRect(page, x, y, rect, flag);
    if (rect != nullptr) {
        const int64_t textBottom = rect->top + _GetContentExtent(0);
        // Text longer than the paper stretches the rectangle, which never shrinks: top 1000,
        // bottom 4000 and a text extent of 5000 give bottom 6000.
        if (rect->bottom < textBottom)
            rect->bottom = textBottom;
    }
    return known;
}
