// The range's modes, its selections of each kind, the topic selection's base and the
// caret placements with the flags they send.
#include "engine/select/range/CPlvRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/select/range/CPlvCtrlSelMan.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/select/support/RangeFixture.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Drives one range through a recording marker and checks both what the range reports about itself
// and what it sent out: update kinds with flags, caret hides and shows, undo commits. Most cases
// build a small topic tree under the head, select topics, controls or text, and compare the result
// as a string of topic names in record order, base first. A range holds one kind of selection at a
// time, so many steps first cancel the selection or change the edit mode. Later cases copy a
// range, send its selection through an archive and back, walk it piece by piece, and ask for the
// caret's offset.
TEST_F(RangeTest, StartsInTopicEditingWithNothingAndResetsThere)
{
    EXPECT_EQ(range._GetEditMode(), PLV_EDITMODE_TOPIC);
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    tagPLVTOPICPOS record;
    // Filled with 9 beforehand so that a getter that left these fields alone would fail. A caret
    // that stands nowhere is written out as -1 for the nerve and list ids and 0 for the topic id
    // and text index.
    record.m_nerve.m_neuronID = 9;
    record.m_text.m_index = 9;
    range._GetCaretTopicPos(&record);
    EXPECT_EQ(record.m_nerve.m_nerveID, -1);
    EXPECT_EQ(record.m_nerve.m_neuronID, 0);
    EXPECT_EQ(record.m_text.m_listID, -1);
    EXPECT_EQ(record.m_text.m_index, 0u);

    CPlvNeuron* a = Add(head, 2, "A");
    ASSERT_TRUE(range._AddNeuronSel(a));
    range._SetEditMode(PLV_EDITMODE_TEXT);
    // The switch to text editing has already cancelled the topic selection, so what is left for
    // the reset to undo is the mode and the caret.
    range._Reset();
    EXPECT_EQ(range._GetEditMode(), PLV_EDITMODE_TOPIC);
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_TRUE(range._GetTopicPos()->_GetNervePos()._IsNull());
    // The marker logs a hide as "-" and a show as "+", so a single "-" means one hide and no show
    // since the test began.
    EXPECT_EQ(marker.caret, "-") << "leaving text editing by a reset hides the caret";
}

TEST_F(RangeTest, EditModeChangesCancelTheSelectionAndCommitTextUndo)
{
    CPlvNeuron* a = Add(head, 2, "A");
    ASSERT_TRUE(range._AddNeuronSel(a));
    range._SetEditMode(PLV_EDITMODE_TOPIC);
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_TOPIC) << "the same mode keeps the selection";
    range._SetEditMode(PLV_EDITMODE_TEXT);
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    // Entering text editing commits nothing; the count rises when the mode is left.
    EXPECT_EQ(marker.undo.flushes, 0);
    EXPECT_FALSE(range._EnterTopicEdit()) << "not from text editing";
    EXPECT_EQ(range._GetEditMode(), PLV_EDITMODE_TEXT);
    range._SetEditMode(PLV_EDITMODE_NONE);
    EXPECT_EQ(marker.undo.flushes, 1) << "leaving text editing commits its text undo";
    EXPECT_TRUE(range._EnterTopicEdit());
    // Going from no editing to topic editing leaves no text mode behind, so the count stays at 1.
    EXPECT_EQ(marker.undo.flushes, 1);
}

