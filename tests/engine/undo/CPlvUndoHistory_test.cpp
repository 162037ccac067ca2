#include "engine/undo/CPlvUndoHistory.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/undo/support/UndoTestItems.h"

namespace {

class HistoryTest : public ::testing::Test {
protected:
    HistoryTest() { history.ResetAll(); }
    ~HistoryTest() override { history.ClearNodes(); }

    // Stores the named items one after another, as the manager records them.
    void Store(const std::string& names)
    {
        for (char name : names) {
            CUndoElement element(NewTestItem(log, name), 0);
            ASSERT_TRUE(history.StoreElement(count, element));
            ++count;
        }
        history.SetElementCount(count);
    }
    std::string Path()
    {
        std::string names;
        for (int32_t k = 0; k < history.GetElementCount(); ++k)
            names += static_cast<UndoTestItem*>(history.ElementAt(k).GetUndoItem())->Name();
        return names;
    }
    // The names held by a node, stale ones included.
    static std::string Names(CPlvHistoryNode* node)
    {
        std::string names;
        for (int32_t k = 0; k < node->GetCount(); ++k)
            names += static_cast<UndoTestItem*>(node->ElementAt(k).GetUndoItem())->Name();
        return names;
    }
    CPlvHistoryNode* First() { return *history.child_at(0)->get(); }

