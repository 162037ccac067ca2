// The release of the item dragger: what the drag settled is applied through the view's
// editing controller, each drop one undo step that opens with the selection.
#include <algorithm>
#include <optional>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvMotionUndoGroup.h"
#include "engine/view/motion/CPlvSomaDraggerMotion.h"
#include "foundation/KwzCharClass.h"
#include "params/PlvHostIds.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kItemShape = 0x7004;
constexpr uint32_t kItemNewTopic = 0x401E;
constexpr uint32_t kSideOnto = 1;
constexpr uint32_t kSideBefore = 2;
constexpr int kFirstOrdinaryChild = 12;

CPlvRange* RangeOf(IPlvMarker* marker)
{
    // Null when the marker's range is of another class, which callers have to check.
    return dynamic_cast<CPlvRange*>(marker->_GetRange());
}

// The topic alone becomes the selection, the caret on it.
bool SelectTopic(IPlvMarker* marker, CPlvNeuron* topic)
{
    CPlvRange* range = RangeOf(marker);
    if (range == nullptr)
        return false;
    // The old selection goes first, so that the command or insertion that follows acts on this
    // topic alone.
    range->_CancelSelection(false);
    return range->_SelectNeuron(false, topic);
}

// Runs the command for the controller with the set; its answer.
bool RunWithSet(IPlvMarker* marker, uint32_t axonID, CKwzParameterSet& set)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IKwzAxonManager* commands = engine != nullptr ? engine->GetAxonManager() : nullptr;
    const tagAxonCtx context{axonID, marker};
    IKwzAxon* command = commands != nullptr ? commands->GetAxon(&context) : nullptr;
    if (command == nullptr)
        return false;
    // The answer is kept because OnAfterRun has to be called for the command whether it succeeded
    // or not.
    const bool ran = command->Execute(set.GetInterface());
    commands->OnAfterRun(command);
    return ran;
}

CPlvSoma* FirstPicture(CPlvNeuron* topic)
{
    // The scan starts at 1, so the entry at index 0 is never considered a picture.
    for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index)
        if (CPlvSomaComponent* item = topic->_GetSomaAt(index);
            item != nullptr && item->_GetCtrlID() == PLVCTRLID_PICTURE)
            return item->_GetSoma();
    return nullptr;
}

}  // namespace

IPlvMarker* CPlvSomaDraggerMotion::_GetDropMarker()
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    // Each drop method that changes the map begins with this check. The target was stored during
    // the drag and may have been deleted since, so it is compared with the map by its id before it
    // is used.
    if (m_target == nullptr || marker == nullptr || marker->_GetSheet() == nullptr || !_IsInMap(m_target, m_targetID))
        return nullptr;
    return marker;
}

void CPlvSomaDraggerMotion::OnAfterPressUp(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    // Nothing is applied when the pointer is outside the view, when the drag never got past its
    // first draw, or when there is no item.
    if (m_cursorType != static_cast<uint32_t>(PLVCURSOR_OUTSIDE_VIEW) && !m_firstDraw && m_item != nullptr) {
        const bool copy = _IsCommandKey();
        const bool floating = _IsShiftKey();
        if (m_pictureDrag) {
            // Without a wrap side the picture goes to a new topic, beside the target or floating
            // with Shift. With a wrap side and a drag side it either changes only the wrap, when
            // the preview duplicates the target, or moves onto the target. A wrap side without a
            // drag side does nothing.
            if (m_wrapSide == PLVPICTUREWRAP_NONE && (m_dragSide != 0 || floating))
                _DropPictureBesideTopic(point, copy, floating);
            else if (m_wrapSide != PLVPICTUREWRAP_NONE && m_dragSide != 0 && m_previewDuplicateTarget)
                _ApplyPictureWrap(true);
            else if (m_wrapSide != PLVPICTUREWRAP_NONE && m_dragSide != 0)
                _DropPictureOnTopic();
        } else if (m_dragSide != 0 && m_target != m_source) {
            _DropIconMarker();
        }
    }
    // Reached whether the drop was applied, refused or skipped, so a failed drop still ends the
    // drag.
    OnFinish();
    _SetHandled(true);
}

