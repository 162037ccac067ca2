// The topic tree of a map: the ordered tree over topic pointers whose root node holds
// no topic and whose first top-level topic is the central topic. The tree owns its
// nodes; the topics are owned by the branch container that holds the tree and are
// destroyed through it.
//
// The tree keeps an index from each topic to its node, so finding a topic costs the
// same in a map of ten topics as in one of a hundred thousand. The tree hands out its
// nodes read-only: a node found or walked to may be read, and given back as a handle to
// the tree's own operations, which alone link nodes in or take them out. So the index
// cannot go stale from outside: no caller can insert or erase behind its back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/model/tree/CKwzSequentialTree.h"
#include "foundation/KwzTypes.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvRootNerveCtx;

// Where _Insert places a topic relative to its base: its first child, its last child, its
// next sibling, its first child after its leading callouts.
inline constexpr int PLVTREE_INSERT_FIRST_CHILD = 1;
inline constexpr int PLVTREE_INSERT_LAST_CHILD = 2;
inline constexpr int PLVTREE_INSERT_NEXT_SIBLING = 3;
inline constexpr int PLVTREE_INSERT_AFTER_CALLOUTS = 4;
// Flags of _GetChild.
inline constexpr int PLVNEURON_CHILD_OTHER_SIDE = 0x2;
inline constexpr int PLVNEURON_CHILD_SKIP_CALLOUT = 0x4;
inline constexpr int PLVNEURON_CHILD_SKIP_FLOATING = 0x8;
// Orders of the step walks: pre-order (a topic before its children) and level order.
inline constexpr int PLVNEURON_ORDER_PRE = 0;
inline constexpr int PLVNEURON_ORDER_LEVEL = 2;

template <class P, class CP>
class CPlvNeuronTree;

template <>
class CPlvNeuronTree<CPlvNeuron*, CPlvNeuron const*> : private kwztcl::CKwzSequentialTree<CPlvNeuron*> {
    using Base = kwztcl::CKwzSequentialTree<CPlvNeuron*>;

public:
    using node_type = Base::tree_type;
    // Every position the tree hands out reads its nodes only.
    using iterator = Base::const_iterator;
    using const_iterator = Base::const_iterator;
    using pre_order_iterator = Base::const_pre_order_iterator;
    using const_pre_order_iterator = Base::const_pre_order_iterator;

    // A tree with a root node that holds no topic.
    CPlvNeuronTree();
    CPlvNeuronTree(const CPlvNeuronTree&) = delete;
    CPlvNeuronTree& operator=(const CPlvNeuronTree&) = delete;
    ~CPlvNeuronTree() override;

    // ---- Reading the nodes ------------------------------------------------------------
    // The root node, which holds no topic; its children are the top-level topics.
    const node_type* _GetRootNode() const { return this; }
    std::size_t size() const { return Base::size(); }
    bool empty() const { return Base::empty(); }
    const node_type* child_at(std::size_t index) const { return Base::child_at(index); }
    iterator begin() const { return Base::begin(); }
    iterator end() const { return Base::end(); }
    pre_order_iterator pre_order_begin() const { return Base::pre_order_begin(); }
    pre_order_iterator pre_order_end() const { return Base::pre_order_end(); }

    // ---- Index ------------------------------------------------------------------------
    // The node of the topic, or null when the topic is not in the tree (or is null).
    const node_type* _FindNode(const CPlvNeuron* topic) const;
    // Inserts the topic as a new child of parent before the child at index (appends
    // when index is the child count) and indexes it; answers the new child's position.
    // A parent that is no node of this tree, or an index past its children, inserts
    // nothing and answers end().
    iterator _InsertChild(const node_type* parent, std::size_t index, CPlvNeuron* topic);
    // Takes the node with its branch out of the index and erases it from its parent;
    // the topics stay. The root node, and a node of another tree, cannot be erased: false.
    bool _EraseNode(const node_type* node);
    // Removes every node below the root node; the topics stay.
    void clear();
    // The number of topics in the tree.
    std::size_t _GetNeuronCount() const { return m_index.size(); }