    UndoTestLog log;
    CPlvUndoHistory history;
    int32_t count = 0;
};

TEST_F(HistoryTest, StoresIntoTheFirstNodeAndCountsWhatItGrew)
{
    EXPECT_TRUE(history.IsEmpty());
    Store("a");
    EXPECT_FALSE(history.IsEmpty());
    EXPECT_EQ(history.GetStoredCount(), 1);
    EXPECT_EQ(history.GetAtNode(0).Node(), First());
    EXPECT_EQ(history.GetAtNode(0).index, 0);

    Store("bcde");
    // A cut lowers the counts only; storing over the cut overwrites in place, and the
    // element stored there counts, down to a cut of everything.
    history.SetElementCount(3);
    history.SetStoredCount(3);
    CUndoElement x(NewTestItem(log, 'x'), 0);
    ASSERT_TRUE(history.StoreElement(3, x));
    EXPECT_EQ(history.GetStoredCount(), 4);
    EXPECT_EQ(Names(First()), "abcxe");
    EXPECT_EQ(log.alive, 5);
    history.SetElementCount(0);
    history.SetStoredCount(0);
    CUndoElement y(NewTestItem(log, 'y'), 0);
    ASSERT_TRUE(history.StoreElement(0, y));
    history.SetElementCount(1);
    EXPECT_FALSE(history.IsEmpty()) << "the history holds y";
    EXPECT_EQ(Names(First()), "ybcxe");
}

TEST_F(HistoryTest, RemovesFromTheFrontOfASingleNode)
{
    Store("abcde");
    history.RemoveElements(2);
    history.SetElementCount(3);
    EXPECT_EQ(Path(), "cde");
    EXPECT_EQ(log.alive, 3);
    // Every element gone: the first node stays, empty.
    history.RemoveElements(3);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(First()->GetCount(), 0);
    EXPECT_EQ(log.alive, 0);
}

TEST_F(HistoryTest, FrontRemovalsCompactWithoutLosingOrder)
{
    std::string names;
    for (int k = 0; k < 3000; ++k)
        names += static_cast<char>('a' + k % 26);
    Store(names);
    for (int k = 0; k < 2990; k += 10)
        history.RemoveElements(10);
    history.SetElementCount(10);
    EXPECT_EQ(Path(), names.substr(2990));
    EXPECT_EQ(log.alive, 10);
}

// A long step stores its items into one node: the node's storage grows by a share of its
// size, not by a fixed step, so storing many items moves the storage a few dozen times
// rather than once per thousand items.
TEST_F(HistoryTest, ALongStepMovesTheNodesStorageFewTimes)
{
    constexpr int32_t kItems = 200000;
    int moves = 0;
    const CUndoElement* at = nullptr;
    for (int32_t k = 0; k < kItems; ++k) {
        CUndoElement element(NewTestItem(log, 'a'), 0);
        ASSERT_TRUE(history.StoreElement(k, element));
        if (&First()->ElementAt(0) != at) {
            at = &First()->ElementAt(0);
            ++moves;
        }
    }
    history.SetElementCount(kItems);
    EXPECT_EQ(First()->GetCount(), kItems);
    EXPECT_LT(moves, 40);
}

TEST_F(HistoryTest, BranchInsideANodeKeepsTheRedoableElementsBeside)
{
    Store("abcd");
    CUndoElement x(NewTestItem(log, 'x'), 0);
    history.InsertBranch(2, x);
    history.SetElementCount(3);
    EXPECT_TRUE(history.HasBranches());
    EXPECT_EQ(Names(First()), "ab");
    ASSERT_EQ(history.child_at(0)->size(), 2u);
    EXPECT_EQ(Names(*history.child_at(0)->child_at(0)->get()), "cd");
    EXPECT_EQ(Names(*history.child_at(0)->child_at(1)->get()), "x");
    EXPECT_EQ(Path(), "abx");
    EXPECT_TRUE(x.GetUndoItem()->IsBranchItem());
    EXPECT_EQ(history.GetBranchIndex(x.GetUndoItem(), false), 1);

    tagPLVBRANCHQUERY query;
    query.item = x.GetUndoItem();
    query.branch = 0;
    query.index = 1;
    CUndoElement other = history.GetBranchItem(query);
    ASSERT_NE(other.GetUndoItem(), nullptr);
    EXPECT_EQ(static_cast<UndoTestItem*>(other.GetUndoItem())->Name(), 'd');
    query.index = 2;
    EXPECT_EQ(history.GetBranchItem(query).GetUndoItem(), nullptr);
}

TEST_F(HistoryTest, BranchOverABranchMovesTheOlderContinuationsAlong)
{
    Store("abcd");
    CUndoElement x(NewTestItem(log, 'x'), 0);
    history.InsertBranch(2, x);
    // Branch again inside the first node: c d and x continue b, so they move under it.
    CUndoElement y(NewTestItem(log, 'y'), 0);
    history.InsertBranch(1, y);
    history.SetElementCount(2);
    EXPECT_EQ(Path(), "ay");
    CPlvHistoryTree::Subtree* first = history.child_at(0);
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ(Names(*first->child_at(0)->get()), "b");
    EXPECT_EQ(first->child_at(0)->size(), 2u);

    // The old continuation comes back by id, its path counted whole.
    static_cast<UndoTestItem*>(x.GetUndoItem())->m_id = 77;
    ASSERT_TRUE(history.SelectBranch(77));
    EXPECT_EQ(history.GetElementCount(), 3);
    EXPECT_EQ(Path(), "abx");
    EXPECT_FALSE(history.SelectBranch(78));
    EXPECT_EQ(history.GetElementCount(), 0);
}

TEST_F(HistoryTest, BranchAtANodeStartAddsASibling)
{
    Store("abcd");
    CUndoElement x(NewTestItem(log, 'x'), 0);
    history.InsertBranch(2, x);
    CUndoElement y(NewTestItem(log, 'y'), 0);
    history.InsertBranch(2, y);
    history.SetElementCount(3);
    EXPECT_EQ(Path(), "aby");
    // x was a branch of one element beside y's node: no longer marked.
    EXPECT_FALSE(x.GetUndoItem()->IsBranchItem());
    EXPECT_TRUE(y.GetUndoItem()->IsBranchItem());
    EXPECT_EQ(history.GetBranchIndex(y.GetUndoItem(), false), 2);
    EXPECT_EQ(history.GetBranchIndex(First()->ElementAt(0).GetUndoItem(), true), 3);
}

TEST_F(HistoryTest, RemovingAWholeNodeLiftsItsContinuation)
{
    Store("abcd");
    CUndoElement x(NewTestItem(log, 'x'), 0);
    history.InsertBranch(2, x);
    history.RemoveElements(3);
    // a and b went; their continuations c d and x are the root's children now, and x's
    // node, the active one, stays empty.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(Names(First()), "cd");
    EXPECT_EQ((*history.child_at(1)->get())->GetCount(), 0);
    EXPECT_EQ(log.alive, 3);  // c, d and the test's own reference to x
    history.SetElementCount(0);
    EXPECT_TRUE(history.IsEmpty());
}

TEST_F(HistoryTest, IteratorScansMatchLookupsBothWays)
{
    Store("abcd");
    CUndoElement x(NewTestItem(log, 'x'), 0);
    history.InsertBranch(2, x);
    count = 3;
    Store("yz");
    EXPECT_EQ(Path(), "abxyz");
    CPlvHistoryTree::Subtree* iterator = history._GetPreOrderIterator();
    int32_t start = 0;
    std::string up, down;
    for (int32_t k = 0; k < 5; ++k)
        up += static_cast<UndoTestItem*>(history.ElementAtIterator(k, iterator, start).GetUndoItem())->Name();
    for (int32_t k = 4; k >= 0; --k)
        down += static_cast<UndoTestItem*>(history.ElementAtIterator(k, iterator, start).GetUndoItem())->Name();
    EXPECT_EQ(up, "abxyz");
    EXPECT_EQ(down, "zyxba");
    EXPECT_EQ(history.ElementAt(5).GetUndoItem(), nullptr);
}

}  // namespace
