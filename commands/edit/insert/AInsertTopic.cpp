#include "commands/edit/insert/AInsertTopic.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/insert/PlvFormatNewTopic.h"
#include "commands/edit/insert/PlvTopicInsertion.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool IsSubtopicID(uint32_t id)
{
    return id == PLVAXON_INSERT_SUBTOPIC_RIBBON || id == PLVAXON_INSERT_SUBTOPIC;
}

// A sibling is offered only after an ordinary topic other than the central one.
bool TakesSibling(const CPlvNeuron* topic)
{
    return topic != nullptr && !PlvIsCentralTopic(topic) && topic->_GetKindNeuron() == PLVNEURON_KIND_TOPIC;
}

}  // namespace

bool AInsertTopic::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE)) {
        CPlvRange* range = PlvGetAxonRange(ctx);
        state->SetEnable(range != nullptr && TakesSibling(range->_GetNeuron()) ? 1 : 0);
    }
    return true;
}

uint32_t AInsertTopic::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AInsertTopic::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    range->_CancelSelection();
    CPlvNeuron* focused = range->_GetNeuron();
    if (focused == nullptr)
        return false;
    const bool subtopic = IsSubtopicID(GetID());
    if (!subtopic && !TakesSibling(focused))
        return true;
    if (subtopic && !PlvExpandTopic(marker, focused))
        return false;
    const int place = subtopic ? PLV_INSERTTOPIC_LAST_CHILD : PLV_INSERTTOPIC_NEXT_SIBLING;
    if (!PlvInsertTopicTested(marker, place, set.GetInterface()))
        return false;
    // The new topic takes its format before the map is laid out: laid out first, the
    // format would ask for a second layout of the whole map at the next frame.
    PlvFormatNewTopic(*PlvGetAxonDataStore(), range->_GetNeuron(), marker, range, PLVNEWTOPIC_PREVIOUS_FIRST);
    marker->_Paginate(1);
    return true;
}
