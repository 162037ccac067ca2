/*
 * Checks how whole branches of topics enter, leave and re-enter a map, both through the container
 * nerve and directly on the tree it holds. Most tests grow the same small map with BuildBranch,
 * edit it, and compare the outcome with the string from Shape, where parentheses enclose the
 * children. Settle comes before edits whose update flags are read, so that only that edit's flags
 * are seen. Deletion has two modes: destroy frees the topics, while keep hands them back, and the
 * test must then insert them again or release and delete them itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/support/PlvSmallStack.h"

namespace {

// An attached item that writes its release and its destruction into a shared log, so a
// test sees in which order the topics of a branch were released and destroyed.
class LoggingSoma : public TestSoma {
public:
    LoggingSoma(std::vector<std::string>& log, std::string name)
        : TestSoma(PLVCTRLID_NOTE), m_log(log), m_name(std::move(name))
    {
    }
    // The entry is written while the item is being destroyed, so the log has to outlive the item.
    ~LoggingSoma() override { m_log.push_back("~" + m_name); }
    void _ReleaseCtrl(CPlvRootNerveCtx*) override { m_log.push_back("release " + m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class TreeOpsTest : public ::testing::Test, public TopicMap {
protected:
    // H(A(A1 A2(A21)) B)
    void BuildBranch()
    {
        // Position 2 appends as the last child, so siblings are added in the order they should
        // stand, and a parent before its children.
        a = Add(head, 2, "A");
        a1 = Add(a, 2, "A1");
        a2 = Add(a, 2, "A2");
        a21 = Add(a2, 2, "A21");
        b = Add(head, 2, "B");
    }

    // Puts a logging item in slot 1 under the topic's own name. A failed ASSERT leaves only this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Log(CPlvNeuron* topic)
    {
        // The slot has to be reserved before an item can be put in it.
        ASSERT_TRUE(topic->_ReserveSomas(1, 1, false));
        ASSERT_TRUE(topic->_PutSoma(1, new LoggingSoma(log, Name(topic))));
    }

    // Gives the index of the first matching entry. An entry that was never written gives
    // log.size(), so it compares as later than all written ones.
    std::size_t At(const std::string& entry) const
    {
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
    }

    CPlvNeuron* a = nullptr;
    CPlvNeuron* a1 = nullptr;
    CPlvNeuron* a2 = nullptr;
    CPlvNeuron* a21 = nullptr;
    CPlvNeuron* b = nullptr;
    // Members are destroyed before the TopicMap base, so a topic given a LoggingSoma must be
    // destroyed within its test; a later destruction would write to a dead vector.
    std::vector<std::string> log;
};

TEST_F(TreeOpsTest, InsertNeuronPlacesAndSetsUpTheTopic)
{
    BuildBranch();
    // The rows cover first child (1), last child (2), next sibling (3) and first place after the
    // leading callouts (4). A2 has no callouts, so 4 puts N ahead of A21. A next sibling of the
    // central topic becomes a top-level topic without a parent.
    struct Case {
        int position;
        const char* base;
        const char* expected;
        const char* parent;
    } cases[] = {
        {1, "A", "H(A(N A1 A2(A21)) B)", "A"},  {2, "A", "H(A(A1 A2(A21) N) B)", "A"},
        {3, "A1", "H(A(A1 N A2(A21)) B)", "A"}, {4, "A2", "H(A(A1 A2(N A21)) B)", "A2"},
        {3, "H", "H(A(A1 A2(A21)) B) N", "-"},
    };
    std::map<std::string, CPlvNeuron*> byName{{"H", head}, {"A", a}, {"A1", a1}, {"A2", a2}, {"-", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.base);
        // Clears the flags left by building the map and by the previous row's deletion.
        Settle();
        CPlvNeuron* topic = Make("N");
        nerve._InsertNeuron(Ctx(), byName[c.base], topic, c.position, nullptr);
        EXPECT_EQ(Shape(), c.expected);
        EXPECT_EQ(topic->_GetParentNeuron(), byName[c.parent]);
        EXPECT_EQ(topic->_GetParentNerve(), &nerve);
        EXPECT_TRUE(topic->_HasInvalidMap());
        EXPECT_TRUE(nerve._HasInvalidMap());
        // Masked because other update bits may be set as well; these must all be present.
        EXPECT_EQ(nerve._GetUpdateFlags() & PLVNERVE_UPDATE_NEURONINFO, PLVNERVE_UPDATE_NEURONINFO);
        EXPECT_EQ(topic->_GetMainSoma()->_GetSoma()->_GetParentNeuron(), topic);
        // Destroying N restores the starting map, which the next row's expected shape relies on.
        ASSERT_TRUE(nerve._DeleteNeuron(nullptr, topic, 1, nullptr));
    }
}

TEST_F(TreeOpsTest, RefusedInsertTouchesNothing)
{
    BuildBranch();
    Settle();
    CPlvNeuron* topic = Make("N");
    CPlvNeuron* stranger = Make("S");
    // Three separate reasons to refuse: an unknown position, a base that is not in the map, and no
    // base with a position other than 0.
    nerve._InsertNeuron(Ctx(), a, topic, 5, nullptr);
    nerve._InsertNeuron(Ctx(), stranger, topic, 2, nullptr);
    nerve._InsertNeuron(Ctx(), nullptr, topic, 1, nullptr);
    // A topic of the map cannot go in a second time; with position 0 it would even be
    // destroyed with the old central branch.
    nerve._InsertNeuron(Ctx(), nullptr, a1, 0, nullptr);
    nerve._InsertNeuron(Ctx(), b, a1, 2, nullptr);
    EXPECT_EQ(Shape(), "H(A(A1 A2(A21)) B)");
    EXPECT_FALSE(nerve._HasInvalidMap());
    EXPECT_EQ(nerve._GetUpdateFlags(), 0);
    // A refused insertion does not take the topic over, so both are still the test's to free.
    for (CPlvNeuron* loose : {topic, stranger}) {
        loose->_ReleaseCtrl(Ctx());
        delete loose;
    }
}

TEST_F(TreeOpsTest, PositionZeroReplacesTheCentralBranch)
{
    BuildBranch();
    // Position 3 on the central topic makes T a top-level topic beside it, outside the branch that
    // gets replaced.
    CPlvNeuron* second = Add(head, 3, "T");
    // The top and the deepest topic of the doomed branch are logged, which is enough to see that
    // destruction runs from the bottom up.
    ASSERT_NO_FATAL_FAILURE(Log(head));
    ASSERT_NO_FATAL_FAILURE(Log(a21));
    CPlvNeuron* topic = Make("N");
    nerve._InsertNeuron(Ctx(), nullptr, topic, 0, nullptr);
    // The old central branch is gone (the leak checker sees anything left behind); the
    // new topic is the central topic, ahead of the other top-level topic.
    EXPECT_EQ(Shape(), "N T");
    EXPECT_EQ(nerve._GetHeadNeuron(), topic);
    EXPECT_EQ(topic->_GetParentNerve(), &nerve);
    EXPECT_LT(At("~A21"), At("~H"));
    EXPECT_EQ(nerve._GetTree()._FindNode(second)->parent(), TheTree()._GetRootNode());

    // With T gone, N is the whole map, so the second replacement covers a central branch that has
    // nothing beside it.
    nerve._DeleteNeuron(nullptr, second, 1, nullptr);
    CPlvNeuron* next = Make("M");
    nerve._InsertNeuron(Ctx(), nullptr, next, 0, nullptr);
    EXPECT_EQ(Shape(), "M");
}

TEST_F(TreeOpsTest, KeptDeletionGivesBackTheSameObjects)
{
    BuildBranch();
    Tree branches;
    // A itself is not placed in branches; only what hung below it is, with A1 and A2 as top-level
    // entries.
    ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), a, 0, &branches));
    EXPECT_EQ(Shape(), "H(B)");
    EXPECT_EQ(Shape(branches), "A1 A2(A21)");
    // The kept topic still knows its parent, so it can go back where it was.
    EXPECT_EQ(a->_GetParentNeuron(), head);

    Settle();
    // Position 2 appends, so A comes back after B and not in its old first place.
    nerve._InsertNeuron(Ctx(), head, a, 2, &branches);
    EXPECT_EQ(Shape(), "H(B A(A1 A2(A21)))");
    // Pointers are compared because the shape shows names only and would not reveal topics that
    // had been recreated.
    EXPECT_EQ(TheTree()._GetChild(a, 0, 0), a1);
    EXPECT_EQ(TheTree()._GetChild(a2, 0, 0), a21);
    EXPECT_EQ(a21->_GetParentNeuron(), a2);
    EXPECT_EQ(nerve._GetUpdateFlags() & PLVNERVE_UPDATE_NEURONINFO, PLVNERVE_UPDATE_NEURONINFO);
    // Grafting copies: the holder's tree is unchanged and frees only its own nodes.
    EXPECT_EQ(Shape(branches), "A1 A2(A21)");
}

TEST_F(TreeOpsTest, KeptLeafGoesBackWithAnEmptyTreeOfBranches)
{
    BuildBranch();
    Tree branches;
    ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), b, 0, &branches));
    // A leaf has nothing below it, so the holder stays empty. Reinsertion has to accept that,
    // although _TransformTree refuses an empty tree when called directly.
    EXPECT_TRUE(branches.empty());
    Settle();
    nerve._InsertNeuron(Ctx(), head, b, 2, &branches);
    EXPECT_EQ(Shape(), "H(A(A1 A2(A21)) B)");
    EXPECT_EQ(nerve._GetUpdateFlags() & PLVNERVE_UPDATE_NEURONINFO, PLVNERVE_UPDATE_NEURONINFO);
    EXPECT_TRUE(nerve._HasInvalidMap());
}

TEST_F(TreeOpsTest, KeepModeUnlinksTheWholeBranch)
{
    BuildBranch();
    TestSoma link(PLVCTRLID_CALLOUT);
    // Each topic gets a link beforehand, so the null check below proves that the deletion cleared
    // it on the descendants too, not just on A.
    for (CPlvNeuron* topic : {a, a1, a2, a21})
        topic->_SetRootCalloutLink(&link);
    ASSERT_TRUE(TheTree()._DeleteNode(Ctx(), a, 0));
    EXPECT_EQ(Shape(), "H(B)");
    for (CPlvNeuron* topic : {a, a1, a2, a21}) {
        EXPECT_EQ(TheTree()._FindNode(topic), nullptr);
        EXPECT_EQ(topic->_GetRootCalloutLink(), nullptr);
        // No holder was passed and the nodes are gone, so the test's own pointers are the only way
        // left to free these topics.
        topic->_ReleaseCtrl(Ctx());
        delete topic;
    }
}

TEST_F(TreeOpsTest, DestroyModeReleasesEachTopicBeforeDestroyingItDeepestFirst)
{
    BuildBranch();
    for (CPlvNeuron* topic : {a, a1, a2, a21})
        ASSERT_NO_FATAL_FAILURE(Log(topic));
    ASSERT_TRUE(TheTree()._DeleteNode(Ctx(), a, 1));
    EXPECT_EQ(Shape(), "H(B)");
    // Four topics with one release and one destruction each make eight entries, so nothing is
    // released or destroyed twice.
    ASSERT_EQ(log.size(), 8u);
    for (const char* name : {"A", "A1", "A2", "A21"})
        EXPECT_LT(At(std::string("release ") + name), At(std::string("~") + name)) << name;
    // Children are released before their parent. No order is required between A1 and the A2
    // branch, as they are siblings.
    EXPECT_LT(At("release A21"), At("release A2"));
    EXPECT_LT(At("release A2"), At("release A"));
    EXPECT_LT(At("release A1"), At("release A"));
}

TEST_F(TreeOpsTest, DeletionRefusesWhatIsNotInTheMap)
{
    BuildBranch();
    CPlvNeuron* stranger = Make("S");
    Settle();
    EXPECT_FALSE(nerve._DeleteNeuron(Ctx(), stranger, 1, nullptr));
    EXPECT_FALSE(nerve._DeleteNeuron(Ctx(), nullptr, 0, nullptr));
    // The tree refuses unknown topics on its own, without relying on the container's check.
    EXPECT_FALSE(TheTree()._DeleteNode(Ctx(), stranger, 0));
    EXPECT_FALSE(TheTree()._DeleteNodeData(&nerve, Ctx(), stranger, 1));
    EXPECT_EQ(nerve._GetUpdateFlags(), 0);
    EXPECT_EQ(Shape(), "H(A(A1 A2(A21)) B)");
    stranger->_ReleaseCtrl(Ctx());
    delete stranger;
}

TEST_F(TreeOpsTest, DeletionInsideAnOutlineAlsoRenumbers)
{
    BuildBranch();
    // A becomes the top of an outline, with A1, A2 and A21 inside it and B outside.
    a->_SetOutline(true);
    a->_SetOutlineDepth(2);
    struct Case {
        CPlvNeuron* topic;
        signed char destroy;
        uint16_t flags;
    } cases[] = {
        // The items of a destroyed topic leave it and ask for a new layout (0x2000).
        {a21, 1, 0x3400},
        {a1, 0, 0x1400},
        {b, 0, 0x1000},
        {a, 1, 0x3000},
    };
    // The rows build on each other: A21, A1 and B go first, so the last row removes A with only A2
    // below it and leaves H alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.topic));
        Settle();
        Tree branches;
        ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), c.topic, c.destroy, c.destroy ? nullptr : &branches));
        EXPECT_EQ(nerve._GetUpdateFlags(), c.flags);
        // The kept topics A1 and B are leaves, so branches holds nothing more to free.
        if (!c.destroy) {
            c.topic->_ReleaseCtrl(Ctx());
            delete c.topic;
        }
    }
    EXPECT_EQ(Shape(), "H");
}

TEST_F(TreeOpsTest, DestroyModeResetsTheTopicsData)
{
    BuildBranch();
    TestSoma* note = new TestSoma(PLVCTRLID_NOTE);
    a21->_ReserveSomas(1, 1, false);
    a21->_PutSoma(1, note);
    note->_OnParentChange(Ctx(), &nerve, a21, PLVSOMA_ATTACHED);
    // Values other than the defaults, so that the reset to 1 and 0 checked below can be seen.
    a2->_SetNeuronCatalog(3);
    a2->_SetGrowthDir(2);
    std::vector<CPlvNeuron*> reset;
    // _DeleteNodeData resets the branch; the nodes stay until _DeleteNode.
    ASSERT_TRUE(TheTree()._DeleteNodeData(&nerve, Ctx(), a2, 1));
    EXPECT_EQ(Shape(), "H(A(A1 A2(A21)) B)");
    for (CPlvNeuron* topic : {a2, a21}) {
        EXPECT_EQ(topic->_GetParentNerve(), nullptr);
        EXPECT_EQ(topic->_GetParentNeuron(), nullptr);
        EXPECT_EQ(topic->_GetNeuronCatalog(), 1u);
        EXPECT_EQ(topic->_GetGrowthDir(), 0u);
        // Items are destroyed for good.
        EXPECT_EQ(topic->_GetMainSoma(), nullptr);
    }
    EXPECT_EQ(a21->_GetSomaAt(1), nullptr);
    // The second step removes the nodes and frees the topics, so a2 and a21 must not be used after
    // it.
    ASSERT_TRUE(TheTree()._DeleteNode(Ctx(), a2, 1));
    EXPECT_EQ(Shape(), "H(A(A1) B)");
}

TEST_F(TreeOpsTest, TransformTreeGraftsCopiesAndDetachesChildren)
{
    BuildBranch();
    TestSoma* relation = new TestSoma(PLVCTRLID_RELATIONSHIP);
    a21->_ReserveSomas(1, 1, false);
    a21->_PutSoma(1, relation);

    Tree held;
    // Mode 0 takes A out of the map and moves what was below it into held; A itself stays with the
    // test.
    ASSERT_TRUE(TheTree()._TransformTree(Ctx(), a, &held, 0));
    EXPECT_EQ(Shape(), "H(B)");
    EXPECT_EQ(Shape(held), "A1 A2(A21)");
    EXPECT_EQ(a->_GetParentNeuron(), head);
    EXPECT_EQ(a21->_GetParentNeuron(), a2);
    EXPECT_FALSE(relation->m_unmatched);

    EXPECT_FALSE(TheTree()._TransformTree(Ctx(), a, &held, 1)) << "a is no longer in the map";
    // A has to be in the map before anything can be grafted below it.
    ASSERT_TRUE(TheTree()._Insert(Ctx(), b, a, 1));
    ASSERT_TRUE(TheTree()._TransformTree(Ctx(), a, &held, 1));
    EXPECT_EQ(Shape(), "H(B(A(A1 A2(A21))))");
    EXPECT_EQ(Shape(held), "A1 A2(A21)");
    // The same topics now sit in two trees, each with its own nodes, so each lookup must answer
    // with a node of the tree that was asked.
    EXPECT_EQ(held._FindNode(a21)->parent(), held._FindNode(a2));
    EXPECT_EQ(TheTree()._FindNode(a21)->parent(), TheTree()._FindNode(a2));

    Tree empty;
    // An empty source, a null source and the tree itself are all refused, and the shape check at
    // the end shows that none of them changed the map.
    EXPECT_FALSE(TheTree()._TransformTree(Ctx(), a, &empty, 1));
    EXPECT_FALSE(TheTree()._TransformTree(Ctx(), a, nullptr, 1));
    EXPECT_FALSE(TheTree()._TransformTree(Ctx(), a, &TheTree(), 1));
    EXPECT_FALSE(TheTree()._TransformTree(Ctx(), b, &held, 1)) << "its topics are in the map already";
    EXPECT_EQ(Shape(), "H(B(A(A1 A2(A21))))");
}

TEST_F(TreeOpsTest, SerialisedInsertionBuildsTheMapTopDown)
{
    Tree::iterator child;
    Tree::iterator inserted;
    CPlvNeuron* root = Make("R");
    // The first topic needs no place to go: the iterator is default-constructed, the base is null,
    // and position 0 makes R the central topic.
    ASSERT_TRUE(nerve._InsertNeuronFromSerialize(Ctx(), child, nullptr, root, 0, inserted));
    EXPECT_EQ(nerve._GetHeadNeuron(), root);
    EXPECT_EQ(*inserted, root);

    CPlvNeuron* x = Make("X");
    CPlvNeuron* y = Make("Y");
    CPlvNeuron* z = Make("Z");
    Tree::iterator xAt;
    Tree::iterator unused;
    // The reader descends through the out position before it reads the next sibling.
    ASSERT_TRUE(nerve._InsertNeuronFromSerialize(Ctx(), inserted, root, x, 2, xAt));
    ASSERT_TRUE(nerve._InsertNeuronFromSerialize(Ctx(), xAt, x, z, 2, unused));
    // Position 1 puts Y ahead of X, although it is read later.
    ASSERT_TRUE(nerve._InsertNeuronFromSerialize(Ctx(), inserted, root, y, 1, unused));
    // An iterator is an owner and an index. Y pushed X from index 0 to 1, so the position is
    // rebuilt before it is used again.
    xAt = Tree::iterator(xAt.owner(), 1);
    EXPECT_EQ(Shape(), "R(Y X(Z))");
    EXPECT_EQ(z->_GetParentNeuron(), x);
    EXPECT_EQ(z->_GetParentNerve(), &nerve);

    CPlvNeuron* w = Make("W");
    // Refused in turn: position 3, a missing parent, a topic already placed, and an iterator into
    // another tree.
    EXPECT_FALSE(nerve._InsertNeuronFromSerialize(Ctx(), xAt, x, w, 3, unused));
    EXPECT_FALSE(nerve._InsertNeuronFromSerialize(Ctx(), xAt, nullptr, w, 2, unused));
    EXPECT_FALSE(nerve._InsertNeuronFromSerialize(Ctx(), xAt, x, y, 2, unused)) << "already in the map";
    Tree other;
    Tree::iterator foreign = other.begin();
    EXPECT_FALSE(nerve._InsertNeuronFromSerialize(Ctx(), foreign, x, w, 2, unused));
    EXPECT_EQ(Shape(), "R(Y X(Z))");
    w->_ReleaseCtrl(Ctx());
    delete w;
}

// Maps nested far deeper than the call stack could follow.
TEST_F(TreeOpsTest, DeepBranchesAreDetachedGraftedAndDestroyedWithoutRecursion)
{
    PlvOnSmallStack([this] {
        constexpr int kDepth = kPlvDeeperThanSmallStack;
        CPlvNeuron* top = Add(head, 2, "D");
        CPlvNeuron* last = top;
        for (int i = 0; i < kDepth; ++i) {
            auto* topic = new CPlvNeuron;
            // Each topic becomes the only child of the one before, giving a chain of kDepth levels
            // below D.
            ASSERT_TRUE(TheTree()._Insert(nullptr, last, topic, 1));
            last = topic;
        }
        Tree held;
        ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), top, 0, &held));
        // D is kept by itself and is not counted among the branches.
        EXPECT_EQ(held._GetNeuronCount(), static_cast<std::size_t>(kDepth));
        ASSERT_TRUE(TheTree()._Insert(Ctx(), head, top, 2));
        ASSERT_TRUE(TheTree()._TransformTree(Ctx(), top, &held, 1));
        // The chain plus D and the central topic.
        EXPECT_EQ(TheTree()._GetNeuronCount(), static_cast<std::size_t>(kDepth) + 2);
        // The climb from the last topic to D crosses the whole chain.
        EXPECT_TRUE(TheTree()._IsAncestor(last, top, 0));
        ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), top, 1, nullptr));
        EXPECT_EQ(Shape(), "H");
    });
}

}  // namespace
