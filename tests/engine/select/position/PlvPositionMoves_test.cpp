// Map positions moving through a small map, restored from their saved form and repaired
// after topics or items go.
#include "engine/select/position/PlvPositionMoves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/KwzCharClass.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/select/support/TextItem.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Positions are compared as text in the form "name:index", so one string checks both the topic and
// the item. Index 0 is the topic's main text and attached items start at 1.
class PositionTest : public ::testing::Test, public TopicMap {
protected:
    // The centre does not come from Shown, so it gets its layout result in view 0 here.
    PositionTest() { head->_GetMappingData(0); }

    // A shown topic (it has a layout result in view 0).
    CPlvNeuron* Shown(CPlvNeuron* parent, const std::string& name, uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = Add(parent, 2, name, kind);
        topic->_GetMappingData(0);
        return topic;
    }
    // Only the layout result is flagged; the topic stays in the tree, so it can still be a
    // starting point or be reached by moves that accept hidden topics.
    void Hide(CPlvNeuron* topic) { topic->_GetMappingData(0)->ModifyFlag(PLVMAPPING_HIDDEN); }
    // Gives the topic count attached items.
    void Items(CPlvNeuron* topic, int count)
    {
        // Slots 1 to count are reserved before they are filled, leaving slot 0 to the main text. A
        // failed ASSERT leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(topic->_ReserveSomas(1, count, false));
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(topic->_PutSoma(i, new TestSoma(PLVCTRLID_PICTURE)));
    }
    // A position without a topic prints as "-", so a cleared one reads "-:0".
    std::string At(const CPlvNeuronPos& pos) const
    {
        return (pos._GetNeuron() != nullptr ? Name(pos._GetNeuron()) : "-") + ":" + std::to_string(pos._GetIndex());
    }
};

TEST(CPlvNeuronPos, ItemRepairsFollowTheChange)
{
    // The index and count describe the change to the items; before and after are the position's
    // own index around the repair.
    struct Case {
        const char* name;
        int type;
        uint32_t index, count, before, after;
        bool changed;
    };
    // An insertion shifts only positions behind it: two items at 1 move 3 to 5, while two items at
    // 3 leave 3 alone. A removal drops a position inside the range to the range's start, 3 to 2,
    // and takes the count off one behind it, 6 - 2 = 4. A single deletion at or before the
    // position takes one off, but index 0 stays 0.
    const Case cases[] = {
        {"deleted under the position", PLVADJUST_ITEM_DELETED, 3, 1, 3, 2, true},
        {"deleted before it", PLVADJUST_ITEM_DELETED, 1, 1, 3, 2, true},
        {"deleted after it", PLVADJUST_ITEM_DELETED, 4, 1, 3, 3, false},
        {"the title is never deleted from under it", PLVADJUST_ITEM_DELETED, 0, 1, 0, 0, false},
        {"inserted before it", PLVADJUST_ITEMS_INSERTED, 1, 2, 3, 5, true},
        {"inserted at it", PLVADJUST_ITEMS_INSERTED, 3, 2, 3, 3, false},
        {"removed 2 and 3 from under 3", PLVADJUST_ITEMS_REMOVED, 2, 2, 3, 2, true},
        {"removed 2 and 3 before 6", PLVADJUST_ITEMS_REMOVED, 2, 2, 6, 4, true},
        {"removed after it", PLVADJUST_ITEMS_REMOVED, 6, 2, 3, 3, false},
    };
    for (const Case& row : cases) {
        // The repair is pure index arithmetic, so a position without a topic is enough.
        CPlvNeuronPos pos(nullptr, row.before);
        EXPECT_EQ(PlvNeuronPosDoSomaAdjusting(pos, row.type, row.index, row.count), row.changed) << row.name;
        EXPECT_EQ(pos._GetIndex(), row.after) << row.name;
    }
}

// The repair only moves the position and deletes nothing, so the rows can share one map and name
// the same topics again.
TEST_F(PositionTest, DeletedTopicSendsThePositionToANeighbourOrTheParent)
{
    CPlvNeuron* a = Shown(head, "A");
    CPlvNeuron* b = Shown(head, "B");
    CPlvNeuron* b1 = Shown(b, "B1");
    CPlvNeuron* c = Shown(head, "C");
    CPlvNeuron* d = Shown(head, "D");
    struct Case {
        const char* name;
        CPlvNeuron* at;
        CPlvNeuron* deleted;
        const char* after;
    };
    // The neighbour is sought from the deleted topic, not from where the position stood: with the
    // position on B1 and B deleted, the result is B's previous sibling A. A moved position
    // restarts at index 0, while one that the deletion does not touch keeps index 2.
    const Case cases[] = {
        {"previous sibling first", c, c, "B:0"},    {"from below the deleted topic", b1, b, "A:0"},
        {"next sibling of the first", a, a, "B:0"}, {"parent of an only child", b1, b1, "B:0"},
        {"unrelated topic stays", d, b, "D:2"},
    };
    for (const Case& row : cases) {
        CPlvNeuronPos pos(row.at, 2);
        PlvNeuronPosDoDeleteAdjustingTopic(pos, row.deleted);
        EXPECT_EQ(At(pos), row.after) << row.name;
    }
    // Hidden siblings are passed over, and so are topics under a collapsed one.
    Hide(b);
    // With B hidden, C's nearest shown sibling before it is A, where the same deletion gave B in
    // the table.
    CPlvNeuronPos pos(c, 0);
    PlvNeuronPosDoDeleteAdjustingTopic(pos, c);
    EXPECT_EQ(At(pos), "A:0");
    pos._SetTopic(a, 0);
    EXPECT_TRUE(PlvNeuronPosSiblingNextPos(pos));
    EXPECT_EQ(At(pos), "C:0");
    // The true argument admits hidden siblings, so the step back from C stops on B instead of
    // passing on to A.
    EXPECT_TRUE(PlvNeuronPosSiblingPrevPos(pos, true));
    EXPECT_EQ(At(pos), "B:0");
}

