// A place among the topics of one branch container: a topic and one of its items (0 the
// main text box, then the attached items): a plain record, which the selection moves by
// tree steps and repairs when items or topics go (engine/select/position/PlvPositionMoves.h).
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
    void _Clear() { _SetTopic(nullptr, 0); }
    bool _IsNull() const { return m_neuron == nullptr; }

    // Same topic: by item index; different topics: by topic id. Every ordering is false
    // while either topic is null, and a null position differs from none.
    bool operator<(const CPlvNeuronPos& other) const;
    bool operator>(const CPlvNeuronPos& other) const { return other < *this; }
    bool operator<=(const CPlvNeuronPos& other) const { return _IsComparable(other) && !(other < *this); }
    bool operator>=(const CPlvNeuronPos& other) const { return _IsComparable(other) && !(*this < other); }
    bool operator==(const CPlvNeuronPos& other) const { return m_neuron == other.m_neuron && m_index == other.m_index; }
    bool operator!=(const CPlvNeuronPos& other) const { return _IsComparable(other) && !(*this == other); }
    bool _IsComparable(const CPlvNeuronPos& other) const { return m_neuron != nullptr && other.m_neuron != nullptr; }

private:
    CPlvNeuron* m_neuron = nullptr;
    uint32_t m_index = 0;
};