    // ---- Queries ----------------------------------------------------------------------
    // The number of children of the topic's node; 0 when the topic is not in the tree.
    // Both values of the flag give the same answer.
    int64_t _GetChildCount(const CPlvNeuron* topic, int flag) const;
    // The last child of the topic; null without children or for an absent topic.
    CPlvNeuron* _GetChildEnd(const CPlvNeuron* topic, int flag) const;
    // The first child of the topic; flags 4 and 8 pass over leading callout and floating
    // children, flag 2 then asks for the first later child growing on another side (the
    // candidate when all grow on its side, null when it is the last child). Null when the
    // topic is not in the tree or no child qualifies.
    CPlvNeuron* _GetChild(const CPlvNeuron* topic, int flags, int flag) const;
    // The topic of the node step places before (-1) or after (+1) the topic's node among
    // its parent's children; null at either end, on the root node or for an absent topic.
    CPlvNeuron* _GetSibling(const CPlvNeuron* topic, int step) const;
    // The previous (next) sibling, else the nearest topic on the topic's level in the
    // earlier (later) branches, searched inside the map's main branches; null when none.
    CPlvNeuron* _GetSiblingPrevLevel(const CPlvNeuron* topic) const;
    CPlvNeuron* _GetSiblingNextLevel(const CPlvNeuron* topic) const;
    // The first topic in pre-order with the topic id, or null.
    CPlvNeuron* _GetWithID(uint32_t id);
    // The last topic in pre-order of the topic's branch (of the whole tree for null).
    CPlvNeuron* _LastNode(const CPlvNeuron* topic) const;
    // Whether an ancestor (or, with includeSelf, the topic itself) is collapsed.
    bool _ScanAncestorCollapse(const CPlvNeuron* topic, bool includeSelf) const;
    // The same climb ended by a callout topic (or a top-level topic that is not floating):
    // true when a collapsed topic is met first; a callout topic that ends the climb is
    // reported in *callout (null otherwise; callout may be null).
    bool _ScanAncestorCollapseWithCallout(const CPlvNeuron* topic, CPlvNeuron** callout, bool includeSelf) const;
    // The topic after (before) the topic: in pre-order, passing over topics that a
    // collapsed ancestor hides unless all (plain) is set; inside a callout such a topic
    // counts when the callout topic has no parent or a grandparent, or is shown in view
    // 0. Level order (next only) answers only with all. Null at the end, for an absent
    // topic and for other orders.
    CPlvNeuron* _GetNext(const CPlvNeuron* topic, int mode, bool all) const;
    CPlvNeuron* _GetPrev(const CPlvNeuron* topic, int mode, bool plain) const;
    // Every direct child of the topic takes the invalid flags (not passed on to the
    // container).
    void _SetInvalidMapChild(const CPlvNeuron* topic, uint32_t flags);
    // The nearest ordinary topic at the level after (forward) or before the topic in
    // its main branch; callouts and floating topics end a walk among their siblings.
    CPlvNeuron* _ScanNearTopic(const CPlvNeuron* topic, uint16_t level, uint32_t kind, bool forward) const;
    // True when b is a proper ancestor of a, the root node not counting.
    bool _IsAncestor(const CPlvNeuron* a, const CPlvNeuron* b, int flag) const;
    // A pre-order iterator at the topic: at the root node for null, at the end when the
    // topic is absent.
    pre_order_iterator _GetPreOrderScan(const CPlvNeuron* topic) const;