TEST_F(RangeTest, SelectingAnotherKindCancelsTheSelectionFirst)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    // Slot 1 has to be reserved before the boundary can be put there; the range is later given the
    // control that the topic returns for that slot.
    ASSERT_TRUE(b->_ReserveSomas(1, 1, false));
    ASSERT_TRUE(b->_PutSoma(1, new TestSoma(PLVCTRLID_BOUNDARY)));
    CPlvCtrl* boundary = b->_GetSomaAt(1);
    ASSERT_TRUE(range._AddNeuronSel(a));
    ASSERT_TRUE(range._AddNeuronSel(b));
    // A new record goes in front, so the topic selected last is the base: A, then B, reads "BA".
    EXPECT_EQ(Selected(), "BA");
    ASSERT_TRUE(range._SelectCtrl(boundary));
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_BOUNDARY);
    // Asked with false, the getter answers null once the topic selection has been cancelled, which
    // shows that the records of the old kind did not linger beside the boundary's.
    EXPECT_EQ(range._GetNeuronSelMan(false), nullptr);
    ASSERT_NE(range._GetSomaBoundarySelMan(false), nullptr);
    EXPECT_EQ(range._GetSomaBoundarySelMan(false)->_GetCount(), 1);
    // Selecting it again keeps the one record; topics and other items are refused.
    EXPECT_TRUE(range._SelectCtrl(boundary));
    EXPECT_EQ(range._GetSomaBoundarySelMan(false)->_GetCount(), 1);
    EXPECT_FALSE(range._SelectCtrl(a));
    EXPECT_FALSE(range._PickNeuron(boundary));
    EXPECT_TRUE(range._UnselectBoundary(boundary));
    EXPECT_FALSE(range._UnselectBoundary(boundary)) << "no longer selected";

    // Updates of the range's own kinds never reach the manager.
    range._CancelSelection(true);
    range._SetEditMode(PLV_EDITMODE_TEXT);
    ASSERT_TRUE(range._BeginTextSelection(PLV_SELKIND_TEXT));
    auto* text = dynamic_cast<TextSelection*>(range._GetTextSelMan(false));
    ASSERT_NE(text, nullptr);
    // Two of the three kinds are the range's own notifications and are held back; kind 5 stands
    // for a foreign update and is passed on, so the counting double ends at 1.
    for (int32_t kind : {PLVRANGE_UPDATE_SELECTION, PLVRANGE_UPDATE_CARET, 5}) {
        // The cast picks the constructor that takes a list, since a bare null pointer could match
        // another overload.
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), kind, 0);
        range._OnUpdate(&update);
    }
    EXPECT_EQ(text->updates, 1);
    EXPECT_FALSE(range._BeginTextSelection(PLV_SELKIND_TOPIC));
}

TEST_F(RangeTest, MakingAMiddleRecordTheBaseMovesItFirstWithTheCaret)
{
    std::vector<CPlvNeuron*> topics;
    for (const char* name : {"A", "B", "C", "D", "E"})
        topics.push_back(Add(head, 2, name));
    // Selected from E back to A, because each new record lands in front: the last one added, A,
    // becomes the base and the string reads in tree order.
    for (auto it = topics.rbegin(); it != topics.rend(); ++it)
        ASSERT_TRUE(range._AddNeuronSel(*it));
    EXPECT_EQ(Selected(), "ABCDE");
    CPlvNeuronSelMan<6>* manager = range._GetNeuronSelMan(false);
    marker.updates.clear();
    // Record 3 is D. It is taken out of its place and put in front while the others keep their
    // order, so "ABCDE" becomes "DABCE" rather than A and D trading places.
    manager->_SetBase(true, manager->_GetNeuronSel(3), 0, true);
    EXPECT_EQ(Selected(), "DABCE");
    EXPECT_EQ(range._GetTopicPos()->_GetNervePos()._GetNeuron(), topics[3]);
    // One selection update comes first and one caret update second; a base change that sent either
    // twice, or in the other order, would fail here.
    ASSERT_EQ(marker.updates.size(), 2u);
    EXPECT_EQ(marker.updates[0].first, PLVRANGE_UPDATE_SELECTION);
    EXPECT_EQ(marker.updates[1], std::make_pair(PLVRANGE_UPDATE_CARET, PLV_CARET_KEEP_MARKS | PLV_CARET_BY_TOPIC));
    // Selecting a selected topic again makes it the base.
    ASSERT_TRUE(range._AddNeuronSel(topics[4]));
    // E stood last in "DABCE" and moves to the front without a second record being made, so the
    // count stays at five.
    EXPECT_EQ(Selected(), "EDABC");
    EXPECT_TRUE(range._UnselectNeuron(topics[0]));
    EXPECT_EQ(Selected(), "EDBC");
}