bool CPlvSomaDraggerMotion::_ApplyPictureWrap(bool withUndo)
{
    IPlvMarker* marker = _GetDropMarker();
    if (marker == nullptr || m_wrapSide == PLVPICTUREWRAP_NONE)
        return false;
    // Declared outside the condition so that the group stays open until the property is written.
    // Callers that already hold a group pass false, which keeps the wrap in their undo step.
    std::optional<CPlvMotionUndoGroup> group;
    if (withUndo && !group.emplace(marker)._IsReady())
        return false;
    // Drag sides are numbered one above the topic's wrap values, so side 3 is stored as wrap 2.
    // The none side was turned away above and is never converted.
    const uint32_t wanted = m_wrapSide - 1;
    if (m_target->_GetPictureWrap() == wanted)
        return true;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    return !set.IsEmpty() && set.SetInt(PLVTOPIC_ITEM_PICTURE_WRAP, KWZ_PARAM_UINT32, static_cast<int32_t>(wanted)) &&
           marker->_SetCtrlProperty(false, m_target, set.GetInterface());
}

bool CPlvSomaDraggerMotion::_DropPictureOnTopic()
{
    IPlvMarker* marker = _GetDropMarker();
    if (marker == nullptr)
        return false;
    // A named local, so that the group spans the whole move, including the wrap change at its end.
    CPlvMotionUndoGroup group(marker, true);
    return group._IsReady() && _MovePictureToTopic(marker, m_target, _IsCommandKey(), true);
}

bool CPlvSomaDraggerMotion::_DropPictureBesideTopic(const tagPOINT& point, bool copy, bool floating)
{
    IPlvMarker* marker = _GetDropMarker();
    if (marker == nullptr)
        return false;
    CPlvMotionUndoGroup group(marker, true);
    if (!group._IsReady())
        return false;
    bool inserted = false;
    if (floating) {
        inserted = _InsertFloatingTopic(point);
    } else {
        CPlvNeuron* topic = m_target;
        // A parentless topic with id 0 has no place before it, so the new topic goes before its
        // child at index 12 instead. When that child does not exist, the null check below refuses
        // the drop.
        if (m_dragSide == kSideBefore && topic->_GetParentNeuron() == nullptr && topic->_GetNeuronID() == 0)
            topic = topic->_GetChildNeuron(kFirstOrdinaryChild);
        if (topic == nullptr || m_dragSide == kSideOnto)
            return false;
        // Side 2 inserts before the topic, side 3 uses the plain insert command, and what remains,
        // such as side 4, makes a subtopic.
        const uint32_t command = m_dragSide == kSideBefore ? PLVAXON_INSERT_TOPIC_BEFORE
                                 : m_dragSide == 3         ? PLVAXON_INSERT_TOPIC
                                                           : PLVAXON_INSERT_SUBTOPIC;
        inserted = _InsertTopicByCommand(topic, command);
    }
    CPlvRange* range = RangeOf(marker);
    // The insertion reports only success, so the new topic is read from where it left the caret.
    CPlvNeuron* made = inserted && range != nullptr ? range->_GetTopicPos()->_GetNervePos()._GetNeuron() : nullptr;
    // No wrap is applied here, because _ApplyPictureWrap writes to m_target and not to the topic
    // just made.
    return made != nullptr && _MovePictureToTopic(marker, made, copy, false);
}

bool CPlvSomaDraggerMotion::_InsertTopicByCommand(CPlvNeuron* topic, uint32_t axonID)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // The command takes its place from the selection, so the topic has to be selected before it
    // runs.
    if (marker == nullptr || set.IsEmpty() || !SelectTopic(marker, topic))
        return false;
    set.SetInt(kItemNewTopic, KWZ_PARAM_INT32, 1);
    return RunWithSet(marker, axonID, set);
}

