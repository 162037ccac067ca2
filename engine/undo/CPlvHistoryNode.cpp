// Storage of one node of the undo history.
#include "engine/undo/CPlvHistoryNode.h"

#include <algorithm>

bool CPlvHistoryNode::CopyElements(const CUndoElementArray& elements)
{
    m_root = false;
    m_front = 0;
    if (m_elements.Copy(elements))
        return true;
    m_elements.RemoveAll();
    return false;
}

namespace {

constexpr int32_t kMinGrowth = 16;

}  // namespace

int32_t CPlvHistoryNode::StoreAt(int32_t index, CUndoElement& element)
{
    const int32_t before = m_elements.GetSize();
    // One step of a long command (a paste of thousands of subtopics) records hundreds of
    // thousands of items. The arrays' own growth step stops at 1024 elements, so every
    // 1024 items would copy the whole node again; growing by half the size keeps
    // recording linear.
    if (m_front + index >= before)
        m_elements.SetSize(before, std::max(kMinGrowth, before / 2));
    if (!m_elements.SetAtGrow(m_front + index, element))
        return -1;
    return m_elements.GetSize() - before;
}

bool CPlvHistoryNode::InsertAt(int32_t index, CUndoElement& element, int32_t count)
{
    return m_elements.InsertAt(m_front + index, element, count);
}

void CPlvHistoryNode::RemoveAt(int32_t index, int32_t count)
{
    if (count <= 0)
        return;
    if (index > 0) {
        m_elements.RemoveAt(m_front + index, count);
        return;
    }
    // Release the items now; the slots are dropped with the next compaction.
    for (int32_t k = 0; k < count; ++k)
        m_elements.ElementAt(m_front + k) = CUndoElement();
    m_front += count;
    if (m_front >= 1024 && m_front > GetCount())
        Compact();
}

bool CPlvHistoryNode::CopyTail(int32_t index, CUndoElementArray& into)
{
    const int32_t count = GetCount() - index;
    if (!into.SetSize(count))
        return false;
    for (int32_t k = 0; k < count; ++k)
        into.ElementAt(k) = ElementAt(index + k);
    return true;
}

void CPlvHistoryNode::DropTail(int32_t index)
{
    m_elements.SetSize(m_front + index);
}

void CPlvHistoryNode::Compact()
{
    m_elements.RemoveAt(0, m_front);
    m_front = 0;
}