TEST_F(RangeTest, ChildrenOfADeepBranchAreSelectedInOrder)
{
    // H(A(A1 A2(X)) B) with A2 collapsed, then a chain 3000 topics deep below B.
    CPlvNeuron* a = Add(head, 2, "A");
    Add(a, 2, "A1");
    CPlvNeuron* a2 = Add(a, 2, "A2");
    Add(a2, 2, "X");
    a2->_SetCollapse(true);
    CPlvNeuron* b = Add(head, 2, "B");
    CPlvNeuron* last = nullptr;
    // The walk takes A, A1, A2 and B and does not enter A2, so X is left out. With each record put
    // in front of the one before, that visiting order reads backwards as B, A2, A1, A. The last
    // topic visited comes back through the second argument.
    ASSERT_TRUE(range._SelectChildren(head, &last, PLVRANGE_CHILDREN_RECURSIVE | PLVRANGE_CHILDREN_ADD, false));
    EXPECT_EQ(Selected(), "BA2A1A") << "each new record in front; the collapsed branch keeps its own";
    EXPECT_EQ(last, b);
    range._CancelSelection(true);
    CPlvNeuron* deep = b;
    for (int i = 0; i < 3000; ++i)
        deep = Add(deep, 2, "d");
    // The parent itself is not one of its children, so a chain of 3000 topics below B gives 3000
    // records and not 3001, and the last topic visited is the deepest one.
    ASSERT_TRUE(range._SelectChildren(b, &last, PLVRANGE_CHILDREN_RECURSIVE | PLVRANGE_CHILDREN_ADD, false));
    EXPECT_EQ(range._GetNeuronSelMan(false)->_GetCount(), 3000);
    EXPECT_EQ(last, deep);
}

TEST_F(RangeTest, InlineControlsNestedInASelectedOneAreRefused)
{
    ParaShapeEnv env;
    NestedLists nest(2);
    auto* outerBox = static_cast<CPlvCtrl*>(nest.lists[1]->_GetBaseCtrl());
    auto* innerBox = static_cast<CPlvCtrl*>(nest.lists[2]->_GetBaseCtrl());
    ASSERT_TRUE(range._SelectCtrl(outerBox));
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_CTRL);
    // The inner box lies inside a control that is already selected, so it is turned down and the
    // selection is left as it was. Asking for the outer box again succeeds without a second
    // record, hence the count of 1 below.
    EXPECT_FALSE(range._SelectCtrl(innerBox));
    EXPECT_TRUE(range._SelectCtrl(outerBox));
    EXPECT_EQ(range._GetCtrlSelMan(false)->_GetCount(), 1);
    // A control selection survives a topic edit; its last record going cancels it.
    range._DoAdjustingTopic(PLVADJUST_TOPIC_DELETED, CPlvNervePos(&nerve, head, 0));
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_CTRL);
    EXPECT_TRUE(range._UnselectCtrl(outerBox));
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_FALSE(range._UnselectCtrl(outerBox));
}

TEST_F(RangeTest, PlacementsSendTheirFlags)
{
    CPlvNeuron* a = Add(head, 2, "A");
    // Topic editing is the mode a range starts in, so it is left first; otherwise the check that a
    // placement starts it would pass without proof.
    range._SetEditMode(PLV_EDITMODE_NONE);
    const CPlvTopicPos2 atA = At(a);
    EXPECT_EQ(range._SetTopicPos(&atA, 0), 7);
    EXPECT_EQ(range._GetEditMode(), PLV_EDITMODE_TOPIC) << "placing a caret starts topic editing";
    // A null position keeps the caret where it is and still sends the notification, here with the
    // caller's extra flag.
    EXPECT_EQ(range._SetTopicPos(nullptr, 0x100), 7);
    ASSERT_EQ(marker.updates.size(), 2u);
    // The range adds 0x1001 to the flags it is given: 0 is sent as 0x1001 and 0x100 as 0x1101.
    EXPECT_EQ(marker.updates[0], std::make_pair(PLVRANGE_UPDATE_CARET, 0x1001u));
    EXPECT_EQ(marker.updates[1], std::make_pair(PLVRANGE_UPDATE_CARET, 0x1101u));
    EXPECT_EQ(range._GetTopicPos()->_GetNervePos()._GetNeuron(), a);

    // A saved caret comes back by ids; one that names a gone topic falls back to the map's start.
    Settle();
    tagPLVTOPICPOS saved;
    range._GetCaretTopicPos(&saved);
    const CPlvTopicPos2 atHead = At(head);
    // Moves the caret away from A, so that finding it on A afterwards can come from nothing but
    // the restore.
    range._SetTopicPos(&atHead, 1);
    ASSERT_TRUE(range._SetCaretTopicPos(0, &saved, 1));
    EXPECT_EQ(range._GetTopicPos()->_GetNervePos()._GetNeuron(), a);
    tagPLVNERVEPOS gone = saved.m_nerve;
    gone.m_neuronID = 999;
    // No topic carries id 999, so the call reports failure, and the caret is still on A
    // afterwards.
    EXPECT_FALSE(range._SetCaretNervePos(0, &gone, 1));
    EXPECT_EQ(range._GetTopicPos()->_GetNervePos()._GetNeuron(), a);
}

