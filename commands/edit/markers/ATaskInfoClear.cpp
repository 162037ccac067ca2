/*
 * Clears task items first and then the icon markers that go with them, over the same target
 * topics. The results of the three removals are not looked at, so a refusal in one does not keep
 * the next from running.
 */
#include "commands/edit/markers/ATaskInfoClear.h"

#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

// The kind number the deletion repeats from the control id ('#so5').
constexpr uint32_t kResourceKind = 5;

}  // namespace

bool ATaskInfoClear::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_RESOURCE));
    PlvDeleteSomasOfType(marker, kResourceKind, PLVCTRLID_RESOURCE);
    _RemoveGroupMarkers(marker, PlvReservedSignGroupGUID(PLVSIGNGROUP_TASK_PRIORITIES));
    _RemoveGroupMarkers(marker, PlvReservedSignGroupGUID(PLVSIGNGROUP_TASK_COMPLETE));
    return true;
}

// Works for one group at a time. Without a sign manager PlvSignInGroup matches nothing, and the
// answer is true with no marker removed.
bool ATaskInfoClear::_RemoveGroupMarkers(CPlvMarker* marker, const _GUID& group)
{
    CPlvSignManager* signs = PlvGetSignManager(marker);
    for (CPlvNeuron* topic : PlvGetTargetTopics(marker->_GetRange())) {
        std::vector<CPlvSomaComponent*> doomed;
        for (CPlvSomaComponent* icon : PlvIconMarkersOf(topic))
            if (PlvSignInGroup(signs, PlvSignOf(icon), group))
                doomed.push_back(icon);
        // Deletion starts only once the topic's matches are collected. For each marker the call
        // with 1 must succeed before the call with 0 is made.
        for (CPlvSomaComponent* icon : doomed)
            if (!marker->_DeleteCtrl(1, icon) || !marker->_DeleteCtrl(0, icon))
                return false;
    }
    return true;
}
