// A place on a map: a branch container, one of its topics and an item of that topic
// (0 the main text box, 1 and up the attached items in their order).
#pragma once

#include <cstdint>

class CPlvNerve;
class CPlvNeuron;

class CPlvNervePos {
public:
    CPlvNervePos() = default;
    CPlvNervePos(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index) : m_nerve(nerve), m_neuron(topic), m_index(index)
    {
    }

    void _Set(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index)
    {
        m_nerve = nerve;
        m_neuron = topic;
        m_index = index;
    }
    CPlvNerve* _GetNerve() const { return m_nerve; }
    CPlvNeuron* _GetNeuron() const { return m_neuron; }
    int32_t _GetIndex() const { return m_index; }

private:
    CPlvNerve* m_nerve = nullptr;
    CPlvNeuron* m_neuron = nullptr;
    int32_t m_index = 0;
};
