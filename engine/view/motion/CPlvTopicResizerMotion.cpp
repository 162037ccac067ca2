/*
 * Tracks the pointer over one topic and turns a drag of its size handles into a scaling of the
 * selected topics. _Begin remembers the topic and marks it hovered; the pointer events then read
 * the handler status and branch on it. A press on a handle fills m_resized and takes capture,
 * moves repaint, and a release in the traced state runs _ApplyResize. Leaving goes through
 * OnFinish, which decides from m_topic, m_trace and m_runResize what to redraw and take off the
 * canvas, so these must still hold their values when it is called.
 */
#include "engine/view/motion/CPlvTopicResizerMotion.h"

#include <algorithm>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentGesture.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvDragStarter.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvMotionUndoGroup.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr int32_t kUnscaled = 1000;
constexpr uint8_t kModifyScale = 1;
constexpr uint32_t kClickEvent = 0x10110;
constexpr uint32_t kCommandBit = 0x4000;
constexpr uint32_t kShiftBit = 0x2000;
// The etude of a topic whose new size is traced.
constexpr uint32_t kEtudeResize = 3;
// Every preview overlay of the canvas.
constexpr uint8_t kPreviewAll = 3;

// A null topic gives a null diagram, so callers need a single null check for both cases.
IPresentObject* DiagramOf(CPlvNeuron* topic)
{
    return topic != nullptr ? topic->_GetDiagrams()->_GetDiagram(0) : nullptr;
}

bool IsTopicSelection(CPlvRange* range)
{
    return (range->_GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_TOPIC;
}

}  // namespace

bool PlvBeginTopicResizer(CPlvView* view, const tagPOINT& point, CPlvCtrl* object)
{
    // The cast gives null for a null object as well as for one of another type, so _Begin is not
    // reached in either case.
    auto* topic = dynamic_cast<CPlvNeuron*>(object);
    CPlvTopicResizerMotion* motion = PlvGetTopicResizerMotion();
    return topic != nullptr && motion != nullptr && motion->_Begin(view, point, topic);
}

bool CPlvTopicResizerMotion::_Begin(CPlvView* view, const tagPOINT& point, CPlvNeuron* topic)
{
    _SetPresentView(view);
    m_trace = 0;
    m_firstDraw = 1;
    m_runResize = 0;
    // The conversion writes into its argument, so it works on a copy; without a view or a page
    // position the press point becomes (0, 0).
    tagPOINT at = point;
    m_pressPoint = view != nullptr && view->PixelToPagePos(at) ? CKwzPoint(at.x, at.y) : CKwzPoint(0, 0);
    m_topic = topic;
    m_topicID = topic != nullptr ? topic->_GetInstUUID() : _GUID{};
    m_resized.clear();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    IPresentObject* diagram = DiagramOf(topic);
    // The hover mark is set and the view repainted just when the mark changes, so beginning again
    // on a topic already hovered causes no extra repaint.
    if (canvas != nullptr && diagram != nullptr && !canvas->IsHovered(diagram)) {
        canvas->SetHovered(diagram, true);
        _UpdateView(view);
    }
    return true;
}

// Run first by the move, press and release events, because the remembered topics are raw pointers
// that a command may have left dangling between two events. Pointer and instance GUID are checked
// together. No remembered topic and an empty m_resized both count as kept.
bool CPlvTopicResizerMotion::_KeepsItsTopics()
{
    const bool kept = (m_topic == nullptr || _IsInMap(m_topic, m_topicID)) &&
                      std::ranges::all_of(m_resized, [this](const PLVRESIZEDTOPIC& item) {
                          return _IsInMap(item.level.m_neuron, item.instance);
                      });
    if (!kept) {
        OnFinish();
        _SetHandled(true);
    }
    return kept;
}

