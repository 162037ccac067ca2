/*
 * Expands the map in two passes, first gathering the collapsed topics and then expanding them one
 * by one.
 */
#include "commands/format/levels/AExpandAllTopic.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicWalk.h"
#include "commands/format/levels/PlvCollapse.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t AExpandAllTopic::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AExpandAllTopic::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    std::vector<CPlvNeuron*> collapsed;
    // Gathering first keeps the walk from running over a map that is being changed.
    PlvForEachTopic(marker->_GetHeadNeuron(), true, [&](CPlvNeuron* topic) {
        if (topic->_GetCollapse())
            collapsed.push_back(topic);
    });
    // The first refusal ends the run, with the topics before it already expanded.
    for (CPlvNeuron* topic : collapsed)
        if (!PlvApplyCollapse(marker, topic, set, false))
            return false;
    return true;
}
