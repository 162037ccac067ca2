// The controller's operations on whole topics: the five insertions, a new parent, deleting
// while keeping children, moves, swaps and deletions with undo, revealing a hidden topic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/view/IPlvUpdateView.h"
#include "engine/view/IPlvWorkingView.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"

namespace {

// A view with a floating-insert place that counts whole-view repaints.
class FloatingView : public RecordingView, public IPlvWorkingView, public IPlvUpdateView {
public:
    // Set by a test to offer the place; the controller switches it off through
    // _SetFloatingInsertMode once the place is used.
    bool mode = false;
    // Two unequal values of opposite sign, so a swapped or wrongly signed offset would show in the
    // expectations.
    CKwzPoint place{700, -300};
    int wholeRepaints = 0;
    bool _InvalidateRect(const tagRECT* rect, bool) override
    {
        // A null rectangle stands for the whole view; repaints of a part are accepted but not
        // counted.
        wholeRepaints += rect == nullptr ? 1 : 0;
        return true;
    }
    bool _IsFloatingInsertMode() override { return mode; }
    CKwzPoint _GetFloatingInsertPosition() override { return place; }
    void _SetFloatingInsertMode(bool on) override { mode = on; }
};

using TopicsTest = MarkerMapTest;

TEST_F(TopicsTest, InsertingAChildRecordsOneStepAndMovesTheCaretToIt)
{
    CPlvMarker* other = Make(PLV_MARKER_SHEET);
    ASSERT_NE(other, nullptr);
    // The bystander's caret stands on a child of the topic that is about to get a new one, so the
    // insertion and its undo both work right around it.
    Caret(other, a2);
    FloatingView view;
    marker = Make(PLV_MARKER_VIEW, &view);
    // A selection on another topic is added so that the insertion has one to drop; without it the
    // later check for mode 0 would prove nothing.
    ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(b));
    Caret(marker, a);

    // With 1 as its first argument the call only tests; with 0 it acts. The shape of the map is
    // compared between the two calls.
    ASSERT_TRUE(marker->_InsertTopic(1, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
    EXPECT_EQ(replay::Shape(root), start) << "the test call changes nothing";
    ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr));

    const std::vector<CPlvNeuron*> children = Children(a);
    // A already has A1 and A2, so the new last child is the third.
    ASSERT_EQ(children.size(), 3u);
    CPlvNeuron* made = children.back();
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kInto});
    CPlvRange* range = marker->_GetRange();
    EXPECT_EQ(range->_GetEditMode(), PLV_EDITMODE_TOPIC);
    EXPECT_EQ(range->_GetSelectionMode(), 0u) << "the insertion drops the selection";
    EXPECT_EQ(range->_GetNeuron(), made);
    // The edit mode is the topic one, yet the text caret is placed too, at cell 0 of the new
    // topic's main text.
    EXPECT_EQ(range->_GetPos()->_GetList(), made->_GetMainTextList()) << "the text caret starts in its title";
    EXPECT_EQ(range->_GetPos()->_GetPos(), 0u);
    EXPECT_EQ(made->_GetKindNeuron(), PLVNEURON_KIND_TOPIC);
    // The counter runs from the making of the view, so 1 also means that the test call repainted
    // nothing as a whole.
    EXPECT_EQ(view.wholeRepaints, 1) << "a new child repaints the view";

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);
    // The new topic stood right behind A2. Removing it by undo must not disturb a caret on its
    // neighbour.
    EXPECT_EQ(other->_GetRange()->_GetNeuron(), a2) << "the other controller's caret stays valid";
}

