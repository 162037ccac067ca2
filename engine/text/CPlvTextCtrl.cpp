/*
 * Gives a control that sits in running text its defaults: it remembers its anchor, counts as
 * inline, takes no width and is as high as the given character shape.
 */
#include "engine/text/CPlvTextCtrl.h"

#include "engine/text/CPlvCharShape.h"

void CPlvTextCtrl::_SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags)
{
    CPlvCtrl::_SetAnchor(ctx, list, para, index, flags);
    // With neither flag set, the stored list and paragraph stay unchanged.
    if (flags & PLVANCHOR_ATTACH) {
        m_pAnchorList = list;
        m_pAnchorPara = para;
    } else if (flags & PLVANCHOR_DETACH) {
        m_pAnchorList = nullptr;
        m_pAnchorPara = nullptr;
    }
}

int32_t CPlvTextCtrl::_GetInlineWidth(const CPlvPara*, const CPlvCharShape*) { return 0; }

int32_t CPlvTextCtrl::_GetInlineHeight(bool, const CPlvCharShape* shape)
{
    return shape ? static_cast<int32_t>(shape->_GetHeight()) : 0;
}

bool CPlvTextCtrl::_IsInline() { return true; }
