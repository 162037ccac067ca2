// The undo history tree: its nodes, the index arithmetic along the active path, and the
// element and branch operations of the undo manager.
#include "engine/undo/CPlvUndoHistory.h"

#include <algorithm>
#include <memory>
#include <new>

// Keeps the undo history as a tree in which linear indices run along one active path below an
// empty sentinel root. GetAtNodeIterator turns an index into a node and an offset, and the element
// operations reach their place through it. InsertBranch adds an alternative to the path,
// SelectBranch activates another one, and RemoveElements trims the oldest elements. KeepTail and
// PutBackTail save and restore the end of the path. The tree stores raw node pointers, so nodes
// are deleted explicitly before their tree entries are dropped.
CPlvHistoryTree::~CPlvHistoryTree()
{
    ClearNodes();
}

void CPlvHistoryTree::DestroyNodes(Subtree* subtree)
{
    // Only the node objects are deleted; the tree entries stay, with null pointers, until the
    // caller erases them.
    for (auto it = subtree->pre_order_begin(); it != subtree->pre_order_end(); ++it) {
        Subtree* visited = it.node();
        delete *visited->get();
        *visited->get() = nullptr;
    }
}

void CPlvHistoryTree::ClearNodes()
{
    DestroyNodes(this);
    clear();
}

void CPlvHistoryTree::Reset()
{
    ClearNodes();
    auto* sentinel = new (std::nothrow) CPlvHistoryNode();
    auto* first = new (std::nothrow) CPlvHistoryNode();
    if (sentinel == nullptr || first == nullptr) {
        delete sentinel;
        delete first;
        return;
    }
    sentinel->SetRootNode(true);
    first->SetRootNode(false);
    set(sentinel);
    push_back(first);
    m_hasBranches = false;
}

CPlvHistoryTree::Subtree* CPlvHistoryTree::ActiveChild(Subtree* subtree)
{
    if (subtree == nullptr || subtree->empty())
        return nullptr;
    for (std::size_t k = 0; k < subtree->size(); ++k)
        if (NodeOf(subtree->child_at(k))->IsActiveBranch())
            return subtree->child_at(k);
    // Without a marked child the last one continues the path. InsertBranch relies on this: it
    // appends the new node unmarked.
    return subtree->child_at(subtree->size() - 1);
}

void CPlvUndoHistory::ResetAll()
{
    Reset();
    m_storedCount = 0;
    m_elementCount = 0;
}

PLVHISTORYPLACE CPlvUndoHistory::GetAtNode(int32_t index)
{
    Subtree* walk = nullptr;
    int32_t start = 0;
    return GetAtNodeIterator(index, walk, start);
}

// walk and start form a cursor the caller can keep between calls; start is the index of walk's
// first element. With nodes of 3 and 4 elements on a branched path, index 5 gives offset 2 in the
// second node and start 3; index 1 then steps back to the first node and start 0. Without branches
// the index is handed back without a range check.
PLVHISTORYPLACE CPlvUndoHistory::GetAtNodeIterator(int32_t index, Subtree*& walk, int32_t& start)
{
    if (!m_hasBranches)
        return {empty() ? nullptr : child_at(0), index};
    if (walk == nullptr) {
        walk = this;
        start = 0;
    }
    // Back towards the root for a lower index, then down the active path.
    while (index < start && walk->parent() != nullptr) {
        walk = walk->parent();
        start -= NodeOf(walk)->GetCount();
    }
    for (;;) {
        const int32_t end = start + NodeOf(walk)->GetCount();
        if (index < end && index >= start)
            return {walk, index - start};
        Subtree* next = ActiveChild(walk);
        if (next == nullptr)
            return {};
        start = end;
        walk = next;
    }
}

CUndoElement& CPlvUndoHistory::ElementAt(int32_t index)
{
    Subtree* walk = nullptr;
    int32_t start = 0;
    return ElementAtIterator(index, walk, start);
}