// The handle under the pointer decides first; when there is none, the control that was hit and the
// kind of selection decide. The two diagonals share their cursors with the straight handles:
// rising with vertical, falling with horizontal.
int32_t CPlvTopicResizerMotion::_GetHoverCursor()
{
    switch (_GetHandlerCursor()) {
        case PLVHANDLERCURSOR_RESIZING: return PLVCURSOR_RESIZE_PLUS;
        case PLVHANDLERCURSOR_VERTICAL:
        case PLVHANDLERCURSOR_RISING_DIAGONAL: return PLVCURSOR_RESIZE_NESW;
        case PLVHANDLERCURSOR_HORIZONTAL:
        case PLVHANDLERCURSOR_FALLING_DIAGONAL: return PLVCURSOR_RESIZE_NWSE;
        case PLVHANDLERCURSOR_MOVE_ZONE: return PLVCURSOR_POINTING_HAND;
        // Breaks out to the hit-based choice below, whereas a handler cursor not listed here ends
        // at the arrow.
        case PLVHANDLERCURSOR_NONE: break;
        default: return PLVCURSOR_ARROW;
    }
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CPlvCtrl* ctrl = marker != nullptr && _IsHit() ? marker->_FindCtrl(_GetHitCtrlID()) : nullptr;
    // The control ID is compared before the cast, so topic stays null for a hit on a control of
    // another kind.
    auto* topic = ctrl != nullptr && ctrl->_GetCtrlID() == PLVCTRLID_NEURON ? dynamic_cast<CPlvNeuron*>(ctrl) : nullptr;
    const bool collapse = _GetHitKind() == PLVHIT_COLLAPSE;
    // While topics are selected, an unselected topic hit outside its collapse mark gets
    // PLVCURSOR_TOUCH_DRAW_ADD and the rest gets the hand. With another kind of selection it is
    // the reverse: the hand needs a hit on the collapse mark of a topic.
    if (range != nullptr && IsTopicSelection(range)) {
        const bool unselected = topic != nullptr && !topic->_GetDiagrams()->_IsSelected(view->_GetPresentCanvas(), 0);
        return unselected && !collapse ? PLVCURSOR_TOUCH_DRAW_ADD : PLVCURSOR_POINTING_HAND;
    }
    return collapse && topic != nullptr ? PLVCURSOR_POINTING_HAND : PLVCURSOR_TOUCH_DRAW_ADD;
}

void CPlvTopicResizerMotion::_LeaveOverPicture(const tagPOINT& point)
{
    // The default motion knows the pictures, so it is asked with this motion's view and topic;
    // that has to happen before OnFinish sets m_topic to null.
    CPlvDefaultMotion* fallback = PlvGetDefaultMotion();
    if (fallback != nullptr && fallback->_IsOnTopicPicture(point, _GetView(), m_topic))
        OnFinish();
}

void CPlvTopicResizerMotion::OnCancel()
{
    OnFinish();
    _SetHandled(true);
}

void CPlvTopicResizerMotion::OnAfterMouseMove(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    // The cursor is settled before the handler is followed, since following may finish the motion
    // and forget the topic.
    m_cursorType = static_cast<uint32_t>(_GetHoverCursor());
    _UpdateCursor(static_cast<int32_t>(m_cursorType), nullptr);
    _FollowHandler(point);
}

void CPlvTopicResizerMotion::_FollowHandler(const tagPOINT& point)
{
    switch (_GetHandlerStatus()) {
        case PLVHANDLER_LEAVE:
            OnFinish();
            _SetHandled(true);
            break;
        case PLVHANDLER_TRACING:
            // m_resized is filled by a press on a handle, so a trace without collected topics
            // needs no repaint.
            if (!m_resized.empty())
                _UpdateView(_GetView());
            break;
        default: _LeaveOverPicture(point); break;
    }
}

void CPlvTopicResizerMotion::OnAfterClick(const tagPOINT& point)
{
    // The view and the keys are read before OnFinish resets the motion. The modifier bits are
    // added to the click code: with command and shift both held, 0x10110 becomes 0x16110.
    CPlvView* view = _GetView();
    uint32_t code = kClickEvent;
    if (_IsCommandKey())
        code |= kCommandBit;
    if (_IsShiftKey())
        code |= kShiftBit;
    OnFinish();
    // Dispatched after OnFinish, so the new click meets the motion that is current by then and not
    // this one; the original event is marked handled to keep it from counting twice.
    IPresentGesture* gesture = PlvGetPresentGesture();
    if (gesture != nullptr && view != nullptr)
        gesture->DispatchEvent(view->_GetPresentCanvas(), code, &point, 1);
    _SetHandled(true);
}