// Callouts and floating topics are children in the tree but are not taken as the child to move to,
// so X is reached although it was added third.
TEST_F(PositionTest, ChildPassesCalloutsAndDescendsPastHiddenChildren)
{
    CPlvNeuron* a = Shown(head, "A");
    Shown(a, "C", PLVNEURON_KIND_CALLOUT);
    Shown(a, "F", PLVNEURON_KIND_FLOATING);
    CPlvNeuron* x = Shown(a, "X");
    CPlvNeuron* x1 = Shown(x, "X1");
    CPlvNeuronPos pos(a, 1);
    ASSERT_TRUE(PlvNeuronPosChildPos(pos, 12));
    EXPECT_EQ(At(pos), "X:0");
    // A hidden X is not a dead end: the search goes on below it and finds X1.
    Hide(x);
    pos._SetTopic(a, 0);
    ASSERT_TRUE(PlvNeuronPosChildPos(pos, 12));
    EXPECT_EQ(pos._GetNeuron(), x1);
    // Flag 1 takes the hidden child as it is.
    pos._SetTopic(a, 0);
    // 13 is 12 with flag 1 added, so the two calls differ in that flag alone.
    ASSERT_TRUE(PlvNeuronPosChildPos(pos, 13));
    EXPECT_EQ(pos._GetNeuron(), x);
}

TEST_F(PositionTest, SavedPositionsComeBackByIds)
{
    CPlvNeuron* a = Shown(head, "A");
    ASSERT_NO_FATAL_FAILURE(Items(a, 2));
    // The topic's id is read only after the map has settled, since the saved records below are
    // built from it.
    Settle();
    const auto id = static_cast<int32_t>(a->_GetNeuronID());
    struct Case {
        const char* name;
        tagPLVNERVEPOS saved;
        bool strict;
        bool answer;
        const char* at;
    };
    // The record's fields are container id, topic id, index and flags. An index too large is not
    // an error even when strict: 9 becomes 2, A's last item. A stale id is refused when strict;
    // otherwise the position goes to the centre at index 0 and the call still answers true.
    const Case cases[] = {
        {"root by -1", {-1, id, 1, 0}, true, true, "A:1"},
        {"index limited to the items", {-1, id, 9, 0}, true, true, "A:2"},
        {"stale topic, strict", {-1, 999, 0, 0}, true, false, "-:0"},
        {"stale topic: start of the map", {-1, 999, 0, 0}, false, true, "H:0"},
        {"stale container: start of the map", {77, id, 0, 0}, false, true, "H:0"},
    };
    for (const Case& row : cases) {
        // A fresh null position for each row lets a refusal show as "-:0" with no nerve.
        CPlvNervePos pos;
        EXPECT_EQ(PlvNervePosFromTopicPos(pos, &nerve, row.saved, row.strict), row.answer) << row.name;
        EXPECT_EQ(At(pos._GetNeuronPos()), row.at) << row.name;
        EXPECT_EQ(pos._GetNerve(), row.answer ? &nerve : nullptr) << row.name;
    }
}

TEST_F(PositionTest, RepairsRunForTheirOwnContainer)
{
    CPlvNeuron* a = Shown(head, "A");
    CPlvNeuron* b = Shown(head, "B");
    ASSERT_NO_FATAL_FAILURE(Items(b, 4));
    const CPlvNervePos atB(&nerve, b, 3);

    // A null position ignores item changes and can only be filled by the set-when-null repair.
    // Once it stands on B, a second such call with A is refused and leaves it where it is.
    CPlvNervePos pos;
    EXPECT_FALSE(PlvNervePosDoAdjustingTopic(pos, PLVADJUST_ITEM_DELETED, atB));
    EXPECT_TRUE(PlvNervePosDoAdjustingTopic(pos, PLVADJUST_SET_WHEN_NULL, atB));
    EXPECT_EQ(pos._GetNeuron(), b);
    EXPECT_FALSE(PlvNervePosDoAdjustingTopic(pos, PLVADJUST_SET_WHEN_NULL, CPlvNervePos(&nerve, a, 0)));

    // The changed position carries the first removed index. Items 1 and 2 go, so the position at 3
    // moves down by two to 1.
    EXPECT_TRUE(PlvNervePosDoAdjustingTopic(pos, PLVADJUST_ITEMS_REMOVED, CPlvNervePos(&nerve, b, 1), 2));
    EXPECT_EQ(pos._GetIndex(), 1);
    // Items of another topic leave the index alone.
    EXPECT_FALSE(PlvNervePosDoAdjustingTopic(pos, PLVADJUST_ITEM_DELETED, CPlvNervePos(&nerve, a, 0)));
    // B has A before it, so the topic repair sends the position there, by the same rule as for
    // plain topic positions.
    EXPECT_TRUE(PlvNervePosDoAdjustingTopic(pos, PLVADJUST_TOPIC_DELETED, CPlvNervePos(&nerve, b, 0)));
    EXPECT_EQ(pos._GetNeuron(), a);
    // The change names only the container, with no topic. When that container is the position's
    // own, the position is cleared rather than moved.
    EXPECT_TRUE(PlvNervePosDoAdjustingTopic(pos, PLVADJUST_CONTAINER_GONE, CPlvNervePos(&nerve, nullptr, 0)));
    EXPECT_TRUE(pos._IsNull());

    // A position in the top container is its own whole path.
    CPlvNervePos path[PLV_CTRLPATH_MAX];
    // The self flag decides whether the position itself is counted: with it the path has one
    // entry, without it none, as nothing encloses the top container.
    EXPECT_EQ(PlvNervePosGetCtrlPath(atB, path, PLV_CTRLPATH_SELF), 1);
    EXPECT_EQ(path[0]._GetNeuron(), b);
    EXPECT_EQ(PlvNervePosGetCtrlPath(atB, path, 0), 0);
}