TEST_F(RangeTest, ExtendingTextPlacementsStayInTheirList)
{
    ParaShapeEnv env;
    TestList first;
    TestList second;
    FillList(first, nullptr, L"abc");
    FillList(second, nullptr, L"xyz");
    range._SetEditMode(PLV_EDITMODE_TEXT);
    CPlvListPos2 start;
    // The selection is begun with the caret at offset 0 of the first list, which ties it to that
    // list; the placements below are judged against it.
    start._Set(&first, first.Para(0), 0);
    range._SetListPos(&start, 1);
    ASSERT_TRUE(range._BeginTextSelection(PLV_SELKIND_TEXT));
    auto* text = dynamic_cast<TextSelection*>(range._GetTextSelMan(false));
    ASSERT_NE(text, nullptr);
    CPlvListPos2 on;
    on._Set(&first, first.Para(0), 2);
    range._SetListPosEx(true, &on, 1);
    EXPECT_EQ(text->_GetSelPos()._GetPos(), 2u);
    const size_t updates = marker.updates.size();
    CPlvListPos2 elsewhere;
    elsewhere._Set(&second, second.Para(0), 1);
    // The target lies in another list, so an extending placement is dropped whole: the caret stays
    // in the first list and the update count does not move.
    range._SetListPosEx(true, &elsewhere, 1);
    EXPECT_EQ(marker.updates.size(), updates) << "no placement, no notification";
    EXPECT_EQ(range._GetPos()->_GetList(), &first);
    // Without extending, the placement drops the selection.
    range._SetListPosEx(false, &elsewhere, 1);
    EXPECT_EQ(range._GetPos()->_GetList(), &second);
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_EQ(marker.caret, "-+") << "the caret hides for the selection and shows after it";
}

TEST_F(RangeTest, EditsRepairTheCaretAndDropASelectionThatCannotBeKept)
{
    ParaShapeEnv env;
    TestList list;
    FillList(list, nullptr, L"abcdef");
    range._SetEditMode(PLV_EDITMODE_TEXT);
    CPlvListPos2 at;
    at._Set(&list, list.Para(0), 4);
    range._SetListPos(&at, 1);
    range._GetRefPoint(1)._GetListPos()._Set(&list, list.Para(0), 5);
    ASSERT_TRUE(range._BeginTextSelection(PLV_SELKIND_TEXT));
    const CPlvListPos deleted(&list, list.Para(0), 1);
    // Two characters go at offset 1, in front of both positions, so each moves back by two: the
    // caret from 4 to 2 and the reference point from 5 to 3.
    range._DoAdjusting(PLVTEXTADJUST_DELETED, deleted, 2);
    EXPECT_EQ(range._GetPos()->_GetPos(), 2u);
    EXPECT_EQ(range._GetRefPoint(1)._GetListPos()._GetPos(), 3u);
    EXPECT_TRUE(range._GetRefPoint(0)._GetListPos()._IsNull()) << "a null reference point stays null";
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_TEXT);
    // Makes the test double answer that it cannot survive the next edit, which forces the range
    // down its cancelling path.
    dynamic_cast<TextSelection*>(range._GetTextSelMan(false))->keeps = false;
    // One character comes in at offset 1, before the caret at 2, which moves to 3 although the
    // selection is dropped in the same call.
    range._DoAdjusting(PLVTEXTADJUST_INSERTED, deleted, 1);
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_EQ(range._GetPos()->_GetPos(), 3u) << "the caret is repaired all the same";
}

