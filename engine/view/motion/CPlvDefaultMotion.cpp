/*
 * Turns presses, moves, releases and double clicks on the map into selections, caret moves, drags
 * and text boxes. The handlers look up the hit item with _GetHitCtrl and hand it to
 * _SelectOnPointer, which sends a plain click on a topic to _SelectTopic and other kinds of item
 * to _SelectSomaKind. A press leaves its traces in m_afterClickObject, which lets the next move
 * start a drag, and m_ignoreClickObject, which holds back the release; the button handlers clear
 * both at the end of a click. The range's edit mode decides what a gesture may do, so
 * _ActivateRange runs before an item is selected.
 */
#include "engine/view/motion/CPlvDefaultMotion.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvRelationshipLayout.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDragStarter.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/PlvFloatingPlace.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"

namespace {

// The range's edit modes. _ActivateRange raises none to topic, _LeaveTextEdit brings text back to
// topic, and _DropFocus returns to none.
constexpr uint32_t kEditNone = 0;
constexpr uint32_t kEditTopic = 1;
constexpr uint32_t kEditText = 2;
// Kinds of selection, as SelKind reads them from the low four bits of the range's selection mode.
constexpr uint32_t kSelTopic = 6;
constexpr uint32_t kSelBoundary = 7;
constexpr uint32_t kSelRelationship = 9;
// The box a relationship's first title is typed into, centred on its line, in units: a
// short word's width; the editor grows with the text.
constexpr int64_t kTitleBoxWidth = 5000;
constexpr int64_t kTitleBoxHeight = 1800;

uint32_t KindOf(CPlvCtrl* ctrl)
{
    return ctrl != nullptr ? ctrl->_GetCtrlID() : 0;
}

// The topic itself for a topic, its owner for any other item. The result can be null, so it is
// tested before use where the item may be of any kind.
CPlvNeuron* TopicOf(CPlvCtrl* ctrl)
{
    if (ctrl == nullptr)
        return nullptr;
    if (ctrl->_GetCtrlID() == PLVCTRLID_NEURON)
        return dynamic_cast<CPlvNeuron*>(ctrl);
    return ctrl->_GetOwnerNeuron();
}

// The bits above the low four are masked off: a mode of 0x16 gives 6, kSelTopic.
uint32_t SelKind(CPlvRange* range)
{
    return range->_GetSelectionMode() & 0xF;
}

// Tests the whole mode, not only the kind, so a mode with only higher bits set is cancelled too.
void CancelSelection(CPlvRange* range)
{
    if (range->_GetSelectionMode() != 0)
        range->_CancelSelection(true);
}

// Whether a click on the item runs the item's own action (the next priority, the item's
// pane) rather than the topic's.
bool ActsOnItsOwn(uint32_t kind)
{
    return kind == PLVCTRLID_ICONMARKER || kind == PLVCTRLID_HYPERLINK || kind == PLVCTRLID_NOTE ||
           kind == PLVCTRLID_ATTACHMENT;
}

bool IsBoxSelected(CPlvNeuron* topic, IPresentCanvas* canvas)
{
    return topic != nullptr && topic->_GetDiagrams()->_IsSelected(canvas, 0);
}

// Whether the item's first diagram is selected on the canvas.
bool IsSomaSelected(CPlvCtrl* ctrl, IPresentCanvas* canvas)
{
    auto* item = dynamic_cast<CPlvSomaComponent*>(ctrl);
    return item != nullptr && item->_GetDiagrams()->_IsSelected(canvas, 0);
}

// Asks the host for the text box over the map rectangle (the layout's units), placed as
// the view shows it.
void ShowTextBox(CPlvView* view, const CKwzRect& onMap)
{
    // The window's origin goes through the same conversion to pixels as the box, and taking it off
    // gives a place relative to the window. With the origin at pixel 300, a box whose left edge is
    // at 450 is shown at 150.
    int64_t originX = 0;
    int64_t originY = 0;
    view->_ViewPosToAbsViewPos(&originX, &originY, true);
    view->_ToPixel(&originX, &originY);
    tagRECT box{onMap.left, onMap.top, onMap.right, onMap.bottom};
    view->_ToPixel(box);
    const tagRECT shown{box.left - originX, box.top - originY, box.right - originX, box.bottom - originY};
    FrameApiShowTextBox(view->_GetWndID(), shown);
}

// The caret at the start of the topic's text, or on the item with no text position.
CPlvTopicPos2 CaretOn(CPlvNeuron* topic, int32_t item)
{
    CPlvTopicPos2 caret;
    // Item 0 stands for the topic's own text, and only there is a position in the text set.
    caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, item);
    if (item == 0)
        caret._SetCaretBeginList();
    return caret;
}

}  // namespace

