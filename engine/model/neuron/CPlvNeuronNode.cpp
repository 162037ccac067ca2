// The topic as a node of the component tree, whose children are its attached items in
// their order (the main text box is not one of them), and the item positions the caret
// steps through: the main item first, then the attached items.
#include "engine/model/neuron/CPlvNeuron.h"

#include "engine/model/nerve/CPlvNerve.h"

// Null entries are included here, whereas the two recursive counts below skip them.
int CPlvNeuron::_GetChildCount()
{
    return static_cast<int>(m_somas.size());
}

int CPlvNeuron::_GetComponentCount()
{
    // Starts at 1 for the topic itself; the main text box adds nothing. Two items reporting 1 and
    // 3 components give 5.
    int count = 1;
    for (CPlvSomaComponent* item : m_somas) {
        if (item != nullptr)
            count += item->_GetComponentCount();
    }
    return count;
}

int CPlvNeuron::_GetLeafCount()
{
    // Starts at 0, so a topic without items reports no leaf rather than counting itself as one.
    int count = 0;
    for (CPlvSomaComponent* item : m_somas) {
        if (item != nullptr)
            count += item->_GetLeafCount();
    }
    return count;
}

CPlvSomaComponent* CPlvNeuron::_GetFirstChild()
{
    return m_somas.empty() ? nullptr : m_somas.front();
}

CPlvSomaComponent* CPlvNeuron::_GetLastChild()
{
    return m_somas.empty() ? nullptr : m_somas.back();
}

CPlvSomaComponent* CPlvNeuron::_GetChildAtStep(int& index, int step)
{
    // Widened to 64 bits so that index plus step cannot overflow an int. Index -1 with step 1
    // gives 0, which lets a caller begin before the first child.
    const int64_t next = int64_t{index} + step;
    if (next < 0 || next >= static_cast<int64_t>(m_somas.size()))
        return nullptr;
    // The caller's index moves only on success; at either end it keeps its value.
    index = static_cast<int>(next);
    return m_somas[static_cast<std::size_t>(next)];
}

CPlvSomaComponent* CPlvNeuron::_GetPrevChildAt(int& index)
{
    return _GetChildAtStep(index, -1);
}

CPlvSomaComponent* CPlvNeuron::_GetNextChildAt(int& index)
{
    return _GetChildAtStep(index, 1);
}

// Finds the child by address in a linear search. Null means either that the child is not in this
// topic or that the step leaves the list.
CPlvSomaComponent* CPlvNeuron::_GetSiblingOf(const CPlvSomaComponent* child, int step) const
{
    if (child == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < m_somas.size(); ++i) {
        if (m_somas[i] != child)
            continue;
        const int64_t next = static_cast<int64_t>(i) + step;
        return next >= 0 && next < static_cast<int64_t>(m_somas.size()) ? m_somas[static_cast<std::size_t>(next)]
                                                                        : nullptr;
    }
    return nullptr;
}

CPlvSomaComponent* CPlvNeuron::_GetPrevSibling(CPlvSomaComponent* child)
{
    return _GetSiblingOf(child, -1);
}

CPlvSomaComponent* CPlvNeuron::_GetNextSibling(CPlvSomaComponent* child)
{
    return _GetSiblingOf(child, 1);
}

bool CPlvNeuron::_IsValidComponent()
{
    for (CPlvSomaComponent* item : m_somas) {
        if (item != nullptr && !item->_IsValidComponent())
            return false;
    }
    return true;
}

// ---- Item positions ------------------------------------------------------------------------

uint32_t CPlvNeuron::_GetCaretEnd() const
{
    // With a main item and three attached items there are four positions, so the end is 3. No
    // items and a single item both give 0.
    const std::size_t count = m_somas.size() + (m_mainSoma != nullptr ? 1 : 0);
    return count > 0 ? static_cast<uint32_t>(count - 1) : 0;
}

bool CPlvNeuron::_NextPos(uint32_t& index) const
{
    // The 64-bit sum keeps an index of 0xFFFFFFFF from wrapping to 0 and passing the test.
    if (uint64_t{index} + 1 >= m_somas.size() + (m_mainSoma != nullptr ? 1 : 0))
        return false;
    ++index;
    return true;
}

bool CPlvNeuron::_PrevPos(uint32_t& index) const
{
    if (index == 0)
        return false;
    --index;
    return true;
}

bool CPlvNeuron::_IsLastPos(uint32_t index) const
{
    return index >= m_somas.size();
}

bool CPlvNeuron::_IsHead() const
{
    return _IsCentralNeuron();
}

bool CPlvNeuron::_IsLast() const
{
    return m_parentNerve != nullptr && m_parentNerve->_GetTree()._LastNode(nullptr) == this;
}

bool CPlvNeuron::_IsShow(int32_t view)
{
    // View -1 stands for view 0; an index without mapping data counts as not shown.
    const int32_t index = view == -1 ? 0 : view;
    return _IsValidateMappingData(index) && _GetMappingData(index)->IsShow();
}