TEST_F(RangeTest, SortsOrderTopicsByLevelThenIdWithoutMovingRecords)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* a1 = Add(a, 2, "1");
    CPlvNeuron* a2 = Add(a, 2, "2");
    CPlvNeuron* b = Add(head, 2, "B");
    // Levels 2, 1, 2 with ids 30, 40, 20.
    for (auto [topic, level, id] : {std::tuple{a2, 2, 30u}, {b, 1, 40u}, {a1, 2, 20u}}) {
        // Levels and ids are set by hand so that neither the tree nor the selecting order can
        // supply the expected answer. The lower id counts as the older topic.
        topic->_SetLevelAndMaster(static_cast<uint16_t>(level), static_cast<uint16_t>(level), -1);
        topic->_SetNeuronID(id);
    }
    for (CPlvNeuron* topic : {a2, b, a1})
        ASSERT_TRUE(range._AddNeuronSel(topic));
    ASSERT_EQ(Selected(), "1B2");
    auto ordered = [&](bool topics, bool ascending) {
        // The sorts write record indices into this array and leave the records alone. It starts at
        // -1, so a slot that was not filled would not pass for record 0.
        int16_t order[3] = {-1, -1, -1};
        if (topics)
            range._SortNeuronSel(order, ascending);
        else
            range._SortCtrlSel(order, ascending);
        std::string out;
        for (int16_t index : order)
            out += Name(range._GetNeuronSelMan(false)->_GetNeuronSel(index)->m_neuron);
        return out;
    };
    // The records stand as 1, B, 2. B has level 1 and comes first; the other two share level 2,
    // and id 20 goes before id 30. The indices are therefore 1, 0, 2, and the descending order is
    // their exact reverse.
    EXPECT_EQ(ordered(true, true), "B12") << "shallow first, then older first";
    EXPECT_EQ(ordered(true, false), "21B");
    (void)a;
    EXPECT_EQ(ordered(false, true), "1B2") << "a topic selection keeps the identity order by z-order";
    EXPECT_EQ(Selected(), "1B2") << "the records stay where they are";
}

// Runs of siblings between the anchor and the target. The siblings stand as P Q R S but
// carry the ids of the order R S P Q (ids not yet renumbered), so sibling order and id
// order disagree.
TEST_F(RangeTest, SiblingRunsFollowSiblingOrderInBothDirections)
{
    CPlvNeuron* r = Add(head, 2, "R");
    CPlvNeuron* s = Add(head, 2, "S");
    // P and Q are inserted last and yet end up ahead of R and S, which is what sets the order of
    // creation apart from the order of siblings.
    CPlvNeuron* p = Add(head, 1, "P");
    CPlvNeuron* q = Make("Q");
    ASSERT_TRUE(TheTree()._Insert(Ctx(), p, q, 3));
    CPlvNeuron* other = Add(s, 2, "X");
    // Numbered in the order of this list: R 1, S 2, P 3, Q 4, X 5. Going from R to P thus goes up
    // in id but back among the siblings.
    uint32_t id = 1;
    for (CPlvNeuron* topic : {r, s, p, q, other})
        topic->_SetNeuronID(id++);
    struct Case {
        const char* name;
        CPlvNeuron* anchor;
        CPlvNeuron* target;
        bool extend;
        const char* selected;  // base first
    };
    // Where ids and siblings agree, as from R to S, the target ends as the base. Where they
    // disagree, the run between is still taken by sibling order, and the anchor is the base: R to
    // P gives "RQP". With extend set, the target is left out, so P to R adds just Q.
    const Case cases[] = {
        {"forward by id and by order", r, s, false, "SR"},
        {"the older anchor stands after the target", r, p, false, "RQP"},
        {"the newer anchor stands before the target", p, s, false, "PQRS"},
        {"a topic of another branch alone", r, other, false, "X"},
        {"extend to another branch changes nothing", r, other, true, "R"},
        {"extend skips the target itself", p, r, true, "QP"},
    };
    for (const Case& c : cases) {
        // Clears the records of the row before, so that the anchor is the one selected topic when
        // the run is taken.
        range._CancelSelection(true);
        ASSERT_TRUE(range._AddNeuronSel(c.anchor)) << c.name;
        EXPECT_TRUE(range._SelectNeuronRange(At(c.target), c.extend)) << c.name;
        EXPECT_EQ(Selected(), c.selected) << c.name;
    }
}