CPlvDefaultMotion::CPlvDefaultMotion()
{
    _Reset(true);
}

void PlvInstallDefaultMotion()
{
    if (CPlvDefaultMotion* motion = PlvGetDefaultMotion())
        CPlvMotionHelper::_Get().SetGestureMotion(motion, true);
}

// Moves the shared motion to another view. The reset follows so that no topic or item pointer of
// the former view is kept. A view that is not a CPlvView changes nothing.
void PlvBindDefaultMotion(IPlvMapView* view)
{
    CPlvDefaultMotion* motion = PlvGetDefaultMotion();
    auto* bound = dynamic_cast<CPlvView*>(view);
    if (motion == nullptr || bound == nullptr)
        return;
    motion->_SetPresentView(bound);
    motion->_Reset(true);
}

// Forgets the drag, the click flags and the hovered and focused items. With keepHandled false it
// also marks the gesture handled, provided a motion is present.
void CPlvDefaultMotion::_Reset(bool keepHandled)
{
    m_selectDrag = false;
    m_afterClickObject = false;
    m_ignoreClickObject = false;
    m_ignoreKeySelected = false;
    m_focusedNeuron = nullptr;
    m_focusedSoma = nullptr;
    m_focusedSomaNeuron = nullptr;
    m_hoverID = 0;
    if (!keepHandled && GetPresentMotion() != nullptr)
        _SetHandled(true);
}

// Finds the hit item by its ID through the marker. While m_keepHit is set the last answer is
// reused as long as the ID stays the same, and an ID that found nothing is remembered as null as
// well.
CPlvCtrl* CPlvDefaultMotion::_GetHitCtrl() const
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    const int64_t id = _GetHitCtrlID();
    if (m_keepHit && id == m_hitID)
        return m_hitCtrl;
    CPlvCtrl* ctrl = marker != nullptr && id != 0 ? marker->_FindCtrl(id) : nullptr;
    if (m_keepHit) {
        m_hitID = id;
        m_hitCtrl = ctrl;
    }
    return ctrl;
}

// Answers true only when this call took the range out of kEditNone. Callers pass that on as a
// selection flag, so the click that activates the view can be told from later ones.
bool CPlvDefaultMotion::_ActivateRange(CPlvRange* range)
{
    if (range->_GetEditMode() != kEditNone)
        return false;
    range->_ResetFocus(_GetView(), false, false);
    range->_SetEditMode(kEditTopic);
    FrameApiRangeNotify(PLVRANGENOTIFY_ACTIVATED);
    return true;
}

// Cancels the selection in any case, but gives up the focus only in a view of type 0 whose range
// is active.
void CPlvDefaultMotion::_DropFocus(CPlvView* view, CPlvRange* range, bool clearFocusedTopic)
{
    CancelSelection(range);
    if (view->_GetViewType() != 0 || range->_GetEditMode() == kEditNone)
        return;
    range->_ResetFocus(view, true, false);
    if (clearFocusedTopic)
        view->_GetPlvViewHandle()->_SetFocusedTopic(false);
    range->_SetEditMode(kEditNone);
    FrameApiRangeNotify(PLVRANGENOTIFY_FOCUS_LOST);
}

void CPlvDefaultMotion::_LeaveTextEdit(CPlvRange* range)
{
    if (range->_GetEditMode() != kEditText)
        return;
    CancelSelection(range);
    range->_SetEditMode(kEditTopic);
}

// Runs the command with the given ID on the marker. It answers false without an engine or command
// manager, and when Execute does not give a positive result.
bool CPlvDefaultMotion::_RunAxon(IPlvMarker* marker, uint32_t axonID)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IKwzAxonManager* commands = engine != nullptr ? engine->GetAxonManager() : nullptr;
    if (commands == nullptr)
        return false;
    const tagAxonCtx context{axonID, marker};
    return commands->Execute(&context) > 0;
}

void CPlvDefaultMotion::OnScroll(int64_t dx, int64_t dy)
{
    // The origin is a pixel point, as the scroll distance is.
    if (m_selectDrag) {
        m_dragSelectOrigin.x += dx;
        m_dragSelectOrigin.y += dy;
    }
}