// A is the last topic and index 2 its last item, so the position is the last place of the whole
// map and not merely of its topic.
TEST_F(PositionTest, HeadLastAndItemSteps)
{
    CPlvNeuron* a = Shown(head, "A");
    ASSERT_NO_FATAL_FAILURE(Items(a, 2));
    CPlvNervePos pos(&nerve, a, 2);
    EXPECT_TRUE(PlvNervePosIsLast(pos));
    EXPECT_FALSE(PlvNervePosIsHead(pos));
    EXPECT_EQ(a->_GetCaretEnd(), 2u);
    // The index is both input and output. A refused step leaves it at 2; the step back to 1 and
    // forward again then ends on 2.
    uint32_t index = 2;
    EXPECT_FALSE(a->_NextPos(index));
    EXPECT_TRUE(a->_IsLastPos(index));
    EXPECT_TRUE(a->_PrevPos(index));
    EXPECT_TRUE(a->_NextPos(index));
    EXPECT_EQ(index, 2u);
    // The head is a place in the map, not in the topic: the position leaves A for index 0 of the
    // centre.
    ASSERT_TRUE(PlvNervePosMoveToHead(pos));
    EXPECT_TRUE(PlvNervePosIsHead(pos));
    EXPECT_EQ(pos._GetIndex(), 0);
    // Index 7 lies past the caret end 2. With false it is refused; with true it is brought down to
    // 2 and accepted.
    CPlvNeuronPos clamp(a, 7);
    EXPECT_FALSE(PlvNeuronPosClampToCaretEnd(clamp, false));
    EXPECT_TRUE(PlvNeuronPosClampToCaretEnd(clamp, true));
    EXPECT_EQ(clamp._GetIndex(), 2u);
}

TEST_F(PositionTest, TopicStepsAlongTheOrderToSiblingsAndToTheParent)
{
    // H(A(A1 A2) B), A with two items.
    CPlvNeuron* a = Shown(head, "A");
    ASSERT_NO_FATAL_FAILURE(Items(a, 2));
    CPlvNeuron* a1 = Shown(a, "A1");
    CPlvNeuron* a2 = Shown(a, "A2");
    CPlvNeuron* b = Shown(head, "B");
    // The step picks which of the two functions a row calls, since both take the same arguments.
    enum Step { kNext, kPrev };
    struct Case {
        const char* name;
        CPlvNeuron* from;
        Step step;
        int relation;
        bool answer;
        const char* at;
    };
    // Steps forward land on index 0, steps back on the reached topic's caret end: A:2 for A with
    // its two items, A2:0 for A2 with none. Refusals differ too. A missing next sibling or an
    // unknown relation clears the topic, while the other refused moves leave the position as it
    // was. The parent relation stops below the centre, so A has no parent to go to.
    const Case cases[] = {
        {"next in pre-order", head, kNext, PLVNERVEPOS_ORDER, true, "A:0"},
        {"next climbs out of a branch", a2, kNext, PLVNERVEPOS_ORDER, true, "B:0"},
        {"nothing after the last topic", b, kNext, PLVNERVEPOS_ORDER, false, "B:0"},
        {"next sibling", a, kNext, PLVNERVEPOS_SIBLING, true, "B:0"},
        {"a last child ends with no topic", a2, kNext, PLVNERVEPOS_SIBLING, false, "-:0"},
        {"to the parent", a1, kNext, PLVNERVEPOS_PARENT, true, "A:0"},
        {"no parent above the centre", head, kNext, PLVNERVEPOS_PARENT, false, "H:0"},
        {"never onto the central topic", a, kNext, PLVNERVEPOS_PARENT, false, "A:0"},
        {"an unknown relation finds nothing", a, kNext, 7, false, "-:0"},
        {"previous in pre-order, at its caret end", a1, kPrev, PLVNERVEPOS_ORDER, true, "A:2"},
        {"previous descends into a branch", b, kPrev, PLVNERVEPOS_ORDER, true, "A2:0"},
        {"nothing before the central topic", head, kPrev, PLVNERVEPOS_ORDER, false, "H:0"},
        {"no earlier sibling", a1, kPrev, PLVNERVEPOS_SIBLING, false, "A1:0"},
        {"previous sibling", b, kPrev, PLVNERVEPOS_SIBLING, true, "A:2"},
        {"previous to the parent", a2, kPrev, PLVNERVEPOS_PARENT, true, "A:2"},
    };
    for (const Case& row : cases) {
        CPlvNervePos pos(&nerve, row.from, 0);
        const bool answer = row.step == kNext ? PlvNervePosNextNeuron(pos, PLVNEURON_ORDER_PRE, row.relation, false)
                                              : PlvNervePosPrevNeuron(pos, PLVNEURON_ORDER_PRE, row.relation, false);
        EXPECT_EQ(answer, row.answer) << row.name;
        EXPECT_EQ(At(pos._GetNeuronPos()), row.at) << row.name;
    }

    // A collapsed branch is passed unless every topic is asked for.
    a->_SetCollapse(true);
    // Stepping back from B with A collapsed passes A2 and A1 and stops on A itself, at its caret
    // end 2.
    CPlvNervePos pos(&nerve, b, 0);
    EXPECT_TRUE(PlvNervePosPrevNeuron(pos, PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER, false));
    EXPECT_EQ(At(pos._GetNeuronPos()), "A:2");
    // The move before changed the position, so it is put back on B for the same step with every
    // topic admitted.
    pos._Set(&nerve, b, 0);
    EXPECT_TRUE(PlvNervePosPrevNeuron(pos, PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER, true));
    EXPECT_EQ(At(pos._GetNeuronPos()), "A2:0");
    // Starting from A2, inside the collapsed branch, the step forward still finds its way out to
    // B.
    EXPECT_TRUE(PlvNervePosStepNext(pos, false, false));
    EXPECT_EQ(At(pos._GetNeuronPos()), "B:0");
}

