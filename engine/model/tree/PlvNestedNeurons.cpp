/*
 * Marks all topics of the set as selected, collects those that the flags or the nerve report as
 * lying below a selected topic, and only then erases their items. Marking has to be complete
 * first, because an ancestor may stand later in the set than its descendant.
 */
#include "engine/model/tree/PlvNestedNeurons.h"

#include <vector>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

bool PlvRemoveNestedNeurons(NeuronLevelItems& items)
{
    const int32_t count = items.GetSize();
    if (count == 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        items.ElementAt(i).m_neuron->_SetFlagsTemporary(0);
        items.ElementAt(i).m_neuron->_SetSelect(true);
    }
    // The first topic's nerve answers for the whole set.
    CPlvNerve* nerve = items.ElementAt(0).m_neuron->_GetParentNerve();
    std::vector<CPlvNeuron*> nested;
    for (int32_t i = 0; i < count; ++i) {
        CPlvNeuron* topic = items.ElementAt(i).m_neuron;
        if (topic->_GetSelectHigherParent())
            continue;
        if (topic->_GetSelectParentCheck() || (nerve != nullptr && nerve->_CheckSelectedParent(topic)))
            nested.push_back(topic);
        else
            topic->_SetSelectHigherParent(true);
        topic->_SetSelectParentCheck(true);
    }
    for (int32_t i = 0; i < count; ++i)
        items.ElementAt(i).m_neuron->_SetFlagsTemporary(0);
    // Items are found again by topic, since each removal shifts the indexes.
    for (auto it = nested.rbegin(); it != nested.rend(); ++it) {
        for (int32_t i = 0; i < items.GetSize(); ++i) {
            if (items.ElementAt(i).m_neuron == *it) {
                items.RemoveAt(i);
                break;
            }
        }
    }
    return true;
}
