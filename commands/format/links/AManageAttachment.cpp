/*
 * Fills the pop-over's set from the caret topic's attachment: the controller writes the item's
 * properties into it first, then the opening rectangle is added under its own item. Nothing in the
 * map is changed here.
 */
#include "commands/format/links/AManageAttachment.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/format/links/PlvPopoverRect.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kPopover = 0x4003;

}  // namespace

bool AManageAttachment::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvRange* range = PlvGetAxonRange(ctx);
    CPlvNeuron* caret = range != nullptr ? range->_GetNeuron() : nullptr;
    // The topic's item mask answers whether it has an attachment, without searching for the item.
    // A selection count of 0 or 1 passes, 2 or more disables.
    state->SetEnable(range != nullptr && range->_GetSelCount() < 2 && caret != nullptr &&
                             caret->_SomaExistMask(PlvItemHiddenBit(PLVCTRLID_ATTACHMENT)) != 0
                         ? 1
                         : 0);
    return true;
}

uint32_t AManageAttachment::OnGetSetID()
{
    return PLVSET_ATTACHMENT;
}

bool AManageAttachment::OnInitialize(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvNeuron* topic = marker != nullptr ? marker->_GetRange()->_GetNeuron() : nullptr;
    CPlvCtrl* item = PlvGetTopicSoma(topic, PLVCTRLID_ATTACHMENT);
    // Without an attachment the properties are skipped and the step still answers true.
    if (item != nullptr && !marker->_GetCtrlProperty(item, set.GetInterface()))
        return false;
    PlvSetSomaRect(set, kPopover, marker, PLVCTRLID_ATTACHMENT);
    return true;
}
