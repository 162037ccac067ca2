// The range's topic selection commands, its reference points and its queries of the
// selection: what is selected, in which mode, where the caret goes and which marks the
// controller's view receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/range/CPlvCtrlSelMan.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/select/support/RangeFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A range in a controller with a view, keeping the view's selected and base marks.
class LoggingRange : public TestableRange {
public:
    using TestableRange::TestableRange;
    // The log gets an entry for each call, even when the topic already had that state, while shown
    // holds the resulting state. Tests about order read the log; tests about the outcome read
    // shown.
    void _SetComponentSel(IPlvView*, bool on, CPlvNeuron* topic, int32_t, uint32_t) override
    {
        Set(shown, topic, on);
        log += std::string(on ? "+" : "-") + names->Name(topic) + " ";
    }
    // Base marks stay out of the log, so a "+" or "-" entry there is about the selected mark
    // alone.
    void _SetComponentBase(IPlvView*, bool on, CPlvNeuron* topic, int32_t, uint32_t) override { Set(base, topic, on); }
    bool _IsComponentBase(IPlvView*, CPlvCtrl* ctrl) override { return Has(base, ctrl); }
    bool _IsComponentShown(IPlvView*, CPlvCtrl* ctrl) override { return Has(shown, ctrl); }

    // Must be set before the range marks a topic, because _SetComponentSel uses it without a null
    // check. RangeCommandTest does so in its constructor.
    const TopicMap* names = nullptr;
    std::vector<CPlvCtrl*> shown;
    std::vector<CPlvCtrl*> base;
    std::string log;  // the selected marks set (+) and taken off (-)

private:
    static bool Has(const std::vector<CPlvCtrl*>& set, CPlvCtrl* ctrl)
    {
        return std::find(set.begin(), set.end(), ctrl) != set.end();
    }
    // Erasing first keeps a control in the set at most once, so size() counts distinct controls
    // however often one is marked again. A control marked again moves to the end.
    static void Set(std::vector<CPlvCtrl*>& set, CPlvCtrl* ctrl, bool on)
    {
        std::erase(set, ctrl);
        if (on)
            set.push_back(ctrl);
    }
};

// Central topic with A, B, C, D; A has A1, A2 (A2 has A21); B has B1.
class RangeCommandTest : public ::testing::Test, public TopicMap {
protected:
    // The topics get one-letter names, so the joined string from Selected() can be read letter by
    // letter. Capitals are the central topic's children; "a" is A1, "b" is A2, "x" is A21 and "y"
    // is B1.
    RangeCommandTest()
    {
        marker.root = &nerve;
        marker.kind = PLV_MARKER_VIEW;
        marker.view = &view;
        range.names = this;
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        c = Add(head, 2, "C");
        d = Add(head, 2, "D");
        a1 = Add(a, 2, "a");
        a2 = Add(a, 2, "b");
        a21 = Add(a2, 2, "x");
        b1 = Add(b, 2, "y");
    }
    // The names of the selected topics, base first.
    std::string Selected()
    {
        std::string out;
        // Stops at the first null, which _GetSelectedNeuron gives past the last record and also
        // when the selection is of another kind. No selection therefore yields an empty string.
        for (int32_t i = 0; CPlvNeuron* topic = range._GetSelectedNeuron(i); ++i)
            out += Name(topic);
        return out;
    }
    std::string Caret() { return range._GetNeuron() != nullptr ? Name(range._GetNeuron()) : "-"; }
    // Tests take this count before and after a command and require it to grow, so they do not
    // depend on how many updates one command sends.
    size_t SelectionUpdates() const
    {
        return static_cast<size_t>(std::count_if(marker.updates.begin(), marker.updates.end(),
                                                 [](const auto& u) { return u.first == PLVRANGE_UPDATE_SELECTION; }));
    }

    RecordingView view;
    RecordingMarker marker;
    // Declared after the marker and view it works on, so it is destroyed before them.
    LoggingRange range{&marker};

public:
    // Public because the case tables form pointers such as &RangeCommandTest::b inside classes
    // derived by TEST_F. For a protected member, C++ allows that only through the derived class's
    // own name.
    CPlvNeuron *a, *b, *c, *d, *a1, *a2, *a21, *b1;
};