bool CPlvSomaDraggerMotion::_InsertFloatingTopic(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CKwzRect box;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (marker == nullptr || set.IsEmpty() || !_GetSomaBox(m_item, std::max(view->_GetViewIndex(), 0), box))
        return false;
    // Refreshes m_currentPoint for the offsets below. With a start at (40, 40), a release at (100,
    // 70) and a box at (30, 20), they become 90 and 50.
    _UpdateCurrentPoint(point);
    // Where the picture's top-left corner was dragged to.
    set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32,
               static_cast<int32_t>(m_currentPoint.x - m_startPoint.x + box.left));
    set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32,
               static_cast<int32_t>(m_currentPoint.y - m_startPoint.y + box.top));
    set.SetInt(kItemNewTopic, KWZ_PARAM_INT32, 1);
    // Requested with 1 first and then with 0, and the second request is made only if the first
    // succeeds.
    return marker->_InsertTopic(1, PLV_INSERTTOPIC_FLOATING, set.GetInterface()) &&
           marker->_InsertTopic(0, PLV_INSERTTOPIC_FLOATING, set.GetInterface());
}

bool CPlvSomaDraggerMotion::_MovePictureToTopic(IPlvMarker* marker, CPlvNeuron* topic, bool copy, bool applyWrap)
{
    CKwzParameterSet properties(KwzCreateParameterSet(PLVSET_PICTURE), false);
    CKwzParameterSet shape(KwzCreateParameterSet(PLVSET_SHAPE), false);
    // Everything is read from the dragged picture before the target changes; if a part cannot be
    // read, only the selection has moved.
    if (properties.IsEmpty() || shape.IsEmpty() || !SelectTopic(marker, topic) ||
        !marker->_GetCtrlProperty(m_item, properties.GetInterface()) ||
        !marker->_GetSomaShape(m_item, shape.GetInterface(), -1) || !shape.ItemExist(kItemShape))
        return false;
    bool done = false;
    // A topic that already has a picture keeps that object and takes over the properties and
    // shape, so no second picture is added.
    if (CPlvSoma* own = FirstPicture(topic)) {
        done = marker->_SetCtrlProperty(false, own, properties.GetInterface()) &&
               marker->_ChangeSomaShape(0, own, shape.GetInterface(), -1);
    } else if (marker->_InsertSoma(0, PLVCTRLID_PICTURE, properties.GetInterface(), 1)) {
        // _InsertSoma gives back no object, so the new picture is looked up in the topic before
        // its shape is set.
        CPlvSoma* made = FirstPicture(topic);
        done = made != nullptr && marker->_ChangeSomaShape(0, made, shape.GetInterface(), -1);
    }
    // The original is deleted only after the target has its picture, so a failure before this
    // point leaves the source in place.
    if (done && !copy)
        done = marker->_DeleteCtrl(0, m_item);
    // The deleted item must not be used again by the rest of the motion.
    if (done && !copy)
        m_item = nullptr;
    // Runs inside the caller's undo group, hence false.
    if (done && applyWrap)
        done = _ApplyPictureWrap(false);
    return done;
}

bool CPlvSomaDraggerMotion::_HasIconMarker(CPlvNeuron* topic, const _GUID& sign)
{
    for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index) {
        // Items of other kinds fail the cast and are passed over.
        auto* marker = dynamic_cast<CPlvIconMarker*>(topic->_GetSomaAt(index));
        if (marker != nullptr && PlvIsEqualGUID(marker->_GetSignGUID(), sign))
            return true;
    }
    return false;
}

bool CPlvSomaDraggerMotion::_DropIconMarker()
{
    IPlvMarker* marker = _GetDropMarker();
    if (marker == nullptr)
        return false;
    CPlvMotionUndoGroup group(marker, true);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    if (!group._IsReady() || set.IsEmpty() || !marker->_GetCtrlProperty(m_item, set.GetInterface()))
        return false;
    CKwzParam item;
    // Without a sign item there is nothing to compare or insert, and the drop is refused below.
    const _GUID sign = set.GetItemValue(PLVICONMARKER_ITEM_SIGN, item) ? item.GetGUID() : _GUID{};
    if (PlvIsEqualGUID(sign, _GUID{}))
        return false;
    const bool copy = _IsCommandKey();
    bool result = false;
    // A topic holds a given sign once. If the target already has it, a move comes down to deleting
    // the dragged marker, and a copy changes nothing and returns false.
    if (_HasIconMarker(m_target, sign))
        result = !copy;
    else
        result = SelectTopic(marker, m_target) && RunWithSet(marker, PLVAXON_INSERT_ICON_MARKER, set);
    if (result && !copy) {
        result = marker->_DeleteCtrl(0, m_item);
        m_item = nullptr;
    }
    return result;
}
