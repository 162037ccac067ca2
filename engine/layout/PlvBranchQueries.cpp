#include "engine/layout/PlvBranchQueries.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

namespace {

// The first ancestor of the topic that is no callout; null when the climb ends. The
// climb is bounded by the number of topics in the map, so a damaged chain of parents
// that loops ends too.
const CPlvNeuron* FirstNonCalloutAncestor(const CPlvNeuron* topic)
{
    const CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    std::size_t budget = nerve != nullptr ? nerve->_GetTree()._GetNeuronCount() + 1 : 0;
    for (const CPlvNeuron* up = topic != nullptr ? topic->_GetParentNeuron() : nullptr; up != nullptr && budget > 0;
         up = up->_GetParentNeuron(), --budget) {
        if (up->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT)
            return up;
    }
    return nullptr;
}

}  // namespace

bool _IsHeadCallout(const CPlvNeuron* topic)
{
    const CPlvNeuron* owner = FirstNonCalloutAncestor(topic);
    return owner != nullptr && owner->_GetNeuronID() == 0;
}

bool _IsFloatingCallout(const CPlvNeuron* topic)
{
    const CPlvNeuron* owner = FirstNonCalloutAncestor(topic);
    return owner != nullptr && owner->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
}

bool PlvIsOrdinaryTopic(const CPlvNeuron* topic)
{
    const uint32_t kind = topic->_GetKindNeuron();
    return kind != PLVNEURON_KIND_FLOATING && kind != PLVNEURON_KIND_CALLOUT;
}
