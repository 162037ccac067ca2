/*
 * Checks moving topics, with their branches, within a map. Each test starts from the same small
 * tree, moves topics through the container and compares the resulting shape; others also look at
 * parent links, levels, numbering and the pending update flags. Where flags matter, the map is
 * settled first, so that what is found afterwards comes from the move alone. Refused moves must
 * leave both the shape and the flags untouched.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvLoadString.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/support/PlvSmallStack.h"

namespace {

// H(P(A B C D) Q)
struct MoveMap : TopicMap {
    // Position 2 appends a child when a topic is added, as the shape above shows. In a move, the
    // same number means "before the target".
    MoveMap()
    {
        p = Add(head, 2, "P");
        for (const char* name : {"A", "B", "C", "D"})
            t[name] = Add(p, 2, name);
        q = Add(head, 2, "Q");
        t["P"] = p;
        t["Q"] = q;
        t["H"] = head;
    }

    CPlvNeuron* p = nullptr;
    CPlvNeuron* q = nullptr;
    std::map<std::string, CPlvNeuron*> t;
};

class MoveTest : public ::testing::Test, public MoveMap {};

// Positions 0 and 1 make the topic the first or last child of the target; 2 and 3 place it before
// or after the target as a sibling. For example, A moved with 2 and C leaves B A C D, and with 3
// leaves B C A D.
TEST_F(MoveTest, MovesBeforeAndAfterSiblings)
{
    struct Case {
        const char* moving;
        int position;
        const char* target;
        const char* expected;
    } cases[] = {
        {"D", 2, "B", "A D B C"}, {"A", 2, "C", "B A C D"}, {"A", 3, "C", "B C A D"},
        {"D", 3, "A", "A D B C"}, {"C", 2, "B", "A C B D"}, {"B", 2, "C", "A B C D"},  // already there
        {"C", 3, "B", "A B C D"},                                                      // already there
        {"A", 7, "D", "B C D A"},                            // any other position counts as "after"
        {"B", 0, "P", "B A C D"}, {"A", 0, "P", "A B C D"},  // already first
        {"A", 1, "P", "B C D A"}, {"D", 1, "P", "A B C D"},  // already last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moving) + " " + std::to_string(c.position) + " " + c.target);
        // Each row needs its own map, since its expected order assumes a start from A B C D.
        MoveMap fresh;
        EXPECT_TRUE(fresh.nerve._MoveNeuron(fresh.Ctx(), fresh.t[c.target], fresh.t[c.moving], c.position, false));
        EXPECT_EQ(fresh.Shape(), std::string("H(P(") + c.expected + ") Q)");
        EXPECT_EQ(fresh.t[c.moving]->_GetParentNeuron(), fresh.p);
    }
}

TEST_F(MoveTest, MovesBranchesBetweenParents)
{
    CPlvNeuron* b1 = Add(t["B"], 2, "B1");
    // B goes under Q and takes B1 along; B1's parent link must still name B, and the tree must
    // still find it as B's child.
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), q, t["B"], 0, false));
    EXPECT_EQ(Shape(), "H(P(A C D) Q(B(B1)))");
    EXPECT_EQ(t["B"]->_GetParentNeuron(), q);
    EXPECT_EQ(b1->_GetParentNeuron(), t["B"]);
    EXPECT_EQ(TheTree()._GetChild(t["B"], 0, 0), b1);

    // Placing B before C restores the original order, with B1 still attached.
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), t["C"], t["B"], 2, false));
    EXPECT_EQ(Shape(), "H(P(A B(B1) C D) Q)");
    // Next to a top-level topic: the moved topic becomes top-level itself.
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), head, t["D"], 3, false));
    EXPECT_EQ(Shape(), "H(P(A B(B1) C) Q) D");
    EXPECT_EQ(t["D"]->_GetParentNeuron(), nullptr);
}

TEST_F(MoveTest, RefusesTheCentralTopicAndMovesIntoItsOwnBranch)
{
    // With A1 under A, the refused targets include a topic's child, its grandchild, itself, a
    // topic outside the tree and null.
    CPlvNeuron* a1 = Add(t["A"], 2, "A1");
    CPlvNeuron* stranger = Make("S");
    // Clears the pending state, so the flag checks at the end show that no refused move left
    // anything behind.
    Settle();
    for (int position : {0, 1, 2, 3}) {
        EXPECT_FALSE(nerve._MoveNeuron(Ctx(), q, head, position, false));
        EXPECT_FALSE(nerve._MoveNeuron(Ctx(), a1, t["A"], position, false));
        EXPECT_FALSE(nerve._MoveNeuron(Ctx(), a1, p, position, false));
        EXPECT_FALSE(nerve._MoveNeuron(Ctx(), t["A"], t["A"], position, false));
        EXPECT_FALSE(nerve._MoveNeuron(Ctx(), stranger, t["A"], position, false));
        EXPECT_FALSE(nerve._MoveNeuron(Ctx(), nullptr, t["A"], position, false));
        // The tree refuses on its own too, whatever the parent links say.
        EXPECT_FALSE(TheTree()._MoveToNode(Ctx(), a1, p, position));
    }
    EXPECT_EQ(Shape(), "H(P(A(A1) B C D) Q)");
    EXPECT_EQ(nerve._GetUpdateFlags(), 0);
    EXPECT_FALSE(nerve._HasInvalidMap());
    // The stranger never entered the tree, so the test has to release and delete it itself.
    stranger->_ReleaseCtrl(Ctx());
    delete stranger;
}

TEST_F(MoveTest, MovedBranchTakesItsNewLevels)
{
    CPlvNeuron* b1 = Add(t["B"], 2, "B1");
    CPlvNeuron* b11 = Add(b1, 2, "B11");
    // Levels are set by hand to 1, 2, 3 and 4 along P, B, B1 and B11. When B becomes P's sibling
    // it drops from 2 to 1, and B1 and B11 must follow to 2 and 3.
    p->_SetLevelAndMaster(1, 1, -1);
    t["B"]->_SetLevelAndMaster(2, 2, -1);
    b1->_SetLevelAndMaster(3, 3, -1);
    b11->_SetLevelAndMaster(4, 4, -1);
    Settle();
    // Next sibling of its own parent: one level up, and so is its whole branch.
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), p, t["B"], 3, false));
    EXPECT_EQ(Shape(), "H(P(A C D) B(B1(B11)) Q)");
    EXPECT_EQ(t["B"]->_GetLevel(), 1);
    EXPECT_EQ(b1->_GetLevel(), 2);
    EXPECT_EQ(b11->_GetLevel(), 3);
    EXPECT_EQ(b11->_GetNodeLevel(), 3);
    EXPECT_EQ(nerve._GetUpdateFlags(), PLVNERVE_UPDATE_NEURONINFO);
    EXPECT_TRUE(nerve._HasInvalidMap());
}

TEST_F(MoveTest, FloatingTopicKeepsItsKind)
{
    CPlvNeuron* floating = Add(head, 4, "F", PLVNEURON_KIND_FLOATING);
    // A growth direction is set so that the move can be seen to reset it to 0xFFFFFFFF.
    floating->_SetGrowthDir(2);
    q->_SetLevelAndMaster(1, 1, -1);
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), q, floating, 1, true));
    EXPECT_EQ(Shape(), "H(P(A B C D) Q(F))");
    EXPECT_EQ(floating->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    // The two level values differ for a floating topic: the node level is 0, while the level is
    // one below Q's 1, hence 2.
    EXPECT_EQ(floating->_GetNodeLevel(), 0);
    EXPECT_EQ(floating->_GetLevel(), 2);
    EXPECT_EQ(floating->_GetGrowthDir(), 0xFFFFFFFFu);
}

TEST_F(MoveTest, MoveIntoAnOutlineEndsTheTopicsNumbering)
{
    // Here the new parent is an outline and A's own outline level is 0; the move must still ask
    // for renumbering.
    q->_SetOutline(true);
    t["A"]->_SetOutlineLevel(0);
    Settle();
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), q, t["A"], 1, false));
    EXPECT_EQ(nerve._GetUpdateFlags(), PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_NUMBERING);

    // Now the topic itself carries outline level 2 and its new parent was not made an outline: the
    // level falls to 0 and renumbering is requested.
    t["B"]->_SetOutlineLevel(2);
    Settle();
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), t["D"], t["B"], 3, false));
    EXPECT_EQ(t["B"]->_GetOutlineLevel(), 0);
    EXPECT_EQ(nerve._GetUpdateFlags(), PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_NUMBERING);

    // Neither C nor its surroundings have numbering set, so only the topic information is flagged.
    Settle();
    ASSERT_TRUE(nerve._MoveNeuron(Ctx(), t["D"], t["C"], 3, false));
    EXPECT_EQ(nerve._GetUpdateFlags(), PLVNERVE_UPDATE_NEURONINFO);
}

TEST_F(MoveTest, ABranchDeeperThanAMapMayNestIsRefusedWithoutRecursion)
{
    // A map of its own, so that the deep branch is also measured and freed on the small
    // stack. No map may nest that deep: the move measures the branch and leaves it.
    PlvOnSmallStack([] {
        MoveMap map;
        constexpr int kDepth = kPlvDeeperThanSmallStack;
        CPlvNeuron* last = map.t["A"];
        for (int i = 0; i < kDepth; ++i) {
            auto* topic = new CPlvNeuron;
            ASSERT_TRUE(map.TheTree()._Insert(nullptr, last, topic, 1));
            last = topic;
        }
        // Empties the last error first, so that the key read below must come from the refused
        // move.
        PlvSetErrorMesgID("", "");
        EXPECT_FALSE(map.nerve._MoveNeuron(map.Ctx(), map.q, map.t["A"], 1, false));
        EXPECT_FALSE(map.TheTree()._IsAncestor(last, map.q, 0));
        // The 7 are the topics of the starting map: H, P, A, B, C, D and Q. The count shows that
        // the refused move lost none.
        EXPECT_EQ(map.TheTree()._GetNeuronCount(), static_cast<std::size_t>(kDepth) + 7);
        EXPECT_EQ(PlvLastErrorMesgID().key, PLV_TOPIC_TOO_DEEP_KEY);
        // The target is the deepest topic of A's own branch, so this move must be refused as well.
        EXPECT_FALSE(map.nerve._MoveNeuron(map.Ctx(), last, map.t["A"], 2, false));
    });
}

}  // namespace