TEST_F(PositionTest, ItemStepsRunOnIntoTheNextTopicAndTheLastPlace)
{
    // H(A(A1) B), A with two items.
    CPlvNeuron* a = Shown(head, "A");
    ASSERT_NO_FATAL_FAILURE(Items(a, 2));
    CPlvNeuron* a1 = Shown(a, "A1");
    CPlvNeuron* b = Shown(head, "B");
    CPlvNervePos pos(&nerve, a, 0);
    std::string forward;
    // The loop notes a place before stepping, so the starting place is included, and the first
    // refused step ends it.
    do
        forward += At(pos._GetNeuronPos()) + " ";
    while (PlvNervePosNext(pos, PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER));
    // A topic's items are used up before the step goes on to the next topic in pre-order: A's
    // indexes 0 to 2 come first, then its child A1, then B.
    EXPECT_EQ(forward, "A:0 A:1 A:2 A1:0 B:0 ");
    EXPECT_EQ(At(pos._GetNeuronPos()), "B:0") << "kept at the end";
    EXPECT_TRUE(PlvNervePosIsLastNeuronPos(pos));
    // Walking back mirrors the forward list, B:0, A1:0, A:2. Two steps are needed to see that a
    // topic with items is entered at its end.
    ASSERT_TRUE(PlvNervePosPrev(pos, PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER));
    EXPECT_EQ(At(pos._GetNeuronPos()), "A1:0");
    ASSERT_TRUE(PlvNervePosPrev(pos, PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER));
    EXPECT_EQ(At(pos._GetNeuronPos()), "A:2") << "the topic before on its last item";
    EXPECT_FALSE(PlvNervePosIsLastNeuronPos(pos));

    // Given a topic, the search is limited to its branch and ends on A1; given the nerve and no
    // topic, it covers the whole map and ends on B.
    ASSERT_TRUE(PlvNervePosSetLastPos(pos, nullptr, a));
    EXPECT_EQ(pos._GetNeuron(), a1) << "the last topic of A's branch";
    ASSERT_TRUE(PlvNervePosSetLastPos(pos, &nerve, nullptr));
    EXPECT_EQ(pos._GetNeuron(), b);
}

