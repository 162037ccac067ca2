/*
 * Steps the selected icon marker to the following sign of its group and keeps the topic's task in
 * line with it. OnInitialize reads the marker's properties into the set, and OnExecute takes the
 * current sign from that set, replaces it with the next one and writes the set back to the marker.
 * When the new sign stands for a completion rate, _SetCompletionRate carries the rate into the
 * topic's task item.
 */
#include "commands/edit/markers/AInsertSomaNextIconMarker.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

CPlvSomaComponent* SelectedIconMarker(CPlvMarker* marker)
{
    CPlvSomaComponent* item = marker->_GetRange()->_GetTopicPosInfo()->_GetSomaAt(0);
    return item != nullptr && item->_GetCtrlID() == PLVCTRLID_ICONMARKER ? item : nullptr;
}

}  // namespace

uint32_t AInsertSomaNextIconMarker::OnGetSetID()
{
    return PLVSET_ICON_MARKER;
}

bool AInsertSomaNextIconMarker::OnInitialize(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvSomaComponent* icon = marker != nullptr ? SelectedIconMarker(marker) : nullptr;
    return icon != nullptr && !set.IsEmpty() && marker->_GetCtrlProperty(icon, set.GetInterface());
}

bool AInsertSomaNextIconMarker::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvSignManager* signs = PlvGetSignManager(_GetMarker());
    if (marker == nullptr || signs == nullptr || set.IsEmpty() || !set.ItemExist(PLVICONMARKER_ITEM_SIGN))
        return false;
    // The step starts from the sign in the set, not from a fresh look at the marker, so a set
    // filled with another sign decides what comes next.
    const _GUID sign = set.GetGUID(PLVICONMARKER_ITEM_SIGN);
    IPlvSignGroup* group = signs->FindGroup(sign);
    if (group == nullptr || !PlvIsExclusiveGroup(signs, sign))
        return false;
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_ICONMARKER));
    IPlvSignItem* next = group->GetNextItemAfter(sign);
    CPlvSomaComponent* icon = SelectedIconMarker(marker);
    if (next == nullptr || icon == nullptr)
        return false;
    const _GUID nextSign = *next->GetGUID();
    set.SetGUID(PLVICONMARKER_ITEM_SIGN, nextSign);
    if (!marker->_SetCtrlProperty(false, icon, set.GetInterface()))
        return false;
    // The sign numbered 235 gives rate 35, which goes on to the task. Any sign that is no
    // completion sign gives -1 and the run ends in success. Since 0 is a real rate, the test is
    // for below zero.
    const int32_t rate = PlvCompletionRateOf(nextSign);
    return rate < 0 || _SetCompletionRate(marker, marker->_GetRange()->_GetNeuron(), rate);
}

bool AInsertSomaNextIconMarker::_SetCompletionRate(CPlvMarker* marker, CPlvNeuron* topic, int32_t rate)
{
    CPlvCtrl* resource = PlvGetTopicSoma(topic, PLVCTRLID_RESOURCE);
    if (resource == nullptr)
        return true;
    CKwzParameterSet properties(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterSet task;
    // The item's present properties are read first, so that the write below sends its resources
    // and other task details along with the new rate.
    if (properties.IsEmpty() || !marker->_GetCtrlProperty(resource, properties.GetInterface()) ||
        !properties.GetItemSet(PLVSOMARESOURCE_ITEM_TASK, task))
        return false;
    task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, rate);
    return marker->_SetCtrlProperty(false, resource, properties.GetInterface());
}
