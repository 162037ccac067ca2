// A place among the topics of one branch container: a topic and one of its items (0 the
// main text box, then the attached items): a plain record, which the selection moves by
// tree steps and repairs when items or topics go (engine/select/PlvPositionMoves.h).
#pragma once

#include <cstdint>

class CPlvNeuron;

// Kinds of change a saved position is repaired for.
inline constexpr int PLVADJUST_TOPIC_INSERTED = 0;
inline constexpr int PLVADJUST_TOPIC_DELETED = 1;
inline constexpr int PLVADJUST_TOPIC_REMOVED = 2;
inline constexpr int PLVADJUST_ITEMS_INSERTED = 3;
inline constexpr int PLVADJUST_ITEM_DELETED = 4;
inline constexpr int PLVADJUST_ITEMS_REMOVED = 5;
inline constexpr int PLVADJUST_CONTAINER_REPLACED = 6;
inline constexpr int PLVADJUST_CONTAINER_GONE = 7;
inline constexpr int PLVADJUST_SET_WHEN_NULL = 8;

class CPlvNeuronPos {
public:
    CPlvNeuronPos() = default;
    CPlvNeuronPos(CPlvNeuron* topic, uint32_t index) : m_neuron(topic), m_index(index) {}

    CPlvNeuron* _GetNeuron() const { return m_neuron; }
    uint32_t _GetIndex() const { return m_index; }
    void _Set(const CPlvNeuronPos& other) { *this = other; }
    void _SetTopic(CPlvNeuron* topic, uint32_t index)
    {
        m_neuron = topic;
        m_index = index;
    }

private:
    CPlvNeuron* m_neuron = nullptr;
    uint32_t m_index = 0;
};
