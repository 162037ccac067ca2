// Reduces a working set of dragged or resized topics to those that have no ancestor in
// the set: moving a topic moves its branch, so its selected descendants go along.
#pragma once

#include "foundation/CKwzArray.h"

class CPlvNeuron;

// One topic of a pointer motion's working set; the motions keep their own per-topic
// state beside it.
struct NeuronLevelItem {
    CPlvNeuron* m_neuron = nullptr;
};

using NeuronLevelItems = CKwzArray<NeuronLevelItem, NeuronLevelItem&>;

// Removes every item whose topic has an ancestor among the items; false for an empty
// set. The topics' temporary flags are clear afterwards.
bool PlvRemoveNestedNeurons(NeuronLevelItems& items);
