/*
 * Decides for one resource item whether it is rewritten with the resources that remain or handed
 * back for deletion. A task on the item can keep it even when its list runs empty.
 */
#include "commands/edit/markers/ADeleteSomaResource.h"

#include "commands/core/PlvItemCommands.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"

ADeleteSomaResource::ADeleteSomaResource() : TPlvAxon(PLVCTRLID_RESOURCE, PLVSET_RESOURCE, false) {}

bool ADeleteSomaResource::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_RESOURCE);
}

bool ADeleteSomaResource::_TakeOff(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set,
                                   std::vector<CPlvCtrl*>& doomed)
{
    PlvSignList listed;
    PlvSignList kept;
    bool hasList = false;
    CKwzParameterSet changed = _NewSet();
    CKwzParameterSet task;
    // The empty task set leaves the item's task as it is.
    if (changed.IsEmpty() || !changed.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task) ||
        !_ReadItem(marker, item, listed, hasList))
        return false;
    const bool keepTask = (set.IsEmpty() || !set.ItemExist(PLVSOMARESOURCE_ITEM_TASK)) && _ScratchHoldsTask();
    // The subtraction stands first because it fills the kept list, which the write needs even when
    // only the task holds the item. A request that names the task turns that protection off.
    if (_Subtract(set, kept) || keepTask)
        return _WriteKept(marker, item, changed, hasList, kept);
    // The item is only noted here for the caller; nothing is deleted in this method.
    doomed.push_back(item);
    return true;
}
