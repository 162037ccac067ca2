// The editing controller's side of its property handlers: making them, the mask
// operations the engine polls, their notification, the canvas preview state, the
// live-preview pause, and the caret's character shape.
#include <memory>
#include <new>

#include "drawing/IPresentCanvas.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/measure/CKwzFormattingData.h"
#include "engine/text/measure/PlvFontServices.h"
#include "engine/view/IPlvView.h"

// Made on the first request and kept in the member, so later calls return the same object. The
// non-throwing allocation leaves the member null on failure; the caller then gets null, and the
// next call tries again.
CPlvCharShapeHandler* CPlvMarker::_GetCharShapeHandler()
{
    if (m_charShapeHandler == nullptr)
        m_charShapeHandler.reset(new (std::nothrow) CPlvCharShapeHandler(this));
    return m_charShapeHandler.get();
}

// Lazy in the same way as the character shape getter, with the same null result when memory runs
// out.
CPlvParaShapeHandler* CPlvMarker::_GetParaShapeHandler()
{
    if (m_paraShapeHandler == nullptr)
        m_paraShapeHandler.reset(new (std::nothrow) CPlvParaShapeHandler(this));
    return m_paraShapeHandler.get();
}

namespace {

// A template because the handler members have different types. A handler that was not made yet
// counts as unchanged, so polling does not create one.
template <class Handler>
bool IsChange(uint32_t mask, uint32_t bit, const std::unique_ptr<Handler>& handler)
{
    return (mask & bit) != 0 && handler != nullptr && handler->_IsChange();
}

// A missing handler is passed over, since it has no change flag to reset.
template <class Handler>
void ClearChange(uint32_t mask, uint32_t bit, const std::unique_ptr<Handler>& handler)
{
    if ((mask & bit) != 0 && handler != nullptr)
        handler->_ClearChange();
}

template <class Handler>
void Notify(const std::unique_ptr<Handler>& handler, const CPlvUpdateCtx* update)
{
    if (handler != nullptr)
        handler->_OnUpdate(update);
}

}  // namespace

// In the bit order; the bits of handlers this controller does not make are passed over.
bool CPlvMarker::_PrepareHandlers(uint32_t mask)
{
    // A bit that is not asked for passes at once, so a mask of 0 gives true without making a
    // handler. The chain stops at the first wanted handler that cannot be made: with the character
    // and paragraph bits set and the first getter returning null, the paragraph getter is not
    // called. Handlers made before the failure stay.
    const auto wants = [mask](uint32_t bit) { return (mask & bit) != 0; };
    return (!wants(PLV_HANDLERMASK_CHARSHAPE) || _GetCharShapeHandler() != nullptr) &&
           (!wants(PLV_HANDLERMASK_PARASHAPE) || _GetParaShapeHandler() != nullptr) &&
           (!wants(PLV_HANDLERMASK_DRAWSHAPE) || _GetDrawShapeHandler() != nullptr) &&
           (!wants(PLV_HANDLERMASK_FIBERSHAPE) || _GetFiberShapeHandler() != nullptr) &&
           (!wants(PLV_HANDLERMASK_PICTURESHAPE) || _GetPictureShapeHandler() != nullptr) &&
           (!wants(PLV_HANDLERMASK_BOUNDARYSHAPE) || _GetBoundaryShapeHandler() != nullptr) &&
           (!wants(PLV_HANDLERMASK_RELATIONSHIPSHAPE) || _GetRelationshipShapeHandler() != nullptr) &&
           (!wants(PLV_HANDLERMASK_TOPICINFO) || _GetTopicInfoObserver() != nullptr) &&
           (!wants(PLV_HANDLERMASK_BOUNDARYINFO) || _GetBoundaryInfoObserver() != nullptr) &&
           (!wants(PLV_HANDLERMASK_RELATIONSHIPINFO) || _GetRelationshipInfoObserver() != nullptr) &&
           (!wants(PLV_HANDLERMASK_PICTUREINFO) || _GetPictureInfoObserver() != nullptr);
}

bool CPlvMarker::_IsHandlersChange(uint32_t mask)
{
    // This reads the members, not the getters, to avoid making handlers while polling. The first
    // changed handler settles the answer, and those after it are not asked.
    return IsChange(mask, PLV_HANDLERMASK_CHARSHAPE, m_charShapeHandler) ||
           IsChange(mask, PLV_HANDLERMASK_PARASHAPE, m_paraShapeHandler) ||
           IsChange(mask, PLV_HANDLERMASK_DRAWSHAPE, m_drawShapeHandler) ||
           IsChange(mask, PLV_HANDLERMASK_FIBERSHAPE, m_fiberShapeHandler) ||
           IsChange(mask, PLV_HANDLERMASK_PICTURESHAPE, m_pictureShapeHandler) ||
           IsChange(mask, PLV_HANDLERMASK_BOUNDARYSHAPE, m_boundaryShapeHandler) ||
           IsChange(mask, PLV_HANDLERMASK_RELATIONSHIPSHAPE, m_relationshipShapeHandler) ||
           IsChange(mask, PLV_HANDLERMASK_TOPICINFO, m_topicInfoObserver) ||
           IsChange(mask, PLV_HANDLERMASK_BOUNDARYINFO, m_boundaryInfoObserver) ||
           IsChange(mask, PLV_HANDLERMASK_RELATIONSHIPINFO, m_relationshipInfoObserver) ||
           IsChange(mask, PLV_HANDLERMASK_PICTUREINFO, m_pictureInfoObserver);
}