TEST_F(RangeTest, CopyTakesTheCaretModeAndRecordsOfTheSource)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    ASSERT_TRUE(range._AddNeuronSel(a));
    ASSERT_TRUE(range._AddNeuronSel(b));
    const CPlvTopicPos2 caret = At(b);
    range._SetPosEx(caret);
    RecordingMarker other;
    other.root = &nerve;
    TestableRange copy(&other);
    // The copy starts with a selection of its own, so a count of 2 afterwards shows that its
    // records were replaced and not added to.
    ASSERT_TRUE(copy._AddNeuronSel(head));
    ASSERT_TRUE(copy._Copy(range));
    EXPECT_EQ(copy._GetSelectionMode(), PLV_SELKIND_TOPIC);
    ASSERT_EQ(copy._GetSelCount(), 2);
    EXPECT_EQ(copy._GetNeuronSelMan(false)->_GetNeuronSel(0)->m_neuron, b);
    EXPECT_EQ(copy._GetNeuronSelMan(false)->_GetNeuronSel(1)->m_neuron, a);
    EXPECT_EQ(copy._GetNeuron(), b);
    // Cancelling the source must not reach the copy, which would lose its records if the two
    // shared a manager.
    range._CancelSelection(true);
    EXPECT_EQ(copy._GetSelCount(), 2) << "the copy owns its records";
}

TEST_F(RangeTest, ATopicSelectionIsSavedAndRestoredInItsOrder)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    CPlvNeuron* c = Add(head, 2, "C");
    Settle();
    for (CPlvNeuron* topic : {a, c, b})
        ASSERT_TRUE(range._AddNeuronSel(topic));
    ASSERT_EQ(Selected(), "BCA");
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    // With throwing on, a failed read surfaces as the uint32_t that the restore below catches. The
    // old setting is kept because it outlives this test, and it is put back at the end.
    const bool mode = KwzSetThrowMode(true);
    {
        CKwzArchive out(&file, 1024);
        range._SerializeSelection(out, true);
        // The archive buffers what it writes, so it is closed, and its scope left, before the file
        // gives up its memory; otherwise the saved bytes could be incomplete.
        out.Close();
    }
    uint32_t size = 0;
    void* saved = file.Detach(&size);
    ASSERT_NE(saved, nullptr);
    // Reads the same bytes each time it is called and reports whether the read got through without
    // an exception.
    auto restore = [&]() {
        CKwzMemFile in(saved, size);
        bool ok = true;
        {
            CKwzArchive archive(&in, 1024);
            try {
                range._SerializeSelection(archive, false);
            } catch (uint32_t) {
                ok = false;
            }
        }
        // Takes the memory back from the file after the archive is gone, since the bytes are read
        // twice and freed once, at the end of the test.
        saved = in.Detach(&size);
        return ok;
    };

    // Restoring into a boundary selection replaces it rather than reading the topic form
    // as boundary records.
    range._CancelSelection(true);
    ASSERT_TRUE(b->_ReserveSomas(1, 1, false));
    ASSERT_TRUE(b->_PutSoma(1, new TestSoma(PLVCTRLID_BOUNDARY)));
    ASSERT_TRUE(range._SelectCtrl(b->_GetSomaAt(1)));
    EXPECT_TRUE(restore());
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_TOPIC);
    EXPECT_EQ(Selected(), "BCA");

    // A topic that is gone ends the restore; what came before it stays selected.
    range._CancelSelection(true);
    ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), c, 1, nullptr));
    // Records are read back from the last to the first, as each one lands in front: A, C, B
    // rebuilds "BCA". With C deleted, the read stops after A, and B is not reached.
    EXPECT_FALSE(restore());
    EXPECT_EQ(Selected(), "A");
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_TOPIC);
    KwzSetThrowMode(mode);
    std::free(saved);
}

TEST_F(RangeTest, WalksYieldEachSelectedTopicAsAPieceInBothDirections)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    CPlvNeuron* c = Add(head, 2, "C");
    for (CPlvNeuron* topic : {a, b, c})
        ASSERT_TRUE(range._AddNeuronSel(topic));
    // The cursor drives the walk: the first call hands it out, each step fills a piece and moves
    // it on, and null ends the loop. A step that fails midway leaves a "!" in the result, so it
    // cannot pass for a short walk.
    auto walk = [&](bool forward) {
        std::string out;
        int32_t index = -1;
        void* cursor = range._GetFirstSel(&index, PLV_SELKIND_TOPIC, forward);
        PLVTOPICSEL piece;
        while (cursor != nullptr) {
            if (!(forward ? range._GetNextSel(&index, &cursor, &piece, 0)
                          : range._GetPrevSel(&index, &cursor, &piece, 0)))
                return out + "!";
            // A selected topic is a piece without extent, so both ends name the same place.
            EXPECT_EQ(piece.begin._GetNervePos(), piece.end._GetNervePos());
            out += Name(piece.begin._GetNervePos()._GetNeuron());
        }
        return out;
    };
    EXPECT_EQ(walk(true), "CBA") << "record order, base first";
    EXPECT_EQ(walk(false), "ABC");
    int32_t index = -1;
    EXPECT_EQ(range._GetFirstSel(&index, PLV_SELKIND_BOUNDARY, true), nullptr) << "no manager of that kind";
    void* cursor = nullptr;
    PLVTOPICSEL piece;
    // A null cursor has nothing to step from and yields false, even for a kind that was never
    // selected.
    EXPECT_FALSE(range._GetNextSel(&index, &cursor, &piece, PLV_SELKIND_TEXT));
}