// The hit test type depends on what is selected, so it is set again before each move: 0 while a
// relationship or boundary is selected, otherwise 0x100.
void CPlvDefaultMotion::OnBeforeMouseMove(const tagPOINT&)
{
    CPlvRange* range = _GetRange();
    const uint32_t kind = range != nullptr ? SelKind(range) : 0;
    _SetHitTestDiagramType(kind == kSelRelationship || kind == kSelBoundary ? 0 : 0x100);
}

// With plain set, _SelectOnPointer ignores Command and Shift for this press, unless the press also
// activates the range. The former setting is put back so that later presses obey the keys again.
void CPlvDefaultMotion::_DirectOnAfterPressDown(const tagPOINT& point, bool plain)
{
    const bool previous = m_ignoreKeySelected;
    m_ignoreKeySelected = plain;
    _OnPress(point);
    m_ignoreKeySelected = previous;
}

void CPlvDefaultMotion::OnAfterPressDown(const tagPOINT& point)
{
    _OnPress(point);
}

// A press on empty map starts a selection frame; a press on an item activates the range and
// selects the item.
void CPlvDefaultMotion::_OnPress(const tagPOINT& point)
{
    if (!_IsHit()) {
        _BeginDragSelect(point);
        return;
    }
    CPlvRange* range = _GetRange();
    CPlvCtrl* ctrl = _GetHitCtrl();
    if (range == nullptr || ctrl == nullptr)
        return;
    const bool activated = _ActivateRange(range);
    // PLVSELECT_HANDLE is left out, so a press on a topic neither marks the gesture handled nor
    // works the collapse button; the release does both.
    _SelectOnPointer(ctrl, PLVSELECT_SELECT | PLVSELECT_KEEP | (activated ? PLVSELECT_ACTIVATED : 0), 1);
}

// Either stretches the selection frame or, after a press on an item, tries to start a drag or a
// resize. If one starts, the method returns at once and the focused topic and item are kept.
void CPlvDefaultMotion::OnAfterPressMove(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    if (m_selectDrag) {
        tagPOINT corner = point;
        // The canvas tracks the frame in page coordinates, so the pixel point is converted first;
        // when that fails, this move does not change the frame.
        if (view != nullptr && view->PixelToPagePos(corner) && view->_GetPresentCanvas() != nullptr)
            view->_GetPresentCanvas()->TrackSelecting(&corner);
        _UpdateView(view);
    } else if (m_afterClickObject) {
        CPlvRange* range = _GetRange();
        IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
        const uint8_t hitKind = _GetHitKind();
        // Dragging and resizing need an active range outside text editing and a marker that can be
        // changed.
        if (range != nullptr && range->_GetEditMode() == kEditTopic && marker != nullptr && !marker->_IsReadOnly()) {
            if (hitKind == PLVHIT_INSIDE || hitKind == PLVHIT_MOVE_HANDLE) {
                CPlvDragStarter starter(view);
                if (starter._CanDrag() && starter._StartDrag(view, point, hitKind))
                    return;
            } else if (hitKind == PLVHIT_KNOB) {
                // Only topics and pictures have a resizer here; a knob on another kind falls
                // through to the clearing below.
                const uint32_t kind = KindOf(_GetHitCtrl());
                if ((kind == PLVCTRLID_NEURON && _TryTopicResizer(point)) ||
                    (kind == PLVCTRLID_PICTURE && _TryPictureResizer(point)))
                    return;
            }
        }
    }
    _ClearFocusedNeuron(true);
    _ClearFocusedSoma(true);
}

void CPlvDefaultMotion::OnAfterPressUp(const tagPOINT& point)
{
    // A finished selection frame uses up the release, so the item under the pointer is not clicked
    // as well.
    if (m_selectDrag && _EndDragSelect(point)) {
        _SetHandled(true);
        return;
    }
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    if (view != nullptr && range != nullptr) {
        // A hit whose item cannot be found is left alone: it selects nothing, and it does not drop
        // the focus as a click on empty map does.
        CPlvCtrl* ctrl = _IsHit() ? _GetHitCtrl() : nullptr;
        if (ctrl != nullptr) {
            _ActivateRange(range);
            _SelectOnPointer(ctrl, PLVSELECT_HANDLE | PLVSELECT_RELEASE | PLVSELECT_KEEP, 1);
        } else if (!_IsHit()) {
            _DropFocus(view, range, false);
        }
    }
    // The click is over, so the next press starts with neither flag set.
    m_afterClickObject = false;
    m_ignoreClickObject = false;
}

