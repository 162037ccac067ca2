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

// The nodes of both topics; false when either is absent or the move would put the
// moving topic next to or under itself or one of its own descendants.
bool LocateMove(Tree& tree, const CPlvNeuron* target, const CPlvNeuron* moving, Node*& to, Node*& from)
{
    to = tree._FindNode(target);
    from = tree._FindNode(moving);
    if (to == nullptr || from == nullptr)
        return false;
    for (const Node* up = to; up != nullptr; up = up->parent()) {
        if (up == from)
            return false;
    }
    return true;
}

// Inserts a copy of the branch at `from` as child `index` of parent, then erases the
// old branch, taken by its address.
void ReplantNode(Tree& tree, Node* from, Node* parent, std::size_t index)
{
    Tree::iterator added = parent->insert(Tree::const_iterator(parent, index), *from);
    tree._IndexBranch(added.node());
    tree._EraseNode(from);
}

}  // namespace

bool Tree::_MoveToNode(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position)
{
    if (position == 0 || position == 1)
        return __MoveToNode_child(ctx, target, moving, position);
    return __MoveToNode_Sibling(ctx, target, moving, position);
}

bool Tree::__MoveToNode_child(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position)
{
    node_type* to = nullptr;
    node_type* from = nullptr;
    if (!LocateMove(*this, target, moving, to, from))
        return false;
    if (position == 0 && !to->empty()) {
        if (to->child_at(0) == from)
            return true;
        return __MoveToNode_Sibling(ctx, *to->child_at(0)->get(), moving, 2);
    }
    if (!to->empty() && to->child_at(to->size() - 1) == from)
        return true;
    moving->_SetParentNeuron(target);
    ReplantNode(*this, from, to, to->size());
    return true;
}

bool Tree::__MoveToNode_Sibling(CPlvRootNerveCtx*, CPlvNeuron* target, CPlvNeuron* moving, int position)
{
    node_type* to = nullptr;
    node_type* from = nullptr;
    if (!LocateMove(*this, target, moving, to, from))
        return false;
    node_type* parent = to->parent();
    const std::size_t at = _IndexInParent(to);
    if (position == 2) {
        if (at > 0 && parent->child_at(at - 1) == from)
            return true;
    } else if (at + 1 < parent->size() && parent->child_at(at + 1) == from) {
        return true;
    }
    moving->_SetParentNeuron(*parent->get());
    ReplantNode(*this, from, parent, position == 2 ? at : at + 1);
    return true;
}