// A press on a size handle starts the trace and stays with this motion. Other presses finish it
// first and are passed to the default motion, and one on the move zone also starts a drag.
void CPlvTopicResizerMotion::OnAfterPressDown(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    CPlvRange* range = _GetRange();
    const uint8_t status = _GetHandlerStatus();
    if (status == PLVHANDLER_ON_HANDLE) {
        // If one selected topic refuses the change the list comes back empty and the resize does
        // not start; the event is then left unhandled.
        if (range == nullptr || !_CollectResizedTopics(range, m_resized)) {
            OnFinish();
            return;
        }
        // m_trace guards the capture, so a further press during a running trace does not take it
        // again.
        if (m_trace == 0) {
            _GetView()->_GetPlvViewHandle()->_SetCapture();
            m_trace = 1;
        }
        _ShowResizeGhosts();
        _SetHandled(true);
        return;
    }
    CPlvView* view = _GetView();
    CPlvDefaultMotion* fallback = PlvGetDefaultMotion();
    // Worked out before OnFinish, while the handler status still belongs to this hover. A move
    // zone whose topics cannot be dragged is treated like an ordinary press.
    const bool moveZone = status == PLVHANDLER_ON_MOVE_ZONE && CPlvDragStarter(view)._CanDrag();
    OnFinish();
    if (fallback != nullptr)
        fallback->_DirectOnAfterPressDown(point, moveZone);
    if (moveZone) {
        // A press on the move zone drags the topics in move mode.
        CPlvDragStarter(view)._StartDrag(view, point, PLVHIT_MOVE_HANDLE);
        _SetHandled(true);
    }
}

void CPlvTopicResizerMotion::OnAfterPressMove(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    _FollowHandler(point);
}

void CPlvTopicResizerMotion::OnAfterPressUp(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    // A release in a status other than traced ends the hover without an edit and leaves the event
    // unhandled.
    if (_GetHandlerStatus() != PLVHANDLER_TRACED) {
        OnFinish();
        return;
    }
    _ApplyResize(point);
    // Set before OnFinish, which reads it and then skips redrawing the topics from their old
    // state. It stays set until the next _Begin.
    m_runResize = 1;
    OnFinish();
    _SetHandled(true);
}

void CPlvTopicResizerMotion::OnAfterRightClick(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    // The hit is saved before OnFinish; 0 stands for no hit and skips the lookup, so the default
    // motion gets no click then.
    const int64_t hit = _IsHit() ? _GetHitCtrlID() : 0;
    OnFinish();
    CPlvDefaultMotion* fallback = PlvGetDefaultMotion();
    CPlvCtrl* ctrl = marker != nullptr && hit != 0 ? marker->_FindCtrl(hit) : nullptr;
    if (fallback != nullptr && ctrl != nullptr)
        fallback->_OnObjectClick(point, ctrl, true);
}

bool CPlvTopicResizerMotion::_CollectResizedTopics(CPlvRange* range, std::vector<PLVRESIZEDTOPIC>& topics)
{
    topics.clear();
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (range == nullptr || marker == nullptr)
        return false;
    IPresentCanvas* canvas = view->_GetPresentCanvas();
    IPresentObject* diagram = DiagramOf(m_topic);
    // Dragging a handle of a hovered topic outside the selection resizes that topic and not the
    // ones selected elsewhere, so the selection is replaced before it is read below.
    if (canvas != nullptr && diagram != nullptr && canvas->IsHovered(diagram) && !canvas->IsSelected(diagram)) {
        // Outside topic edit mode the caret is first put at the start of the topic, before the
        // topic itself is selected.
        if (range->_GetEditMode() != PLV_EDITMODE_TOPIC) {
            CPlvTopicPos2 caret;
            caret._GetNervePos()._Set(m_topic->_GetParentNerve(), m_topic, 0);
            caret._SetCaretBeginList();
            range->_SetTopicPos(&caret, 1);
        }
        // Without adding: the topic becomes the selection.
        range->_CancelSelection(false);
        range->_SelectNeuron(false, m_topic);
    }
    // The bound rectangle is stored now, at the press, and handed to the scaling at the release;
    // the instance GUID is what _IsInMap compares later.
    const auto add = [&topics](CPlvNeuron* topic) {
        PLVRESIZEDTOPIC item{{topic}, {}, topic->_GetInstUUID()};
        topic->_GetNeuronBoundRect(&item.bound, 0);
        topics.push_back(item);
    };
    // Null entries are skipped, but one invalid position empties the list: with three topics
    // selected and the second refused, none is resized. A topic selection with a count of 0 goes
    // on to the caret topic.
    if (IsTopicSelection(range) && range->_GetSelCount() > 0) {
        for (int32_t index = 0; index < range->_GetSelCount(); ++index) {
            CPlvNeuron* topic = range->_GetSelectedNeuron(index);
            if (topic == nullptr)
                continue;
            CPlvNervePos position;
            position._Set(topic->_GetParentNerve(), topic, 0);
            if (PlvNervePosValidate(position, marker) == nullptr) {
                topics.clear();
                return false;
            }
            add(topic);
        }
    } else if (CPlvNeuron* caret = range->_GetTopicPos()->_GetNervePos()._GetNeuron()) {
        // Without selected topics, the one that holds the caret is the single topic to resize.
        add(caret);
    }
    return !topics.empty();
}

