/*
 * Reads the caret topic's level, then walks the topics from the central one and picks those with
 * an equal level, adding to the selection.
 */
#include "commands/edit/select/ASelectSameLevel.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicWalk.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"

bool ASelectSameLevel::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    CPlvNeuron* topic = range != nullptr ? range->_GetNeuron() : nullptr;
    if (topic == nullptr)
        return false;
    // The topic's level is its number of ancestors, kept by the model: no walk per topic.
    const uint16_t level = topic->_GetLevel();
    // The walk starts at the top, not at the parent, so a caret topic on level 2 brings in level 2
    // topics from other branches too.
    PlvForEachTopic(marker->_GetHeadNeuron(), false, [&](CPlvNeuron* other) {
        if (other->_GetLevel() == level)
            range->_PickNeuron(other);
    });
    return true;
}
