/*
 * Keeps an ordered tree of topic pointers and a hash index from topic to node in step, so that a
 * topic is found without a walk. Edits take a read-only handle, turn it back into a writable node,
 * and then change tree and index together: new nodes are indexed after they are linked, old ones
 * leave the index before they are erased. Queries start from the index and read neighbours and
 * ancestors off the nodes. Searches by instance GUID and operations on the whole map walk in
 * pre-order instead, starting at the root node, which holds no topic.
 */
#include "engine/model/tree/CPlvNeuronTree.h"

#include <deque>
#include <stack>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"

using Tree = CPlvNeuronTree<CPlvNeuron*, CPlvNeuron const*>;

// The null given to the base becomes the root node's value, which is why walks from the root test
// each topic for null before using it.
Tree::CPlvNeuronTree() : Base(nullptr) {}

Tree::~CPlvNeuronTree() = default;

// ---- Index --------------------------------------------------------------------------------

const Tree::node_type* Tree::_FindNode(const CPlvNeuron* topic) const
{
    return _NodeOf(topic);
}

Tree::node_type* Tree::_NodeOf(const CPlvNeuron* topic) const
{
    if (topic == nullptr)
        return nullptr;
    auto found = m_index.find(topic);
    return found != m_index.end() ? found->second : nullptr;
}

Tree::node_type* Tree::_Own(const node_type* node)
{
    if (node == nullptr)
        return nullptr;
    // The index answers for every node but the older one of a topic briefly present
    // twice; only that one costs the climb to the root.
    if (node != this && _NodeOf(*node->get()) != node) {
        // Climbs from a node the index does not vouch for. It is accepted only if its topmost
        // ancestor is this tree's root, so a handle from another tree yields null.
        const node_type* top = node;
        while (top->parent() != nullptr)
            top = top->parent();
        if (top != this)
            return nullptr;
    }
    // The tree owns every node it holds; the handles it gives out are read-only views.
    return const_cast<node_type*>(node);
}

void Tree::_IndexBranch(node_type* node)
{
    // An explicit stack replaces recursion, so the depth of the branch does not load the call
    // stack. Visiting order does not matter here.
    std::vector<node_type*> pending{node};
    while (!pending.empty()) {
        node_type* at = pending.back();
        pending.pop_back();
        // The root is never entered, so a lookup by topic cannot return it. For a topic already
        // indexed the assignment replaces the entry, and the newest node wins.
        if (at != this && *at->get() != nullptr)
            m_index[*at->get()] = at;
        for (std::size_t i = 0; i < at->size(); ++i)
            pending.push_back(at->child_at(i));
    }
}

void Tree::_UnindexBranch(const node_type* node)
{
    std::vector<const node_type*> pending{node};
    while (!pending.empty()) {
        const node_type* at = pending.back();
        pending.pop_back();
        // A topic briefly present twice keeps the entry of its other node.
        auto found = m_index.find(*at->get());
        // Comparing the node as well as the topic is what lets a moved branch keep its entries:
        // they already point at the copy when the old nodes are taken out.
        if (found != m_index.end() && found->second == at)
            m_index.erase(found);
        for (std::size_t i = 0; i < at->size(); ++i)
            pending.push_back(at->child_at(i));
    }
}

Tree::iterator Tree::_InsertChild(const node_type* handle, std::size_t index, CPlvNeuron* topic)
{
    node_type* parent = _Own(handle);
    // An index equal to the child count passes and appends; with 3 children, 3 is accepted and 4
    // answers end().
    if (parent == nullptr || index > parent->size())
        return end();
    Base::iterator added = parent->insert(Base::const_iterator(parent, index), topic);
    _IndexBranch(added.node());
    return added;
}

