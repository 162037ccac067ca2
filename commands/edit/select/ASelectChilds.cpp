/*
 * Swaps the selection for the children of one topic, whose pointer is read before the selection is
 * cancelled.
 */
#include "commands/edit/select/ASelectChilds.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicWalk.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"

bool ASelectChilds::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    // No selected object or a single one passes; from two on the command stops before anything
    // changes.
    if (range == nullptr || range->_GetSelCount() >= 2)
        return false;
    PlvLeaveTextEdit(range);
    CPlvNeuron* topic = range->_GetNeuron();
    if (topic == nullptr)
        return false;
    range->_CancelSelection();
    CPlvNeuron* last = nullptr;
    // No recursive flag is given, so the selection stays one level deep.
    return range->_SelectChildren(topic, &last,
                                  PLVRANGE_CHILDREN_ADD | PLVRANGE_CHILDREN_COLLAPSED | PLVRANGE_CHILDREN_PLAIN, false);
}
