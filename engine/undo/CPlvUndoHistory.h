// The undo history of a sheet as a tree of element nodes. Without branches the tree is
// one node of elements below a sentinel root, addressed by element index. Recording an
// item as a branch keeps the elements that could be redone in a node of their own and
// starts an alternative continuation beside them; element indexes then run along the
// active path: from the root, each subtree's active child (the first child marked
// active, else the last child).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/tree/CKwzSequentialTree.h"
#include "engine/undo/CPlvHistoryNode.h"
#include "engine/undo/IPlvUndoManager.h"

class CPlvHistoryTree : public kwztcl::CKwzSequentialTree<CPlvHistoryNode*> {
public:
    using Subtree = kwztcl::CKwzSequentialTree<CPlvHistoryNode*>;

    CPlvHistoryTree() : Subtree(nullptr) {}
    ~CPlvHistoryTree() override;
    CPlvHistoryTree(const CPlvHistoryTree&) = delete;
    CPlvHistoryTree& operator=(const CPlvHistoryTree&) = delete;

    // Destroys every node and removes every child subtree.
    void ClearNodes();
    // The sentinel root and one empty element node below it; no branches.
    void Reset();
    bool HasBranches() const { return m_hasBranches; }

    // The active child of a subtree; null without children.
    static Subtree* ActiveChild(Subtree* subtree);
    // The start of a walk along the active path (the root).
    Subtree* _GetPreOrderIterator() { return this; }

protected:
    static CPlvHistoryNode* NodeOf(Subtree* subtree) { return *subtree->get(); }
    // Destroys the nodes of a subtree (its value slots are freed with the subtree).
    static void DestroyNodes(Subtree* subtree);

    bool m_hasBranches = false;
};

// The element at an index, found by GetAtNode: its node and its index within the node.
struct PLVHISTORYPLACE {
    CPlvHistoryTree::Subtree* subtree = nullptr;
    int32_t index = 0;
    CPlvHistoryNode* Node() const { return subtree != nullptr ? *subtree->get() : nullptr; }
};

// The elements from an index on along the active path, as they were, with the counts: kept
// before a cut, so that the place can be put back once what was recorded over it is gone.
struct PLVKEPTTAIL {
    // One node of the path from the one written first: where its kept elements begin and
    // how many elements it held.
    struct Part {
        CPlvHistoryTree::Subtree* subtree = nullptr;
        int32_t from = 0;
        int32_t size = 0;
    };
    std::vector<Part> parts;
    CUndoElementArray elements;
    int32_t storedCount = 0;
    int32_t elementCount = 0;
};

class CPlvUndoHistory : public CPlvHistoryTree {
public:
    CPlvUndoHistory() = default;
    ~CPlvUndoHistory() override = default;

    // Empties everything: the nodes, and the stored and element counts.
    void ResetAll();

    // Locates an index on the active path; no node beyond its end.
    PLVHISTORYPLACE GetAtNode(int32_t index);
    // The same from a walk the caller keeps between calls (subtree and the index of its
    // node's first element), so a scan over neighbouring indexes walks the path once.
    PLVHISTORYPLACE GetAtNodeIterator(int32_t index, Subtree*& walk, int32_t& start);
    CUndoElement& ElementAt(int32_t index);
    CUndoElement& ElementAtIterator(int32_t index, Subtree*& walk, int32_t& start);
    // A new reference to the item at the index.
    CKwzComPtr<IPlvUndoItem> GetItemAt(int32_t index);

    void SetElementAt(int32_t index, CUndoElement& element);
    // Stores the element just behind index - 1, in that element's node; the stored count
    // grows by what the node grew, and covers the element stored. False when the node
    // cannot grow.
    bool StoreElement(int32_t index, CUndoElement& element);
    // count copies of the element at the index, in the node that holds it.
    bool InsertElementAt(int32_t index, CUndoElement& element, int32_t count);
    // Removes the first count elements of the active path. A node emptied on the way
    // goes with its alternatives, its children taking its place; the last node of the
    // path stays, empty if need be.
    void RemoveElements(int32_t count);
    // Makes the element the start of a new continuation at the index: the elements from
    // the index on stay in a node of their own (with the continuations that followed
    // them) beside the new element's node, which becomes the active one. False, the
    // history as it was, without an element at the index or without memory.
    bool InsertBranch(int32_t index, CUndoElement& element);
    CUndoElement GetBranchItem(const tagPLVBRANCHQUERY& query);
    int32_t GetBranchIndex(IPlvUndoItem* item, bool children);
    // Makes the path to the element whose item has the id the active one; the element
    // count becomes that path's length. False when no element has the id.
    bool SelectBranch(uint64_t undoID);
    // Keeps what the nodes hold from where an element stored at the index goes, to the end
    // of the active path (elements left over from cuts too, as a branch may show them);
    // false, nothing kept, without memory. Put back only while the tree has its shape.
    bool KeepTail(int32_t index, PLVKEPTTAIL& into);
    // Writes the kept elements back where they were, drops what the nodes grew by since,
    // and sets the counts as they were; the kept tail is emptied.
    void PutBackTail(PLVKEPTTAIL& kept);
    static void ForgetTail(PLVKEPTTAIL& kept);

    int32_t GetStoredCount() const { return m_storedCount; }
    void SetStoredCount(int32_t count) { m_storedCount = count; }
    int32_t GetElementCount() const { return m_elementCount; }
    void SetElementCount(int32_t count) { m_elementCount = count; }
    bool IsEmpty() const { return m_storedCount == 0 || m_elementCount == 0; }

private:
    // The subtree whose node's first element holds the item; null when none does.
    Subtree* FindItemNode(IPlvUndoItem* item);
    // Where an element stored just behind index - 1 goes.
    PLVHISTORYPLACE GetPlaceAfter(int32_t index);
    // A new node holding the element; null without memory.
    static std::unique_ptr<CPlvHistoryNode> NewElementNode(CUndoElement& element);
    // A new node holding copies of the elements of the place's node from the place on;
    // null without memory.
    static std::unique_ptr<CPlvHistoryNode> NewTailNode(const PLVHISTORYPLACE& place);
    // Moves every child subtree of from behind the children of to.
    static void MoveChildren(Subtree* from, Subtree* to);

    int32_t m_storedCount = 0;
    int32_t m_elementCount = 0;
    // Answered for an index beyond the active path.
    CUndoElement m_none;
};