TEST_F(TopicsTest, EachInsertionKindPlacesTheNewTopic)
{
    // A refused row leaves parent null and index 0; these are not read, because the loop goes on
    // to the next row before using them.
    struct Case {
        const char* name;
        int kind;
        CPlvNeuron* caret;
        bool accepted;
        CPlvNeuron* parent;  // where the new topic goes, at index
        size_t index;
        uint32_t topicKind;
    };
    // The central topic has the children floating, A, B, C, so a sibling after A lands at index 2.
    // A has A1 and A2, so its last child also lands at index 2 and its first at 0. The last three
    // rows are kinds outside the known range, on both sides.
    const Case cases[] = {
        {"first child", PLV_INSERTTOPIC_FIRST_CHILD, a, true, a, 0, PLVNEURON_KIND_TOPIC},
        {"last child", PLV_INSERTTOPIC_LAST_CHILD, a, true, a, 2, PLVNEURON_KIND_TOPIC},
        {"sibling after", PLV_INSERTTOPIC_NEXT_SIBLING, a, true, head, 2, PLVNEURON_KIND_TOPIC},
        {"sibling of the central topic", PLV_INSERTTOPIC_NEXT_SIBLING, head, false, nullptr, 0, 0},
        {"callout", PLV_INSERTTOPIC_CALLOUT, b, true, b, 0, PLVNEURON_KIND_CALLOUT},
        {"no kind", 0, a, false, nullptr, 0, 0},
        {"beyond the kinds", 6, a, false, nullptr, 0, 0},
        {"negative", -1, a, false, nullptr, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Caret(marker, test.caret);
        // The test call and the real call must give the same answer, for refusals as well.
        EXPECT_EQ(marker->_InsertTopic(1, test.kind, nullptr), test.accepted);
        ASSERT_EQ(marker->_InsertTopic(0, test.kind, nullptr), test.accepted);
        if (!test.accepted) {
            EXPECT_EQ(replay::Shape(root), start);
            continue;
        }
        // A successful insertion leaves the caret on the new topic, which is how the test gets
        // hold of it.
        CPlvNeuron* made = marker->_GetRange()->_GetNeuron();
        ASSERT_LT(test.index, Children(test.parent).size());
        EXPECT_EQ(Children(test.parent)[test.index], made);
        EXPECT_EQ(made->_GetKindNeuron(), test.topicKind);
        ASSERT_TRUE(UndoAll());
        // An undone item stays in the list. It is released and taken out by hand, so each row
        // starts without the steps of the row before.
        Undo().items.back()->Release();
        Undo().items.pop_back();
        EXPECT_EQ(replay::Shape(root), start);
    }

    // Called without the slot's test, a sibling of the central topic is its last child.
    Caret(marker, head);
    CPlvTopicPos2 out;
    // The refusal of a sibling for the central topic sits in the slot's test, not in this inner
    // step, which falls back to a child. The place of the new topic comes back through out.
    ASSERT_TRUE(marker->_DoInsertTopic(&out, PLV_INSERTTOPIC_NEXT_SIBLING, nullptr));
    EXPECT_EQ(Children(head).back(), out._GetNervePos()._GetNeuron());
}

TEST_F(TopicsTest, AFloatingTopicTakesItsOffsetsFromTheSetOrTheViewsInsertPlace)
{
    CKwzParameterSet offsets;
    offsets = KwzCreateParameterSet(PLVSET_TOPIC);
    // Item 0x4013 is read back below as the horizontal offset and 0x4014 as the vertical one.
    ASSERT_TRUE(offsets.SetInt(0x4013, KWZ_PARAM_INT32, 1500));
    ASSERT_TRUE(offsets.SetInt(0x4014, KWZ_PARAM_INT32, -800));
    // The caret is on C, an ordinary topic, to show that a floating topic goes under the central
    // topic and not under or beside the caret.
    Caret(marker, c);
    EXPECT_FALSE(marker->_InsertTopic(1, PLV_INSERTTOPIC_FLOATING, nullptr)) << "a floating topic needs a set";
    ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_FLOATING, offsets.GetInterface()));
    CPlvNeuron* made = marker->_GetRange()->_GetNeuron();
    EXPECT_EQ(made->_GetParentNeuron(), head) << "floating topics belong to the central topic";
    EXPECT_EQ(made->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(made->_GetHorzLocalOffset(), 1500);
    EXPECT_EQ(made->_GetVertLocalOffset(), -800);

    // Without an offset the view's place decides, once; without a view nothing does.
    CKwzParameterSet partial;
    partial = KwzCreateParameterSet(PLVSET_TOPIC);
    // The vertical offset is left out on purpose, so the set alone is not enough and a place has
    // to come from a view.
    ASSERT_TRUE(partial.SetInt(0x4013, KWZ_PARAM_INT32, 40));
    EXPECT_FALSE(marker->_InsertTopic(1, PLV_INSERTTOPIC_FLOATING, partial.GetInterface())) << "no view";
    FloatingView view;
    CPlvMarker* viewMarker = Make(PLV_MARKER_VIEW, &view);
    ASSERT_NE(viewMarker, nullptr);
    // Having a view is not enough: with the floating mode off its place is not offered.
    EXPECT_FALSE(viewMarker->_InsertTopic(1, PLV_INSERTTOPIC_FLOATING, partial.GetInterface())) << "mode off";
    view.mode = true;
    ASSERT_TRUE(viewMarker->_InsertTopic(1, PLV_INSERTTOPIC_FLOATING, partial.GetInterface()));
    // A test call must not use up the place, or the real call after it would be refused.
    EXPECT_TRUE(view.mode) << "the test call leaves the mode on";
    ASSERT_TRUE(viewMarker->_InsertTopic(0, PLV_INSERTTOPIC_FLOATING, partial.GetInterface()));
    made = viewMarker->_GetRange()->_GetNeuron();
    EXPECT_EQ(made->_GetHorzLocalOffset(), 40) << "the caller's offset stays";
    // The place is (700, -300). Its 700 is ignored because the set gives 40, and its -300 fills
    // the missing vertical offset.
    EXPECT_EQ(made->_GetVertLocalOffset(), -300) << "the missing one comes from the place";
    EXPECT_FALSE(view.mode) << "the place is used up";
}