// A1's highest item has no text, so the highest item and the highest item with text are different
// places, and the flag's effect becomes visible.
TEST_F(PositionTest, LastPlacesPreferItemsWithText)
{
    ParaShapeEnv env;
    // H(A(A1)): A1 has a picture with the text "pq|r" and a marker without text.
    TestList pq;
    TestList r;
    CPlvNeuron* a = Shown(head, "A");
    CPlvNeuron* a1 = Shown(a, "A1");
    ASSERT_TRUE(a1->_ReserveSomas(1, 2, false));
    ASSERT_TRUE(a1->_PutSoma(1, new TextItem(PLVCTRLID_PICTURE, {&pq, &r})));
    ASSERT_TRUE(a1->_PutSoma(2, new TestSoma(PLVCTRLID_ICONMARKER)));
    FillList(pq, nullptr, L"pq");
    FillList(r, nullptr, L"r");

    CPlvTopicPos2 pos;
    // With true the marker at index 2 is passed over for the picture at index 1, and the last of
    // its two lists is taken. In "r" the character is at 0 and the end mark at 1, so the last
    // position 2 lies behind the mark.
    ASSERT_TRUE(PlvTopicPos2SetLastPos(pos, &nerve, a, true));
    EXPECT_EQ(At(pos._GetNervePos()._GetNeuronPos()), "A1:1") << "the highest item with text";
    EXPECT_EQ(pos._GetListPos()._GetList(), &r);
    EXPECT_EQ(pos._GetListPos()._GetPos(), 2u) << "the last position of its last list";
    // With false the highest item wins whether or not it has text, so the text half of the
    // position has to be empty.
    ASSERT_TRUE(PlvTopicPos2SetLastPos(pos, &nerve, a, false));
    EXPECT_EQ(At(pos._GetNervePos()._GetNeuronPos()), "A1:2");
    EXPECT_TRUE(pos._GetListPos()._IsNull()) << "the marker has no text";

    // The caret end of the text: the item's own, else the highest item's with text.
    pos._SetCaretEndList();
    EXPECT_EQ(At(pos._GetNervePos()._GetNeuronPos()), "A1:1");
    EXPECT_EQ(pos._GetListPos()._GetPos(), 2u);
    // Starting on the picture itself, the item's own text is used and the caret stops at 1, one
    // place earlier than when the same list was reached from the marker.
    pos._GetNervePos()._Set(&nerve, a1, 1);
    pos._SetCaretEndList();
    EXPECT_EQ(pos._GetListPos()._GetList(), &r);
    EXPECT_EQ(pos._GetListPos()._GetPos(), 1u) << "the caret end, before the end mark";
}

TEST_F(PositionTest, CaretStepsInsideATopicAndAcrossTopics)
{
    CPlvNeuron* a = Shown(head, "A");
    ASSERT_NO_FATAL_FAILURE(Items(a, 2));
    Shown(a, "A1");
    CPlvNervePos pos(&nerve, a, 1);
    // The true argument keeps the step inside the topic, so the same position can be refused with
    // true and go on with false.
    EXPECT_TRUE(PlvNervePosStepNext(pos, true, false));
    EXPECT_EQ(At(pos._GetNeuronPos()), "A:2");
    EXPECT_FALSE(PlvNervePosStepNext(pos, true, false)) << "within the topic the caret end is the last stop";
    EXPECT_TRUE(PlvNervePosStepNext(pos, false, false));
    EXPECT_EQ(At(pos._GetNeuronPos()), "A1:0");
    EXPECT_FALSE(PlvNervePosStepPrev(pos, true, false)) << "index 0 is the first stop";
    // Coming back from A1, A is entered at its caret end 2, not at index 0, so the items are met
    // in reverse order.
    EXPECT_TRUE(PlvNervePosStepPrev(pos, false, false));
    EXPECT_EQ(At(pos._GetNeuronPos()), "A:2");
    EXPECT_TRUE(PlvNervePosStepPrev(pos, true, false));
    EXPECT_EQ(At(pos._GetNeuronPos()), "A:1");
}

