/*
 * Moves the caret to the head topic and inserts from there, because the insertion takes its place
 * from the caret.
 */
#include "commands/edit/insert/AInsertMainTopic.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/edit/insert/PlvTopicInsertion.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t AInsertMainTopic::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AInsertMainTopic::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    // A failed caret move must stop the chain, or the new topic would go under the topic focused
    // before.
    return marker != nullptr && marker->_GetRange()->_SetNeuronSelect(false, marker->_GetHeadNeuron(), false) &&
           PlvInsertTopicTested(marker, PLV_INSERTTOPIC_LAST_CHILD, set.GetInterface());
}
