/*
 * Adds the caret topic's parent to the selection without cancelling what is already selected.
 */
#include "commands/edit/select/ASelectParent.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicWalk.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"

bool ASelectParent::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr)
        return false;
    PlvLeaveTextEdit(range);
    CPlvNeuron* topic = range->_GetNeuron();
    // Null without a caret topic and for a topic without a parent; both make the command return
    // false.
    CPlvNeuron* parent = topic != nullptr ? topic->_GetParentNeuron() : nullptr;
    return parent != nullptr && range->_PickNeuron(parent);
}
