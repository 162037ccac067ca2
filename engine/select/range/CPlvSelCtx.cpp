/*
 * Turns a selection change into repaint requests, for the whole view or for stretches of text. The
 * text context reads the manager's positions only when it is applied, so the manager must still be
 * alive and hold its records then.
 */
#include "engine/select/range/CPlvSelCtx.h"

#include "engine/select/range/CPlvSelMan.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvUpdateView.h"

bool CPlvSelCtx::_ApplyToView(IPlvUpdateView* view)
{
    return view->_InvalidateRect(nullptr, false);
}

CPlvTextSelCtx::CPlvTextSelCtx(CPlvSelMan* manager, const CPlvListPos* from)
    : m_manager(manager), m_from(from != nullptr ? *from : CPlvListPos()), m_hasFrom(from != nullptr)
{
}

bool CPlvTextSelCtx::_ApplyToView(IPlvUpdateView* view)
{
    auto* text = dynamic_cast<CPlvTextSelMan*>(m_manager);
    auto* map = dynamic_cast<IPlvMapView*>(view);
    if (text == nullptr || map == nullptr)
        return CPlvSelCtx::_ApplyToView(view);
    if (m_hasFrom) {
        const CPlvListPos to = text->_GetSelPos();
        // The range is passed with the earlier place first: an end moving back from 12 to 8
        // repaints 8 to 12.
        if (m_from < to)
            map->_InvalidateTextRange(0, m_from, to);
        else
            map->_InvalidateTextRange(0, to, m_from);
        return true;
    }
    PLVTEXTSEL shown;
    for (int32_t i = 0; i < text->_GetItemCount(); ++i)
        if (text->_GetTextSel(i, &shown))
            map->_InvalidateTextRange(0, shown.start, shown.end);
    return true;
}