// The topic caret moves on H(A(A1 A2 A3) B(B1) C), each with its text caret put at the
// start of the text of the topic it reaches.
TEST_F(PositionTest, TopicCaretMovesPassHiddenTopicsAndStartTheText)
{
    ParaShapeEnv env;
    CPlvNeuron* a = Shown(head, "A");
    CPlvNeuron* a1 = Shown(a, "A1");
    CPlvNeuron* a2 = Shown(a, "A2");
    CPlvNeuron* a3 = Shown(a, "A3");
    CPlvNeuron* b = Shown(head, "B");
    CPlvNeuron* b1 = Shown(b, "B1");
    CPlvNeuron* c = Shown(head, "C");
    // Every topic has its title text; the caret starts in other text.
    for (CPlvNeuron* topic : {head, a, a1, a2, a3, b, b1, c}) {
        CPlvList* title = topic->_GetMainTextList();
        ASSERT_NE(title, nullptr);
        // Only a title list without a first paragraph is initialised; one that has its text
        // already is left alone.
        if (title->_GetHeadPara() == nullptr) {
            ASSERT_TRUE(title->_Init(Ctx(), topic->_GetMainSoma()));
        }
    }
    // The text caret starts in a list that belongs to none of these topics, at position 1. A move
    // that forgot the text half would therefore still show this list.
    TestList elsewhere;
    FillList(elsewhere, nullptr, std::wstring(L"xy"));
    using Move = bool (*)(CPlvTopicPos2&);
    struct Case {
        const char* name;
        CPlvNeuron* from;
        Move move;
        const char* at;  // "" when the move fails
    };
    // The child move takes a second argument, so it is wrapped to fit the row's function type; the
    // lambda captures nothing, which is what lets it convert to a plain function pointer.
    const auto child12 = [](CPlvTopicPos2& pos) { return PlvTopicPos2CaretChild(pos, 12); };
    // The same checks run twice, first on the fully shown map and then after topics are hidden and
    // collapsed.
    const auto check = [&](std::vector<Case> rows) {
        for (const Case& row : rows) {
            CPlvTopicPos2 pos;
            pos._GetNervePos()._Set(&nerve, row.from, 0);
            pos._GetListPos()._Set(&elsewhere, elsewhere._GetHeadPara(), 1);
            const bool moved = row.move(pos);
            // An empty place string marks a row whose move has to be refused.
            EXPECT_EQ(moved, *row.at != 0) << row.name;
            const CPlvNeuron* topic = pos._GetNervePos()._GetNeuron();
            // A refusal must leave both halves untouched, the topic and the text caret, since a
            // half-moved caret would pair one topic with another's text.
            if (!moved) {
                EXPECT_EQ(topic, row.from) << row.name << ": a refused move keeps the caret";
                EXPECT_EQ(pos._GetListPos()._GetList(), &elsewhere) << row.name;
                continue;
            }
            EXPECT_EQ(At(pos._GetNervePos()._GetNeuronPos()), row.at) << row.name;
            CPlvList* title = topic->_GetMainTextList();
            // After a move the text caret must be in the title of the topic reached, in its first
            // paragraph and at the start of its buffer.
            EXPECT_EQ(pos._GetListPos()._GetList(), title) << row.name;
            EXPECT_EQ(pos._GetListPos()._GetPara(), title->_GetHeadPara()) << row.name;
            EXPECT_EQ(pos._GetListPos()._GetPos(), title->_GetHeadPara()->_GetBufBegin()) << row.name;
        }
    };
    // The level moves look beyond the parent: A3 has no next sibling, but B1 is at the same depth
    // in the next branch, and the way back from B1 leads to A3. The next-topic move from A3
    // follows pre-order instead and reaches B.
    check({
        {"to the central topic", a2, PlvTopicPos2CaretCentral, "H:0"},
        {"to the parent", a2, PlvTopicPos2CaretParent, "A:0"},
        {"no parent of the central topic", head, PlvTopicPos2CaretParent, ""},
        {"to the first child", a, child12, "A1:0"},
        {"no child", a1, child12, ""},
        {"to the previous sibling", a2, PlvTopicPos2CaretSiblingPrev, "A1:0"},
        {"no sibling before the first", a1, PlvTopicPos2CaretSiblingPrev, ""},
        {"next on the level, across branches", a3, PlvTopicPos2CaretSiblingNextLevel, "B1:0"},
        {"previous on the level, across branches", b1, PlvTopicPos2CaretSiblingPrevLevel, "A3:0"},
        {"to the first sibling", a3, PlvTopicPos2CaretSiblingBegin, "A1:0"},
        {"to the last sibling", a1, PlvTopicPos2CaretSiblingEnd, "A3:0"},
        {"to the next topic", a3, PlvTopicPos2CaretNext, "B:0"},
        {"to the previous topic", b, PlvTopicPos2CaretPrev, "A3:0"},
        {"nothing after the last topic", c, PlvTopicPos2CaretNext, ""},
    });

    // Hidden topics, and topics under a collapsed one, are passed over.
    Hide(a1);
    // Now A2 is the only shown child of A, and B is shown while B1 below it is not.
    Hide(a3);
    b->_SetCollapse(true);
    // A hidden topic can still be left: from A3 the previous sibling is A2. Moving to the first or
    // last sibling succeeds even when that is the topic itself, and still resets the text caret.
    // From A2 the level move is refused, because A3 is hidden and B1 lies under the collapsed B.
    check({
        {"the previous sibling passes a hidden one", a3, PlvTopicPos2CaretSiblingPrev, "A2:0"},
        {"no shown sibling before", a2, PlvTopicPos2CaretSiblingPrev, ""},
        {"the first shown sibling", a2, PlvTopicPos2CaretSiblingBegin, "A2:0"},
        {"the last shown sibling", a2, PlvTopicPos2CaretSiblingEnd, "A2:0"},
        {"the level passes a collapsed branch", a2, PlvTopicPos2CaretSiblingNextLevel, ""},
        {"the next topic passes a collapsed branch", b, PlvTopicPos2CaretNext, "C:0"},
        {"the previous topic passes a collapsed branch", c, PlvTopicPos2CaretPrev, "B:0"},
    });
}