TEST_F(RangeTest, ThePositionInformationReadsTheCaretLive)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* b = Add(head, 2, "B");
    CPlvTopicPosInfo* topic = range._GetTopicPosInfo();
    CPlvTextPosInfo* text = range._GetTextPosInfo();
    EXPECT_EQ(topic->_GetMode(), 0);
    EXPECT_EQ(text->_GetMode(), 1);
    EXPECT_EQ(topic->_GetTopicKind(), 0u) << "a null caret answers 0";
    EXPECT_FALSE(text->_IsTextPos(0));
    range._SetPosEx(At(a));
    EXPECT_EQ(topic->_GetPos()._GetNeuron(), a);
    range._SetPosEx(At(b));
    EXPECT_EQ(topic->_GetPos()._GetNeuron(), b) << "no copy: the caret as it stands";
    // Taken and given back in a pair, so the range's own reference is the one left when the test
    // ends.
    EXPECT_EQ(topic->AddRef(), 2u) << "the range holds the first reference";
    EXPECT_EQ(topic->Release(), 1u);
}

TEST_F(RangeTest, AControlSelectionIsSavedAndRestoredInItsOrder)
{
    ParaShapeEnv env;
    ScopedTestShapeKind kind;
    CPlvList* text = head->_GetMainSoma()->_GetFirstList(0);
    ASSERT_NE(text, nullptr);
    auto* para = static_cast<CPlvPara*>(text->_GetHeadPara());
    // Both controls go in at index 0, and a control takes up eight index places, so the second
    // insertion pushes the earlier control to index 8. The names below follow position, not the
    // order of insertion.
    ASSERT_TRUE(text->_InsertCtrl(para, 0, kTestShapeKind, nullptr, nullptr, 0));
    ASSERT_TRUE(text->_InsertCtrl(para, 0, kTestShapeKind, nullptr, nullptr, 0));
    CPlvCtrl* first = para->_GetCtrl(0);
    CPlvCtrl* second = para->_GetCtrl(8);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(range._SelectCtrl(first));
    ASSERT_TRUE(range._SelectCtrl(second));
    const bool mode = KwzSetThrowMode(true);
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive out(&file, 1024);
        range._SerializeSelection(out, true);
        out.Close();
    }
    uint32_t size = 0;
    void* saved = file.Detach(&size);
    ASSERT_NE(saved, nullptr);
    range._CancelSelection(true);
    {
        CKwzMemFile in(saved, size);
        {
            CKwzArchive archive(&in, 1024);
            EXPECT_NO_THROW(range._SerializeSelection(archive, false));
        }
        saved = in.Detach(&size);
    }
    KwzSetThrowMode(mode);
    std::free(saved);
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_CTRL);
    ASSERT_EQ(range._GetSelCount(), 2);
    // The second control was selected last and so was the base when saved. Had the records been
    // put back in the order they stand, each in front of the one before, the first would be the
    // base now.
    EXPECT_EQ(range._GetSelectedCtrl(0), second) << "the stored base is the base again";
    EXPECT_EQ(range._GetSelectedCtrl(1), first);
    // Index -1 asks for the control that is selected alone, so it answers null as long as there
    // are two records.
    EXPECT_EQ(range._GetSelectedCtrl(-1), nullptr) << "two selected: no single control";
}

