/*
 * Reduces a live container and topic, neither of which may be null, to saved ids plus an item
 * index.
 */
#include "engine/undo/look/PlvShapeUndoSteps.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

tagPLVNERVEPOS PlvShapeUndoPlace(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index)
{
    return tagPLVNERVEPOS{static_cast<int32_t>(nerve->_GetNerveID()), static_cast<int32_t>(topic->_GetNeuronID()),
                          index, 0};
}