void Tree::_Graft(node_type* parent, std::size_t index, const node_type& branch)
{
    // The copy carries the same topic pointers, so indexing it redirects each of those topics from
    // its old node to the new one. The old branch must be unlinked after this, not before, since
    // it is the source of the copy.
    Base::iterator added = parent->insert(Base::const_iterator(parent, index), branch);
    _IndexBranch(added.node());
}

bool Tree::_EraseNode(const node_type* handle)
{
    node_type* node = _Own(handle);
    if (node == nullptr || node->parent() == nullptr)
        return false;
    _Unlink(node);
    return true;
}

void Tree::_Unlink(node_type* node)
{
    node_type* parent = node->parent();
    // Must come before the erase: it walks the branch and compares node addresses, and both need
    // the nodes to exist still.
    _UnindexBranch(node);
    parent->erase(Base::iterator(parent, node->index_in_parent()));
}

void Tree::clear()
{
    // The index holds raw node pointers, so it is emptied along with the nodes they point to.
    m_index.clear();
    Base::clear();
}

// ---- Queries ------------------------------------------------------------------------------

int64_t Tree::_GetChildCount(const CPlvNeuron* topic, int) const
{
    const node_type* node = _FindNode(topic);
    return node != nullptr ? static_cast<int64_t>(node->size()) : 0;
}

CPlvNeuron* Tree::_GetChildEnd(const CPlvNeuron* topic, int) const
{
    const node_type* node = _FindNode(topic);
    return node != nullptr && !node->empty() ? *node->child_at(node->size() - 1)->get() : nullptr;
}

CPlvNeuron* Tree::_GetSibling(const CPlvNeuron* topic, int step) const
{
    const node_type* node = _FindNode(topic);
    if (node == nullptr || node->parent() == nullptr)
        return nullptr;
    const node_type* parent = node->parent();
    const std::size_t index = node->index_in_parent();
    // Only the sign of step counts: a negative value looks one place back, and zero or a positive
    // value looks one place on.
    if (step < 0)
        return index > 0 ? *parent->child_at(index - 1)->get() : nullptr;
    return index + 1 < parent->size() ? *parent->child_at(index + 1)->get() : nullptr;
}

bool Tree::_IsAncestor(const CPlvNeuron* a, const CPlvNeuron* b, int) const
{
    const node_type* node = _FindNode(a);
    if (node == nullptr || b == nullptr || a == b)
        return false;
    // Stops at the node without a parent, so the root's null topic is never compared with b.
    for (const node_type* up = node->parent(); up != nullptr && up->parent() != nullptr; up = up->parent()) {
        if (*up->get() == b)
            return true;
    }
    return false;
}

// Builds the iterator state a pre-order walk from the root would have on reaching node:
// its own position and the positions of its ancestors, outermost first.
template <class It, class NodePtr>
It Tree::_PreOrderAt(NodePtr root, NodePtr node)
{
    using SeqIt = std::remove_cvref_t<decltype(std::declval<It>().current())>;
    using Stack = std::stack<SeqIt, std::deque<SeqIt>>;
    // Presents a computed position through iterator-like accessors, so that assign_from can take
    // it over without a walk from the root to the node.
    struct Place {
        SeqIt cur;
        NodePtr top;
        Stack above;
        const SeqIt& current() const { return cur; }
        NodePtr root() const { return top; }
        bool at_root() const { return false; }
        const Stack& ancestors() const { return above; }
    };
    std::vector<SeqIt> path;
    // Collects positions from the node outwards. For the third child of X, where X is the second
    // top-level topic, path is (X, 2), (root, 1). The node must not be the root, or path would be
    // empty and front() invalid; nodes found through the index meet this.
    for (NodePtr at = node; at->parent() != nullptr; at = at->parent())
        path.emplace_back(at->parent(), at->index_in_parent());
    Place place{path.front(), root, Stack()};
    // Pushes from the outermost ancestor inwards, leaving the nearest on top of the stack. The
    // loop ends before path[0], which is the current position: with three entries it pushes
    // path[2], then path[1].
    for (std::size_t i = path.size(); i-- > 1;)
        place.above.push(path[i]);
    It result;
    result.assign_from(place);
    return result;
}

