// One node of the undo history tree: a run of elements in history order, with the flags
// that choose the active continuation among siblings and mark the sentinel root.
//
// Elements are removed from the front by moving an offset, so trimming the oldest step
// of a long history costs the size of that step; the array is compacted once the unused
// front outgrows the elements in use.
#pragma once

#include <cstdint>

#include "engine/undo/CUndoElement.h"
#include "foundation/CKwzArray.h"

using CUndoElementArray = CKwzArray<CUndoElement, CUndoElement&>;

class IPlvHistoryNode {
public:
    // Replaces the elements with copies of the array and clears the root flag; false
    // when the array cannot be sized (the node is then empty).
    virtual bool CopyElements(const CUndoElementArray& elements) = 0;
    virtual void SetRootNode(bool root) = 0;
    virtual void SetActiveBranch(bool active) = 0;
    virtual bool IsActiveBranch() const = 0;
    virtual bool IsRootNode() const = 0;

protected:
    virtual ~IPlvHistoryNode() = default;
};

class CPlvHistoryNode final : public IPlvHistoryNode {
public:
    CPlvHistoryNode() = default;
    ~CPlvHistoryNode() override = default;
    CPlvHistoryNode(const CPlvHistoryNode&) = delete;
    CPlvHistoryNode& operator=(const CPlvHistoryNode&) = delete;

    bool CopyElements(const CUndoElementArray& elements) override;
    void SetRootNode(bool root) override { m_root = root; }
    void SetActiveBranch(bool active) override { m_active = active; }
    bool IsActiveBranch() const override { return m_active; }
    bool IsRootNode() const override { return m_root; }

    // The elements of the node, stale ones left behind by cuts included.
    int32_t GetCount() const { return m_elements.GetSize() - m_front; }
    CUndoElement& ElementAt(int32_t index) { return m_elements.ElementAt(m_front + index); }
    // Stores the element at the index, growing the node up to it when needed; answers
    // how many entries the node grew by, or -1 when it cannot grow.
    int32_t StoreAt(int32_t index, CUndoElement& element);
    // count copies of the element at the index, later elements moved up.
    bool InsertAt(int32_t index, CUndoElement& element, int32_t count);
    // Removes count elements from the index (the front in O(count)).
    void RemoveAt(int32_t index, int32_t count);
    // Copies the elements from the index to the end into the array; false without memory.
    bool CopyTail(int32_t index, CUndoElementArray& into);
    // Drops the elements from the index to the end.
    void DropTail(int32_t index);

private:
    void Compact();

    CUndoElementArray m_elements;
    int32_t m_front = 0;
    bool m_active = false;
    bool m_root = false;
};