// Without block, a topic is added in front of those already selected and does not replace them: B,
// then D, gives "DB". With block, the run from the anchor to the target is filled in, target
// first: "DCB". A target that is no sibling of the anchor replaces it, yet the mode still carries
// 0x10.
TEST_F(RangeCommandTest, SelectNeuronSelectsOneTopicOrASiblingRun)
{
    const struct {
        const char* name;
        CPlvNeuron* RangeCommandTest::*anchor;  // selected first, without block
        CPlvNeuron* RangeCommandTest::*target;
        bool block;
        const char* selected;  // base first
        uint32_t mode;
    } cases[] = {
        {"Plain", &RangeCommandTest::b, &RangeCommandTest::d, false, "DB", PLV_SELKIND_TOPIC},
        {"RunOfSiblings", &RangeCommandTest::b, &RangeCommandTest::d, true, "DCB", PLV_SELKIND_TOPIC | 0x10},
        {"NotASiblingAlone", &RangeCommandTest::b, &RangeCommandTest::a1, true, "a", PLV_SELKIND_TOPIC | 0x10},
        {"SelectedBecomesTheBase", &RangeCommandTest::b, &RangeCommandTest::b, false, "B", PLV_SELKIND_TOPIC},
    };
    for (const auto& row : cases) {
        // Since selecting adds to what is there, a row without this would also see the topics of
        // the row before.
        range._CancelSelection();
        ASSERT_TRUE(range._SelectNeuron(false, this->*row.anchor)) << row.name;
        ASSERT_TRUE(range._SelectNeuron(row.block, this->*row.target)) << row.name;
        EXPECT_EQ(Selected(), row.selected) << row.name;
        EXPECT_EQ(range._GetSelectionMode(), row.mode) << row.name;
        EXPECT_EQ(Caret(), Name(this->*row.target)) << row.name;
    }
    // An already selected topic that is not the base moves to the front, nothing added.
    range._CancelSelection();
    ASSERT_TRUE(range._SelectNeuron(false, b));
    ASSERT_TRUE(range._SelectNeuron(false, c));
    // Were B added a second time, the names would read "BCB"; "BC" shows that its record was
    // moved.
    ASSERT_TRUE(range._SelectNeuron(false, b));
    EXPECT_EQ(Selected(), "BC");
    EXPECT_EQ(Caret(), "B");
    EXPECT_FALSE(range._SelectNeuron(false, nullptr));
}

// Selecting from no selection takes the caret topic's mark off first.
TEST_F(RangeCommandTest, SelectNeuronUnmarksTheCaretTopic)
{
    const CPlvTopicPos2 onC = [&] {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(&nerve, c, 0);
        return pos;
    }();
    range._SetTopicPos(&onC, 1);
    ASSERT_EQ(range.log, "+C ");
    // Drops the "+C " of placing the caret, so that the log starts with the first thing
    // _SelectNeuron does.
    range.log.clear();
    ASSERT_TRUE(range._SelectNeuron(false, a));
    // One entry is three characters for a one-letter name, so this pins the very first mark
    // change. The "+A" looked for next can then only come later.
    EXPECT_EQ(range.log.substr(0, 3), "-C ");
    EXPECT_NE(range.log.find("+A"), std::string::npos);
}

// Each topic reached becomes the new base, so the names come out in reverse: A1, A2, A21 give
// "xba", and the caret ends on the last one. The call succeeds and sends a selection update even
// when nothing gets selected.
TEST_F(RangeCommandTest, SelectBranchSelectsDescendantsNotTheTopic)
{
    const struct {
        const char* name;
        CPlvNeuron* RangeCommandTest::*topic;
        bool collapsed;
        uint32_t flags;
        const char* selected;  // base first
        const char* caret;
    } cases[] = {
        {"Children", &RangeCommandTest::a, false, 0, "ba", "b"},
        {"WholeBranch", &RangeCommandTest::a, false, PLVRANGE_CHILDREN_RECURSIVE, "xba", "x"},
        {"CollapsedSelectsNothing", &RangeCommandTest::a, true, 0, "", "-"},
        {"CollapsedWithItsFlag", &RangeCommandTest::a, true, PLVRANGE_CHILDREN_COLLAPSED, "ba", "b"},
        {"LeafSelectsNothing", &RangeCommandTest::d, false, PLVRANGE_CHILDREN_RECURSIVE, "", "-"},
    };
    for (const auto& row : cases) {
        range._CancelSelection();
        // Cancelling the selection is not relied on to clear the caret; the rows that select
        // nothing expect "-", not the caret of an earlier row.
        range._Reset();
        (this->*row.topic)->_SetCollapse(row.collapsed);
        const size_t updates = SelectionUpdates();
        ASSERT_TRUE(range._SelectBranch(this->*row.topic, row.flags)) << row.name;
        (this->*row.topic)->_SetCollapse(false);
        EXPECT_EQ(Selected(), row.selected) << row.name;
        EXPECT_EQ(Caret(), row.caret) << row.name;
        // The first character of an empty string is its terminating zero, so rows that select
        // nothing expect mode 0.
        EXPECT_EQ(range._GetSelectionMode(), *row.selected != 0 ? PLV_SELKIND_TOPIC : 0u) << row.name;
        EXPECT_GT(SelectionUpdates(), updates) << row.name;
        EXPECT_FALSE(range._IsNeuronSelected(this->*row.topic)) << row.name;
    }
}