Tree::pre_order_iterator Tree::_GetPreOrderScan(const CPlvNeuron* topic) const
{
    if (topic == nullptr)
        return pre_order_begin();
    const node_type* node = _FindNode(topic);
    // An absent topic gives the end position, so a loop started from it does nothing.
    if (node == nullptr)
        return pre_order_end();
    return _PreOrderAt<pre_order_iterator, const node_type*>(this, node);
}

// ---- Tree operations ----------------------------------------------------------------------

bool Tree::_Insert(CPlvRootNerveCtx* ctx, CPlvNeuron* base, CPlvNeuron* topic, int position)
{
    if (base == nullptr || topic == nullptr || position < PLVTREE_INSERT_FIRST_CHILD ||
        position > PLVTREE_INSERT_AFTER_CALLOUTS)
        return false;
    const node_type* node = _FindNode(base);
    if (node == nullptr)
        return false;
    CPlvNeuron* parentTopic = base;
    switch (position) {
        case PLVTREE_INSERT_FIRST_CHILD: _InsertChild(node, 0, topic); break;
        case PLVTREE_INSERT_LAST_CHILD: _InsertChild(node, node->size(), topic); break;
        case PLVTREE_INSERT_AFTER_CALLOUTS: {
            std::size_t index = 0;
            // Counts only the unbroken run of callouts at the front: for callout, callout, topic,
            // callout the new topic goes in at index 2. If all children are callouts it is
            // appended.
            while (index < node->size() && (*node->child_at(index)->get())->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT)
                ++index;
            _InsertChild(node, index, topic);
            break;
        }
        // The range check above leaves only PLVTREE_INSERT_NEXT_SIBLING for this case.
        default: {
            const node_type* parent = node->parent();
            if (parent == nullptr)
                return false;
            // The new topic shares base's parent. Beside a top-level topic this is the root's
            // null, so the new topic gets no parent topic.
            parentTopic = *parent->get();
            _InsertChild(parent, node->index_in_parent() + 1, topic);
            break;
        }
    }
    topic->_SetParentNeuron(parentTopic);
    topic->_UpdateMarkerItems(ctx, 0);
    return true;
}

void Tree::_Destroy(CPlvRootNerveCtx* ctx)
{
    // Deleting a topic leaves its node in place, so the iterator can still advance. The nodes and
    // the index, which by then hold dangling topic pointers, are dropped together only after the
    // walk.
    for (auto it = pre_order_begin(); it != pre_order_end(); ++it) {
        CPlvNeuron* topic = *it;
        if (topic == nullptr)
            continue;
        topic->_ReleaseCtrl(ctx);
        delete topic;
    }
    clear();
}

void Tree::_RemoveMappingData(CPlvRootNerveCtx* ctx, int32_t view)
{
    for (auto it = pre_order_begin(); it != pre_order_end(); ++it) {
        if (CPlvNeuron* topic = *it)
            topic->_RemoveMappingData(ctx, view);
    }
}

CPlvNeuron* Tree::_GetWithInstID(const _GUID& guid)
{
    auto it = _GetWithInstIDIterator(guid);
    // The end position refers to no topic, so it is tested before the iterator is read.
    return it != pre_order_end() ? *it : nullptr;
}

Tree::pre_order_iterator Tree::_GetWithInstIDIterator(const _GUID& guid) const
{
    // The end iterator holds a stack of its own: made once, not per step.
    const auto end = pre_order_end();
    // The index is keyed by topic address and cannot help with a GUID, so this search is linear in
    // the size of the tree.
    auto it = pre_order_begin();
    for (; it != end; ++it) {
        CPlvNeuron* topic = *it;
        if (topic != nullptr && topic->_GetInstUUID() == guid)
            break;
    }
    return it;
}
