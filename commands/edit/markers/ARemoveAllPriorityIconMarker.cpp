/*
 * Takes one priority marker off each target topic. OnExecute shows hidden icon markers, checks the
 * selection kind and the targets, and calls _RemovePriority topic by topic until one answers
 * false. Topics handled before that stay changed.
 */
#include "commands/edit/markers/ARemoveAllPriorityIconMarker.h"

#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"

uint32_t ARemoveAllPriorityIconMarker::OnGetSetID()
{
    return PLVSET_ICON_MARKER;
}

bool ARemoveAllPriorityIconMarker::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_ICONMARKER));
    const uint32_t kind = PlvGetSelKind(marker->_GetRange());
    if (kind != PLV_SELKIND_NONE && kind != PLV_SELKIND_TOPIC)
        return false;
    const std::vector<CPlvNeuron*> topics = PlvGetTargetTopics(marker->_GetRange());
    if (topics.empty())
        return false;
    for (CPlvNeuron* topic : topics)
        if (!_RemovePriority(marker, topic))
            return false;
    return true;
}

bool ARemoveAllPriorityIconMarker::_RemovePriority(CPlvMarker* marker, CPlvNeuron* topic)
{
    CPlvSignManager* signs = PlvGetSignManager(marker);
    const _GUID priorities = PlvReservedSignGroupGUID(PLVSIGNGROUP_TASK_PRIORITIES);
    // Only the first match is deleted, and its result is the topic's answer. Membership is looked
    // up in the sheet's sign manager, so a marker whose sign has no group there is not taken for a
    // priority. A topic without a match answers false, which ends the caller's loop.
    for (CPlvSomaComponent* icon : PlvIconMarkersOf(topic))
        if (PlvSignInGroup(signs, PlvSignOf(icon), priorities))
            return marker->_DeleteCtrl(0, icon);
    return false;
}
