// Queries of the topic tree that the caret and the topic dragger move by: children by
// kind and side, neighbours on the same level across branches, the nearest topic in a
// direction inside a main branch, and the swap of two sibling topics. Every walk is a
// loop with its own stack, so a deep map read from a file cannot exhaust the call stack.
#include <utility>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/tree/CPlvNeuronTree.h"

using Tree = CPlvNeuronTreeT;
using Node = Tree::node_type;

namespace {

CPlvNeuron* TopicOf(const Node* node)
{
    return node != nullptr && node->get() != nullptr ? *node->get() : nullptr;
}

bool IsSkippedKind(const CPlvNeuron* topic, int flags)
{
    const uint32_t kind = topic->_GetKindNeuron();
    return ((flags & PLVNEURON_CHILD_SKIP_CALLOUT) != 0 && kind == PLVNEURON_KIND_CALLOUT) ||
           ((flags & PLVNEURON_CHILD_SKIP_FLOATING) != 0 && kind == PLVNEURON_KIND_FLOATING);
}

// A floating or callout topic of another kind than the search's bars the way.
bool BarsKind(const CPlvNeuron* topic, uint32_t kind)
{
    const uint32_t own = topic->_GetKindNeuron();
    return (own == PLVNEURON_KIND_FLOATING || own == PLVNEURON_KIND_CALLOUT) && own != kind;
}

// The node `distance` levels below start, descending through the last (backward) or
// first (forward) child that has children, and at the final step the last or first
// child; null when the greedy descent does not reach that deep.
const Node* DescendToLevel(const Node* start, uint32_t distance, bool forward)
{
    const Node* node = start;
    for (uint32_t step = 1; step <= distance; ++step) {
        if (node->empty())
            return nullptr;
        const std::size_t count = node->size();
        if (step == distance)
            return node->child_at(forward ? 0 : count - 1);
        const Node* next = nullptr;
        for (std::size_t k = 0; k < count && next == nullptr; ++k) {
            const Node* child = node->child_at(forward ? k : count - 1 - k);
            if (!child->empty())
                next = child;
        }
        if (next == nullptr)
            return nullptr;
        node = next;
    }
    return node;
}

// The near search in a topic's children (see _ScanNearTopic), starting after `start`
// when it is one of them; one frame per topic entered instead of a call.
CPlvNeuron* NearSearch(const Node* parent, uint16_t level, uint32_t kind, const Node* start, bool forward)
{
    struct Frame {
        const Node* node;
        std::size_t next;
        const Node* start;
    };
    const auto childAt = [forward](const Frame& frame) {
        const std::size_t count = frame.node->size();
        return frame.node->child_at(forward ? frame.next : count - 1 - frame.next);
    };
    // Entering a topic: null when nothing is to be searched, else whether it answers at
    // once (its last child, when its children are on the level and no child starts).
    const auto enter = [&](const Node* node, const Node* from, std::vector<Frame>& stack) -> CPlvNeuron* {
        const CPlvNeuron* topic = TopicOf(node);
        if (topic == nullptr || BarsKind(topic, kind) || node->empty())
            return nullptr;
        if (topic->_GetLevel() + 1 == level && from == nullptr)
            return TopicOf(node->child_at(node->size() - 1));
        stack.push_back(Frame{node, 0, from});
        return nullptr;
    };
    std::vector<Frame> stack;
    if (CPlvNeuron* at = enter(parent, start, stack))
        return at;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.node->size()) {
            stack.pop_back();
            continue;
        }
        const Node* child = childAt(frame);
        ++frame.next;
        CPlvNeuron* topic = TopicOf(child);
        if (topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC) {
            stack.pop_back();
            continue;
        }
        if (frame.start != nullptr) {
            if (child == frame.start)
                frame.start = nullptr;
            continue;
        }
        if (topic->_GetLevel() == level)
            return topic;
        if (topic->_GetLevel() < level) {
            if (CPlvNeuron* at = enter(child, nullptr, stack))
                return at;
        }
    }
    return nullptr;
}

}  // namespace

CPlvNeuron* Tree::_GetChild(const CPlvNeuron* topic, int flags, int) const
{
    const Node* node = _FindNode(topic);
    if (node == nullptr || node->empty())
        return nullptr;
    const std::size_t count = node->size();
    std::size_t candidate = 0;
    if ((flags & (PLVNEURON_CHILD_SKIP_CALLOUT | PLVNEURON_CHILD_SKIP_FLOATING)) != 0) {
        while (candidate < count && IsSkippedKind(TopicOf(node->child_at(candidate)), flags))
            ++candidate;
        if (candidate == count)
            return nullptr;
    }
    if ((flags & PLVNEURON_CHILD_OTHER_SIDE) == 0)
        return TopicOf(node->child_at(candidate));
    if (candidate + 1 == count)
        return nullptr;
    const uint8_t side = TopicOf(node->child_at(candidate))->_GetMappingGrowthSide();
    for (std::size_t k = candidate + 1; k < count; ++k) {
        if (TopicOf(node->child_at(k))->_GetMappingGrowthSide() != side)
            return TopicOf(node->child_at(k));
    }
    return TopicOf(node->child_at(candidate));
}