CUndoElement& CPlvUndoHistory::ElementAtIterator(int32_t index, Subtree*& walk, int32_t& start)
{
    const PLVHISTORYPLACE place = GetAtNodeIterator(index, walk, start);
    CPlvHistoryNode* node = place.Node();
    if (node == nullptr || place.index < 0 || place.index >= node->GetCount()) {
        m_none = CUndoElement();
        return m_none;
    }
    return node->ElementAt(place.index);
}

CKwzComPtr<IPlvUndoItem> CPlvUndoHistory::GetItemAt(int32_t index)
{
    return CKwzComPtr<IPlvUndoItem>(ElementAt(index).GetUndoItem(), true);
}

void CPlvUndoHistory::SetElementAt(int32_t index, CUndoElement& element)
{
    const PLVHISTORYPLACE place = GetAtNode(index);
    if (CPlvHistoryNode* node = place.Node(); node != nullptr && place.index < node->GetCount())
        node->ElementAt(place.index) = element;
}

// Looks up the element before index and steps one on, so the result can also be the free slot
// behind the last element: after nodes of 3 and 4 elements, index 7 gives offset 4 in the second
// node, where GetAtNode(7) finds nothing.
PLVHISTORYPLACE CPlvUndoHistory::GetPlaceAfter(int32_t index)
{
    if (index <= 0)
        return {ActiveChild(this), 0};
    PLVHISTORYPLACE place = GetAtNode(index - 1);
    ++place.index;
    return place;
}

bool CPlvUndoHistory::StoreElement(int32_t index, CUndoElement& element)
{
    const PLVHISTORYPLACE place = GetPlaceAfter(index);
    CPlvHistoryNode* node = place.Node();
    // StoreAt answers 0 when it writes over an existing slot: with 10 slots in the node and
    // m_storedCount lowered to 4, storing at 4 gives max(4 + 0, 5) = 5.
    const int32_t grew = node != nullptr ? node->StoreAt(place.index, element) : -1;
    if (grew < 0)
        return false;
    // A slot that a cut or a dropped group left in the node is written over without the
    // node growing; the element stored there still counts, or a history whose counts
    // were lowered to 0 would answer empty while it holds the step just recorded.
    m_storedCount = std::max(m_storedCount + grew, index + 1);
    return true;
}

bool CPlvUndoHistory::InsertElementAt(int32_t index, CUndoElement& element, int32_t count)
{
    const PLVHISTORYPLACE place = GetPlaceAfter(index);
    CPlvHistoryNode* node = place.Node();
    return node != nullptr && node->InsertAt(place.index, element, count);
}

// The children are inserted again with their node pointers, so the old entries are erased without
// deleting the nodes, which now belong to the new entries.
void CPlvUndoHistory::MoveChildren(Subtree* from, Subtree* to)
{
    while (!from->empty()) {
        to->insert(*from->child_at(0));
        from->erase(from->begin());
    }
}

void CPlvUndoHistory::RemoveElements(int32_t count)
{
    int32_t remaining = count;
    while (remaining > 0) {
        Subtree* first = ActiveChild(this);
        if (first == nullptr)
            return;
        CPlvHistoryNode* node = NodeOf(first);
        const int32_t held = node->GetCount();
        // A last node without continuations is kept even when emptied, so the path still has a
        // node to store into.
        if (remaining < held || first->empty()) {
            node->RemoveAt(0, std::min(remaining, held));
            return;
        }
        // The whole node goes with its alternatives; its continuations take its place.
        remaining -= held;
        // Counted before the move, because the continuations are added behind the existing
        // children. The loop then deletes just the old ones in front, the emptied node included.
        const std::size_t siblings = size();
        MoveChildren(first, this);
        for (std::size_t k = 0; k < siblings; ++k) {
            DestroyNodes(child_at(0));
            erase(begin());
        }
    }
}

std::unique_ptr<CPlvHistoryNode> CPlvUndoHistory::NewElementNode(CUndoElement& element)
{
    std::unique_ptr<CPlvHistoryNode> node(new (std::nothrow) CPlvHistoryNode());
    if (node == nullptr || node->StoreAt(0, element) < 0)
        return nullptr;
    return node;
}

