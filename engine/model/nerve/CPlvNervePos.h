// A place on a map: a branch container, one of its topics and an item of that topic
// (0 the main text box, 1 and up the attached items in their order).
#pragma once

#include <cstdint>

#include "engine/model/neuron/CPlvNeuronPos.h"
#include "foundation/KwzTypes.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvRootNerve;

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
// _GetCtrlPath flags: the position itself first; innermost entry first.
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

    // ---- Tree moves and saved forms (engine/select/CPlvNervePos.cpp) -----------------------
    // At the container's central topic; at its last topic in pre-order.
    bool _IsHead() const;
    bool _IsLast() const;
    // To the central topic, index 0; false without one.
    bool _MoveToHead();
    bool _ChildPos(int flags);
    // To the topic before: in the order (0 pre-order; plain includes topics a collapsed
    // topic hides), the previous sibling (1) or the parent (2), at its caret end. False,
    // the position kept, at the central topic or when there is none.
    bool _PrevNeuron(int order, int relation, bool plain);
    // To the topic after (relation as above, 2 the parent) at index 0. False, the
    // position kept, for the parent of the central topic or for the others at the last
    // topic; otherwise the topic becomes the one found or null, and the answer says
    // whether there was one (a null topic ends a backward range).
    bool _NextNeuron(int order, int relation, bool all);
    // The caret's steps: within the topic only the index moves (up to its caret end,
    // down to 0); otherwise to the next or previous topic in pre-order.
    bool _StepNext(bool withinTopic, bool all);
    bool _StepPrev(bool withinTopic, bool plain);
    // The position a saved record names: links brought up to date, then the container
    // and topic by id with the index limited to the topic's items. A stale record gives
    // false when strict, else the start of the map and true.
    bool _FromTopicPos(CPlvRootNerve* root, const tagPLVNERVEPOS& saved, bool strict);
    // The same from identities: links brought up to date, the container, topic and item
    // looked up by instance; when one is missing, false when strict, else the start of
    // the map and true.
    bool _FromInstPos(CPlvRootNerve* root, const tagPLVNERVEINSTPOS& saved, bool strict);
    // Repairs the position for a change at the changed position (PLVADJUST_ kinds; count
    // items for kinds 3 and 5); true when the position changed.
    bool _DoAdjustingTopic(int type, const CPlvNervePos& changed, uint32_t count = 1);
    // The positions from this one out through the controls that hold each container:
    // at most PLV_CTRLPATH_MAX, outermost first unless PLV_CTRLPATH_INNER_FIRST; the
    // count, or -1 when the chain is longer.
    int _GetCtrlPath(CPlvNervePos* path, uint32_t flags) const;

private:
    // The start of the map: the root's central topic, index 0.
    void _SetMapStart(CPlvRootNerve* root);
    // Types 1 to 5 for a change in the position's own container.
    bool _AdjustInNerve(int type, const CPlvNervePos& changed, uint32_t count);

    CPlvNerve* m_nerve = nullptr;
    CPlvNeuron* m_neuron = nullptr;
    int32_t m_index = 0;
};
