/*
 * Gathers the source topics, clears the selection and adds the descendants of each source in turn.
 */
#include "commands/edit/select/ASelectDescendants.h"

#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/core/PlvTopicWalk.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"

bool ASelectDescendants::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr)
        return false;
    PlvLeaveTextEdit(range);
    // Copied out before the cancel below, which would otherwise empty the selection the sources
    // come from.
    const std::vector<CPlvNeuron*> sources = PlvGetTargetTopics(range);
    if (sources.empty())
        return false;
    range->_CancelSelection();
    for (CPlvNeuron* source : sources) {
        CPlvNeuron* last = nullptr;
        // The add flag keeps what earlier sources selected; the first failure ends the loop.
        if (!range->_SelectChildren(source, &last, PLVRANGE_CHILDREN_RECURSIVE | PLVRANGE_CHILDREN_ADD, false))
            return false;
    }
    return true;
}
