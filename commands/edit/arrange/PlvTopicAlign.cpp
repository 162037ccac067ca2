/*
 * Gives the arranging commands one common way to answer the menu and to measure topics, so that
 * they agree on what a topic's size and position are. Nothing here changes a topic.
 */
#include "commands/edit/arrange/PlvTopicAlign.h"

#include "commands/core/PlvAxonContext.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

bool PlvUpdateAlignState(const tagAxonCtx* ctx, CKwzAxonState* state, int32_t least)
{
    // A query for anything but the enabled state is left unanswered, yet still counts as handled.
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvRange* range = PlvGetAxonRange(ctx);
    const bool enough = range != nullptr && PlvGetSelKind(range) == PLV_SELKIND_TOPIC && range->_GetSelCount() >= least;
    state->SetEnable(enough ? 1 : 0);
    return true;
}

std::optional<PlvTopicSize> PlvGetTopicSize(IPlvMarker* marker, CPlvNeuron* topic)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // The property read has to succeed before the items are looked up, because it is what fills
    // the set.
    if (marker == nullptr || topic == nullptr || !marker->_GetCtrlProperty(topic, set.GetInterface()) ||
        !set.ItemExist(0x4001) || !set.ItemExist(0x4002))
        return std::nullopt;
    return PlvTopicSize{set.GetInt(0x4001), set.GetInt(0x4002)};
}

int64_t PlvGetTopicPlace(CPlvNeuron* topic, bool horizontal)
{
    // Widening the first operand makes the whole addition 64-bit.
    if (horizontal)
        return int64_t{topic->GetMappingHorzOffset()} + topic->GetHorzLocalOffset();
    return int64_t{topic->GetMappingVertOffset()} + topic->GetVertLocalOffset();
}