TEST_F(TopicsTest, ANewTopicInheritsTheOffsetsOfTheTopicItFollows)
{
    a->_SetHorzLocalOffset(120);
    a->_SetVertLocalOffset(-60);
    // A2 gets a vertical offset alone, which tells apart the row that follows A2 from those that
    // follow A.
    a2->_SetVertLocalOffset(45);
    struct Case {
        const char* name;
        CPlvNeuron* caret;
        int kind;
        bool ownOffset;
        int32_t horz, vert;
    };
    // A sibling of A copies 120 and -60. With a 7 given by the caller the vertical offset is 0 and
    // not -60, so one offset of its own stops the copying of both. A new last child of A follows
    // A2 and gets 0 and 45. B has no offset to pass on.
    const Case cases[] = {
        {"sibling of a dragged topic", a, PLV_INSERTTOPIC_NEXT_SIBLING, false, 120, -60},
        {"the caller's offset wins", a, PLV_INSERTTOPIC_NEXT_SIBLING, true, 7, 0},
        {"after the last child", a, PLV_INSERTTOPIC_LAST_CHILD, false, 0, 45},
        {"before the first child", head, PLV_INSERTTOPIC_FIRST_CHILD, false, 120, -60},
        {"no dragged neighbour", b, PLV_INSERTTOPIC_NEXT_SIBLING, false, 0, 0},
    };
    // The rows are not undone, so topics made by earlier rows stay in the map while later ones
    // run.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CKwzParameterSet set;
        if (test.ownOffset) {
            set = KwzCreateParameterSet(PLVSET_TOPIC);
            ASSERT_TRUE(set.SetInt(0x4013, KWZ_PARAM_INT32, 7));
        }
        Caret(marker, test.caret);
        ASSERT_TRUE(marker->_InsertTopic(0, test.kind, set.GetInterface()));
        CPlvNeuron* made = marker->_GetRange()->_GetNeuron();
        EXPECT_EQ(made->_GetHorzLocalOffset(), test.horz);
        EXPECT_EQ(made->_GetVertLocalOffset(), test.vert);
    }
}

