// Reference nodes: which fields make two surroundings differ, and a node kept in the
// node cache while the text it refers to is renumbered and loses the paragraph.
#include "engine/text/list/CPlvDLRefNode.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/text/list/CPlvDLShadowList.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Gives each test the list "ab|cd|ef" and a node that refers into its middle paragraph.
struct DLRefNode : ::testing::Test {
    ParaShapeEnv env;
    TestOwner owner;
    TestList list;

    void SetUp() override { FillList(list, &owner, L"ab|cd|ef"); }

    CPlvDLRefNode Node() const
    {
        CPlvDLRefNode node;
        node._SetSize(7200, 3600);
        const int32_t margins[4] = {100, 200, 300, 400};
        node._SetMargins(margins);
        // Slot 2 points at index 1 of "cd". The cast is needed because a position holds a list
        // that is not const, while this method is.
        node._SetPos(2, CPlvListPos(const_cast<TestList*>(&list), list.Para(1), 1));
        return node;
    }
};

// Each change alters a copy of the base in one respect, and comparison is tried from both sides,
// since it must not depend on which node is asked.
TEST_F(DLRefNode, EveryFieldButTheShadowTellsSurroundingsApart)
{
    const CPlvDLRefNode base = Node();
    const std::function<void(CPlvDLRefNode&)> changes[] = {
        [](CPlvDLRefNode& n) { n._SetSize(7201, 3600); },
        [](CPlvDLRefNode& n) { n._SetSize(7200, 3599); },
        [](CPlvDLRefNode& n) {
            n._SetMargins(std::array<int32_t, 4>{101, 200, 300, 400}.data());
        },
        [](CPlvDLRefNode& n) {
            n._SetMargins(std::array<int32_t, 4>{100, 200, 300, 401}.data());
        },
        [](CPlvDLRefNode& n) { n._SetRotated(1); },
        [&](CPlvDLRefNode& n) { n._SetPos(2, CPlvListPos(&list, list.Para(1), 0)); },
        [&](CPlvDLRefNode& n) { n._SetPos(2, CPlvListPos(&list, list.Para(2), 1)); },
        [](CPlvDLRefNode& n) { n._SetPos(2, CPlvListPos()); },
        [&](CPlvDLRefNode& n) { n._SetPos(8, CPlvListPos(&list, list.Para(0), 0)); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        CPlvDLRefNode other = base;
        changes[i](other);
        EXPECT_FALSE(base.Compare(other)) << "change " << i;
        EXPECT_FALSE(other.Compare(base)) << "change " << i;
    }

    CPlvDLRefNode same = base;
    CPlvDLShadowList shadow;
    // The shadow is what a node leads to and not part of the key, so setting it alters neither
    // equality nor hash. Otherwise a node could not be found again by a key without one.
    same._SetShadow(&shadow);
    EXPECT_TRUE(base.Compare(same));
    EXPECT_EQ(base.GetHash(), same.GetHash());
}

TEST_F(DLRefNode, UsedPositionsAreThoseWithAList)
{
    CPlvDLRefNode node;
    EXPECT_FALSE(node._HasUsedPos());
    // The list alone marks the position as used, even with a null paragraph.
    node._SetPos(8, CPlvListPos(&list, nullptr, 0));
    EXPECT_TRUE(node._HasUsedPos());
}

TEST_F(DLRefNode, CachedNodeOutlivesRenumberingAndItsParagraph)
{
    CKwzCache<CPlvDLRefNode> cache;
    ASSERT_TRUE(cache.Create(64, 0, 0, 17));
    CPlvDLRefNode key = Node();
    // Slot 8 refers to the last paragraph, the one destroyed further down.
    key._SetPos(8, CPlvListPos(&list, list.Para(2), 0));
    CPlvDLRefNode* cached = cache.Put(key);
    ASSERT_NE(cached, nullptr);
    // The cache stores its own copy of the key, and answers null for an equal key it already
    // holds.
    EXPECT_NE(cached, &key);
    EXPECT_TRUE(cached->Compare(key));
    EXPECT_EQ(cache.Put(key), nullptr);

    // New paragraphs ahead of the referenced ones renumber them; the node is still found.
    for (int i = 0; i < 3; ++i) {
        CKwzPara* para = list._CreatePara();
        static_cast<CPlvPara*>(para)->_Reset();
        // Each paragraph goes in right behind the head. After three rounds the referenced ones
        // have moved from 1 and 2 to 4 and 5, so a hash built on paragraph numbers would miss the
        // node.
        list._InsertPara(nullptr, list._GetHeadPara(), para);
        list._UpdateParaInfo();
        EXPECT_EQ(cache.Find(key), cached) << "after insertion " << i;
    }

    // The referenced paragraph goes; the node can still be removed without reading it.
    list._DeletePara(nullptr, list.Para(5), true);
    EXPECT_TRUE(cache.Remove(cached));
    EXPECT_EQ(cache.Find(key), nullptr);
}

}  // namespace