void CPlvMarker::_ClearHandlersChange(uint32_t mask)
{
    // Unlike the poll above, this has no early exit: each selected handler holds its own change
    // state, so one left out would still report a change at the next poll.
    ClearChange(mask, PLV_HANDLERMASK_CHARSHAPE, m_charShapeHandler);
    ClearChange(mask, PLV_HANDLERMASK_PARASHAPE, m_paraShapeHandler);
    ClearChange(mask, PLV_HANDLERMASK_DRAWSHAPE, m_drawShapeHandler);
    ClearChange(mask, PLV_HANDLERMASK_FIBERSHAPE, m_fiberShapeHandler);
    ClearChange(mask, PLV_HANDLERMASK_PICTURESHAPE, m_pictureShapeHandler);
    ClearChange(mask, PLV_HANDLERMASK_BOUNDARYSHAPE, m_boundaryShapeHandler);
    ClearChange(mask, PLV_HANDLERMASK_RELATIONSHIPSHAPE, m_relationshipShapeHandler);
    ClearChange(mask, PLV_HANDLERMASK_TOPICINFO, m_topicInfoObserver);
    ClearChange(mask, PLV_HANDLERMASK_BOUNDARYINFO, m_boundaryInfoObserver);
    ClearChange(mask, PLV_HANDLERMASK_RELATIONSHIPINFO, m_relationshipInfoObserver);
    ClearChange(mask, PLV_HANDLERMASK_PICTUREINFO, m_pictureInfoObserver);
}

void CPlvMarker::_NotifyHandlers(const CPlvUpdateCtx* update)
{
    // Notification takes no mask; it goes to the handlers that exist at this moment.
    if (update == nullptr)
        return;
    Notify(m_charShapeHandler, update);
    Notify(m_paraShapeHandler, update);
    // In text editing the update stops at the character and paragraph handlers. The handlers for
    // shapes and items below are not told of it, so they must not count on seeing each update.
    if (m_range._GetEditMode() == PLV_EDITMODE_TEXT)
        return;
    Notify(m_drawShapeHandler, update);
    Notify(m_fiberShapeHandler, update);
    Notify(m_pictureShapeHandler, update);
    Notify(m_boundaryShapeHandler, update);
    Notify(m_relationshipShapeHandler, update);
    Notify(m_topicInfoObserver, update);
    Notify(m_boundaryInfoObserver, update);
    Notify(m_relationshipInfoObserver, update);
    Notify(m_pictureInfoObserver, update);
    // This observer is notified here although the three mask operations above do not cover it.
    Notify(m_taskInfoObserver, update);
}

void CPlvMarker::_SetCanvasPreview(signed char on)
{
    // A marker of another type, or one without a view, leaves the canvas alone.
    if (_GetMarkerType() != PLV_MARKER_VIEW || m_view == nullptr)
        return;
    if (IPresentCanvas* canvas = m_view->GetCanvas())
        canvas->SetPreviewing(on != 0);
}

uint32_t CPlvMarker::_GetCaretCharShapeID(uint32_t* language)
{
    // The shape is chosen in order: the handler's candidate, then the shape the text gives at the
    // caret, then 0 when the caret has no paragraph.
    const CPlvListPos& caret = *m_range._GetPos();
    // The language is written when the caller passed a pointer and the caret has a paragraph.
    // Otherwise the variable is left untouched, so the caller should set it beforehand.
    if (language != nullptr && caret._GetPara() != nullptr)
        *language = CKwzFormattingData::__LangType2Def(FpsGetCharLang(caret._GetChar()));
    // The candidate wins even without a paragraph: with candidate 7 and text shape 3 the result is
    // 7. The member is tested directly so that asking for the caret's shape does not make a
    // handler.
    if (m_charShapeHandler != nullptr && m_charShapeHandler->_GetShapeCandidate()._HasCharShape())
        return m_charShapeHandler->_GetShapeCandidate()._GetCharShapeID();
    return caret._GetPara() != nullptr ? caret._GetPrevCharShapeID() : 0;
}

CPlvCharShape* CPlvMarker::_GetCaretCharShape(uint32_t* language)
{
    // ID 0, the result without paragraph or candidate, is looked up like other IDs, and the
    // table's answer is returned as it is.
    return GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(_GetCaretCharShapeID(language)));
}

void CPlvMarker::_ClearShapeCandidate()
{
    // Without a handler there can be no candidate, so the caret needs no redrawing either.
    if (m_charShapeHandler == nullptr)
        return;
    m_charShapeHandler->_ClearShapeCandidate();
    // The candidate outranks the text's own shape in _GetCaretCharShapeID, so dropping it can
    // change how the caret should look.
    _InvalidateCaret();
}