std::unique_ptr<CPlvHistoryNode> CPlvUndoHistory::NewTailNode(const PLVHISTORYPLACE& place)
{
    std::unique_ptr<CPlvHistoryNode> node(new (std::nothrow) CPlvHistoryNode());
    CUndoElementArray tail;
    if (node == nullptr || !place.Node()->CopyTail(place.index, tail) || !node->CopyElements(tail))
        return nullptr;
    return node;
}

// Makes element the active continuation at index and keeps what was there as an alternative.
// Offset 0 adds a sibling of the node; a larger offset splits it: with 5 elements and offset 3 the
// node keeps 3, a new child takes the other 2 and the old children, and element follows as the
// last child.
bool CPlvUndoHistory::InsertBranch(int32_t index, CUndoElement& element)
{
    const PLVHISTORYPLACE place = GetAtNode(index);
    Subtree* at = place.subtree;
    if (at == nullptr || element.GetUndoItem() == nullptr)
        return false;
    // What can fail comes before the tree changes, so a failure leaves the history whole.
    std::unique_ptr<CPlvHistoryNode> added = NewElementNode(element);
    std::unique_ptr<CPlvHistoryNode> moved = place.index > 0 ? NewTailNode(place) : nullptr;
    if (added == nullptr || (place.index > 0 && moved == nullptr))
        return false;
    element.GetUndoItem()->SetBranchItem(true);
    if (place.index > 0) {
        // The elements from the index on, and the continuations that followed them,
        // move into a node of their own.
        NodeOf(at)->DropTail(place.index);
        // Taken before the insert, so the loop moves just the old children and leaves the holder
        // in place.
        const std::size_t older = at->size();
        Subtree* holder = at->insert(moved.release()).node();
        for (std::size_t k = 0; k < older; ++k) {
            holder->insert(*at->child_at(0));
            at->erase(at->begin());
        }
        at->push_back(added.release());
    } else {
        Subtree* parent = at->parent();
        for (std::size_t k = 0; k < parent->size(); ++k) {
            CPlvHistoryNode* sibling = NodeOf(parent->child_at(k));
            // The new node must be the active continuation.
            sibling->SetActiveBranch(false);
            if (sibling->GetCount() == 1 && sibling->ElementAt(0).GetUndoItem() != nullptr)
                sibling->ElementAt(0).GetUndoItem()->SetBranchItem(false);
        }
        parent->push_back(added.release());
    }
    m_hasBranches = true;
    return true;
}

// Only the first element of a node is compared, so an item further inside a node is not found. The
// first increment passes over the sentinel.
CPlvUndoHistory::Subtree* CPlvUndoHistory::FindItemNode(IPlvUndoItem* item)
{
    auto it = pre_order_begin();
    for (++it; it != pre_order_end(); ++it) {
        CPlvHistoryNode* node = NodeOf(it.node());
        if (node->GetCount() > 0 && node->ElementAt(0).GetUndoItem() == item)
            return it.node();
    }
    return nullptr;
}

CUndoElement CPlvUndoHistory::GetBranchItem(const tagPLVBRANCHQUERY& query)
{
    Subtree* found = query.item != nullptr ? FindItemNode(query.item) : nullptr;
    if (found == nullptr)
        return CUndoElement();
    Subtree* owner = query.children ? found : found->parent();
    int32_t number = 0;
    for (std::size_t k = 0; k < owner->size(); ++k) {
        CPlvHistoryNode* node = NodeOf(owner->child_at(k));
        if (node->IsActiveBranch())
            continue;
        // Children marked active get no number: with three children and the middle one marked,
        // branch 1 is the third.
        if (number++ != query.branch)
            continue;
        if (query.index < 0 || query.index >= node->GetCount())
            return CUndoElement();
        return node->ElementAt(query.index);
    }
    return CUndoElement();
}

int32_t CPlvUndoHistory::GetBranchIndex(IPlvUndoItem* item, bool children)
{
    Subtree* found = item != nullptr ? FindItemNode(item) : nullptr;
    if (found == nullptr)
        return 0;
    // The answer is a count: the continuations of the item's node, or its siblings without itself.
    // An unknown item gives 0 as well.
    return static_cast<int32_t>(children ? found->size() : found->parent()->size() - 1);
}

