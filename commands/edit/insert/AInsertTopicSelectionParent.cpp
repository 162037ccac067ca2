/*
 * Adds a sibling after the focused topic, formats it and then moves the caret to the parent. The
 * steps form one chain in which each needs the one before, and the first failure ends the command
 * with false.
 */
#include "commands/edit/insert/AInsertTopicSelectionParent.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/edit/insert/PlvFormatNewTopic.h"
#include "commands/edit/insert/PlvTopicInsertion.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t AInsertTopicSelectionParent::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AInsertTopicSelectionParent::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    CPlvNeuron* focused = range != nullptr ? range->_GetNeuron() : nullptr;
    if (focused == nullptr || !PlvExpandTopic(marker, focused) ||
        !marker->_InsertTopic(0, PLV_INSERTTOPIC_NEXT_SIBLING, set.GetInterface()) ||
        !PlvFormatNewTopic(*PlvGetAxonDataStore(), range->_GetNeuron(), marker, range, PLVNEWTOPIC_SELECTION_PARENT))
        return false;
    // The caret moves only after the format step, which works on the caret topic. The parent is
    // taken from the topic focused at the start, since the range has moved on.
    range->_SetNeuronSelect(false, focused->_GetParentNeuron(), false);
    return true;
}
