/*
 * Tests the topic tree by itself, without a container around it: placing topics by position,
 * moving between them, finding them by GUID, and the index that leads from a topic to its node.
 * Topics come from Make and belong to the test until they are linked in; the fixture frees
 * whatever is still linked at the end. After structural edits, ExpectIndexMatches compares the
 * index with a full walk of the nodes. Static assertions add that outside code can neither edit
 * the underlying tree directly nor get a writable node.
 */
#include "engine/model/tree/CPlvNeuronTree.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/support/PlvSmallStack.h"

namespace {

class NeuronTreeTest : public ::testing::Test {
protected:
    // Frees the topics still in the tree. A test therefore deletes only those it never inserted or
    // has erased; deleting a linked one would free it twice.
    ~NeuronTreeTest() override { tree._Destroy(nullptr); }

    CPlvNeuron* Make(uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        auto* topic = new CPlvNeuron;
        topic->_SetKindNeuron(kind);
        return topic;
    }

    // The first topic goes in through _InsertChild under the root node, because _Insert needs a
    // base topic that is already in the tree. The root node itself carries no topic.
    CPlvNeuron* AddHead()
    {
        CPlvNeuron* head = Make();
        tree._InsertChild(tree._GetRootNode(), tree.size(), head);
        return head;
    }

    // Lists the direct children in order, or nothing when the topic has no node in the tree.
    std::vector<CPlvNeuron*> Children(const CPlvNeuron* topic)
    {
        std::vector<CPlvNeuron*> out;
        const auto* node = tree._FindNode(topic);
        for (std::size_t i = 0; node != nullptr && i < node->size(); ++i)
            out.push_back(*node->child_at(i)->get());
        return out;
    }

    std::vector<CPlvNeuron*> PreOrder()
    {
        std::vector<CPlvNeuron*> out;
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
            // The root node is part of the walk but holds a null topic, so it is left out.
            if (*it != nullptr)
                out.push_back(*it);
        }
        return out;
    }

    // Every node of the tree is indexed under its own topic, and nothing else is.
    static void ExpectIndexMatches(const CPlvNeuronTreeT& tree)
    {
        std::size_t count = 0;
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
            // The root has no topic to look up and no parent to check its place against.
            if (*it == nullptr)
                continue;
            ++count;
            EXPECT_EQ(tree._FindNode(*it), it.node());
            // Every node knows its own place among its siblings.
            EXPECT_EQ(it.node()->parent()->child_at(it.node()->index_in_parent()), it.node());
        }
        // The loop shows that each node is found through its topic; equal counts then rule out
        // leftover entries for topics that are gone.
        EXPECT_EQ(tree._GetNeuronCount(), count);
    }

    CPlvNeuronTree<CPlvNeuron*, CPlvNeuron const*> tree;
};

