// The structural operations of the topic tree: inserting while a map is read, grafting
// and detaching branches, and deleting topics for good or for undo.
//
// Maps may be nested far deeper than the call stack allows, so every walk over a branch
// keeps its own work list. Each operation costs time in proportion to the branch it
// touches (plus the sibling list it is inserted into or erased from); the index of
// CPlvNeuronTree finds a topic's node without a walk from the root.
#include <utility>
#include <vector>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/tree/CPlvNeuronTree.h"

using Tree = CPlvNeuronTree<CPlvNeuron*, CPlvNeuron const*>;
using Node = Tree::node_type;

namespace {

// Calls visit(n) for every node n strictly below `node`: each after all of its own
// descendants, and siblings in their order (the order in which a branch can be taken
// apart from its leaves up). visit may remove the children of n, never n itself.
template <class Visit>
void VisitPostOrder(Node* node, Visit&& visit)
{
    std::vector<std::pair<Node*, std::size_t>> stack{{node, 0}};
    while (!stack.empty()) {
        Node* at = stack.back().first;
        const std::size_t next = stack.back().second;
        if (next < at->size()) {
            ++stack.back().second;
            stack.emplace_back(at->child_at(next), 0);
            continue;
        }
        stack.pop_back();
        if (!stack.empty())
            visit(at);
    }
}

}  // namespace

void Tree::_RemoveChildNodes(node_type* node, bool destroy)
{
    std::vector<CPlvNeuron*> topics;
    if (destroy) {
        topics.reserve(node->size());
        for (std::size_t i = 0; i < node->size(); ++i)
            topics.push_back(*node->child_at(i)->get());
    }
    for (std::size_t i = 0; i < node->size(); ++i)
        _UnindexBranch(node->child_at(i));
    node->clear();
    for (CPlvNeuron* topic : topics)
        delete topic;
}

bool Tree::_InsertFromSerialize(CPlvRootNerveCtx* ctx, const iterator& child, CPlvNeuron* parent, CPlvNeuron* topic,
                                int position, iterator& inserted)
{
    if (parent == nullptr || topic == nullptr || (position != 1 && position != 2))
        return false;
    const node_type* owner = child.owner();
    if (owner == nullptr || child.index() >= owner->size())
        return false;
    const node_type* node = owner->child_at(child.index());
    // The iterator must stand on a node of this tree, and a topic can stand in the
    // tree only once: a second node would leave it destroyed twice.
    if (_FindNode(*node->get()) != node || _FindNode(topic) != nullptr)
        return false;
    inserted = _InsertChild(node, position == 1 ? 0 : node->size(), topic);
    topic->_SetParentNeuron(parent);
    topic->_UpdateMarkerItems(ctx, 0);
    return true;
}

bool Tree::_TransformTree(CPlvRootNerveCtx*, CPlvNeuron* topic, CPlvNeuronTree* other, int direction)
{
    // Grafting a tree into itself would copy branches while they grow.
    if (other == nullptr || other == this)
        return false;
    node_type* node = _NodeOf(topic);
    if (node == nullptr)
        return false;
    if (direction != 0) {
        if (other->empty())
            return false;
        // A topic of the branches that is already in this map would stand in it twice.
        for (auto it = other->pre_order_begin(); it != other->pre_order_end(); ++it) {
            if (_FindNode(*it) != nullptr)
                return false;
        }
        for (std::size_t i = 0; i < other->size(); ++i)
            _Graft(node, node->size(), *other->child_at(i));
        return true;
    }
    topic->_ResetLinkStates();
    if (!node->empty()) {
        __ClearUnmatchedSoma(node);
        for (std::size_t i = 0; i < node->size(); ++i)
            other->_Graft(other, other->size(), *node->child_at(i));
    }
    _Unlink(node);
    return true;
}

bool Tree::_DeleteNode(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, signed char destroy)
{
    node_type* node = _NodeOf(topic);
    if (node == nullptr)
        return false;
    if (!node->empty()) {
        __ClearUnmatchedSoma(node);
        __DeleteDescendantNode(ctx, node, destroy);
    }
    if (destroy != 0) {
        topic->_ReleaseCtrl(ctx);
        _Unlink(node);
        delete topic;
        return true;
    }
    topic->_ResetLinkStates();
    topic->_SetRootCalloutLink(nullptr);
    topic->_ReleaseDiagramsInViews(ctx, 1);
    topic->_UpdateMarkerItems(ctx, 2);
    _Unlink(node);
    return true;
}

// Handles every descendant of the node deepest first and removes the node's children.
// For good, each topic is released while its node still stands and destroyed once the
// node is gone; for undo, each keeps its object and loses its map-bound state.
bool Tree::__DeleteDescendantNode(CPlvRootNerveCtx* ctx, node_type* node, signed char destroy)
{
    const bool forGood = destroy != 0;
    VisitPostOrder(node, [&](node_type* at) {
        if (!at->empty())
            _RemoveChildNodes(at, forGood);
        CPlvNeuron* topic = *at->get();
        if (forGood) {
            topic->_ReleaseCtrl(ctx);
            return;
        }
        topic->_SetRootCalloutLink(nullptr);
        topic->_ReleaseDiagramsInViews(ctx, 1);
        topic->_UpdateMarkerItems(ctx, 2);
    });
    _RemoveChildNodes(node, forGood);
    return true;
}

bool Tree::_DeleteNodeData(CPlvNerve* nerve, CPlvRootNerveCtx* ctx, CPlvNeuron* topic, signed char destroy)
{
    node_type* node = _NodeOf(topic);
    if (node == nullptr || nerve == nullptr)
        return false;
    if (!node->empty())
        __DeleteDescendantNodeData(nerve, ctx, node, destroy);
    topic->_SetParentNerve(nullptr);
    topic->_ResetNeuronData(ctx);
    nerve->_NotifyNeuronSomaRemoval(ctx, topic, destroy);
    return true;
}

bool Tree::__DeleteDescendantNodeData(CPlvNerve* nerve, CPlvRootNerveCtx* ctx, node_type* node, signed char destroy)
{
    VisitPostOrder(node, [&](node_type* at) {
        CPlvNeuron* topic = *at->get();
        topic->_SetParentNerve(nullptr);
        topic->_ResetNeuronData(ctx);
        nerve->_NotifyNeuronSomaRemoval(ctx, topic, destroy);
    });
    return true;
}

void Tree::__ClearUnmatchedSoma(node_type* node)
{
    VisitPostOrder(node, [](node_type* at) { (*at->get())->_ResetLinkStates(); });
}