void CPlvDefaultMotion::_OnButtonUp(const tagPOINT& point, bool right)
{
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    if (view == nullptr || range == nullptr)
        return;
    if (_IsHit())
        _OnObjectClick(point, _GetHitCtrl(), right);
    else
        _DropFocus(view, range, true);
    // Done after the click is dealt with, so the click still sees the range in text mode.
    _LeaveTextEdit(range);
    m_afterClickObject = false;
    m_ignoreClickObject = false;
}

// Carries out a whole click on an item: relationships and boundaries are selected, a selected
// topic opens its text box, and the rest goes to _SelectOnPointer. The range is activated even if
// nothing is selected afterwards.
void CPlvDefaultMotion::_OnObjectClick(const tagPOINT& point, CPlvCtrl* ctrl, bool right)
{
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    if (ctrl == nullptr || view == nullptr || range == nullptr)
        return;
    IPresentCanvas* canvas = view->_GetPresentCanvas();
    const bool activated = _ActivateRange(range);
    const uint32_t kind = ctrl->_GetCtrlID();
    if (kind == PLVCTRLID_RELATIONSHIP) {
        IPlvMarker* marker = view->_GetMarker();
        if (marker == nullptr || marker->_IsReadOnly())
            return;
        // A selected relationship stays selected: its menu is the right button's, and a
        // second click may be a double click that edits its title.
        _SelectOnPointer(ctrl, 0xF, 1);
        const PLVHANDOVERMOTION& retouch = PlvHandOverMotions::Get().relationshipRetouch;
        // The retouch motion takes over the gesture only if it is installed and its begin accepts
        // this point.
        if (retouch.begin != nullptr && retouch.motion != nullptr && retouch.begin(view, point, ctrl))
            CPlvMotionHelper::_Get().SetGestureMotion(retouch.motion(), false);
        return;
    }
    if (kind == PLVCTRLID_BOUNDARY) {
        // A boundary that is already selected is left as it is.
        if (!IsSomaSelected(ctrl, canvas))
            _SelectOnPointer(ctrl, 0xF, 1);
        return;
    }
    CPlvNeuron* topic = TopicOf(ctrl);
    // The first click selects a topic and a later one edits its text. The right button, the
    // collapse button and items with an action of their own never open the text box.
    if (!right && !ActsOnItsOwn(kind) && IsBoxSelected(topic, canvas) && !_IsCollapseButtonHit()) {
        _ShowTopicTextBox(view, topic);
        return;
    }
    if (activated && topic != nullptr)
        topic->_GetDiagrams()->_Select(canvas, false, 0);
    // Both buttons pass the low three flag bits; only the left one adds 0x8.
    _SelectOnPointer(ctrl, (right ? 0x7u : 0xFu) | (activated ? PLVSELECT_VIEWACTIVATED : 0), 1);
}

// Acts by edit mode: in an inactive range a double click inserts a floating topic, in topic mode
// it edits the item hit, and in text mode it only ends the text edit.
void CPlvDefaultMotion::OnAfterDoubleClick(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    if (view == nullptr || range == nullptr)
        return;
    switch (range->_GetEditMode()) {
        case kEditNone: _InsertFloatingTopicAt(point); break;
        case kEditTopic: {
            if (!_IsHit())
                break;
            CPlvCtrl* ctrl = _GetHitCtrl();
            if (ctrl == nullptr) {
                CancelSelection(range);
                break;
            }
            if (auto* relationship = dynamic_cast<CPlvSomaRelationship*>(ctrl)) {
                _ShowRelationshipTitleBox(view, relationship);
                break;
            }
            // True only if the caret was on this topic before the double click, so a double click
            // on another topic selects it without opening the text box.
            const bool hadCaret = _SelectOnPointer(ctrl, PLVSELECT_SELECT | PLVSELECT_KEEP, 2);
            // Read after the selection, which may have changed the mode.
            const uint32_t mode = range->_GetEditMode();
            if (hadCaret && (mode == kEditTopic || mode == kEditText) && view->_GetViewType() == 0 &&
                !_IsCollapseButtonHit())
                _ShowTopicTextBox(view, TopicOf(ctrl));
            break;
        }
        case kEditText: _LeaveTextEdit(range); break;
        default: break;
    }
}

