// The editing controller's side of its property handlers: making them, the mask
// operations the engine polls, their notification, the canvas preview state, the
// live-preview pause, and the caret's character shape.
#include <new>

#include "drawing/IPresentCanvas.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/select/CPlvRange.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/measure/CKwzFormattingData.h"
#include "engine/text/measure/PlvFontServices.h"
#include "engine/view/IPlvView.h"

CPlvCharShapeHandler* CPlvMarker::_GetCharShapeHandler()
{
    if (m_charShapeHandler == nullptr)
        m_charShapeHandler.reset(new (std::nothrow) CPlvCharShapeHandler(this));
    return m_charShapeHandler.get();
}

CPlvParaShapeHandler* CPlvMarker::_GetParaShapeHandler()
{
    if (m_paraShapeHandler == nullptr)
        m_paraShapeHandler.reset(new (std::nothrow) CPlvParaShapeHandler(this));
    return m_paraShapeHandler.get();
}

// The handlers built so far are the two text handlers; the other bits name handlers
// this controller does not make yet and are passed over.
bool CPlvMarker::_PrepareHandlers(uint32_t mask)
{
    if ((mask & PLV_HANDLERMASK_CHARSHAPE) != 0 && _GetCharShapeHandler() == nullptr)
        return false;
    if ((mask & PLV_HANDLERMASK_PARASHAPE) != 0 && _GetParaShapeHandler() == nullptr)
        return false;
    return true;
}

bool CPlvMarker::_IsHandlersChange(uint32_t mask)
{
    if ((mask & PLV_HANDLERMASK_CHARSHAPE) != 0 && m_charShapeHandler != nullptr && m_charShapeHandler->_IsChange())
        return true;
    return (mask & PLV_HANDLERMASK_PARASHAPE) != 0 && m_paraShapeHandler != nullptr && m_paraShapeHandler->_IsChange();
}

void CPlvMarker::_ClearHandlersChange(uint32_t mask)
{
    if ((mask & PLV_HANDLERMASK_CHARSHAPE) != 0 && m_charShapeHandler != nullptr)
        m_charShapeHandler->_ClearChange();
    if ((mask & PLV_HANDLERMASK_PARASHAPE) != 0 && m_paraShapeHandler != nullptr)
        m_paraShapeHandler->_ClearChange();
}

void CPlvMarker::_NotifyHandlers(const CPlvUpdateCtx* update)
{
    if (update == nullptr)
        return;
    if (m_charShapeHandler != nullptr)
        m_charShapeHandler->_OnUpdate(update);
    if (m_paraShapeHandler != nullptr)
        m_paraShapeHandler->_OnUpdate(update);
}

void CPlvMarker::_SetCanvasPreview(signed char on)
{
    if (_GetMarkerType() != PLV_MARKER_VIEW || m_view == nullptr)
        return;
    if (IPresentCanvas* canvas = m_view->GetCanvas())
        canvas->SetPreviewing(on != 0);
}

uint32_t CPlvMarker::_GetCaretCharShapeID(uint32_t* language)
{
    const CPlvListPos& caret = *m_range._GetPos();
    if (language != nullptr && caret._GetPara() != nullptr)
        *language = CKwzFormattingData::__LangType2Def(FpsGetCharLang(caret._GetChar()));
    if (m_charShapeHandler != nullptr && m_charShapeHandler->_GetShapeCandidate()._HasCharShape())
        return m_charShapeHandler->_GetShapeCandidate()._GetCharShapeID();
    return caret._GetPara() != nullptr ? caret._GetPrevCharShapeID() : 0;
}

CPlvCharShape* CPlvMarker::_GetCaretCharShape(uint32_t* language)
{
    return GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(_GetCaretCharShapeID(language)));
}

void CPlvMarker::_ClearShapeCandidate()
{
    if (m_charShapeHandler == nullptr)
        return;
    m_charShapeHandler->_ClearShapeCandidate();
    _InvalidateCaret();
}
