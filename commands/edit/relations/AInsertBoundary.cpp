/*
 * Answers the enable query from the selection count and the caret topic, and names the topic set
 * as the command's parameter set.
 */
#include "commands/edit/relations/AInsertBoundary.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"

bool AInsertBoundary::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvRange* range = PlvGetAxonRange(ctx);
    if (range == nullptr || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    // From two selected objects on, the caret topic is not looked at.
    state->SetEnable(range->_GetSelCount() < 2 && PlvIsCentralTopic(range->_GetNeuron()) ? 0 : 1);
    return true;
}

uint32_t AInsertBoundary::OnGetSetID()
{
    return PLVSET_TOPIC;
}
