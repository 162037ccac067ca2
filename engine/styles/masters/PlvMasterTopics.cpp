/*
 * Finds the kind of branch a topic belongs to by climbing its parents.
 */
#include "engine/styles/masters/PlvMasterTopics.h"

#include "engine/model/neuron/CPlvNeuron.h"

uint32_t PlvScanAncestorKind(const CPlvNeuron* topic)
{
    if (topic == nullptr)
        return PLVNEURON_KIND_TOPIC;
    uint32_t level = topic->_GetNodeLevel();
    // The level is counted down, not read again from each parent: a topic at level 3 climbs twice,
    // one at level 0 not at all.
    for (; level > 1; --level) {
        topic = topic->_GetParentNeuron();
        if (topic == nullptr)
            return PLVNEURON_KIND_TOPIC;
    }
    const CPlvNeuron* parent = topic->_GetParentNeuron();
    if (level == 1 && parent != nullptr && parent->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
        return parent->_GetKindNeuron();
    return topic->_GetKindNeuron();
}