TEST_F(TopicsTest, ANewParentTakesTheSelectedSiblingsOfEachParent)
{
    // Gives A an offset that the move under the new parent has to clear; at 0 the later check
    // would pass without any work done.
    a->_SetHorzLocalOffset(300);
    CPlvRange* range = marker->_GetRange();
    // The order is neither that of the map nor by level, and A1 is selected along with its own
    // parent.
    for (CPlvNeuron* topic : {c, a, a1, b})
        ASSERT_TRUE(range->_AddNeuronSel(topic));
    ASSERT_TRUE(marker->_InsertParentTopic(1, nullptr));
    EXPECT_EQ(replay::Shape(root), start);
    ASSERT_TRUE(marker->_InsertParentTopic(0, nullptr));

    // A1 went with its selected parent A; A, B, C under one new parent.
    const std::vector<CPlvNeuron*> top = Children(head);
    // A, B and C leave the top level and one new parent takes their place, so of four children two
    // remain: the floating topic and that parent.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], floating);
    CPlvNeuron* parent = top[1];
    // The order is c, a, b as they were selected, not a, b, c as they stood in the map.
    EXPECT_EQ(Children(parent), std::vector<CPlvNeuron*>({c, a, b})) << "in the order processed";
    EXPECT_EQ(a->_GetHorzLocalOffset(), 0) << "moved topics follow their new parent";
    // Had A1 been moved for itself, it would now stand beside A under the new parent instead of
    // below A.
    EXPECT_EQ(a1->_GetParentNeuron(), a);

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);
}

TEST_F(TopicsTest, ANewParentOverOneTopicStandsWhereTheTopicStood)
{
    // Nothing is selected here, so the caret's topic is the one that gets the parent.
    Caret(marker, b);
    ASSERT_TRUE(marker->_InsertParentTopic(0, nullptr));
    CPlvNeuron* parent = b->_GetParentNeuron();
    EXPECT_NE(parent, head);
    // The parent takes index 2, where B stood, so A and C keep their places around it.
    EXPECT_EQ(Children(head), std::vector<CPlvNeuron*>({floating, a, parent, c}));
    // The moved topic's offsets go back to 0 through the recorded property change.
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kInto, kMtot, kNepr}));
    Caret(marker, head);
    EXPECT_FALSE(marker->_InsertParentTopic(1, nullptr)) << "never above the central topic";
    Caret(marker, floating);
    EXPECT_FALSE(marker->_InsertParentTopic(1, nullptr)) << "nor above a floating topic";
}

TEST_F(TopicsTest, DeletingATopicKeepsItsOrdinaryChildrenInOrder)
{
    Caret(marker, a);
    ASSERT_TRUE(marker->_DeleteTopicKeepChildren(0));
    // A1 and A2 take the place of A at index 1, in their old order and in front of B.
    EXPECT_EQ(Children(head), std::vector<CPlvNeuron*>({floating, a1, a2, b, c}));
    // Two moves, then the deletion: the children are out of the branch before it is deleted,
    // otherwise they would go with it.
    EXPECT_EQ(Codes(), std::vector<uint32_t>({kMtot, kMtot, kTidu}));
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);

    // A trailing callout stops the move at once: the topic goes with all its children.
    for (IPlvUndoItem* item : Undo().items)
        item->Release();
    // The list is emptied after its items are released, so the second half starts without the
    // steps that were just undone.
    Undo().items.clear();
    // The topic that becomes the callout is added last and B1 then goes in front of it, so the
    // children of B are B1, callout.
    CPlvNeuron* callout = root->_InsertNewNeuron(b, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
    CPlvNeuron* b1 = root->_InsertNewNeuron(b, PLV_INSERTTOPIC_FIRST_CHILD, nullptr);
    callout->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
    Caret(marker, b);
    ASSERT_TRUE(marker->_DeleteTopicKeepChildren(0));
    // B1 is an ordinary child and would have been kept without the callout behind it; here B goes
    // with both of its children.
    EXPECT_EQ(Children(head), std::vector<CPlvNeuron*>({floating, a, c}));
    EXPECT_EQ(root->_GetNeuronWithInstID(b1->_GetInstUUID()), nullptr);

    Caret(marker, head);
    EXPECT_FALSE(marker->_DeleteTopicKeepChildren(1)) << "the central topic stays";
}

