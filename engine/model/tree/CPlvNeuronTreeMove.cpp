// Moving a topic with its branch inside the topic tree. The tree inserts a copy of the
// moving topic's node structure at the new place (the copy carries the same topic
// pointers) and then erases the old node structure; no topic object is made or lost.
//
// The old node is held by its address from the start, so the erasure takes exactly
// that node even while the topic briefly stands in the tree twice. A move costs the
// size of the moved branch plus the sibling lists it leaves and joins.
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/tree/CPlvNeuronTree.h"

using Tree = CPlvNeuronTree<CPlvNeuron*, CPlvNeuron const*>;
using Node = Tree::node_type;

namespace {

// Whether the nodes of both topics are there and the move would not put the moving
// topic next to or under itself or one of its own descendants.
bool IsMovable(const Node* to, const Node* from)
{
    if (to == nullptr || from == nullptr)
        return false;
    for (const Node* up = to; up != nullptr; up = up->parent()) {
        if (up == from)
            return false;
    }
    return true;
}

}  // namespace

void Tree::__Replant(node_type* from, node_type* parent, std::size_t index)
{
    _Graft(parent, index, *from);
    _Unlink(from);
}

bool Tree::_MoveToNode(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position)
{
    if (position == 0 || position == 1)
        return __MoveToNode_child(ctx, target, moving, position);
    return __MoveToNode_Sibling(ctx, target, moving, position);
}

bool Tree::__MoveToNode_child(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position)
{
    node_type* to = _NodeOf(target);
    node_type* from = _NodeOf(moving);
    if (!IsMovable(to, from))
        return false;
    if (position == 0 && !to->empty()) {
        if (to->child_at(0) == from)
            return true;
        return __MoveToNode_Sibling(ctx, *to->child_at(0)->get(), moving, 2);
    }
    if (!to->empty() && to->child_at(to->size() - 1) == from)
        return true;
    moving->_SetParentNeuron(target);
    __Replant(from, to, to->size());
    return true;
}

bool Tree::__MoveToNode_Sibling(CPlvRootNerveCtx*, CPlvNeuron* target, CPlvNeuron* moving, int position)
{
    node_type* to = _NodeOf(target);
    node_type* from = _NodeOf(moving);
    if (!IsMovable(to, from))
        return false;
    node_type* parent = to->parent();
    const std::size_t at = to->index_in_parent();
    if (position == 2) {
        if (at > 0 && parent->child_at(at - 1) == from)
            return true;
    } else if (at + 1 < parent->size() && parent->child_at(at + 1) == from) {
        return true;
    }
    moving->_SetParentNeuron(*parent->get());
    __Replant(from, parent, position == 2 ? at : at + 1);
    return true;
}