// Applies a click to the item under the pointer, with regard to Command and Shift. It answers true
// only for a plain click on a topic that already had the caret; items other than topics give
// false.
bool CPlvDefaultMotion::_SelectOnPointer(CPlvCtrl* ctrl, uint32_t flags, int32_t clickCount)
{
    CPlvRange* range = _GetRange();
    if (ctrl == nullptr || range == nullptr)
        return false;
    const uint32_t kind = ctrl->_GetCtrlID();
    const bool command = _IsCommandKey();
    const bool shift = _IsShiftKey();
    bool hadCaret = false;
    if (kind == PLVCTRLID_NEURON) {
        auto* topic = static_cast<CPlvNeuron*>(TopicOf(ctrl));
        const int32_t part = _GetHitPart();
        // A click on the collapse button is plain whatever keys are held, so it never extends or
        // toggles the selection.
        const bool plain = (!command && !shift) || _IsCollapseButtonHit() ||
                           (m_ignoreKeySelected && (flags & PLVSELECT_ACTIVATED) == 0);
        if (plain) {
            // Parts -1 and 0 select the topic, while part 1 only cancels the selection.
            if (part == -1 || part == 0) {
                hadCaret = !_SelectTopic(topic, flags, true);
                // Needs PLVSELECT_HANDLE, which a press does not pass, so one click toggles the
                // branch once. The topic is selected first, so the command finds the caret on it.
                if ((flags & PLVSELECT_HANDLE) != 0 && _IsCollapseButtonHit()) {
                    CPlvView* view = _GetView();
                    _RunAxon(view != nullptr ? view->_GetMarker() : nullptr, PLVAXON_COLLAPSE_EXPAND_TOPIC);
                    _SetFocusedNeuron(topic, false, true);
                }
                m_afterClickObject = true;
            } else if (part == 1) {
                CancelSelection(range);
            }
        } else if (shift && !command) {
            // Shift acts on the press alone; any other call returns before the gesture can be
            // marked handled.
            if (part != 0 || (flags & PLVSELECT_SELECT) == 0)
                return false;
            // A topic already in the selection has the old selection cancelled first, so the Shift
            // selection is built anew.
            if (SelKind(range) == kSelTopic && range->_IsNeuronSelected(topic))
                CancelSelection(range);
            range->_SelectNeuron(true, topic);
            m_afterClickObject = true;
        } else if (part == 0 && (flags & PLVSELECT_SELECT) != 0) {
            // Command takes a selected topic out again, except on the click that activated the
            // view, which only adds.
            if ((flags & PLVSELECT_VIEWACTIVATED) == 0 && SelKind(range) == kSelTopic &&
                range->_IsNeuronSelected(topic)) {
                range->_UnselectNeuron(topic);
            } else {
                // The first Command click takes the caret's topic along. With the caret on A and
                // no topics selected, Command on B selects A and then B.
                if (SelKind(range) != kSelTopic)
                    if (CPlvNeuron* caret = range->_GetNeuron(); caret != nullptr && caret != topic)
                        range->_SelectNeuron(false, caret);
                range->_SelectNeuron(false, topic);
                m_afterClickObject = true;
            }
        } else if (part == 1) {
            CancelSelection(range);
        }
        if ((flags & PLVSELECT_HANDLE) != 0)
            _SetHandled(true);
        return hadCaret;
    }
    _SelectSomaKind(ctrl, kind, flags, clickCount);
    return false;
}

