// A place on a map: a branch container, one of its topics and an item of that topic
// (0 the main text box, 1 and up the attached items in their order).
#pragma once

#include <cstdint>

#include "engine/model/neuron/CPlvNeuronPos.h"
#include "foundation/KwzTypes.h"

class CPlvNerve;
class CPlvNeuron;

// A position saved by ids: container id (-1 the root), topic id, item index and flags
// (bit 1: the position stood after the item).
struct tagPLVNERVEPOS {
    int32_t m_nerveID = -1;
    int32_t m_neuronID = 0;
    int32_t m_index = 0;
    uint32_t m_flags = 0;
};

// A position saved by identities, which survive renumbering: the container's and the
// topic's instance GUIDs, the item's instance id and the flags of the id form.
struct tagPLVNERVEINSTPOS {
    _GUID m_nerveUUID{};
    _GUID m_neuronUUID{};
    uint32_t m_itemID = 0;
    uint32_t m_flags = 0;
};

// Flag of both saved forms: the position stood after the item.
inline constexpr uint32_t PLVNERVEPOS_AFTER_ITEM = 0x2;

// Relations of the topic steps: along the order, to the sibling, to the parent.
inline constexpr int PLVNERVEPOS_ORDER = 0;
inline constexpr int PLVNERVEPOS_SIBLING = 1;
inline constexpr int PLVNERVEPOS_PARENT = 2;

// The most positions a control path holds, from a position out to the top container.
inline constexpr int PLV_CTRLPATH_MAX = 12;
// PlvNervePosGetCtrlPath flags: the position itself first; innermost entry first.
inline constexpr uint32_t PLV_CTRLPATH_SELF = 0x1;
inline constexpr uint32_t PLV_CTRLPATH_INNER_FIRST = 0x2;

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
    bool _IsNull() const { return m_nerve == nullptr; }
    CPlvNeuronPos _GetNeuronPos() const { return CPlvNeuronPos(m_neuron, static_cast<uint32_t>(m_index)); }
    void _SetNeuronPos(const CPlvNeuronPos& pos)
    {
        m_neuron = pos._GetNeuron();
        m_index = static_cast<int32_t>(pos._GetIndex());
    }
    void _Clear() { _Set(nullptr, nullptr, 0); }

    // Same container: by the topic positions; different containers: by container id.
    bool operator<(const CPlvNervePos& other) const;
    bool operator>(const CPlvNervePos& other) const { return other < *this; }
    bool operator<=(const CPlvNervePos& other) const { return *this < other || *this == other; }
    bool operator>=(const CPlvNervePos& other) const { return other < *this || *this == other; }
    bool operator==(const CPlvNervePos& other) const
    {
        return m_nerve == other.m_nerve && m_neuron == other.m_neuron && m_index == other.m_index;
    }
    // Different containers, or topic positions that differ (see CPlvNeuronPos).
    bool operator!=(const CPlvNervePos& other) const
    {
        return m_nerve != other.m_nerve || _GetNeuronPos() != other._GetNeuronPos();
    }

private:
    CPlvNerve* m_nerve = nullptr;
    CPlvNeuron* m_neuron = nullptr;
    int32_t m_index = 0;
};
