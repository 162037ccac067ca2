// Relationships and callouts that lose their other end: deleted in the same undo step as
// the topic or item whose deletion cut them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"

namespace {

using LinksTest = MarkerMapTest;

// Index 0 names the topic itself and not one of its items. The parent nerve is read from the
// topic, so this works for topics in the main tree and for callout topics.
bool DeleteTopic(CPlvMarker* marker, CPlvNeuron* topic)
{
    CPlvTopicPos2 pos;
    pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    return marker->_DeleteTopic(&pos, 1);
}

// Deleting a takes a1 and a2 with it. That cuts b's relationship to a and c's to a1, which is why
// there are two item records after the topic's. The one from a2 to c lies inside the branch and
// goes with it, without a record of its own.
TEST_F(LinksTest, RelationshipsEndingInADeletedBranchGoInTheSameStep)
{
    Relate(b, a);
    Relate(c, a1);
    Relate(c, b);
    Relate(a2, c);
    ClearHistory();
    const std::string before = replay::Shape(root);
    ASSERT_TRUE(DeleteTopic(marker, a));
    EXPECT_TRUE(Items(b).empty()) << "it ended at the deleted topic";
    EXPECT_EQ(Items(c), std::vector<uint32_t>{PLVCTRLID_RELATIONSHIP}) << "only the one into the branch went";
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kTidu, kDels, kDels}));
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), before);
}

// What counts is where the relationship ends, not who owns other cut ones. Topic a loses its
// relationship to b1, but c's relationship to a11, below a, has nothing to do with b's branch.
TEST_F(LinksTest, RelationshipsElsewhereBelowAnOwnerStay)
{
    // A has a relationship into B's branch; C's relationship ends below A, not in B's.
    CPlvNeuron* b1 = Add(b, 2);
    CPlvNeuron* a11 = Add(a1, 2);
    root->_UpdateLink();
    Relate(a, b1);
    Relate(c, a11);
    ASSERT_TRUE(DeleteTopic(marker, b));
    EXPECT_TRUE(Items(a).empty());
    EXPECT_EQ(Items(c), std::vector<uint32_t>{PLVCTRLID_RELATIONSHIP});
}

// Items of c stand at 1 to 5, and those ending at a, a1 and a2 are 1, 3 and 5. Going down keeps
// the remaining indexes valid: if 1 went first, item 3 would slide to 2 and the wrong one would be
// deleted.
TEST_F(LinksTest, MarkedItemsOfOneTopicGoFromTheHighestIndexDown)
{
    Relate(c, a);
    Relate(c, b);
    Relate(c, a1);
    Relate(c, b);
    Relate(c, a2);
    // The list is static and shared by the tests, so entries from earlier deletions have to go
    // first.
    replay::DeleteSomaItem::s_deletedAt.clear();
    ASSERT_TRUE(DeleteTopic(marker, a));
    EXPECT_EQ(replay::DeleteSomaItem::s_deletedAt, std::vector<int32_t>({5, 3, 1}));
    EXPECT_EQ(Items(c), std::vector<uint32_t>(2, PLVCTRLID_RELATIONSHIP));
}

// A callout names its relationship by item id, so deleting one relationship spares the callout of
// the other. The records show the order: the relationship, its callout, then the callout's topic.
// All three are undone together.
TEST_F(LinksTest, ACalloutGoesWithTheRelationshipOrBoundaryItCommentsOn)
{
    CPlvSomaRelationship* first = Relate(b, c);
    CPlvSomaRelationship* second = Relate(b, a);
    CPlvNeuron* onFirst = AddCalloutTopic();
    CPlvNeuron* onSecond = AddCalloutTopic();
    Callout(b, onFirst, PLVCALLOUT_CONNECT_RELATIONSHIP, first->_GetItemID());
    Callout(b, onSecond, PLVCALLOUT_CONNECT_RELATIONSHIP, second->_GetItemID());
    ClearHistory();
    const std::string before = replay::Shape(root);

    ASSERT_TRUE(marker->_DeleteSoma(root, b, 1));
    EXPECT_EQ(Items(b), std::vector<uint32_t>({PLVCTRLID_RELATIONSHIP, PLVCTRLID_CALLOUT}));
    EXPECT_FALSE(InMap(onFirst)) << "its callout topic went too";
    EXPECT_TRUE(InMap(onSecond)) << "the other relationship's callout stays";
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kDels, kDels, kTidu}));
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), before);

    // A boundary takes every callout connected to a boundary.
    ClearHistory();
    auto* boundary = new CPlvSomaBoundary;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), c, nullptr, boundary);
    CPlvNeuron* onBoundary = AddCalloutTopic();
    // The id is 0 because callouts on a boundary are matched by the kind of connection alone.
    Callout(c, onBoundary, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    ASSERT_TRUE(marker->_DeleteSoma(root, c, 1));
    EXPECT_TRUE(Items(c).empty());
    EXPECT_FALSE(InMap(onBoundary));
}

// Two topics name the same callout topic, and just the callout at b is removed. Code that relies
// on this clean-up may not assume that several owners are handled.
TEST_F(LinksTest, DeletingACalloutTopicTakesTheCalloutsThatNameIt)
{
    CPlvNeuron* calloutTopic = AddCalloutTopic();
    Callout(b, calloutTopic, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    Callout(c, calloutTopic, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    ASSERT_TRUE(DeleteTopic(marker, calloutTopic));
    EXPECT_TRUE(Items(b).empty()) << "the first topic that names it";
    EXPECT_EQ(Items(c), std::vector<uint32_t>{PLVCTRLID_CALLOUT}) << "the walk stops there";
}

// The search has to follow callouts through descendants and through callout topics: a names ofA,
// a1 names ofA1, and ofA1 in turn names nested. The relationships of b and c end at the last two,
// so they are found only if the whole chain is collected first.
TEST_F(LinksTest, CalloutTopicsOfTheWholeBranchGoWithRelationshipsEndingAtThem)
{
    CPlvNeuron* ofA = AddCalloutTopic();
    CPlvNeuron* ofA1 = AddCalloutTopic();
    CPlvNeuron* nested = AddCalloutTopic();
    Callout(a, ofA, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    Callout(a1, ofA1, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    Callout(ofA1, nested, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    Relate(b, ofA1);
    Relate(c, nested);
    ClearHistory();
    const std::string before = replay::Shape(root);
    ASSERT_TRUE(DeleteTopic(marker, a));
    for (CPlvNeuron* gone : {ofA, ofA1, nested})
        EXPECT_FALSE(InMap(gone));
    EXPECT_TRUE(Items(b).empty()) << "it ended at a callout topic of a descendant";
    EXPECT_TRUE(Items(c).empty()) << "and at one that callout topic named";
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), before);
}

// b leads to first, first to second, and second back to first. A topic already collected must not
// be followed again, or the walk would not end. Three topic records, for b, first and second, show
// that none was deleted twice.
TEST_F(LinksTest, CalloutsNamingEachOtherInACircleAreDeletedOnce)
{
    CPlvNeuron* first = AddCalloutTopic();
    CPlvNeuron* second = AddCalloutTopic();
    Callout(b, first, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    Callout(first, second, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    Callout(second, first, PLVCALLOUT_CONNECT_BOUNDARY, 0);
    ASSERT_TRUE(DeleteTopic(marker, b));
    EXPECT_FALSE(InMap(first));
    EXPECT_FALSE(InMap(second));
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kTidu, kTidu, kTidu}));
}

}  // namespace