    // ---- Tree operations --------------------------------------------------------------
    // Inserts topic relative to base at a PLVTREE_INSERT_ position. False when base is null
    // or absent, for an unknown position, and for the next sibling of the root node.
    bool _Insert(CPlvRootNerveCtx* ctx, CPlvNeuron* base, CPlvNeuron* topic, int position);
    // Inserts topic as the first (1) or last (2) child of the topic at child, a position
    // in this tree; false for a position elsewhere or a topic already in the tree.
    bool _InsertFromSerialize(CPlvRootNerveCtx* ctx, const iterator& child, CPlvNeuron* parent, CPlvNeuron* topic,
                              int position, iterator& inserted);
    bool _TransformTree(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, CPlvNeuronTree* other, int direction);
    bool _DeleteNode(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, signed char destroy);
    bool _DeleteNodeData(CPlvNerve* nerve, CPlvRootNerveCtx* ctx, CPlvNeuron* topic, signed char destroy);
    // Releases and destroys every topic, then removes every node.
    void _Destroy(CPlvRootNerveCtx* ctx);
    // Every topic drops its per-view layout records of the view.
    void _RemoveMappingData(CPlvRootNerveCtx* ctx, int32_t view);
    // The first topic in pre-order whose instance GUID is the given one, or null.
    CPlvNeuron* _GetWithInstID(const _GUID& guid);
    pre_order_iterator _GetWithInstIDIterator(const _GUID& guid) const;
    // Moves the topic with its branch relative to target: 0 first child, 1 last child,
    // 2 directly before target, 3 (and any other value) directly after it. True when
    // moved or already in place; false when either topic is null or absent, or target
    // lies in the moving topic's own branch.
    bool _MoveToNode(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position);
    // Exchanges two sibling topics (by instance GUID) with their branches, user offsets,
    // growth sides and splits; false when they are one topic, not siblings, or at the
    // top of the tree.
    bool _SwapNodeWithID(CPlvRootNerveCtx* ctx, const _GUID& first, const _GUID& second);
    bool _SwapNode(CPlvRootNerveCtx* ctx, CPlvNeuron* a, CPlvNeuron* b);

private:
    // The node of the topic for the tree's own edits.
    node_type* _NodeOf(const CPlvNeuron* topic) const;
    // The node a handle names when it is a node of this tree, else null.
    node_type* _Own(const node_type* node);
    // Enters the node and every node below it into the index.
    void _IndexBranch(node_type* node);
    // Takes the node and every node below it out of the index.
    void _UnindexBranch(const node_type* node);
    // Inserts a copy of branch as child index of parent and indexes it.
    void _Graft(node_type* parent, std::size_t index, const node_type& branch);
    // Takes a node of this tree (not the root) with its branch out of the index and
    // erases it.
    void _Unlink(node_type* node);
    // Takes the child nodes of node out of the tree (they have no children left by
    // then); their topics are destroyed afterwards when destroy is set.
    void _RemoveChildNodes(node_type* node, bool destroy);
    CPlvNeuron* _GetSiblingLevel(const CPlvNeuron* topic, bool forward) const;
    // Whether a walk that passes over hidden topics takes the topic.
    bool _IsWalkable(const CPlvNeuron* topic) const;
    bool __DeleteDescendantNode(CPlvRootNerveCtx* ctx, node_type* node, signed char destroy);
    bool __DeleteDescendantNodeData(CPlvNerve* nerve, CPlvRootNerveCtx* ctx, node_type* node, signed char destroy);
    void __ClearUnmatchedSoma(node_type* node);
    bool __MoveToNode_child(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position);
    bool __MoveToNode_Sibling(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position);
    // Inserts a copy of the branch at from as child index of parent, then erases the old
    // branch, taken by its address (its topic briefly stands in the tree twice).
    void __Replant(node_type* from, node_type* parent, std::size_t index);

    template <class It, class NodePtr>
    static It _PreOrderAt(NodePtr root, NodePtr node);

    std::unordered_map<const CPlvNeuron*, node_type*> m_index;
};

using CPlvNeuronTreeT = CPlvNeuronTree<CPlvNeuron*, CPlvNeuron const*>;