// A branch selected over an existing selection re-marks it, and record 0 ends as the
// focused base.
TEST_F(RangeCommandTest, SelectBranchKeepsTheSelectionAndFocusesRecordZero)
{
    ASSERT_TRUE(range._SelectNeuron(false, c));
    ASSERT_TRUE(range._SelectBranch(b, 0));
    EXPECT_EQ(Selected(), "yC");
    // Comparing the whole vector also proves that C, the base until now, lost its base mark.
    EXPECT_EQ(range.base, std::vector<CPlvCtrl*>{b1});
    // On a leaf, the selection is only re-marked.
    range.shown.clear();
    ASSERT_TRUE(range._SelectBranch(d, 0));
    EXPECT_EQ(Selected(), "yC");
    // Both marks come from this call, as the recorded ones were just cleared: B1 and C, but not
    // the leaf D.
    EXPECT_EQ(range.shown.size(), 2u);
}

TEST_F(RangeCommandTest, SetNeuronSelectAddsOrMovesTheCaret)
{
    ASSERT_TRUE(range._SetNeuronSelect(true, a, false));
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_TOPIC);
    ASSERT_TRUE(range._SetNeuronSelect(true, c, false));
    EXPECT_EQ(Selected(), "CA");

    // Without add: the selection goes, the caret moves in topic editing, and with focus
    // the topic is marked and the controller hears of it.
    range._SetEditMode(PLV_EDITMODE_TEXT);
    const size_t updates = SelectionUpdates();
    range.log.clear();
    // D ends up marked and under the caret without being a selection record, which is why the mode
    // is 0 afterwards.
    ASSERT_TRUE(range._SetNeuronSelect(false, d, true));
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_EQ(range._GetEditMode(), PLV_EDITMODE_TOPIC);
    EXPECT_EQ(Caret(), "D");
    EXPECT_NE(range.log.find("+D"), std::string::npos);
    EXPECT_GT(SelectionUpdates(), updates);
}

// Adding a topic of another map than the selection's fails and keeps the selection.
TEST_F(RangeCommandTest, SetNeuronSelectRefusesAnotherMap)
{
    TopicMap other;
    CPlvNeuron* stranger = other.Add(other.head, 2, "S");
    ASSERT_TRUE(range._SetNeuronSelect(true, a, false));
    EXPECT_FALSE(range._SetNeuronSelect(true, stranger, false));
    EXPECT_EQ(Selected(), "A");
    EXPECT_EQ(range._GetSelectionMode(), PLV_SELKIND_TOPIC);
}

// The whole chain of parents counts: A21 is a duplicate of A although A2, the topic between them,
// is not selected.
TEST_F(RangeCommandTest, DuplicatesAreTopicsUnderOtherSelectedTopics)
{
    ASSERT_TRUE(range._SelectNeuron(false, a21));
    ASSERT_TRUE(range._SelectNeuron(false, b));
    EXPECT_FALSE(range._IsNeuronSelectDuplicate());
    ASSERT_TRUE(range._SelectNeuron(false, a));
    EXPECT_TRUE(range._IsNeuronSelectDuplicate());
}

// A text of three paragraphs in the central topic's text, where the caret and the
// reference points stand.
class RefPointTest : public RangeCommandTest {
protected:
    RefPointTest()
    {
        FillList(text, nullptr, L"abcd|efgh|ijkl");
        text._UpdateParaInfo();
        range._SetEditMode(PLV_EDITMODE_TEXT);
    }
    // Sets both levels of a position: the place in the map (the central topic) and the place in
    // its text. Paragraphs count from 0, so CaretAt(1, 2) stands between "ef" and "gh".
    void CaretAt(uint32_t para, uint32_t index)
    {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(&nerve, head, 0);
        pos._GetListPos()._Set(&text, text.Para(para), index);
        range._SetPosEx(pos);
    }
    ParaShapeEnv env;
    TestList text;
};