CPlvNeuron* Tree::_GetSiblingLevel(const CPlvNeuron* topic, bool forward) const
{
    const Node* node = _FindNode(topic);
    if (node == nullptr || node->parent() == nullptr)
        return nullptr;
    if (CPlvNeuron* sibling = _GetSibling(topic, forward ? 1 : -1))
        return sibling;
    // The earlier (later) branches, nearest first, climbing one level at a time; the
    // central topic's own siblings are never searched.
    const Node* up = node->parent();
    for (uint32_t distance = 1; up->parent() != nullptr && up->parent()->parent() != nullptr; ++distance) {
        const Node* holder = up->parent();
        const std::size_t at = up->index_in_parent();
        const std::size_t count = holder->size();
        for (std::size_t k = 1; forward ? at + k < count : k <= at; ++k) {
            const Node* sibling = holder->child_at(forward ? at + k : at - k);
            if (const Node* found = DescendToLevel(sibling, distance, forward))
                return TopicOf(found);
        }
        up = holder;
    }
    return nullptr;
}

CPlvNeuron* Tree::_GetSiblingPrevLevel(const CPlvNeuron* topic) const
{
    return _GetSiblingLevel(topic, false);
}

CPlvNeuron* Tree::_GetSiblingNextLevel(const CPlvNeuron* topic) const
{
    return _GetSiblingLevel(topic, true);
}

CPlvNeuron* Tree::_GetWithID(uint32_t id)
{
    for (auto it = pre_order_begin(); it != pre_order_end(); ++it) {
        if (*it != nullptr && (*it)->_GetNeuronID() == id)
            return *it;
    }
    return nullptr;
}

CPlvNeuron* Tree::_LastNode(const CPlvNeuron* topic) const
{
    const Node* node = topic != nullptr ? _FindNode(topic) : this;
    if (node == nullptr)
        return nullptr;
    while (!node->empty())
        node = node->child_at(node->size() - 1);
    return TopicOf(node);
}

bool Tree::_ScanAncestorCollapse(const CPlvNeuron* topic, bool includeSelf) const
{
    const Node* node = _FindNode(topic);
    if (node == nullptr)
        return false;
    for (const Node* up = includeSelf ? node : node->parent(); TopicOf(up) != nullptr; up = up->parent()) {
        if (TopicOf(up)->_GetCollapse())
            return true;
    }
    return false;
}

CPlvNeuron* Tree::_ScanNearTopic(const CPlvNeuron* topic, uint16_t level, uint32_t kind, bool forward) const
{
    const Node* node = _FindNode(topic);
    const Node* parent = node != nullptr ? node->parent() : nullptr;
    if (TopicOf(parent) == nullptr || BarsKind(TopicOf(parent), kind))
        return nullptr;
    if (CPlvNeuron* near = NearSearch(parent, level, kind, node, forward))
        return near;
    // The later (earlier) branches of each ancestor inside the main branch.
    for (const Node* up = parent;; up = up->parent()) {
        const CPlvNeuron* at = TopicOf(up);
        const Node* holder = up->parent();
        if (at == nullptr || at->_GetLevel() <= 1 || BarsKind(at, kind) || TopicOf(holder) == nullptr)
            return nullptr;
        const std::size_t count = holder->size();
        const std::size_t index = up->index_in_parent();
        bool passed = false;
        for (std::size_t k = 0; k < count; ++k) {
            const Node* sibling = holder->child_at(forward ? k : count - 1 - k);
            if (TopicOf(sibling)->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
                break;
            if (!passed) {
                passed = sibling == holder->child_at(index);
                continue;
            }
            if (at->_GetLevel() < level) {
                if (CPlvNeuron* near = NearSearch(sibling, level, kind, nullptr, forward))
                    return near;
            }
        }
    }
}

bool Tree::_SwapNodeWithID(CPlvRootNerveCtx* ctx, const _GUID& first, const _GUID& second)
{
    if (first == second)
        return false;
    CPlvNeuron* a = _GetWithInstID(first);
    const Node* node = _FindNode(a);
    if (node == nullptr || node->parent() == nullptr || node->parent()->parent() == nullptr)
        return false;
    const Node* parent = node->parent();
    for (std::size_t k = 0; k < parent->size(); ++k) {
        CPlvNeuron* b = TopicOf(parent->child_at(k));
        if (b != a && b->_GetInstUUID() == second)
            return _SwapNode(ctx, a, b);
    }
    return false;
}

bool Tree::_SwapNode(CPlvRootNerveCtx*, CPlvNeuron* a, CPlvNeuron* b)
{
    const Node* nodeA = _FindNode(a);
    const Node* nodeB = _FindNode(b);
    if (nodeA == nullptr || nodeB == nullptr || a == b || nodeA->parent() != nodeB->parent() ||
        nodeA->parent() == nullptr || nodeA->parent()->parent() == nullptr)
        return false;
    a->_SwapLayoutPlacement(b);
    // The two branches trade places in their parent's child list: no branch is copied
    // and no sibling moves, so a sort's many swaps stay cheap on a wide level.
    _Own(nodeA->parent())->swap_children(nodeA->index_in_parent(), nodeB->index_in_parent());
    return true;
}