TEST_F(TopicsTest, DeletingWithUndoKeepsTheBranchForUndo)
{
    CPlvMarker* other = Make(PLV_MARKER_SHEET);
    // This caret is on A1, inside the branch that is about to go, so it has to be moved out before
    // the branch leaves the map.
    Caret(other, a1);
    Caret(marker, a);
    // A copy, so that whatever the deletion does to the caret does not change the position passed
    // in.
    CPlvTopicPos2 pos = *marker->_GetRange()->_GetTopicPos();
    ASSERT_TRUE(marker->_DeleteTopic(&pos, 1));
    EXPECT_EQ(Children(head), std::vector<CPlvNeuron*>({floating, b, c}));
    EXPECT_NE(other->_GetRange()->_GetNeuron(), a1) << "no caret is left inside the deleted branch";
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kTidu});
    ASSERT_TRUE(UndoAll());
    // Undo brings back A together with A1 and A2, because the comparison covers the shape of the
    // whole tree.
    EXPECT_EQ(replay::Shape(root), start);
}

TEST_F(TopicsTest, MovesIntoTheMovedBranchAreRefusedForEveryType)
{
    for (int type = PLV_MOVETOPIC_FIRST_CHILD; type <= PLV_MOVETOPIC_AFTER; ++type) {
        SCOPED_TRACE(type);
        // The target comes before the moved topic in the arguments: this asks to move A to a place
        // at A1, which lies inside A. The test call accepts what the real call below refuses, so
        // its yes is no promise.
        EXPECT_TRUE(marker->_MoveTopic(1, a1, a, type)) << "the slot only checks its arguments";
        EXPECT_FALSE(marker->_MoveTopic(0, a1, a, type));
        EXPECT_FALSE(marker->_DoMoveTopic(a1, a, type, -1));
    }
    // Beside the central topic a topic would be a second top of the tree.
    EXPECT_FALSE(marker->_DoMoveTopic(head, a, PLV_MOVETOPIC_BEFORE, -1));
    EXPECT_FALSE(marker->_DoMoveTopic(head, a, PLV_MOVETOPIC_AFTER, -1));
    // 4 lies beyond the last move type. The next two lines refuse a topic as its own target and a
    // null target.
    EXPECT_FALSE(marker->_MoveTopic(1, b, a, 4));
    EXPECT_FALSE(marker->_MoveTopic(1, a, a, 1));
    EXPECT_FALSE(marker->_MoveTopic(1, nullptr, a, 1));
    // Each move so far was refused, so not even an empty step may have been recorded.
    EXPECT_TRUE(Undo().items.empty());
    EXPECT_EQ(replay::Shape(root), start);

    ASSERT_TRUE(marker->_MoveTopic(0, c, a, PLV_MOVETOPIC_AFTER));
    // A leaves index 1 and lands behind C, so B and C move up by one.
    EXPECT_EQ(Children(head), std::vector<CPlvNeuron*>({floating, b, c, a}));
    // The level of A1 is compared with that of A, not with a fixed number, so this holds wherever
    // the branch lands.
    EXPECT_EQ(a1->_GetLevel(), a->_GetLevel() + 1) << "the branch moves along";
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);
}

