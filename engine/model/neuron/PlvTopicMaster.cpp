/*
 * Applies the map's topic master to a topic when a manager is at hand, then derives both of its
 * levels from the parent topic.
 */
#include "engine/model/neuron/PlvTopicMaster.h"

#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/IPlvMapMasterManager.h"

namespace {
// _SetLevelAndMaster keeps the topic's master type.
constexpr int32_t kKeepMasterType = -1;
}  // namespace

void _ModifyTopicMasterNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* topic)
{
    if (topic == nullptr)
        return;
    CPlvNeuron* parent = topic->_GetParentNeuron();
    if (IPlvMapMasterManager* masters = ctx != nullptr ? ctx->_GetMapMasterManager() : nullptr)
        masters->_ApplyTopicMaster(parent, topic, 0);
    // The master has already been applied with a null parent by now; only the levels need a real
    // one.
    if (parent == nullptr)
        return;
    topic->_SetLevelAndMaster(static_cast<uint16_t>(parent->_GetLevel() + 1),
                              static_cast<uint16_t>(parent->_GetNodeLevel() + 1), kKeepMasterType);
}
