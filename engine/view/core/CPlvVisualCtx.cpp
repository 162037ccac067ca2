// How the visual update context repaints a view.
#include "engine/view/core/CPlvVisualCtx.h"
#include "engine/view/IPlvUpdateView.h"

bool CPlvVisualCtx::_ApplyToView(IPlvUpdateView* view, void*, intptr_t argument)
{
    // Starts empty and is passed on only for PLV_INVALIDATE_RECT, so an override that answers
    // anything else may leave the rectangle alone.
    CKwzRect rect(0, 0, 0, 0);
    switch (_GetInvalidRect(view, rect, argument)) {
        case PLV_INVALIDATE_RECT: return view->_InvalidateRect(&rect, false);
        case PLV_INVALIDATE_VIEW: return view->_InvalidateRect(nullptr, true);
        default: return false;
    }
}

int CPlvVisualCtx::_GetInvalidRect(IPlvUpdateView*, CKwzRect&, intptr_t)
{
    return PLV_INVALIDATE_VIEW;
}