TEST_F(TopicsTest, AMoveToANewKindChecksThePlaceAndKeepsTheKindWhenItFails)
{
    // The last argument is the new kind for the moved topic. The move itself would be allowed; the
    // kind does not fit beside B.
    EXPECT_FALSE(marker->_DoMoveTopic(b, a2, PLV_MOVETOPIC_AFTER, PLVNEURON_KIND_CALLOUT));
    EXPECT_FALSE(marker->_DoMoveTopic(b, a2, PLV_MOVETOPIC_AFTER, PLVNEURON_KIND_FLOATING))
        << "floating topics stand among floating ones or first under the central topic";
    // The controller's move takes the new kind too, and no kind beyond the known ones.
    EXPECT_FALSE(marker->_MoveTopic(1, floating, a2, PLV_MOVETOPIC_BEFORE, 7));
    // -2 is refused although -1 is accepted elsewhere, where it leaves the kind as it is.
    EXPECT_FALSE(marker->_MoveTopic(1, floating, a2, PLV_MOVETOPIC_BEFORE, -2));
    EXPECT_FALSE(marker->_MoveTopic(0, b, a2, PLV_MOVETOPIC_AFTER, PLVNEURON_KIND_CALLOUT));
    // The same kind that was refused beside B is accepted here, since the target is the floating
    // topic.
    ASSERT_TRUE(marker->_MoveTopic(0, floating, a2, PLV_MOVETOPIC_BEFORE, PLVNEURON_KIND_FLOATING));
    EXPECT_EQ(a2->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);

    // A target on another map: the tree refuses, the topic keeps its kind.
    BaseComObject<CPlvSheet> otherSheet;
    ASSERT_TRUE(otherSheet._Init(nullptr));
    CPlvNeuron* elsewhere = otherSheet._GetRootNerve()->_GetHeadNeuron();
    // The move that worked has already left items, so the check compares with this count instead
    // of expecting an empty list.
    const size_t recorded = Undo().items.size();
    EXPECT_FALSE(marker->_DoMoveTopic(elsewhere, floating, PLV_MOVETOPIC_FIRST_CHILD, PLVNEURON_KIND_TOPIC));
    // The move asked for an ordinary topic and failed at the tree, so a kind changed on the way
    // must have been put back.
    EXPECT_EQ(floating->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(Undo().items.size(), recorded);
}

TEST_F(TopicsTest, SwapsAreRecordedOnlyWhenTheTopicsMoved)
{
    // The second argument gives the direction: 0 swaps with the sibling before, 1 with the one
    // after. The floating topic is first, so 0 finds nothing.
    Caret(marker, floating);
    EXPECT_FALSE(marker->_SwapSiblingTopic(1, 0)) << "the first sibling has none before it";
    Caret(marker, a);
    ASSERT_TRUE(marker->_SwapSiblingTopic(0, 1));
    EXPECT_EQ(Children(head), std::vector<CPlvNeuron*>({floating, b, a, c}));
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kSwto});

    // Topics of different parents never swap, and leave nothing behind.
    EXPECT_FALSE(marker->_DoSwapTopic(a1, c));
    // The inner swap takes places in the tree instead of topics, so the children of both parents
    // are collected as iterators.
    std::vector<CPlvNeuronTreeT::iterator> top, below;
    ASSERT_TRUE(root->_CollectChildIterators(head->_GetInstUUID(), top));
    ASSERT_TRUE(root->_CollectChildIterators(a->_GetInstUUID(), below));
    // After the first swap the order is floating, B, A, C, so top[3] is C, and below[0] is A1, a
    // child of A.
    EXPECT_FALSE(marker->_SwapSiblingTopics(top[3], below[0]));
    // Still the one item of the first swap: both refused swaps recorded nothing.
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kSwto});

    ASSERT_TRUE(marker->_SwapSiblingTopics(below[0], below[1]));
    EXPECT_EQ(Children(a), std::vector<CPlvNeuron*>({a2, a1}));
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);
}