TEST_F(PositionTest, SavedPositionsComeBackByIdentities)
{
    CPlvNeuron* a = Shown(head, "A");
    ASSERT_NO_FATAL_FAILURE(Items(a, 2));
    // Distinct item ids, unlike the indexes, make it clear whether a record names the item or
    // merely its place.
    a->_GetSomaAt(1)->_SetItemID(41);
    a->_GetSomaAt(2)->_SetItemID(42);
    Settle();
    const auto id = static_cast<int32_t>(a->_GetNeuronID());

    tagPLVNERVEINSTPOS inst;
    // Index 2 is saved as that item's id, 42, next to the identities of the topic and the map, so
    // the record does not depend on the numbering.
    ASSERT_TRUE(nerve._ToInstPos({-1, id, 2, 0}, &inst));
    EXPECT_EQ(inst.m_itemID, 42u);
    EXPECT_TRUE(PlvIsEqualGUID(inst.m_neuronUUID, a->_GetInstUUID()));
    EXPECT_TRUE(PlvIsEqualGUID(inst.m_nerveUUID, nerve._GetInstUUID()));
    tagPLVNERVEPOS back;
    ASSERT_TRUE(nerve._FromInstPos(inst, &back));
    EXPECT_EQ(back.m_neuronID, id);
    EXPECT_EQ(back.m_index, 2);
    // The saved form used -1 for the root; reading the record back gives the map's actual id.
    EXPECT_EQ(back.m_nerveID, static_cast<int32_t>(nerve._GetNerveID()));

    // After an item: the item is the one before the index, and the index comes back.
    ASSERT_TRUE(nerve._ToInstPos({-1, id, 2, PLVNERVEPOS_AFTER_ITEM}, &inst));
    EXPECT_EQ(inst.m_itemID, 41u);
    EXPECT_EQ(inst.m_flags, PLVNERVEPOS_AFTER_ITEM);
    ASSERT_TRUE(nerve._FromInstPos(inst, &back));
    EXPECT_EQ(back.m_index, 2);
    EXPECT_EQ(back.m_flags, 0u);

    EXPECT_FALSE(nerve._ToInstPos({-1, 999, 0, 0}, &inst)) << "stale topic";
    // Index 9 is refused here, unlike in the restore by ids, which limits it: without an item
    // there is no id to save.
    EXPECT_FALSE(nerve._ToInstPos({-1, id, 9, 0}, &inst)) << "no such item";
    EXPECT_FALSE(nerve._ToInstPos({77, id, 0, 0}, &inst)) << "stale container";

    // The two records that cannot be resolved each differ from the good one in a single field, the
    // item id or the topic identity, so a refusal points at that field.
    const tagPLVNERVEINSTPOS good{nerve._GetInstUUID(), a->_GetInstUUID(), 42, 0};
    const tagPLVNERVEINSTPOS noItem{nerve._GetInstUUID(), a->_GetInstUUID(), 43, 0};
    const tagPLVNERVEINSTPOS noTopic{nerve._GetInstUUID(), _GUID{}, 42, 0};
    EXPECT_FALSE(nerve._FromInstPos(noItem, &back));
    EXPECT_FALSE(nerve._FromInstPos(noTopic, &back));
    struct Case {
        const char* name;
        tagPLVNERVEINSTPOS saved;
        bool strict;
        bool answer;
        const char* at;
    };
    // Strictness works as for saved ids: a strict restore leaves the position null, a loose one
    // goes to the start of the map and answers true. A missing item counts as stale, although its
    // topic is still there.
    const Case cases[] = {
        {"found", good, true, true, "A:2"},
        {"stale item, strict", noItem, true, false, "-:0"},
        {"stale item: start of the map", noItem, false, true, "H:0"},
        {"stale topic: start of the map", noTopic, false, true, "H:0"},
    };
    for (const Case& row : cases) {
        CPlvNervePos pos;
        EXPECT_EQ(PlvNervePosFromInstPos(pos, &nerve, row.saved, row.strict), row.answer) << row.name;
        EXPECT_EQ(At(pos._GetNeuronPos()), row.at) << row.name;
    }
}

// A negative offset comes back with its sign, and a position without a topic answers 0.
TEST_F(PositionTest, UserOffsetsAreTheTopicsLocalOffsets)
{
    CPlvNeuron* a = Shown(head, "A");
    a->_SetHorzLocalOffset(120);
    a->_SetVertLocalOffset(-40);
    const CPlvNeuronPos pos(a, 0);
    EXPECT_EQ(PlvNeuronPosGetHorzOffset(pos, 3), 120);
    EXPECT_EQ(PlvNeuronPosGetVertOffset(pos, 0), -40);
    EXPECT_EQ(PlvNeuronPosGetHorzOffset(CPlvNeuronPos(), 0), 0);
}