TEST_F(NeuronTreeTest, InsertPlacesByPosition)
{
    CPlvNeuron* head = AddHead();
    CPlvNeuron* a = Make();
    CPlvNeuron* b = Make();
    CPlvNeuron* c1 = Make(PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* c2 = Make(PLVNEURON_KIND_CALLOUT);
    // The children of the head grow as a, then a b, then c2 a b, then c1 c2 a b: 2 appends, 3 goes
    // right after its base, and 1 goes to the front.
    ASSERT_TRUE(tree._Insert(nullptr, head, a, 2));
    ASSERT_TRUE(tree._Insert(nullptr, a, b, 3));
    ASSERT_TRUE(tree._Insert(nullptr, head, c2, 1));
    ASSERT_TRUE(tree._Insert(nullptr, head, c1, 1));
    EXPECT_EQ(Children(head), (std::vector<CPlvNeuron*>{c1, c2, a, b}));
    // Position 3 gives the new topic the parent of its base, not the base itself.
    EXPECT_EQ(b->_GetParentNeuron(), head);

    // Position 4 goes after the leading callouts.
    CPlvNeuron* n = Make();
    // Two callouts lead the list, so n lands at index 2.
    ASSERT_TRUE(tree._Insert(nullptr, head, n, 4));
    EXPECT_EQ(Children(head), (std::vector<CPlvNeuron*>{c1, c2, n, a, b}));

    // Only callouts: last; no children: the only child.
    CPlvNeuron* d1 = Make(PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* d2 = Make();
    ASSERT_TRUE(tree._Insert(nullptr, a, d1, 1));
    ASSERT_TRUE(tree._Insert(nullptr, a, d2, 4));
    EXPECT_EQ(Children(a), (std::vector<CPlvNeuron*>{d1, d2}));
    CPlvNeuron* only = Make();
    ASSERT_TRUE(tree._Insert(nullptr, b, only, 4));
    EXPECT_EQ(Children(b), (std::vector<CPlvNeuron*>{only}));
    EXPECT_EQ(only->_GetParentNeuron(), b);
}

TEST_F(NeuronTreeTest, NextSiblingOfCentralTopicIsTopLevel)
{
    CPlvNeuron* head = AddHead();
    CPlvNeuron* second = Make();
    // A wrong parent is set first, so the null checked below shows that the insertion cleared it
    // and not that it was never set.
    second->_SetParentNeuron(head);
    ASSERT_TRUE(tree._Insert(nullptr, head, second, 3));
    EXPECT_EQ(tree.size(), 2u);
    EXPECT_EQ(second->_GetParentNeuron(), nullptr);
}

TEST_F(NeuronTreeTest, InsertRefusesBadArguments)
{
    CPlvNeuron* head = AddHead();
    CPlvNeuron outside;
    auto* topic = Make();
    // Neither 5 nor 0 is a position here; replacing the central topic with 0 belongs to the
    // container's insertion.
    EXPECT_FALSE(tree._Insert(nullptr, head, topic, 5));
    EXPECT_FALSE(tree._Insert(nullptr, head, topic, 0));
    EXPECT_FALSE(tree._Insert(nullptr, &outside, topic, 2));
    EXPECT_FALSE(tree._Insert(nullptr, nullptr, topic, 2));
    EXPECT_EQ(tree._GetNeuronCount(), 1u);
    EXPECT_EQ(tree._GetChildCount(head, 0), 0);
    // None of the refused calls took the topic, so the fixture will not free it.
    delete topic;
}

TEST_F(NeuronTreeTest, QueriesAnswerThroughTheIndex)
{
    CPlvNeuron* head = AddHead();
    CPlvNeuron* a = Make();
    CPlvNeuron* a1 = Make();
    CPlvNeuron* b = Make();
    tree._Insert(nullptr, head, a, 2);
    tree._Insert(nullptr, a, a1, 2);
    tree._Insert(nullptr, head, b, 2);
    CPlvNeuron absent;

    // Only direct children count: a and b, but not a1.
    EXPECT_EQ(tree._GetChildCount(head, 0), 2);
    EXPECT_EQ(tree._GetChildCount(head, 1), 2);
    EXPECT_EQ(tree._GetChildCount(&absent, 0), 0);
    EXPECT_EQ(tree._GetChild(head, 0, 0), a);
    EXPECT_EQ(tree._GetChild(a1, 0, 0), nullptr);
    // The second argument is a signed step among the siblings; stepping off either end gives null
    // and does not wrap round.
    EXPECT_EQ(tree._GetSibling(a, 1), b);
    EXPECT_EQ(tree._GetSibling(b, -1), a);
    EXPECT_EQ(tree._GetSibling(a, -1), nullptr);
    EXPECT_EQ(tree._GetSibling(b, 1), nullptr);
    EXPECT_EQ(tree._GetSibling(&absent, 1), nullptr);

    EXPECT_TRUE(tree._IsAncestor(a1, head, 0));
    EXPECT_TRUE(tree._IsAncestor(a1, a, 1));
    // A topic is not its own ancestor.
    EXPECT_FALSE(tree._IsAncestor(a1, a1, 0));
    EXPECT_FALSE(tree._IsAncestor(a, a1, 0));
    EXPECT_FALSE(tree._IsAncestor(b, a, 0));
    EXPECT_FALSE(tree._IsAncestor(&absent, head, 0));
}

TEST_F(NeuronTreeTest, PreOrderScanStartsAtTheTopic)
{
    CPlvNeuron* head = AddHead();
    CPlvNeuron* a = Make();
    CPlvNeuron* a1 = Make();
    CPlvNeuron* a11 = Make();
    CPlvNeuron* b = Make();
    tree._Insert(nullptr, head, a, 2);
    tree._Insert(nullptr, a, a1, 2);
    tree._Insert(nullptr, a1, a11, 2);
    tree._Insert(nullptr, head, b, 2);

    std::vector<CPlvNeuron*> walked;
    // The scan is a position in the walk of the whole tree, so it leaves the branch of a1 and goes
    // on to b.
    for (auto it = tree._GetPreOrderScan(a1); it != tree.pre_order_end(); ++it)
        walked.push_back(*it);
    EXPECT_EQ(walked, (std::vector<CPlvNeuron*>{a1, a11, b}));

    // Stepping back from the found position walks the ancestors' order too.
    auto back = tree._GetPreOrderScan(b);
    --back;
    EXPECT_EQ(*back, a11);

    CPlvNeuron absent;
    // An unknown topic gives the end, while null gives the very start of the walk, which is the
    // root node.
    EXPECT_TRUE(tree._GetPreOrderScan(&absent) == tree.pre_order_end());
    EXPECT_TRUE(tree._GetPreOrderScan(nullptr) == tree.pre_order_begin());
    EXPECT_EQ(*tree._GetPreOrderScan(a11), a11);
}

// Edits of the underlying tree, which leave the index pointing at freed nodes, cannot
// be called on the topic tree; the plain tree shows the check would see them.
// clang-format off
template <class Tree>
constexpr bool kEditsBypassingTheIndex =
    requires(Tree& tree, typename Tree::iterator at) { tree.erase(at); } ||
    requires(Tree& tree, typename Tree::iterator at) { tree.swap_tree(at, at); } ||
    requires(Tree& tree, CPlvNeuron* topic) { tree.push_back(topic); } ||
    requires(Tree& tree, CPlvNeuron* topic) { tree.insert(topic); };
// clang-format on
static_assert(!kEditsBypassingTheIndex<CPlvNeuronTreeT>);
static_assert(kEditsBypassingTheIndex<kwztcl::CKwzSequentialTree<CPlvNeuron*>>);

// Nor can they be called on the nodes the tree hands out, or on the tree taken as its
// root node: every node reached from outside is read-only.
using Node = CPlvNeuronTreeT::node_type;
// The lookup is made on a tree that is not const, and still yields a const node.
static_assert(std::is_same_v<decltype(std::declval<CPlvNeuronTreeT&>()._FindNode(nullptr)), const Node*>);
static_assert(std::is_same_v<decltype(std::declval<CPlvNeuronTreeT::iterator>().node()), const Node*>);
static_assert(std::is_same_v<decltype(std::declval<CPlvNeuronTreeT::pre_order_iterator>().node()), const Node*>);
static_assert(std::is_same_v<decltype(std::declval<CPlvNeuronTreeT&>()._GetRootNode()->parent()), const Node*>);
// The conversion also fails when the base is inaccessible, so this can hold even if the tree is
// internally a node.
static_assert(!std::is_convertible_v<CPlvNeuronTreeT*, Node*>);

TEST_F(NeuronTreeTest, HandlesOfAnotherTreeChangeNeitherTree)
{
    CPlvNeuron* head = AddHead();
    CPlvNeuron* a = Make();
    tree._Insert(nullptr, head, a, 2);
    CPlvNeuronTreeT other;
    CPlvNeuron* foreignHead = Make();
    CPlvNeuron* foreignChild = Make();
    other._InsertChild(other._GetRootNode(), 0, foreignHead);
    other._Insert(nullptr, foreignHead, foreignChild, 2);

    // Erasing through this tree would leave the other's index on a freed node, and
    // inserting would index in this tree a node that lives in the other.
    CPlvNeuron* stray = Make();
    // The node exists, but in another tree, so it has to be refused by owner and not merely by
    // being null.
    EXPECT_FALSE(tree._EraseNode(other._FindNode(foreignChild)));
    EXPECT_TRUE(tree._InsertChild(other._FindNode(foreignHead), 0, stray) == tree.end());
    // The head has one child, so index 1 would append and 2 is the first index out of range.
    EXPECT_TRUE(tree._InsertChild(tree._FindNode(head), 2, stray) == tree.end()) << "past the last child";
    EXPECT_EQ(tree._FindNode(stray), nullptr);
    EXPECT_EQ(other._FindNode(foreignChild)->parent(), other._FindNode(foreignHead));
    ExpectIndexMatches(tree);
    ExpectIndexMatches(other);
    delete stray;
    // The fixture destroys only its own tree, so the topics of this one are freed here.
    other._Destroy(nullptr);
}

TEST_F(NeuronTreeTest, IndexFollowsEveryEdit)
{
    CPlvNeuron* head = AddHead();
    std::vector<CPlvNeuron*> topics;
    for (int i = 0; i < 6; ++i) {
        topics.push_back(Make());
        // The first three topics go under the head and the next three under one of those each:
        // topic 3 under 0, 4 under 1 and 5 under 2.
        ASSERT_TRUE(tree._Insert(nullptr, i < 3 ? head : topics[static_cast<std::size_t>(i - 3)], topics.back(), 2));
    }
    ExpectIndexMatches(tree);
    ASSERT_TRUE(tree._MoveToNode(nullptr, topics[2], topics[0], 1));
    ExpectIndexMatches(tree);
    ASSERT_TRUE(tree._MoveToNode(nullptr, topics[5], topics[1], 2));
    ExpectIndexMatches(tree);
    // Taken before the swap and compared after it, to prove that the node moved along with its
    // topic.
    const auto* swapped = tree._FindNode(topics[1]);
    ASSERT_TRUE(tree._SwapNode(nullptr, topics[1], topics[5]));
    ExpectIndexMatches(tree);
    // The swap trades places, not nodes: a handle taken before it still names the topic.
    EXPECT_EQ(tree._FindNode(topics[1]), swapped);
    // Erasing takes the branch out of the index; its topics stay for the caller.
    ASSERT_TRUE(tree._EraseNode(tree._FindNode(topics[0])));
    ExpectIndexMatches(tree);
    EXPECT_EQ(tree._FindNode(topics[3]), nullptr);
    // Seven topics with the head, less topics 0 and 3, leave five.
    EXPECT_EQ(tree._GetNeuronCount(), 5u);
    delete topics[0];
    delete topics[3];
}

TEST_F(NeuronTreeTest, EraseKeepsTheIndexExact)
{
    CPlvNeuron* head = AddHead();
    CPlvNeuron* a = Make();
    CPlvNeuron* a1 = Make();
    tree._Insert(nullptr, head, a, 2);
    tree._Insert(nullptr, a, a1, 2);
    // One call removes the whole branch, so the entry for a1 has to go along with that of a.
    ASSERT_TRUE(tree._EraseNode(tree._FindNode(a)));
    EXPECT_EQ(tree._FindNode(a), nullptr);
    EXPECT_EQ(tree._FindNode(a1), nullptr);
    EXPECT_EQ(tree._GetNeuronCount(), 1u);
    // The root node cannot be erased.
    EXPECT_FALSE(tree._EraseNode(tree._GetRootNode()));
    delete a;
    delete a1;

    // A topic briefly present twice keeps the entry of the node that stays.
    CPlvNeuron* twice = Make();
    tree._Insert(nullptr, head, twice, 2);
    auto* first = tree._FindNode(twice);
    // The same topic now has two nodes, and the index names the one added last.
    tree._InsertChild(tree._FindNode(head), 0, twice);
    auto* second = tree._FindNode(twice);
    ASSERT_NE(first, second);
    // Erasing the older node must not drop the entry, which by now belongs to the newer one. It
    // also leaves a single node for the fixture to free the topic through.
    tree._EraseNode(first);
    EXPECT_EQ(tree._FindNode(twice), second);
}

TEST_F(NeuronTreeTest, FindsByGuidInPreOrder)
{
    CPlvNeuron* head = AddHead();
    CPlvNeuron* a = Make();
    CPlvNeuron* a1 = Make();
    CPlvNeuron* b = Make();
    tree._Insert(nullptr, head, a, 2);
    tree._Insert(nullptr, a, a1, 2);
    tree._Insert(nullptr, head, b, 2);
    const _GUID shared{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    // Two topics share one GUID so that the order of the search shows. Pre-order reaches a1 before
    // b, whereas a search level by level would meet b first.
    a1->_SetInstUUID(shared);
    b->_SetInstUUID(shared);
    EXPECT_EQ(tree._GetWithInstID(shared), a1);
    EXPECT_EQ(*tree._GetWithInstIDIterator(shared), a1);
    const _GUID other{1, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
    EXPECT_EQ(tree._GetWithInstID(other), nullptr);
    // The iterator form reports a miss with the end of the pre-order walk, where the pointer form
    // gives null.
    EXPECT_TRUE(tree._GetWithInstIDIterator(other) == tree.pre_order_end());
}

TEST_F(NeuronTreeTest, DeepChainsStayOffTheStack)
{
    PlvOnSmallStack([this] {
        // Deep enough that one call per level would overrun the small stack, so each operation
        // below has to work iteratively.
        constexpr int kDepth = kPlvDeeperThanSmallStack;
        CPlvNeuron* at = AddHead();
        for (int i = 0; i < kDepth; ++i) {
            CPlvNeuron* child = Make();
            ASSERT_TRUE(tree._Insert(nullptr, at, child, 2));
            at = child;
        }
        // The chain plus the head.
        EXPECT_EQ(PreOrder().size(), static_cast<std::size_t>(kDepth + 1));
        auto it = tree._GetPreOrderScan(at);
        EXPECT_EQ(*it, at);
        // The first child of the root node is the head, so this climb passes every level of the
        // chain.
        EXPECT_TRUE(tree._IsAncestor(at, *tree.child_at(0)->get(), 0));
        // Freed here, on the small stack too; the fixture's own _Destroy then finds it empty.
        tree._Destroy(nullptr);
        EXPECT_TRUE(tree.empty());
    });
}

}  // namespace