// Selects items other than topics, by kind. It answers false when the kind, the flags or a missing
// topic leave nothing to do.
bool CPlvDefaultMotion::_SelectSomaKind(CPlvCtrl* ctrl, uint32_t kind, uint32_t flags, int32_t clickCount)
{
    CPlvRange* range = _GetRange();
    CPlvView* view = _GetView();
    CPlvNeuron* topic = TopicOf(ctrl);
    auto* item = dynamic_cast<CPlvSomaComponent*>(ctrl);
    const bool command = _IsCommandKey();
    const bool shift = _IsShiftKey();
    // Set when one call stands for the press and the release together. Pictures, relationships and
    // boundaries mark the gesture handled only when the two come separately.
    const bool both = (flags & (PLVSELECT_SELECT | PLVSELECT_RELEASE)) == (PLVSELECT_SELECT | PLVSELECT_RELEASE);
    switch (kind) {
        case PLVCTRLID_PICTURE: {
            if ((flags & (PLVSELECT_SELECT | PLVSELECT_RELEASE)) == 0 || topic == nullptr)
                return false;
            // A picture takes two clicks. With the caret on topic A, the first click on a picture
            // of B moves the caret to B, and m_ignoreClickObject keeps its release from going
            // further. The second press finds the caret on B, and its release selects the picture.
            if (!command && !shift && clickCount < 2) {
                CancelSelection(range);
                const CPlvNervePos& caret = range->_GetTopicPos()->_GetNervePos();
                if (caret._GetNeuron() == topic) {
                    const bool onThis = topic->_GetSomaAt(caret._GetIndex()) == item;
                    if (onThis) {
                        if ((flags & PLVSELECT_RELEASE) == 0)
                            m_afterClickObject = true;
                    } else if ((flags & PLVSELECT_RELEASE) != 0) {
                        if (!m_ignoreClickObject)
                            _SelectSoma(item);
                    } else {
                        m_afterClickObject = true;
                    }
                } else {
                    // With PLVSELECT_HANDLE already in the flags no separate release is awaited,
                    // so the picture is selected at once after its topic.
                    _SelectTopic(topic, flags, false);
                    if ((flags & PLVSELECT_HANDLE) != 0)
                        _SelectSoma(item);
                    m_afterClickObject = true;
                    m_ignoreClickObject = true;
                }
                if (!both)
                    _SetHandled(true);
            } else if (shift && !command && (flags & PLVSELECT_SELECT) != 0) {
                // With Shift or Command a picture stands for its topic, which is selected or
                // toggled as if it had been clicked itself.
                range->_SelectNeuron(true, topic);
                m_afterClickObject = true;
            } else if (command && (flags & PLVSELECT_SELECT) != 0) {
                if (SelKind(range) == kSelTopic && range->_IsNeuronSelected(topic)) {
                    range->_UnselectNeuron(topic);
                } else {
                    if (SelKind(range) != kSelTopic)
                        if (CPlvNeuron* caret = range->_GetNeuron(); caret != nullptr && caret != topic)
                            range->_SelectNeuron(false, caret);
                    range->_SelectNeuron(false, topic);
                }
                m_afterClickObject = true;
            }
            return true;
        }
        case PLVCTRLID_TEXTMARKER:
        case PLVCTRLID_RESOURCE:
        case PLVCTRLID_BOOKMARK:
            // These items cannot be selected by themselves; a press on one selects its topic.
            if ((flags & PLVSELECT_SELECT) != 0 && topic != nullptr)
                _SelectTopic(topic, PLVSELECT_RELEASE | PLVSELECT_KEEP, false);
            return true;
        case PLVCTRLID_ICONMARKER:
        case PLVCTRLID_LABEL:
        case PLVCTRLID_COMMENT:
        case PLVCTRLID_HYPERLINK:
        case PLVCTRLID_NOTE:
        case PLVCTRLID_ATTACHMENT: {
            if (topic == nullptr)
                return false;
            _SelectTopic(topic, PLVSELECT_RELEASE | PLVSELECT_KEEP, false);
            // A copy, since _SelectSoma moves the range's own position. The caret stays on the
            // item while its command or pane is asked for, and then goes back to the topic.
            const CPlvTopicPos2 remembered = *range->_GetTopicPos();
            _SelectSoma(item);
            // Labels and comments have no action here, so for them the caret is simply put back.
            if ((flags & (PLVSELECT_HANDLE | PLVSELECT_KEEP)) == (PLVSELECT_HANDLE | PLVSELECT_KEEP)) {
                IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
                if (kind == PLVCTRLID_ICONMARKER) {
                    _RunAxon(marker, PLVAXON_NEXT_ICON_MARKER);
                } else if (kind == PLVCTRLID_HYPERLINK || kind == PLVCTRLID_NOTE || kind == PLVCTRLID_ATTACHMENT) {
                    uint32_t pane = kind;
                    FrameApiDispatcher(PLV_FRAMEAPI_ITEM_PANE, &pane,
                                       static_cast<uint64_t>(static_cast<uint32_t>(view->_GetWndID())));
                }
                range->_SetTopicPos(&remembered, 1);
            } else if (kind == PLVCTRLID_ICONMARKER) {
                m_afterClickObject = true;
            }
            return true;
        }
        case PLVCTRLID_RELATIONSHIP:
        case PLVCTRLID_BOUNDARY: {
            // A double click is left out because OnAfterDoubleClick opens the title box for a
            // relationship itself.
            if ((flags & PLVSELECT_SELECT) == 0 || clickCount >= 2)
                return false;
            const bool relationship = kind == PLVCTRLID_RELATIONSHIP;
            const uint32_t selKind = relationship ? kSelRelationship : kSelBoundary;
            const bool sameKind = SelKind(range) == selKind;
            // Command within the same kind keeps the others selected and toggles this one.
            // Otherwise the old selection goes, except when this item is the only one selected. A
            // plain click on one of two selected relationships leaves just that one.
            if (!(command && sameKind)) {
                if (!command && sameKind && range->_GetSelCount() == 1 && range->_IsCtrlSelected(ctrl)) {
                    if (!both)
                        _SetHandled(true);
                    return true;
                }
                CancelSelection(range);
            }
            // Asked after the cancelling above, so an item that has just been deselected is
            // selected again, not removed.
            const bool remove = command && range->_IsCtrlSelected(ctrl);
            if (relationship)
                remove ? range->_UnselectRelationship(ctrl) : range->_SelectRelationship(ctrl);
            else
                remove ? range->_UnselectBoundary(ctrl) : range->_SelectBoundary(ctrl);
            if (!both)
                _SetHandled(true);
            return true;
        }
        default: return false;
    }
}

