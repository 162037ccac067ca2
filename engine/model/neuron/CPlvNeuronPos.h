// A place among the topics of one branch container: a topic and one of its items (0 the
// main text box, then the attached items). The caret and the scanners move it by tree
// steps; saved positions are repaired with it when items or topics go.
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

    // Each move answers whether it moved; a refused move leaves the position.
    bool _PrevPos();
    bool _NextPos();
    bool _ParentPos();
    bool _SiblingBeginPos();
    bool _SiblingEndPos();
    // The neighbouring sibling (or the neighbour on the level across branches); without
    // includeHidden, topics not shown in view 0 or under a collapsed topic are passed.
    bool _SiblingPrevPos(bool includeHidden = false);
    bool _SiblingNextPos(bool includeHidden = false);
    bool _SiblingPrevPosLevel(bool includeHidden = false);
    bool _SiblingNextPosLevel(bool includeHidden = false);
    // The child the tree's _GetChild flags name; with flag 1 clear, a hidden child is
    // passed for its own child, one level down at a time.
    bool _ChildPos(int flags);
    // With clamp, an index past the topic's caret end comes back to it.
    bool _ClampToCaretEnd(bool clamp);
    // The user (local) offsets of the topic, the same in every view; 0 without a topic.
    int32_t _GetHorzOffset(int view) const;
    int32_t _GetVertOffset(int view) const;

    // Repairs the index for items inserted (3), one deleted (4) or removed (5) at index;
    // true when it changed.
    bool _DoSomaAdjusting(int type, uint32_t index, uint32_t count);
    // When the topic is the deleted one or lies below it, moves to the deleted topic's
    // previous sibling, else its next sibling (hidden ones passed), else its parent.
    bool _DoDeleteAdjustingTopic(CPlvNeuron* deleted);

private:
    bool _MoveToNeighbour(bool includeHidden, CPlvNeuron* (*step)(CPlvNeuron*));

    CPlvNeuron* m_neuron = nullptr;
    uint32_t m_index = 0;
};