bool CPlvUndoHistory::SelectBranch(uint64_t undoID)
{
    for (Subtree* child = ActiveChild(this); child != nullptr; child = ActiveChild(child)) {
        CPlvHistoryNode* node = NodeOf(child);
        // Clearing this mark does not lose the way: the next ActiveChild reads the marks one level
        // down, which are still in place.
        node->SetActiveBranch(false);
        if (node->GetCount() > 0 && node->ElementAt(0).GetUndoItem() != nullptr)
            node->ElementAt(0).GetUndoItem()->SetBranchItem(false);
    }
    m_elementCount = 0;
    auto it = pre_order_begin();
    for (++it; it != pre_order_end(); ++it) {
        CPlvHistoryNode* node = NodeOf(it.node());
        for (int32_t k = 0; k < node->GetCount(); ++k) {
            IPlvUndoItem* item = node->ElementAt(k).GetUndoItem();
            if (item == nullptr || item->GetUndoID() != undoID)
                continue;
            // Climbs from the node found to just below the sentinel and sums the sizes: a node of
            // 2 elements under one of 3 gives 5. Continuations below the node found are not
            // counted.
            for (Subtree* up = it.node(); up->parent() != nullptr; up = up->parent()) {
                // Only the chosen child of each node on the path stays marked active.
                for (std::size_t s = 0; s < up->parent()->size(); ++s)
                    NodeOf(up->parent()->child_at(s))->SetActiveBranch(false);
                CPlvHistoryNode* onPath = NodeOf(up);
                onPath->SetActiveBranch(true);
                IPlvUndoItem* head = onPath->GetCount() > 0 ? onPath->ElementAt(0).GetUndoItem() : nullptr;
                if (head != nullptr && up->parent()->size() > 1)
                    head->SetBranchItem(true);
                m_elementCount += onPath->GetCount();
            }
            return true;
        }
    }
    return false;
}

// Copies the active path from index to its end, one part per node. For nodes of 5 and 4 elements
// and index 3 the parts are 3 to 5 and 0 to 4, 6 elements in all. The parts point into the tree,
// so it must not be branched or trimmed at the front before PutBackTail.
bool CPlvUndoHistory::KeepTail(int32_t index, PLVKEPTTAIL& into)
{
    ForgetTail(into);
    const PLVHISTORYPLACE first = GetPlaceAfter(index);
    int32_t total = 0;
    int32_t from = first.index;
    for (Subtree* at = first.subtree; at != nullptr; at = ActiveChild(at), from = 0) {
        const int32_t size = NodeOf(at)->GetCount();
        into.parts.push_back({at, std::min(from, size), size});
        total += size - into.parts.back().from;
    }
    if (into.parts.empty() || !into.elements.SetSize(total)) {
        ForgetTail(into);
        return false;
    }
    int32_t next = 0;
    for (const PLVKEPTTAIL::Part& part : into.parts)
        for (int32_t k = part.from; k < part.size; ++k)
            into.elements.ElementAt(next++) = NodeOf(part.subtree)->ElementAt(k);
    into.storedCount = m_storedCount;
    into.elementCount = m_elementCount;
    return true;
}

// Needs a tail for which KeepTail answered true, since only then are the two saved counts filled
// in.
void CPlvUndoHistory::PutBackTail(PLVKEPTTAIL& kept)
{
    int32_t next = 0;
    for (const PLVKEPTTAIL::Part& part : kept.parts) {
        CPlvHistoryNode* node = NodeOf(part.subtree);
        // The node only grew since: what is written back needs no memory.
        for (int32_t k = part.from; k < part.size; ++k)
            node->StoreAt(k, kept.elements.ElementAt(next++));
        // Elements stored since then may have lengthened the node: grown from 5 to 8, it is cut
        // back to 5.
        if (node->GetCount() > part.size)
            node->DropTail(part.size);
    }
    m_storedCount = kept.storedCount;
    m_elementCount = kept.elementCount;
    ForgetTail(kept);
}

void CPlvUndoHistory::ForgetTail(PLVKEPTTAIL& kept)
{
    kept.parts.clear();
    kept.elements.RemoveAll();
}
