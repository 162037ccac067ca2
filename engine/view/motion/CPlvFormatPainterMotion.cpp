/*
 * Carries the format painter from its start through one or more clicks to its end. _EvaluateTarget
 * turns the current hit into m_currentCtrl and a cursor; _ApplyFormat then selects that control in
 * the range and runs the paste command on the view's marker. Moves evaluate for the cursor alone,
 * while a click evaluates again and applies. All ways out meet in OnFinish, which resets the state
 * and runs the format clear last.
 */
#include "engine/view/motion/CPlvFormatPainterMotion.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"

void PlvSetUpFormatPainter(CPlvView* view, int64_t value)
{
    if (CPlvFormatPainterMotion* motion = PlvGetFormatPainterMotion())
        motion->_BeginFormatPaint(view, value != 0);
}

bool CPlvFormatPainterMotion::_BeginFormatPaint(CPlvView* view, bool multiApply)
{
    m_multiApply = multiApply;
    m_cursorType = PLVCURSOR_FORMAT_PAINTER_NONE;
    _UpdateCursor(PLVCURSOR_FORMAT_PAINTER_NONE, view);
    _SetPresentView(view);
    return true;
}

int32_t CPlvFormatPainterMotion::_EvaluateTarget()
{
    // Cleared first so that each early exit or unmatched case below leaves no target from an
    // earlier event for _ApplyFormat to use.
    m_currentCtrl = nullptr;
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CPlvCtrl* ctrl = marker != nullptr && _IsHit() ? marker->_FindCtrl(_GetHitCtrlID()) : nullptr;
    if (ctrl == nullptr)
        return PLVCURSOR_FORMAT_PAINTER_NONE;
    switch (ctrl->_GetCtrlID()) {
        case PLVCTRLID_NEURON:
            // A branch line takes no format.
            if (_GetHitPart() == 0)
                m_currentCtrl = ctrl;
            break;
        case PLVCTRLID_PICTURE:
        case PLVCTRLID_ICONMARKER:
            // An item stands for its topic. If the cast fails or the item has no owner, the target
            // stays null and the cursor is 30.
            if (auto* item = dynamic_cast<CPlvSomaComponent*>(ctrl))
                m_currentCtrl = item->_GetOwnerNeuron();
            break;
        case PLVCTRLID_RELATIONSHIP:
        case PLVCTRLID_BOUNDARY: m_currentCtrl = ctrl; break;
        default: break;
    }
    return m_currentCtrl != nullptr ? PLVCURSOR_FORMAT_PAINTER : PLVCURSOR_FORMAT_PAINTER_NONE;
}

void CPlvFormatPainterMotion::_ApplyFormat()
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CPlvRange* range = _GetRange(view);
    if (range == nullptr || m_currentCtrl == nullptr)
        return;
    // Pictures and icon markers need no case here, since _EvaluateTarget has already replaced them
    // with their owner topic. A non-null range also implies a non-null view, so marker comes from
    // the same view.
    switch (m_currentCtrl->_GetCtrlID()) {
        case PLVCTRLID_NEURON:
            // The clicked topic alone takes the format, not a selection it would join.
            range->_CancelSelection(false);
            range->_SelectNeuron(false, static_cast<CPlvNeuron*>(m_currentCtrl));
            break;
        case PLVCTRLID_RELATIONSHIP:
            range->_CancelSelection(false);
            range->_SelectRelationship(m_currentCtrl);
            break;
        case PLVCTRLID_BOUNDARY:
            range->_CancelSelection(false);
            range->_SelectBoundary(m_currentCtrl);
            break;
        default: return;
    }
    CPlvDefaultMotion::_RunAxon(marker, PLVAXON_FORMAT_PASTE);
}

void CPlvFormatPainterMotion::OnCancel()
{
    OnFinish();
    _SetHandled(true);
}

void CPlvFormatPainterMotion::OnAfterMouseMove(const tagPOINT&)
{
    m_cursorType = static_cast<uint32_t>(_EvaluateTarget());
    _UpdateCursor(static_cast<int32_t>(m_cursorType), nullptr);
    _SetHandled(true);
}

void CPlvFormatPainterMotion::OnAfterClick(const tagPOINT&)
{
    if (_IsHit()) {
        // The target is worked out afresh from the click's own hit, because the one kept from the
        // last move may differ from what was clicked.
        m_cursorType = static_cast<uint32_t>(_EvaluateTarget());
        _ApplyFormat();
        // The result of the paste is not consulted: a click on a branch line finds no target and
        // pastes nothing, yet it still ends a single apply. With multi apply the mode stays on.
        if (!m_multiApply)
            OnFinish();
    } else {
        OnFinish();
    }
    _SetHandled(true);
}

void CPlvFormatPainterMotion::OnFinish()
{
    // A nested call made while the mode is ending returns here, so the default motion is restored
    // once and the format clear does not start itself again.
    if (m_finishing)
        return;
    m_finishing = true;
    m_multiApply = false;
    m_cursorType = 0;
    m_currentCtrl = nullptr;
    CPlvView* view = _GetView();
    FrameApiShowNextRelationshipMessage(false);
    _ResetViewMode(view);
    CPlvMotionHelper::_Get().Restore();
    // The clear runs after the state is reset and the default motion restored, with m_finishing
    // still set; lowering the flag before this call would let a nested cancel run the whole ending
    // again.
    CPlvDefaultMotion::_RunAxon(view != nullptr ? view->_GetMarker() : nullptr, PLVAXON_FORMAT_CLEAR);
    m_finishing = false;
}
