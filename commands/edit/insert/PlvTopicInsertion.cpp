/*
 * Holds the shared insertion steps, which work from the caret of the controller they are given.
 * The insertion in front of a topic first moves that caret to a neighbour and then uses the tested
 * insertion, so callers must expect the caret to have moved even when the insertion is refused.
 */
#include "commands/edit/insert/PlvTopicInsertion.h"

#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

bool PlvExpandTopic(CPlvMarker* marker, CPlvNeuron* topic)
{
    if (!topic->_GetCollapse())
        return true;
    CKwzParameterSet open(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // The set carries a single item, the collapsed state as 0.
    return !open.IsEmpty() && open.SetUInt(PLVTOPIC_ITEM_COLLAPSED, KWZ_PARAM_UINT8, 0) &&
           marker->_SetCtrlProperty(false, topic, open.GetInterface());
}

bool PlvInsertTopicTested(CPlvMarker* marker, int place, IKwzParameterSet* set)
{
    return marker->_InsertTopic(1, place, set) && marker->_InsertTopic(0, place, set);
}

bool PlvInsertTopicBefore(CPlvMarker* marker, CPlvNeuron* topic, IKwzParameterSet* set)
{
    CPlvRange* range = marker->_GetRange();
    // In front of C in A, B, C means after B; in front of A there is no previous sibling, so the
    // parent's first place is used.
    if (CPlvNeuron* previous = topic->_GetSiblingPrevNeuron()) {
        range->_SetNeuronSelect(false, previous, false);
        return PlvInsertTopicTested(marker, PLV_INSERTTOPIC_NEXT_SIBLING, set);
    }
    CPlvNeuron* owner = PlvIsCentralTopic(topic) ? topic : topic->_GetParentNeuron();
    if (owner == nullptr)
        return false;
    range->_SetNeuronSelect(false, owner, false);
    return PlvInsertTopicTested(marker, PLV_INSERTTOPIC_FIRST_CHILD, set);
}
