/*
 * Merges a task request into the task item of each target topic and then brings the completion
 * sign into line with the rate. OnExecute picks the caret or the selection path, and both end in
 * _ApplyTask, which deletes, updates or inserts the item. _LeavesNoTask decides on deletion by
 * trying the merge in m_merged, a scratch set used again for each topic. The completion sign
 * follows only after all topics have taken the change.
 */
#include "commands/edit/markers/ATaskInfo.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvEachTargetTopic.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignLists.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"

bool ATaskInfo::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    m_merged = CKwzParameterSet(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    if (marker == nullptr || m_merged.IsEmpty())
        return false;
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_RESOURCE));
    bool done = false;
    switch (PlvGetSelKind(marker->_GetRange())) {
        case PLV_SELKIND_NONE: done = _OnCaretTopic(marker, set); break;
        case PLV_SELKIND_TOPIC: done = _OnSelection(marker, set); break;
        default: return false;
    }
    if (done)
        _FollowWithCompletionSign(marker, set);
    return done;
}

void ATaskInfo::_FollowWithCompletionSign(CPlvMarker* marker, CKwzParameterSet& set)
{
    CKwzParameterSet details;
    if (set.IsEmpty() || !set.GetItemSet(PLVSOMARESOURCE_ITEM_TASK, details) || !details.ItemExist(PLVTASK_ITEM_RATE))
        return;
    // A rate of 50 adds the sign numbered 250. A rate of 40 has no sign, so neither branch below
    // runs and the markers stay as they are.
    const int32_t rate = details.GetInt(PLVTASK_ITEM_RATE);
    const _GUID sign = PlvCompletionSignOf(rate);
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    if (request.IsEmpty())
        return;
    // The sign is the rate's picture: a topic that cannot show it keeps the rate, and one
    // without a sign has none to lose.
    if (rate == PLVTASK_NO_RATE) {
        // The request carries the completion group's GUID instead of a single sign, because the
        // sign a topic shows at present is not looked up here.
        request.SetGUID(PLVICONMARKER_ITEM_SIGN, PlvReservedSignGroupGUID(PLVSIGNGROUP_TASK_COMPLETE));
        PlvAxonExecuteWithSet(PLVAXON_DELETE_ICON_MARKER, marker, request.GetInterface());
    } else if (!PlvIsNullGUID(sign)) {
        request.SetGUID(PLVICONMARKER_ITEM_SIGN, sign);
        // The adding command is used and not the toggling one, so sending the same rate twice
        // leaves the sign in place.
        PlvAxonExecuteWithSet(PLVAXON_ADD_ICON_MARKER, marker, request.GetInterface());
    }
}

bool ATaskInfo::_OnCaretTopic(CPlvMarker* marker, CKwzParameterSet& set)
{
    CPlvRange* range = marker->_GetRange();
    CPlvNeuron* topic = range->_GetNeuron();
    if (topic == nullptr)
        return false;
    if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
        return _ApplyTask(marker, topic, set);
    // The title being edited stays in editing: the task goes in through a child.
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    return _ApplyTask(child._GetMarker(), topic, set);
}

bool ATaskInfo::_OnSelection(CPlvMarker* marker, CKwzParameterSet& set)
{
    // Each topic is selected alone here rather than by the focus: one that cannot be ends the run.
    return PlvEachTargetTopic(marker, PlvTopicFocus::Selection, [&](CPlvMarker* child, CPlvNeuron* topic) {
        return child->_GetRange()->_SetNeuronSelect(false, topic, false) && _ApplyTask(child, topic, set);
    });
}

// The topic must already be the marker's current one, since the insertion names no topic. The
// caret path has it from the range, and the selection path selects it just before the call.
bool ATaskInfo::_ApplyTask(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set)
{
    CPlvCtrl* item = PlvGetTopicSoma(topic, PLVCTRLID_RESOURCE);
    // This comes first so that a request that only clears values does not create an item on a
    // topic that has none, which counts as success.
    if (_LeavesNoTask(marker, item, set))
        return item == nullptr || marker->_DeleteCtrl(0, item);
    // The request itself is written, not m_merged, so the item is sent only what changes.
    if (item != nullptr)
        return marker->_SetCtrlProperty(false, item, set.GetInterface());
    return marker->_InsertSoma(1, PLVCTRLID_RESOURCE, set.GetInterface(), 1) &&
           marker->_InsertSoma(0, PLVCTRLID_RESOURCE, set.GetInterface(), 1);
}

bool ATaskInfo::_LeavesNoTask(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set)
{
    // Emptied for each topic, or the properties of the topic before would leak into this one's
    // decision.
    m_merged.RemoveAll(PLVSET_RESOURCE);
    // A failed read or merge answers false, so an item whose contents are uncertain is never
    // deleted on that ground.
    if (item != nullptr && !marker->_GetCtrlProperty(item, m_merged.GetInterface()))
        return false;
    if (!set.IsEmpty() && !m_merged.Merge(set))
        return false;
    // A lone null GUID is how an emptied list is written.
    PlvSignList resources;
    CKwzParameterSet details;
    PlvGetSignList(m_merged, resources);
    // Both halves must be empty. An item with only a rate goes when the request clears that rate,
    // but one that also lists a resource stays. Merged properties without any task details answer
    // false as well.
    return PlvListWithout(resources, PlvSignList{_GUID{}}).empty() &&
           m_merged.GetItemSet(PLVSOMARESOURCE_ITEM_TASK, details) && !PlvTaskHasValue(details);
}
