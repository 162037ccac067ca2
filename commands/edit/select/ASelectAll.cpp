/*
 * Rebuilds the selection from the central topic down. Starting from no edit mode, it first ends
 * the pointer mode and enters topic editing.
 */
#include "commands/edit/select/ASelectAll.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicWalk.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"

bool ASelectAll::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        return false;
    if (range->_GetEditMode() == PLV_EDITMODE_NONE) {
        PlvEndPointerMode(marker);
        range->_EnterTopicEdit();
    }
    CPlvNeuron* central = marker->_GetHeadNeuron();
    // Emptied first, because the steps below add to the selection.
    range->_CancelSelection();
    // Picked on its own, since the next call takes it as the parent whose children are selected.
    range->_PickNeuron(central);
    CPlvNeuron* last = nullptr;
    return range->_SelectChildren(central, &last, PLVRANGE_CHILDREN_RECURSIVE | PLVRANGE_CHILDREN_ADD, false);
}
