/*
 * Supplies the one ordering from which the header derives the others; ids compare as signed, so
 * 0xFFFFFFFF precedes 0.
 */
#include "engine/model/neuron/CPlvNeuronPos.h"

#include "engine/model/neuron/CPlvNeuron.h"

bool CPlvNeuronPos::operator<(const CPlvNeuronPos& other) const
{
    if (!_IsComparable(other))
        return false;
    if (m_neuron == other.m_neuron)
        return m_index < other.m_index;
    return static_cast<int32_t>(m_neuron->_GetNeuronID()) < static_cast<int32_t>(other.m_neuron->_GetNeuronID());
}