TEST_F(TopicsTest, AnOperationWhoseUndoItemCannotBeMadeFailsAndDropsTheHistory)
{
    struct Case {
        const char* name;
        // A lambda without captures fits this plain function pointer, so each row gets the running
        // test passed in.
        bool (*run)(TopicsTest&);
    };
    const Case cases[] = {
        {"insert", [](TopicsTest& t) { return t.marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr); }},
        {"move", [](TopicsTest& t) { return t.marker->_DoMoveTopic(t.c, t.a, PLV_MOVETOPIC_AFTER, -1); }},
        {"swap", [](TopicsTest& t) { return t.marker->_DoSwapTopic(t.a, t.b); }},
        {"delete",
         [](TopicsTest& t) {
             CPlvTopicPos2 pos;
             // The deletion is aimed at B by its own position, while the caret stays on A.
             pos._GetNervePos()._Set(t.root, t.b, 0);
             return t.marker->_DeleteTopic(&pos, 1);
         }},
    };
    // With an empty maker no topic item can be made for the rest of this test.
    PlvTopicUndoMaker::Scoped none{PLVTOPICUNDOMAKER{}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Caret(marker, a);
        // Each row compares with its own starting count, because the trims of earlier rows add up.
        const int trims = Undo().trims;
        EXPECT_FALSE(test.run(*this));
        EXPECT_EQ(Undo().trims, trims + 1);
    }
    // Four children as at the start: the move, the swap and the deletion need their item first and
    // gave up before changing the map.
    EXPECT_EQ(Children(head).size(), 4u);
    EXPECT_EQ(Children(a).size(), 3u) << "only the insertion, made before its item, stays";
}

TEST_F(TopicsTest, PreparingForContentDependsOnTheEditModeAndTheView)
{
    // Local names for the kinds of content passed to _PrepareEdit below.
    constexpr uint32_t kItems = 1, kTopics = 2, kFloating = 3;
    FloatingView view;
    CPlvMarker* viewMarker = Make(PLV_MARKER_VIEW, &view);
    // Without a view: nothing to reshape, but no floating-insert place either.
    marker->_GetRange()->_SetEditMode(PLV_EDITMODE_NONE);
    EXPECT_TRUE(marker->_PrepareEdit(false, kTopics));
    EXPECT_FALSE(marker->_PrepareEdit(false, kFloating)) << "no view to place a floating topic";
    marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC);
    // The same marker without a view was refused a floating topic in the mode NONE; in topic mode
    // it is accepted.
    EXPECT_TRUE(marker->_PrepareEdit(false, kFloating));

    // A view's controller drops its topic selection for items and topics; a floating
    // topic needs the view's floating-insert mode.
    Caret(viewMarker, a);
    // The added selection is what the next call has to drop, even though its first argument makes
    // it a test.
    ASSERT_TRUE(viewMarker->_GetRange()->_AddNeuronSel(b));
    EXPECT_TRUE(viewMarker->_PrepareEdit(true, kItems));
    EXPECT_EQ(viewMarker->_GetRange()->_GetSelectionMode(), 0u) << "also when only testing";
    // In topic mode a marker without a view passed this, but one with a view depends on the view's
    // floating mode, which is still off.
    EXPECT_FALSE(viewMarker->_PrepareEdit(false, kFloating));
    view.mode = true;
    EXPECT_TRUE(viewMarker->_PrepareEdit(false, kFloating));
}

TEST_F(TopicsTest, RevealingExpandsEveryCollapsedAncestor)
{
    // The new topic hangs at the end of head, A, A1, so two collapsed topics hide it and opening
    // the nearest one would not be enough.
    CPlvNeuron* deep = root->_InsertNewNeuron(a1, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
    a->_SetCollapse(true);
    a1->_SetCollapse(true);
    // B is collapsed too but is no ancestor of the caret's topic, so it must stay closed.
    b->_SetCollapse(true);
    Caret(marker, deep);
    ASSERT_TRUE(marker->_RevealCaretTopic());
    EXPECT_FALSE(a->_GetCollapse());
    EXPECT_FALSE(a1->_GetCollapse());
    EXPECT_TRUE(b->_GetCollapse()) << "only ancestors open";
    Caret(marker, a2);
    EXPECT_TRUE(marker->_RevealCaretTopic()) << "nothing hidden: nothing to do";

    // The second argument is 1 for the next sibling and 0 for the one before. A null topic and the
    // central topic, which has no siblings, both give null.
    EXPECT_EQ(marker->_GetNearTopic(a1, 1), a2);
    EXPECT_EQ(marker->_GetNearTopic(a2, 0), a1);
    EXPECT_EQ(marker->_GetNearTopic(nullptr, 1), nullptr);
    EXPECT_EQ(marker->_GetNearTopic(head, 1), nullptr);
}

}  // namespace