// Moves the caret to the topic and clears a selection that does not fit. With exact set the caret
// must be on the topic's box, item 0; otherwise any item of the topic will do. It answers false
// when the caret was already on the topic.
bool CPlvDefaultMotion::_SelectTopic(CPlvNeuron* topic, uint32_t flags, bool exact)
{
    CPlvRange* range = _GetRange();
    CPlvView* view = _GetView();
    if (topic == nullptr || range == nullptr)
        return false;
    bool cancelledItems = false;
    const uint32_t selKind = SelKind(range);
    if (range->_GetEditMode() == kEditText || selKind != kSelTopic) {
        cancelledItems = selKind == kSelBoundary || selKind == kSelRelationship;
        CancelSelection(range);
    } else if (range->_IsNeuronSelected(topic)) {
        // With PLVSELECT_KEEP, a press on one of several selected topics leaves them all selected,
        // and only the release reduces the selection to this topic.
        if ((flags & PLVSELECT_KEEP) == 0) {
            range->_SelectNeuron(false, topic);
            FrameApiRangeNotify(PLVRANGENOTIFY_CARET_TOPIC);
        } else if ((flags & PLVSELECT_RELEASE) != 0) {
            CancelSelection(range);
        }
    } else {
        CancelSelection(range);
    }
    const CPlvNervePos& caretPos = range->_GetTopicPos()->_GetNervePos();
    // Both are read before _SetTopicPos, because caretPos refers to the range's own position and
    // changes with it.
    CPlvNeuron* oldTopic = caretPos._GetNeuron();
    const bool onBox = caretPos._GetIndex() == 0;
    // Nothing is left to do if the caret is there and the topic is shown. After a relationship or
    // boundary was deselected the caret is set anyway.
    if (!cancelledItems && oldTopic == topic && (!exact || onBox) && range->_IsComponentShown(view, topic))
        return false;
    const CPlvTopicPos2 old = *range->_GetTopicPos();
    const CPlvTopicPos2 caret = CaretOn(topic, 0);
    // Going from an item to the box of the same topic does not count as a move, so a double click
    // there still opens the text box.
    const bool moved = !(exact && oldTopic == topic && !onBox);
    // Runs before the new position is set, while the range still points into the text being left.
    if (range->_GetEditMode() == kEditText && old._GetListPos()._GetList() != caret._GetListPos()._GetList())
        range->_MoveTextCaret(0, 33696);
    range->_SetTopicPos(&caret, 1);
    if (cancelledItems || ((flags & PLVSELECT_RELEASE) != 0 && range->_GetNeuron() == topic))
        _SetFocusedNeuron(topic, false, true);
    range->_UpdateCaretFocus(view);
    if (oldTopic != topic)
        FrameApiRangeNotify(PLVRANGENOTIFY_CARET_TOPIC);
    return moved;
}