TEST_F(RefPointTest, ACaretThatPassedThePointClearsIt)
{
    const struct {
        const char* name;
        uint32_t caretPara;
        uint32_t caretIndex;
        bool valid;
    } cases[] = {
        {"CaretBefore", 0, 1, true},
        {"CaretOnIt", 1, 2, true},
        {"CaretAfterInThePoint'sParagraph", 1, 3, false},
        {"CaretInALaterParagraph", 2, 0, false},
    };
    for (const auto& row : cases) {
        CaretAt(1, 2);
        // True stores the caret as the point; false, below, takes the caret back to the point and
        // uses it up.
        ASSERT_TRUE(range._SetRefPoint(true, 1)) << row.name;
        CaretAt(row.caretPara, row.caretIndex);
        // Has to be read before the call with false, which clears the point in every case.
        EXPECT_EQ(range._GetRefPointInfo(1) != nullptr, row.valid) << row.name;
        EXPECT_EQ(range._SetRefPoint(false, 1), row.valid) << row.name;
        if (row.valid) {
            EXPECT_EQ(range._GetPos()->_GetPara(), text.Para(1)) << row.name;
            EXPECT_EQ(range._GetPos()->_GetPos(), 2u) << row.name;
        }
        EXPECT_FALSE(range._HasRefPoint(1)) << row.name << ": cleared either way";
    }
}

TEST_F(RefPointTest, PointsAreClearedByIndexOrBoth)
{
    CaretAt(2, 1);
    // Without an index the call means point 0, as it does for _GetRefPointInfo.
    ASSERT_TRUE(range._SetRefPoint(true));
    ASSERT_TRUE(range._SetRefPoint(true, 1));
    EXPECT_TRUE(range._ClearRefPoint(0));
    EXPECT_EQ(range._GetRefPointInfo(), nullptr);
    EXPECT_NE(range._GetRefPointInfo(1), nullptr);
    EXPECT_TRUE(range._ClearRefPoint(-1));
    EXPECT_EQ(range._GetRefPointInfo(1), nullptr);
    // Indices other than 0 and 1 name no point.
    EXPECT_FALSE(range._SetRefPoint(true, 2));
    // The index -1 means both points for _ClearRefPoint alone; here it is refused.
    EXPECT_FALSE(range._SetRefPoint(false, -1));
    EXPECT_EQ(range._GetRefPointInfo(5), nullptr);
    // A point on a topic without a text part is not valid, and stays.
    range._Reset();
    CPlvTopicPos2 onA;
    onA._GetNervePos()._Set(&nerve, a, 0);
    range._SetPosEx(onA);
    ASSERT_TRUE(range._SetRefPoint(true));
    EXPECT_FALSE(range._SetRefPoint(false));
    // Unlike a point the caret has passed, one that fails for lack of a text part keeps its stored
    // position.
    EXPECT_FALSE(range._GetRefPoint(0)._GetNervePos()._IsNull());
}