// The newest control is the base: the controller hears of it and the caret stands on it;
// unselecting the base hands both to the next.
TEST_F(RangeTest, TheBaseControlHoldsTheCaret)
{
    ParaShapeEnv env;
    ScopedTestShapeKind kind;
    CPlvList* text = head->_GetMainSoma()->_GetFirstList(0);
    ASSERT_NE(text, nullptr);
    auto* para = static_cast<CPlvPara*>(text->_GetHeadPara());
    ASSERT_TRUE(text->_InsertCtrl(para, 0, kTestShapeKind, nullptr, nullptr, 0));
    ASSERT_TRUE(text->_InsertCtrl(para, 0, kTestShapeKind, nullptr, nullptr, 0));
    CPlvCtrl* first = para->_GetCtrl(0);
    CPlvCtrl* second = para->_GetCtrl(8);
    // Works out the control's own position and compares paragraph and index with the caret's; a
    // control whose position cannot be found counts as not holding the caret.
    auto caretOn = [&](CPlvCtrl* ctrl) {
        CPlvListPos at;
        return at._SetCtrlPos(ctrl) && range._GetPos()->_GetPara() == at._GetPara() &&
               range._GetPos()->_GetPos() == at._GetPos();
    };
    // Empties the log as it answers, so each call speaks for the steps since the call before.
    auto heard = [&]() {
        const bool any = std::any_of(marker.updates.begin(), marker.updates.end(),
                                     [](const auto& update) { return update.first == PLVRANGE_UPDATE_SELECTION; });
        marker.updates.clear();
        return any;
    };
    ASSERT_TRUE(range._SelectCtrl(first));
    EXPECT_TRUE(heard());
    EXPECT_TRUE(caretOn(first));
    ASSERT_TRUE(range._SelectCtrl(second));
    EXPECT_TRUE(heard());
    EXPECT_TRUE(caretOn(second));
    // The base goes, the remaining record takes its place, and the notification and the caret move
    // follow just as if that control had been newly selected.
    ASSERT_TRUE(range._UnselectCtrl(second));
    EXPECT_TRUE(heard());
    EXPECT_TRUE(caretOn(first));
    EXPECT_EQ(range._GetSelectedCtrl(-1), first);
    ASSERT_TRUE(range._UnselectCtrl(first));
    EXPECT_EQ(range._GetSelectionMode(), 0u);
}

// The layout's answer for the caret, as the validator gives it: where it was asked and
// which offset it computed.
struct OffsetLayout {
    // Writes the offset even when it goes on to answer false, so the 0 expected for an invalid
    // layout can come only from the range heeding the answer and not from an offset left unset.
    static bool Validate(CPlvMapPos& map, IPlvMarkerCore*)
    {
        asked = map;
        map._GetCaretRecord().m_caretX = x;
        return valid;
    }
    // Static because the validator is installed as a plain function pointer and has no object to
    // keep state in.
    static inline CPlvMapPos asked;
    static inline int32_t x = 0;
    static inline bool valid = true;
};

// Text pasted into a map without a view lines up with where the caret stands in its line.
TEST_F(RangeTest, TheCaretOffsetIsTheLayoutsOnlyWithoutAView)
{
    CPlvList* text = head->_GetMainSoma()->_GetFirstList(0);
    ASSERT_NE(text, nullptr);
    CPlvListPos2 caret;
    caret._Set(text, text->_GetHeadPara(), 0);
    // The caret is given as a text position with no topic named, so the range has to find the
    // topic that owns the list before it can ask the layout.
    range._SetPosEx(caret);
    // Stands in for the layout until the end of this scope.
    PlvMapPosValidator::Scoped validator{&OffsetLayout::Validate};
    RecordingView view;
    struct Case {
        const char* name;
        IPlvView* view;
        bool valid;
        int32_t offset;
    } const cases[] = {
        {"laid out", nullptr, true, 1234},
        {"not validated", nullptr, false, 0},
        {"a controller with a view", &view, true, 0},
    };
    // The stub would offer 1234 in each row; the range passes it on when the marker has no view
    // and the layout is valid, and answers 0 in the other two.
    for (const Case& row : cases) {
        marker.view = row.view;
        OffsetLayout::x = 1234;
        OffsetLayout::valid = row.valid;
        EXPECT_EQ(range._GetCaretOffsetX(), row.offset) << row.name;
    }
    EXPECT_EQ(OffsetLayout::asked._GetCaretPos()._GetList(), text);
    EXPECT_EQ(OffsetLayout::asked._GetNervePos()._GetNeuron(), head) << "the topic found from the text";
    // The view is local to this test while the marker belongs to the fixture and lives longer, so
    // the pointer is cleared before the view goes.
    marker.view = nullptr;
}

}  // namespace