// Puts the caret on an item of its topic. The selection is cancelled even if the caret then stays
// where it is, which happens when the topic does not list the item or the caret is already on it.
void CPlvDefaultMotion::_SelectSoma(CPlvSomaComponent* item)
{
    CPlvRange* range = _GetRange();
    CPlvNeuron* topic = item != nullptr ? item->_GetOwnerNeuron() : nullptr;
    if (range == nullptr || topic == nullptr)
        return;
    CancelSelection(range);
    const int32_t index = topic->_FindSomaComponentPos(item);
    const CPlvNervePos& caret = range->_GetTopicPos()->_GetNervePos();
    if (index < 0 || (caret._GetNeuron() == topic && caret._GetIndex() == index))
        return;
    const CPlvTopicPos2 pos = CaretOn(topic, index);
    range->_SetTopicPos(&pos, 1);
}

// Asks for a text box over the topic. The topic is selected while it is measured and deselected
// once the box has been asked for; one with an empty rectangle gets no box.
bool CPlvDefaultMotion::_ShowTopicTextBox(CPlvView* view, CPlvNeuron* topic)
{
    CPlvRange* range = _GetRange(view);
    if (view == nullptr || topic == nullptr || range == nullptr)
        return false;
    CancelSelection(range);
    range->_SelectNeuron(false, topic);
    CKwzRect bound;
    topic->_GetNeuronBoundRect(&bound, 0);
    if (bound.Width() <= 0 || bound.Height() <= 0)
        return false;
    // Where the map draws the topic: a topic dragged to a place of its own lies its local
    // offsets away from where the layout put it.
    const CKwzPoint at = topic->_GetOffset(0);
    // Only the size of the bounding rectangle is used, and the place comes from the offset. An
    // offset of (1000, 2000) and a size of 3000 by 800 give (1000, 2000, 4000, 2800).
    ShowTextBox(view, CKwzRect(at.x, at.y, at.x + bound.Width(), at.y + bound.Height()));
    CancelSelection(range);
    return true;
}

// Opens the text box for a relationship's title, over the existing title if it has a size and
// otherwise around the middle of the line.
bool CPlvDefaultMotion::_ShowRelationshipTitleBox(CPlvView* view, CPlvSomaRelationship* relationship)
{
    CPlvRange* range = _GetRange(view);
    if (range == nullptr || relationship == nullptr)
        return false;
    CKwzRect box;
    int32_t cursor = 1;
    CPlvNeuron* title = relationship->GetNextCalloutNeuron(&cursor);
    CKwzRect bound;
    if (title != nullptr)
        title->_GetNeuronBoundRect(&bound, 0);
    if (title != nullptr && bound.Width() > 0 && bound.Height() > 0) {
        const CKwzPoint at = title->_GetOffset(0);
        box = CKwzRect(at.x, at.y, at.x + bound.Width(), at.y + bound.Height());
    } else {
        CKwzPoint middle;
        if (!_GetRelationshipMidPoint(relationship, 0, &middle))
            return false;
        // A middle at (10000, 6000) gives a box from 7500 to 12500 across and from 5100 to 6900
        // down.
        box = CKwzRect(middle.x - kTitleBoxWidth / 2, middle.y - kTitleBoxHeight / 2, middle.x + kTitleBoxWidth / 2,
                       middle.y + kTitleBoxHeight / 2);
    }
    // The title's edit reads and writes the relationship the caret is on, which stays
    // selected meanwhile.
    if (dynamic_cast<CPlvSomaRelationship*>(range->_GetCaretSoma()) != relationship ||
        SelKind(range) != kSelRelationship) {
        CancelSelection(range);
        // The box is not shown if the relationship cannot be selected, because the typed title
        // would have no relationship to go to.
        if (!range->_SelectRelationship(relationship))
            return false;
    }
    ShowTextBox(view, box);
    return true;
}

// Opens the text box for whatever the caret is on. The relationship is tried first, and anything
// else edits the caret's topic.
bool CPlvDefaultMotion::_ShowCaretTextBox(CPlvView* view)
{
    CPlvRange* range = _GetRange(view);
    if (range == nullptr)
        return false;
    if (auto* relationship = dynamic_cast<CPlvSomaRelationship*>(range->_GetCaretSoma()))
        return _ShowRelationshipTitleBox(view, relationship);
    return _ShowTopicTextBox(view, range->_GetNeuron());
}

bool CPlvDefaultMotion::_InsertFloatingTopicAt(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    if (!PlvInsertFloatingTopicAt(view, point, false))
        return false;
    // Text editing is switched on only after the topic has been inserted, and the notification
    // follows the switch.
    view->_GetPlvViewHandle()->_SetTopicTextEditMode(true);
    FrameApiRangeNotify(PLVRANGENOTIFY_TEXT_EDIT);
    return true;
}
