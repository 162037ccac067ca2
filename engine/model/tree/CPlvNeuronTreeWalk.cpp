// The step walks of the topic tree that the caret and the scanners follow: the topic
// before or after one in pre-order (passing over topics a collapsed topic hides, unless
// asked for all) or in level order, the collapse test that reports the callout ending
// it, and the invalidation of a topic's children. Every walk is a loop.
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/tree/CPlvNeuronTree.h"

using Tree = CPlvNeuronTreeT;
using Node = Tree::node_type;

namespace {

CPlvNeuron* TopicOf(const Node* node)
{
    return node != nullptr && node->get() != nullptr ? *node->get() : nullptr;
}

// The node after `node` in pre-order below the tree root; null after the last.
const Node* NextInPreOrder(const Node* node)
{
    if (!node->empty())
        return node->child_at(0);
    for (const Node* up = node; up->parent() != nullptr; up = up->parent()) {
        const Node* parent = up->parent();
        const std::size_t index = up->index_in_parent();
        if (index + 1 < parent->size())
            return parent->child_at(index + 1);
    }
    return nullptr;
}

// The node before `node` in pre-order: its previous sibling's last descendant, else its
// parent; null when that is the tree root.
const Node* PrevInPreOrder(const Node* node)
{
    const Node* parent = node->parent();
    if (parent == nullptr)
        return nullptr;
    const std::size_t index = node->index_in_parent();
    if (index == 0)
        return TopicOf(parent) != nullptr ? parent : nullptr;
    const Node* last = parent->child_at(index - 1);
    while (!last->empty())
        last = last->child_at(last->size() - 1);
    return last;
}

}  // namespace

bool Tree::_ScanAncestorCollapseWithCallout(const CPlvNeuron* topic, CPlvNeuron** callout, bool includeSelf) const
{
    if (callout != nullptr)
        *callout = nullptr;
    const Node* node = _FindNode(topic);
    if (node == nullptr)
        return false;
    if (includeSelf && topic->_GetCollapse())
        return true;
    for (const Node* up = node->parent(); TopicOf(up) != nullptr; up = up->parent()) {
        CPlvNeuron* parent = TopicOf(up);
        if (parent->_GetCollapse())
            return true;
        const uint32_t kind = parent->_GetKindNeuron();
        // A callout topic, or a top-level topic other than a floating one, ends the climb.
        const bool topLevel = TopicOf(up->parent()) == nullptr;
        if (kind == PLVNEURON_KIND_CALLOUT || (topLevel && kind != PLVNEURON_KIND_FLOATING)) {
            if (kind == PLVNEURON_KIND_CALLOUT && callout != nullptr)
                *callout = parent;
            return false;
        }
    }
    return false;
}

bool Tree::_IsWalkable(const CPlvNeuron* topic) const
{
    CPlvNeuron* callout = nullptr;
    const bool hidden = _ScanAncestorCollapseWithCallout(topic, &callout, false);
    if (callout == nullptr)
        return !hidden;
    const CPlvNeuron* parent = callout->_GetParentNeuron();
    return parent == nullptr || parent->_GetParentNeuron() != nullptr || callout->_IsShow(0);
}

CPlvNeuron* Tree::_GetNext(const CPlvNeuron* topic, int mode, bool all) const
{
    const Node* node = _FindNode(topic);
    if (node == nullptr)
        return nullptr;
    if (mode == PLVNEURON_ORDER_LEVEL) {
        if (!all)
            return nullptr;
        for (auto it = level_order_begin(); it != level_order_end(); ++it) {
            if (it.node() != node)
                continue;
            ++it;
            return it != level_order_end() ? TopicOf(it.node()) : nullptr;
        }
        return nullptr;
    }
    if (mode != PLVNEURON_ORDER_PRE)
        return nullptr;
    for (const Node* next = NextInPreOrder(node); next != nullptr; next = NextInPreOrder(next)) {
        if (all || _IsWalkable(TopicOf(next)))
            return TopicOf(next);
    }
    return nullptr;
}

CPlvNeuron* Tree::_GetPrev(const CPlvNeuron* topic, int mode, bool plain) const
{
    const Node* node = mode == PLVNEURON_ORDER_PRE ? _FindNode(topic) : nullptr;
    if (node == nullptr)
        return nullptr;
    for (const Node* prev = PrevInPreOrder(node); prev != nullptr; prev = PrevInPreOrder(prev)) {
        if (plain || _IsWalkable(TopicOf(prev)))
            return TopicOf(prev);
    }
    return nullptr;
}

void Tree::_SetInvalidMapChild(const CPlvNeuron* topic, uint32_t flags)
{
    const Node* node = _FindNode(topic);
    if (node == nullptr)
        return;
    for (std::size_t i = 0; i < node->size(); ++i) {
        if (CPlvNeuron* child = TopicOf(node->child_at(i)))
            child->_SetInvalidFlags(flags, false);
    }
}