// Three text records, the second empty: the walk yields the other two in either
// direction, a range ending at a paragraph's start ending on the paragraph end before.
TEST_F(RefPointTest, TextSelectionWalksInBothDirections)
{
    auto at = [&](uint32_t para, uint32_t index) { return CPlvListPos(&text, text.Para(para), index); };
    CaretAt(0, 1);
    ASSERT_TRUE(range._BeginTextSelection(PLV_SELKIND_TEXT));
    auto* manager = dynamic_cast<TextSelection*>(range._GetTextSelMan(false));
    ASSERT_NE(manager, nullptr);
    // The first record now runs from 0.1 to 1.0. Its end is at the start of a paragraph, so the
    // walk reports 0.4, the end of "abcd".
    manager->_ExtendTo(at(1, 0));
    // Never extended before the next record starts, so it stays empty at 1.2 and the walk skips
    // it.
    ASSERT_TRUE(manager->_StartAt(at(1, 2)));
    ASSERT_TRUE(manager->_StartAt(at(2, 1)));
    manager->_ExtendTo(at(2, 3));

    std::string walked;
    for (bool forward : {true, false}) {
        int32_t index = -1;
        void* handle = range._GetFirstTextSel(&index, forward);
        tagPLVTEXTPOS begin;
        tagPLVTEXTPOS end;
        while (handle != nullptr) {
            // The handle names the range about to be read, and the call moves it on. It turns null
            // after the last range, so the loop tests it before reading.
            ASSERT_TRUE(forward ? range._GetNextTextSel(&index, &handle, &begin, &end)
                                : range._GetPrevTextSel(&index, &handle, &begin, &end));
            walked += std::to_string(begin.m_paraNum) + "." + std::to_string(begin.m_index) + "-" +
                      std::to_string(end.m_paraNum) + "." + std::to_string(end.m_index) + " ";
        }
        walked += "| ";
    }
    EXPECT_EQ(walked, "0.1-0.4 2.1-2.3 | 2.1-2.3 0.1-0.4 | ");

    tagPLVTEXTPOS begin;
    tagPLVTEXTPOS end;
    ASSERT_TRUE(range._GetTextSelBounds(&begin, &end));
    EXPECT_EQ(end.m_paraNum, 1u) << "the record as it stands";
    range._CancelSelection();
    ASSERT_TRUE(range._BeginTextSelection(PLV_SELKIND_TEXT | 0x10));
    EXPECT_FALSE(range._GetTextSelBounds(&begin, &end)) << "not in block mode";
    int32_t index = 0;
    EXPECT_EQ(range._GetFirstTextSel(&index, true), nullptr) << "a collapsed record gives no range";
}

// An odd value is 2n + 1 for n hundredths, here 5 units each: 1000 is 200 hundredths, so 401. 1002
// is 200.4, cut to 200, and comes back as 1000. The negative row pins an uneven trip: -197 stands
// for -99, not -100, and returns as -494.
TEST_F(RangeCommandTest, LengthsRoundOnceToWholeHundredths)
{
    const struct {
        int32_t length;
        int32_t urc;
        int32_t back;
    } cases[] = {{1000, 401, 1000}, {1002, 401, 1000}, {0, 1, 0}, {-500, -197, -494}};
    for (const auto& row : cases) {
        EXPECT_EQ(range._MakeURC(row.length), row.urc) << row.length;
        EXPECT_EQ(range._GetValueURC(row.urc), row.back) << row.length;
    }
    // The even value holds twice the length, so 2000 gives 1000 with no hundredths involved.
    EXPECT_EQ(range._GetValueURC(2000), 1000) << "an even value is absolute";
}

TEST_F(RangeCommandTest, SelectedObjectsByKind)
{
    ASSERT_TRUE(b->_ReserveSomas(1, 1, false));
    ASSERT_TRUE(b->_PutSoma(1, new TestSoma(PLVCTRLID_BOUNDARY)));
    CPlvCtrl* boundary = b->_GetSomaAt(1);
    ASSERT_TRUE(range._SelectNeuron(false, a));
    ASSERT_TRUE(range._SelectNeuron(false, c));
    // Index -1 gives the base, the same record as index 0; the older records follow from 1.
    EXPECT_EQ(range._GetSelectedNeuron(-1), c);
    EXPECT_EQ(range._GetSelectedNeuron(1), a);
    EXPECT_EQ(range._GetSelectedNeuron(2), nullptr);
    EXPECT_EQ(range._GetSelectedSoma(0), nullptr) << "topics are no items";
    ASSERT_TRUE(range._SelectBoundary(boundary));
    // Selecting the boundary replaced the two topics, so the topic query finds nothing even at
    // index 0.
    EXPECT_EQ(range._GetSelectedNeuron(0), nullptr) << "another kind";
    // The item is held as a CPlvCtrl, so the cast goes through CPlvSoma to get the IPlvSoma
    // pointer the query returns.
    EXPECT_EQ(range._GetSelectedSoma(-1), static_cast<IPlvSoma*>(dynamic_cast<CPlvSoma*>(boundary)));
    EXPECT_EQ(range._GetSelectedSoma(1), nullptr);

    CPlvTopicPos2 onItem;
    onItem._GetNervePos()._Set(&nerve, b, 1);
    range._SetPosEx(onItem);
    EXPECT_EQ(range._GetCaretSoma(), static_cast<IPlvSoma*>(dynamic_cast<CPlvSoma*>(boundary)));
    // B has no item at 5; a caret with such an index yields null.
    onItem._GetNervePos()._Set(&nerve, b, 5);
    range._SetPosEx(onItem);
    EXPECT_EQ(range._GetCaretSoma(), nullptr);
}

}  // namespace
