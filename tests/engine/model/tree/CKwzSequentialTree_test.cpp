/*
 * Checks the ordered tree container on one small fixture: its walk orders, insertion, erasure,
 * swapping, copying and assignment. Trees are compared as strings of visited values, which show
 * order and content but not the links between nodes. Tests that change the structure therefore
 * also run a recursive check of parent pointers and indices. The last test builds a chain too deep
 * for recursion on a small stack.
 */
#include "engine/model/tree/CKwzSequentialTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PlvSmallStack.h"

namespace {

using Tree = kwztcl::CKwzSequentialTree<std::string>;

// R with children A (A1, A2) and B (B1).
Tree makeFixture()
{
    Tree root("R");
    auto a = root.insert(std::string("A"));
    a.node()->push_back("A1");
    a.node()->push_back("A2");
    auto b = root.insert(std::string("B"));
    b.node()->push_back("B1");
    return root;
}

// Uses just ==, ++ and *, so that one helper serves every iterator kind here. Each value is
// followed by a space, hence the trailing space in the expected strings.
template <class It>
std::string walk(It first, It last)
{
    std::string out;
    for (; !(first == last); ++first)
        out += *first + " ";
    return out;
}

// Steps back before reading, because the end position holds no value; the root is read last, when
// the iterator reaches begin.
std::string walkBack(Tree& tree)
{
    std::string out;
    auto it = tree.pre_order_end();
    while (!(it == tree.pre_order_begin())) {
        --it;
        out += *it + " ";
    }
    return out;
}

// Checks the links of everything below the given node, but not the node's own parent.
void expectParentsConsistent(Tree& node)
{
    std::size_t index = 0;
    for (auto it = node.node_begin(); !(it == node.node_end()); ++it, ++index) {
        EXPECT_EQ(it->parent(), &node);
        EXPECT_EQ(it->index_in_parent(), index);
        expectParentsConsistent(*it);
    }
}

TEST(CKwzSequentialTree, WalkOrders)
{
    Tree root = makeFixture();
    EXPECT_EQ(walk(root.pre_order_begin(), root.pre_order_end()), "R A A1 A2 B B1 ");
    EXPECT_EQ(walkBack(root), "B1 B A2 A1 A R ");
    const Tree& croot = root;
    EXPECT_EQ(walk(croot.level_order_begin(), croot.level_order_end()), "R A B A1 A2 B1 ");
    EXPECT_EQ(walk(root.begin(), root.end()), "A B ");
    EXPECT_EQ(walk(root.rbegin(), root.rend()), "B A ");
}

TEST(CKwzSequentialTree, LoneRootWalksOnce)
{
    Tree root("R");
    EXPECT_EQ(walk(root.pre_order_begin(), root.pre_order_end()), "R ");
    const Tree& croot = root;
    EXPECT_EQ(walk(croot.level_order_begin(), croot.level_order_end()), "R ");
    // Stepping back from the end of a single-node tree must land on the root itself.
    auto it = root.pre_order_end();
    --it;
    EXPECT_TRUE(it == root.pre_order_begin());
}

TEST(CKwzSequentialTree, ConstIteratorsMixWithMutableOnes)
{
    Tree root = makeFixture();
    Tree::const_iterator c = root.begin();
    EXPECT_TRUE(c == root.begin());
    Tree::const_pre_order_iterator p = root.pre_order_begin();
    ++p;
    EXPECT_EQ(*p, "A");
}

TEST(CKwzSequentialTree, InsertPositionsSetParents)
{
    Tree root("R");
    root.insert(Tree::const_iterator(root.end()), std::string("last"));
    auto first = root.insert(Tree::const_iterator(root.begin()), std::string("first"));
    EXPECT_EQ(*first, "first");
    EXPECT_EQ(walk(root.begin(), root.end()), "first last ");
    // Inserts a whole tree between "first" and "last": its root R becomes the child at index 1 and
    // keeps its two children A and B.
    auto middle = root.insert(Tree::const_iterator(root.begin() + 1), makeFixture());
    EXPECT_EQ(*middle, "R");
    EXPECT_EQ(middle.node()->size(), 2u);
    expectParentsConsistent(root);
}

TEST(CKwzSequentialTree, EraseAnswersNextSiblingAndIgnoresForeignPositions)
{
    Tree root = makeFixture();
    Tree other = makeFixture();
    auto foreign = other.begin();
    // A position from another tree is answered with this tree's end, and both trees keep their two
    // children.
    EXPECT_TRUE(root.erase(foreign) == root.end());
    EXPECT_EQ(root.size(), 2u);
    EXPECT_EQ(other.size(), 2u);

    auto next = root.erase(root.begin());
    EXPECT_EQ(*next, "B");
    expectParentsConsistent(root);
    auto past = root.erase(root.begin());
    EXPECT_TRUE(past == root.end());
    EXPECT_TRUE(root.empty());
    // Erasing the last child leaves the root's own value in place.
    EXPECT_EQ(*root.get(), "R");
}

TEST(CKwzSequentialTree, SwapTreeTradesContentsInPlace)
{
    Tree root = makeFixture();
    auto a = root.begin();
    auto b = root.begin() + 1;
    // The node's address is kept to show that the swap trades contents, not nodes: afterwards
    // position a is the same object but holds B with B1.
    Tree* nodeA = a.node();
    root.swap_tree(a, b);
    EXPECT_EQ(a.node(), nodeA);
    EXPECT_EQ(walk(root.pre_order_begin(), root.pre_order_end()), "R B B1 A A1 A2 ");
    expectParentsConsistent(root);
}

TEST(CKwzSequentialTree, CopiesAreDeepAndFreeStanding)
{
    Tree root = makeFixture();
    // The source has R as its parent; the copy must start with none.
    Tree copy(*root.begin().node());
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(walk(copy.pre_order_begin(), copy.pre_order_end()), "A A1 A2 ");

    Tree target("T");
    target = root;
    EXPECT_EQ(walk(target.pre_order_begin(), target.pre_order_end()), "R A A1 A2 B B1 ");
    // Both names mean the same object, so this is a self-assignment, which must not lose the two
    // children.
    const Tree& same = target;
    target = same;
    EXPECT_EQ(target.size(), 2u);
    expectParentsConsistent(target);
}

TEST(CKwzSequentialTree, AssigningFromOwnDescendantKeepsItsContents)
{
    Tree root = makeFixture();
    // The source lives inside the tree being overwritten, so dropping the old children before
    // taking its contents would destroy it.
    root = *root.begin().node();
    EXPECT_EQ(walk(root.pre_order_begin(), root.pre_order_end()), "A A1 A2 ");
    expectParentsConsistent(root);
}

TEST(CKwzSequentialTree, PointerValuesAreNotOwned)
{
    // This is a local variable, so a tree that deleted its stored pointers would free stack
    // memory. The inner block ends the tree's life before the value is checked.
    int target = 7;
    {
        kwztcl::CKwzSequentialTree<int*> tree(nullptr);
        tree.push_back(&target);
        tree.erase(tree.begin());
    }
    EXPECT_EQ(target, 7);
}

TEST(CKwzSequentialTree, VeryDeepTreesCopyWalkAndFreeWithoutRecursion)
{
    PlvOnSmallStack([] {
        // The root counts as the first node and the loop starts at 1, so the chain has exactly
        // depth nodes. Both trees are deleted inside the lambda, so freeing them also runs on the
        // small stack.
        constexpr int depth = kPlvDeeperThanSmallStack;
        auto* root = new kwztcl::CKwzSequentialTree<int>(0);
        auto* node = root;
        for (int i = 1; i < depth; ++i)
            node = node->insert(i).node();

        auto* copy = new kwztcl::CKwzSequentialTree<int>(*root);
        int count = 0;
        for (auto it = copy->pre_order_begin(); !(it == copy->pre_order_end()); ++it)
            ++count;
        EXPECT_EQ(count, depth);
        delete copy;
        delete root;
    });
}

}  // namespace