TEST_F(PositionTest, TextRecordsComeBackExactlyOrOnACaretStop)
{
    // The central topic's text "a<control>bc": a 0, an 8-cell control 1-8, b 9, c 10, end 11.
    CPlvList* text = head->_GetMainTextList();
    ASSERT_NE(text, nullptr);
    CKwzPara* para = text->_GetHeadPara();
    para->_InsertText(0, 1, L"a", false);
    // The control's cells must be opened before the control is written into them. They fill 1 to
    // 8, which is why "bc" goes in at 9.
    ASSERT_TRUE(text->_InsertTextBuf(para, 1, KWZ_CTRL_CHAR_UNITS));
    text->_WriteCtrlCh(nullptr, para, 1, KWZ_CH_FIELDEND, nullptr, 0);
    para->_InsertText(9, 2, L"bc", false);
    nerve._UpdateLink();
    CPlvListPos pos;
    tagPLVTEXTPOS record;
    // Taken from a real caret, the record gets the list's id and the paragraph's number; the rows
    // then replace only the list id and the index.
    CPlvListPos(text, para, 0)._ToTextPos(record);
    struct Case {
        const char* name;
        int32_t listID;
        uint32_t index;
        uint32_t flags;
        bool answer;
        uint32_t at;
    };
    // Index 3 lies inside the control: exact keeps it, otherwise the caret moves on to 9. Index 40
    // is cut to the end mark at 11, or to 12 when the place behind the mark is allowed. For a list
    // that is gone, exact refuses and leaves the caret at 7, while the loose form goes to 0 in the
    // main text.
    const Case cases[] = {
        {"exact keeps the index", record.m_listID, 3, PLVTEXTPOS_EXACT, true, 3},
        {"inside a control: the next caret stop", record.m_listID, 3, 0, true, 9},
        {"on a character", record.m_listID, 10, 0, true, 10},
        {"past the end: limited to the end mark", record.m_listID, 40, 0, true, 11},
        {"past the end with the end allowed", record.m_listID, 40, PLVTEXTPOS_EXACT | PLVTEXTPOS_END, true, 12},
        {"a gone list fails when exact", 999, 10, PLVTEXTPOS_EXACT, false, 7},
        {"a gone list falls back to the main text's caret begin", 999, 10, 0, true, 0},
    };
    for (const Case& row : cases) {
        // The caret is put back on 7 before each row, so a refused restore shows as an unchanged
        // position.
        pos._Set(text, para, 7);
        record.m_listID = row.listID;
        record.m_index = row.index;
        EXPECT_EQ(PlvListPosFromTextPos(pos, &nerve, record, row.flags), row.answer) << row.name;
        EXPECT_EQ(pos._GetList(), text) << row.name;
        EXPECT_EQ(pos._GetPos(), row.at) << row.name;
    }

    // The GUID-keyed form: both ways, and resolved by the same rule.
    CPlvListPos(text, para, 10)._ToTextPos(record);
    PLVTEXTUUIDPOS keyed;
    ASSERT_TRUE(PlvTextPosToUUIDPos(&nerve, record, keyed));
    EXPECT_EQ(keyed.m_listUUID, text->_GetListUUID());
    tagPLVTEXTPOS back;
    // A value set beforehand shows whether the conversion overwrites the flags, which it must not.
    back.m_flags = 5;
    ASSERT_TRUE(PlvUUIDPosToTextPos(&nerve, keyed, back));
    EXPECT_EQ(back.m_listID, record.m_listID);
    EXPECT_EQ(back.m_index, 10u);
    EXPECT_EQ(back.m_flags, 5u) << "the id form keeps its own flags";
    // Index 3 is inside the control again, so the GUID form has to end on 9 just as the id form
    // did.
    keyed.m_index = 3;
    ASSERT_TRUE(PlvListPosFromUUIDPos(pos, &nerve, keyed, 0));
    EXPECT_EQ(pos._GetPos(), 9u);
    keyed.m_listUUID = _GUID{};
    // With no list found for the identity, both the exact restore and the conversion back to ids
    // refuse.
    EXPECT_FALSE(PlvListPosFromUUIDPos(pos, &nerve, keyed, PLVTEXTPOS_EXACT));
    EXPECT_FALSE(PlvUUIDPosToTextPos(&nerve, keyed, back));
}

// A record read for its own list numbers that list's paragraphs afresh, though the map's
// re-map of every list stays pending: the paragraph the record names is the one now at
// its number, not the one whose stale number matches.
TEST_F(PositionTest, OwnListRecordsReadTheirListAfresh)
{
    CPlvNeuron* a = Shown(head, "A");
    CPlvList* lists[] = {head->_GetMainTextList(), a->_GetMainTextList()};
    // Adds an empty paragraph behind the given one, or at the front of the list when that is null.
    auto front = [&](CPlvList* list, CKwzPara* after) {
        auto* para = static_cast<CPlvPara*>(list->_CreatePara());
        ASSERT_TRUE(para->_Reset());
        list->_InsertPara(Ctx(), after, para);
    };
    front(lists[0], lists[0]->_GetHeadPara());
    // This pass settles the numbers while the list has two paragraphs, so the second one is
    // recorded as number 1.
    nerve._UpdateLink();
    CKwzPara* second = lists[0]->_GetHeadPara()->_GetNext();
    tagPLVTEXTPOS record;
    CPlvListPos(lists[0], second, 0)._ToTextPos(record);
    ASSERT_EQ(record.m_paraNum, 1u);
    // A paragraph comes in front of each title: the old head is paragraph 1 now.
    CKwzPara* oldHead = lists[0]->_GetHeadPara();
    for (CPlvList* list : lists)
        front(list, nullptr);
    // The test means something only while the re-map is pending; with fresh numbers both kinds of
    // read would find the same paragraph anyway.
    ASSERT_NE(nerve._GetUpdateFlags() & PLVNERVE_UPDATE_REMAP, 0);

    CPlvListPos pos;
    // This read has to come before the plain one. It renumbers only the record's own list, so the
    // other title keeps its pending flag; the plain read then brings the whole map up to date and
    // clears that flag too.
    ASSERT_TRUE(PlvListPosFromTextPos(pos, &nerve, record, PLVTEXTPOS_EXACT | PLVTEXTPOS_OWN_LIST));
    EXPECT_EQ(pos._GetPara(), oldHead);
    EXPECT_NE(lists[1]->_GetUpdateFlags() & KWZ_LISTUPDATE_PARAINFO, 0) << "the other title waits for the pass";
    ASSERT_TRUE(PlvListPosFromTextPos(pos, &nerve, record, PLVTEXTPOS_EXACT));
    EXPECT_EQ(pos._GetPara(), oldHead);
    EXPECT_EQ(lists[1]->_GetUpdateFlags() & KWZ_LISTUPDATE_PARAINFO, 0);
}

}  // namespace
