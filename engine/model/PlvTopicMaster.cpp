/*
 * Places a topic one below its parent in both level and node level, so the parent's values must be
 * right first; null or parentless topics stay untouched.
 */
#include "engine/model/PlvTopicMaster.h"

#include "engine/model/CPlvNeuron.h"

namespace {
// _SetLevelAndMaster keeps the topic's master type.
constexpr int32_t kKeepMasterType = -1;
}  // namespace

void _ModifyTopicMasterNeuron(CPlvRootNerveCtx*, CPlvNeuron* topic)
{
    const CPlvNeuron* parent = topic != nullptr ? topic->_GetParentNeuron() : nullptr;
    if (parent == nullptr)
        return;
    topic->_SetLevelAndMaster(static_cast<uint16_t>(parent->_GetLevel() + 1),
                              static_cast<uint16_t>(parent->_GetNodeLevel() + 1), kKeepMasterType);
}
