/*
 * Offers and carries out the removal of a topic whose children stay in the map. The state query
 * looks only at the range, while the execution goes through the controller, so the two share no
 * state.
 */
#include "commands/edit/delete/ADeleteAloneTopic.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/axon/CKwzAxonState.h"

namespace {

bool Offered(CPlvRange* range)
{
    if (range == nullptr || range->_GetEditMode() != PLV_EDITMODE_TOPIC)
        return false;
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_BOUNDARY || kind == PLV_SELKIND_RELATIONSHIP)
        return false;
    const CPlvNeuron* focused = range->_GetNeuron();
    // Once topics are selected, the focused topic no longer decides the answer.
    if (kind != PLV_SELKIND_NONE || focused == nullptr)
        return true;
    return focused->_GetNeuronID() != 0 && focused->_GetKindNeuron() == PLVNEURON_KIND_TOPIC;
}

}  // namespace

bool ADeleteAloneTopic::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(Offered(PlvGetAxonRange(ctx)) ? 1 : 0);
    return true;
}

bool ADeleteAloneTopic::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    // Called with 1 as the test and then with 0 to delete; a refused test ends the chain before
    // anything is removed.
    return marker != nullptr && marker->_DeleteTopicKeepChildren(1) && marker->_DeleteTopicKeepChildren(0);
}