void CPlvTopicResizerMotion::_ShowResizeGhosts()
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    // A negative view index is taken as 0, as OnFinish does too, so ghosts and redrawn diagrams
    // refer to the same view.
    const int32_t viewIndex = std::max(view->_GetViewIndex(), 0);
    for (const PLVRESIZEDTOPIC& item : m_resized) {
        IPresentObject* diagram = DiagramOf(item.level.m_neuron);
        if (diagram == nullptr)
            break;
        const CKwzPoint at = item.level.m_neuron->_GetOffset(viewIndex);
        EtudeInfo etude;
        etude.m_diagram = diagram;
        etude.m_x = static_cast<int32_t>(at.x);
        etude.m_y = static_cast<int32_t>(at.y);
        etude.m_option = kEtudeResize;
        canvas->AddEtude(&etude);
    }
    // One repaint after the loop shows the ghosts together.
    _UpdateView(view);
}

bool CPlvTopicResizerMotion::_ApplyResize(const tagPOINT&)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (m_resized.empty() || marker == nullptr || marker->_GetSheet() == nullptr)
        return false;
    // Starts as an unscaled change, and 1000 means no change on an axis. Factors 1200 and 1000 go
    // on to the scaling, while 1000 and 1000 return false before an undo group is opened.
    PresentModify modify{0, kUnscaled, kUnscaled, 0, 0, 0};
    if (!_GetModify(&modify) || modify.m_kind != kModifyScale ||
        (modify.m_scaleX == kUnscaled && modify.m_scaleY == kUnscaled))
        return false;
    // One group spans the whole loop, so the scalings of several topics are undone together; when
    // it is not ready, no topic is touched.
    CPlvMotionUndoGroup group(marker);
    if (!group._IsReady())
        return false;
    for (const PLVRESIZEDTOPIC& item : m_resized) {
        // A fresh parameter set per topic keeps the values of one topic from carrying over to the
        // next.
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        item.level.m_neuron->_ScaleByParameterSet(set, marker, modify.m_scaleX, modify.m_scaleY, &item.bound);
    }
    return true;
}

void CPlvTopicResizerMotion::_HideResizePreview()
{
    _ResetPreview(_GetView(), kPreviewAll, true);
}

void CPlvTopicResizerMotion::OnFinish()
{
    // A null m_topic means the motion is already idle, which makes a second call harmless: the
    // capture and the previews of whatever came after are not disturbed.
    if (m_topic == nullptr)
        return;
    // A command may have deleted a remembered topic since the last event: only those
    // still in the map are touched.
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    // The traced topics are redrawn just when a trace began and no release applied it; the map
    // check comes before the pointer is used.
    if (canvas != nullptr && m_trace != 0 && m_runResize == 0) {
        const int32_t viewIndex = std::max(view->_GetViewIndex(), 0);
        for (const PLVRESIZEDTOPIC& item : m_resized)
            if (_IsInMap(item.level.m_neuron, item.instance))
                item.level.m_neuron->_UpdateDiagram(canvas, viewIndex);
    }
    // A deleted topic yields a null diagram here, so its marks are skipped while capture, previews
    // and state below are still reset.
    IPresentObject* diagram = _IsInMap(m_topic, m_topicID) ? DiagramOf(m_topic) : nullptr;
    if (canvas != nullptr && diagram != nullptr) {
        canvas->SetDiagramMark(diagram, false);
        if (canvas->IsHovered(diagram)) {
            canvas->SetHovered(diagram, false);
            _UpdateView(view);
        }
    }
    if (view != nullptr)
        view->_GetPlvViewHandle()->_ReleaseCapture();
    // m_trace is read here for the last time and must not be cleared earlier, or the previews
    // would stay on the canvas.
    if (m_trace != 0)
        _HideResizePreview();
    m_trace = 0;
    m_resized.clear();
    m_topic = nullptr;
    _ResetViewMode(view);
    CPlvMotionHelper::_Get().Restore();
}
