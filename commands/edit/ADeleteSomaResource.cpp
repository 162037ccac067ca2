/*
 * Removes the requested resources in two passes. _DeleteResource first rewrites an item's list or
 * notes the item in a vector, and DeleteAll removes the noted items once the last topic has been
 * handled. A refusal in the first pass therefore deletes no item, though lists already rewritten
 * stay. A caret run works on the controller itself, a topic selection through one child marker
 * that serves both passes. The command is a single static object, so its scratch data is renewed
 * at the start of each run.
 */
#include "commands/edit/ADeleteSomaResource.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/PlvItemCommands.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

constexpr uint32_t kResourceSet = 531;

bool DeleteAll(CPlvMarker* marker, const std::vector<CPlvCtrl*>& doomed)
{
    for (CPlvCtrl* item : doomed)
        if (!marker->_DeleteCtrl(0, item))
            return false;
    return true;
}

}  // namespace

IKwzAxon* ADeleteSomaResource::_GetInstance()
{
    static ADeleteSomaResource axon;
    return &axon;
}

ADeleteSomaResource::ADeleteSomaResource() : CPlvSignListAxon(PLVCTRLID_RESOURCE, kResourceSet) {}

bool ADeleteSomaResource::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_RESOURCE);
}

bool ADeleteSomaResource::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || !_RenewScratch())
        return false;
    _EndViewPointerMode(marker);
    CPlvRange* range = marker->_GetRange();
    std::vector<CPlvCtrl*> doomed;
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE: {
            CPlvCtrl* item = _ItemOf(range->_GetNeuron());
            return item != nullptr && _DeleteResource(marker, item, set, doomed) && DeleteAll(marker, doomed);
        }
        case PLV_SELKIND_TOPIC: {
            CPlvChildMarker child(marker);
            if (!child)
                return false;
            for (CPlvNeuron* topic : PlvGetTargetTopics(range))
                if (CPlvCtrl* item = _ItemOf(topic);
                    item != nullptr && !_DeleteResource(child._GetMarker(), item, set, doomed))
                    return false;
            return DeleteAll(child._GetMarker(), doomed);
        }
        default: return false;
    }
}

bool ADeleteSomaResource::_DeleteResource(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set,
                                          std::vector<CPlvCtrl*>& doomed)
{
    PlvSignList listed;
    PlvSignList kept;
    bool hasList = false;
    CKwzParameterSet changed = _NewSet();
    CKwzParameterSet task;
    // The empty task set leaves the item's task as it is.
    if (changed.IsEmpty() || !changed.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSOMARESOURCE_TASK_SET, task) ||
        !_ReadItem(marker, item, listed, hasList))
        return false;
    // Must follow _ReadItem: neither this test nor _Subtract is handed the item, so both rely on
    // what the command holds from reading it. With resource A and a task on the item, a request
    // for A alone leaves no resource but keeps the item; a request that also has the task item
    // dooms it.
    const bool keepTask = (set.IsEmpty() || !set.ItemExist(PLVSOMARESOURCE_ITEM_TASK)) && _ScratchHoldsTask();
    if (!_Subtract(set, kept) && !keepTask) {
        doomed.push_back(item);
        return true;
    }
    // An item that had no list gets none written; only the empty task set is sent.
    return (!hasList || PlvSetSignList(changed, kept)) && marker->_SetCtrlProperty(false, item, changed.GetInterface());
}
