// The tree steps and repairs of a topic position.
#include "engine/model/neuron/CPlvNeuronPos.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

namespace {

// A topic without a container has no tree. The public moves test for this null before they use the
// step helpers below, which dereference the result unchecked.
CPlvNeuronTreeT* TreeOf(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetParentNerve() != nullptr ? &topic->_GetParentNerve()->_GetTree() : nullptr;
}

// Not shown in view 0, or under a collapsed topic.
bool IsHidden(CPlvNeuron* topic)
{
    return !topic->_IsShow(-1) || TreeOf(topic)->_ScanAncestorCollapse(topic, false);
}

CPlvNeuron* SiblingPrev(CPlvNeuron* topic)
{
    return TreeOf(topic)->_GetSibling(topic, -1);
}
CPlvNeuron* SiblingNext(CPlvNeuron* topic)
{
    return TreeOf(topic)->_GetSibling(topic, 1);
}
CPlvNeuron* LevelPrev(CPlvNeuron* topic)
{
    return TreeOf(topic)->_GetSiblingPrevLevel(topic);
}
CPlvNeuron* LevelNext(CPlvNeuron* topic)
{
    return TreeOf(topic)->_GetSiblingNextLevel(topic);
}

}  // namespace

int32_t CPlvNeuronPos::_GetHorzOffset(int) const
{
    return m_neuron != nullptr ? m_neuron->_GetHorzLocalOffset() : 0;
}

int32_t CPlvNeuronPos::_GetVertOffset(int) const
{
    return m_neuron != nullptr ? m_neuron->_GetVertLocalOffset() : 0;
}

bool CPlvNeuronPos::_PrevPos()
{
    return m_neuron != nullptr && m_neuron->_PrevPos(m_index);
}

bool CPlvNeuronPos::_NextPos()
{
    return m_neuron != nullptr && m_neuron->_NextPos(m_index);
}

// Index 0 puts the position on the parent's main text box; the sibling and child moves do the
// same.
bool CPlvNeuronPos::_ParentPos()
{
    CPlvNeuron* parent = m_neuron != nullptr ? m_neuron->_GetParentNeuron() : nullptr;
    if (parent == nullptr)
        return false;
    _SetTopic(parent, 0);
    return true;
}

// Walks back one sibling at a time until there is none before. It also succeeds when the topic is
// already the first, and then still resets the index to 0.
bool CPlvNeuronPos::_SiblingBeginPos()
{
    if (TreeOf(m_neuron) == nullptr)
        return false;
    CPlvNeuron* first = m_neuron;
    while (CPlvNeuron* before = SiblingPrev(first))
        first = before;
    _SetTopic(first, 0);
    return true;
}

bool CPlvNeuronPos::_SiblingEndPos()
{
    if (TreeOf(m_neuron) == nullptr)
        return false;
    CPlvNeuron* last = m_neuron;
    while (CPlvNeuron* after = SiblingNext(last))
        last = after;
    _SetTopic(last, 0);
    return true;
}

// Shared loop of the four neighbour moves; the step function decides the direction and whether
// siblings or the level are followed. The current topic is never a candidate, and when no
// neighbour qualifies the position stays unchanged.
bool CPlvNeuronPos::_MoveToNeighbour(bool includeHidden, CPlvNeuron* (*step)(CPlvNeuron*))
{
    if (TreeOf(m_neuron) == nullptr)
        return false;
    for (CPlvNeuron* next = step(m_neuron); next != nullptr; next = step(next)) {
        if (includeHidden || !IsHidden(next)) {
            _SetTopic(next, 0);
            return true;
        }
    }
    return false;
}

bool CPlvNeuronPos::_SiblingPrevPos(bool includeHidden)
{
    return _MoveToNeighbour(includeHidden, SiblingPrev);
}

bool CPlvNeuronPos::_SiblingNextPos(bool includeHidden)
{
    return _MoveToNeighbour(includeHidden, SiblingNext);
}

bool CPlvNeuronPos::_SiblingPrevPosLevel(bool includeHidden)
{
    return _MoveToNeighbour(includeHidden, LevelPrev);
}

bool CPlvNeuronPos::_SiblingNextPosLevel(bool includeHidden)
{
    return _MoveToNeighbour(includeHidden, LevelNext);
}

bool CPlvNeuronPos::_ChildPos(int flags)
{
    CPlvNeuronTreeT* tree = TreeOf(m_neuron);
    if (tree == nullptr)
        return false;
    CPlvNeuron* child = tree->_GetChild(m_neuron, flags, 0);
    // Bit 0 of the flags accepts hidden topics. Without it a hidden child is passed over by asking
    // for its own child, so the search goes down and not sideways.
    while (child != nullptr && (flags & 1) == 0 && IsHidden(child))
        child = tree->_GetChild(child, flags, 0);
    if (child == nullptr)
        return false;
    _SetTopic(child, 0);
    return true;
}

// Returns true only if the index was lowered. With clamp false the call does nothing.
bool CPlvNeuronPos::_ClampToCaretEnd(bool clamp)
{
    if (!clamp || m_neuron == nullptr || m_index <= m_neuron->_GetCaretEnd())
        return false;
    m_index = m_neuron->_GetCaretEnd();
    return true;
}

// Shifts the item index after a change in the same topic. The caller checks that the topic
// matches, since only indexes are compared here.
bool CPlvNeuronPos::_DoSomaAdjusting(int type, uint32_t index, uint32_t count)
{
    switch (type) {
        case PLVADJUST_ITEM_DELETED:
            // With item 3 deleted, a position on 3 falls back to 2, one on 5 becomes 4 and one on
            // 2 stays. Index 0 is never lowered, which keeps the unsigned value from wrapping.
            if (m_index == index && m_index != 0) {
                m_index = index - 1;
                return true;
            }
            if (m_index > index) {
                --m_index;
                return true;
            }
            return false;
        case PLVADJUST_ITEMS_INSERTED:
            // A position at the given index stays put. With index 2 and count 3, 2 remains 2 while
            // 3 becomes 6.
            if (m_index <= index)
                return false;
            m_index += count;
            return true;
        case PLVADJUST_ITEMS_REMOVED:
            if (m_index <= index)
                return false;
            // With index 2 and count 3, 6 becomes 3, while 4 falls inside the removed run and
            // lands on 2. The sum is taken in 64 bits so that a large count cannot wrap it.
            m_index = uint64_t{m_index} >= uint64_t{index} + count ? m_index - count : index;
            return true;
        default: return false;
    }
}

// Must run while the deleted topic is still linked in its tree, because the new place is found
// from its neighbours.
bool CPlvNeuronPos::_DoDeleteAdjustingTopic(CPlvNeuron* deleted)
{
    if (m_neuron == nullptr || deleted == nullptr || (m_neuron != deleted && !m_neuron->_IsDescendantOf(deleted)))
        return false;
    // Starting from the deleted topic, not from a descendant, keeps the result outside the doomed
    // branch. A failed move leaves the position alone, so each fallback starts from the same
    // topic: previous sibling, next sibling, then parent.
    _SetTopic(deleted, 0);
    if (!_SiblingPrevPos() && !_SiblingNextPos())
        _ParentPos();
    return true;
}
