// What the view reads of its controller's range: the saved caret text position, the
// selection that fits the window, who adds context-menu entries, dropping an empty
// selection, and the selection and visible part the topics are sketched with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/scan/CPlvScan.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/view/IPlvDrawView.h"
#include "engine/view/IPlvMenuBuilder.h"
#include "engine/view/core/CPlvView.h"
#include "tests/engine/view/support/MotionDoubles.h"
#include "tests/engine/view/support/TopicPlaces.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

// Records the entries added to a context menu.
class RecordingMenu : public IPlvMenuBuilder {
public:
    bool AddMenuItem(int32_t menuKind, int32_t, uint32_t commandId, const wchar_t*, int32_t, int32_t) override
    {
        // Only the kind and the command are kept; every entry is accepted, so a refusal seen by a
        // test never comes from the menu.
        entries.push_back({menuKind, commandId});
        return true;
    }
    struct Entry {
        int32_t kind;
        uint32_t command;
    };
    std::vector<Entry> entries;
};

// A controller with a real range and a real text scan.
class ScanningMarker : public MotionMarker {
public:
    IPlvScan* _GetScan() override { return &scan; }
    // The scan is tied to this controller. The base class is complete by the time it is built, so
    // the range is already there.
    CPlvScan scan{this};
};

// An inline control of the id that records being asked for context-menu entries.
class MenuCtrl : public CPlvCtrl {
public:
    // The id is the only part that differs between the controls of the tests, and it decides
    // whether a menu concerns the control.
    explicit MenuCtrl(uint32_t id) : m_info{3, nullptr, id, 0, nullptr, nullptr, {}} {}
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &m_info; }
    bool _AddMenuItems(int32_t, IPlvMenuBuilder*) override
    {
        // Counted apart from the answer, so a test can tell a control that refused from one that
        // was never asked.
        ++asked;
        return answer;
    }
    int asked = 0;
    bool answer = true;

private:
    PLVCTRLINFO m_info;
};

// A view whose controller has a real range, over the central topic H and its children A,
// B and C placed in a column to its right.
class RangeViewTest : public testing::Test {
protected:
    RangeViewTest()
    {
        // This has to come before NewView, because a view gets its controller from the engine
        // while it is being created.
        world.engine.madeMarker = &marker;
        marker.engine = &world.engine;
        marker.root = world.Root();
        view = world.NewView(1);
        CPlvRootNerve* root = world.Root();
        head = root->_GetHeadNeuron();
        a = root->_InsertNewNeuron(head, 2, nullptr);
        b = root->_InsertNewNeuron(head, 2, nullptr);
        c = root->_InsertNewNeuron(head, 2, nullptr);
        // The links are brought up to date once all three children are in, and before their places
        // are set.
        root->_UpdateLink();
        Place(head, 0, 0);
        // The children stand 6000 apart and their zones are 2000 high, so the zones do not overlap
        // and a rectangle around the wrong topic differs from the expected one.
        Place(a, 12000, -6000);
        Place(b, 12000, 0);
        Place(c, 12000, 6000);
    }
    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(view, nullptr);
        // If the view had another controller, Range() would change a range that the view never
        // reads.
        ASSERT_EQ(view->_GetMarker(), &marker);
    }
    static void Place(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        // The size is set first because the bounds are worked out from it. The offsets then go
        // straight into the layout result of index 0, so the places are known without a layout
        // run.
        topic->_SetInternalZoneSize(4000, 2000);
        topic->_CalcBoundRects(0);
        topic->_GetMappingData(0)->m_horzOffset = x;
        topic->_GetMappingData(0)->m_vertOffset = y;
    }
    CPlvRange& Range() { return marker.realRange; }
    void SelectTopics(std::initializer_list<CPlvNeuron*> topics)
    {
        // The caret goes to the first topic of the list, so the list must not be empty. The topics
        // are then added one by one to the selection.
        PlvPutCaretOn(Range(), *topics.begin());
        for (CPlvNeuron* topic : topics)
            ASSERT_TRUE(Range()._AddNeuronSel(topic));
    }

    // The controller outlives the world, whose view holds it to the end.
    ScanningMarker marker;
    ViewWorld world;
    CPlvView* view = nullptr;
    CPlvNeuron* head = nullptr;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* c = nullptr;
};

TEST_F(RangeViewTest, SavedStateCarriesTheCaretTextPosition)
{
    PlvPutCaretOn(Range(), b);
    tagPLVTEXTPOS caret;
    Range()._GetCaretTextPos(&caret);
    // List -1 means that there is no text position. With it the first half of the test could not
    // be told from the second.
    ASSERT_NE(caret.m_listID, -1);
    ASSERT_TRUE(view->SaveViewState(true, nullptr));
    PLVVIEWSTATE state;
    view->GetViewState(&state);
    // Words 6 to 9 of the state carry the list, the paragraph, the index and the flags of the
    // caret, in that order.
    EXPECT_EQ(state.words[6], static_cast<uint32_t>(caret.m_listID));
    EXPECT_EQ(state.words[7], caret.m_paraNum);
    EXPECT_EQ(state.words[8], caret.m_index);
    EXPECT_EQ(state.words[9], caret.m_flags);

    // No caret in text: list -1 and zeros, whatever was saved before.
    Range()._Reset();
    // The state is a copy taken when it is saved, so the change of the range shows only after
    // saving again.
    ASSERT_TRUE(view->SaveViewState(true, nullptr));
    view->GetViewState(&state);
    // The list id -1 is stored in an unsigned word, where it reads as all bits set.
    EXPECT_EQ(state.words[6], 0xFFFFFFFFu);
    EXPECT_EQ(state.words[7], 0u);
    EXPECT_EQ(state.words[8], 0u);
    EXPECT_EQ(state.words[9], 0u);
}

TEST_F(RangeViewTest, FitOfSeveralSelectedTopicsSpansThemAll)
{
    // B lies between the two and is not selected. The result has to be the box around A and C
    // together, not the box of the caret topic.
    SelectTopics({a, c});
    ASSERT_EQ(Range()._GetSelCount(), 2);
    tagRECT rect{0, 0, 0, 0};
    const uint32_t zoom = view->GetFitZoomRatio(false, &rect);
    EXPECT_EQ(CKwzRect(rect), PlvTopicMapBox(a) | PlvTopicMapBox(c));
    // However large or small the selection is, the zoom is kept between 10 and 150.
    EXPECT_GE(zoom, 10u);
    EXPECT_LE(zoom, 150u);

    // One selected topic: the caret topic alone.
    Range()._CancelSelection(true);
    PlvPutCaretOn(Range(), b);
    view->GetFitZoomRatio(false, &rect);
    EXPECT_EQ(CKwzRect(rect), PlvTopicMapBox(b));
}

TEST_F(RangeViewTest, ContextMenuAsksTheSelectedObjectOfTheMenuKind)
{
    struct Case {
        const char* name;
        uint32_t editMode;
        bool selectTopic;
        int32_t menuKind;
        size_t entries;
    };
    // Only a selected topic asked for menu kind 1 adds an entry. In the other rows nobody has
    // anything to add, and that still counts as success: the call answers true and the menu stays
    // empty.
    const Case cases[] = {
        {"topic menu, topic selected", PLV_EDITMODE_TOPIC, true, 1, 1},
        {"boundary menu, topic selected", PLV_EDITMODE_TOPIC, true, 2, 0},
        {"topic menu, nothing selected", PLV_EDITMODE_TOPIC, false, 1, 0},
        {"text editing, no control selected", PLV_EDITMODE_TEXT, false, 1, 0},
        {"no edit mode", PLV_EDITMODE_NONE, false, 1, 0},
    };
    for (const Case& test : cases) {
        Range()._Reset();
        Range()._SetEditMode(test.editMode);
        if (test.selectTopic)
            SelectTopics({a});
        // Checked after the selection, because selecting also places the caret and the case is
        // worth nothing if that changed the edit mode.
        ASSERT_EQ(Range()._GetEditMode(), test.editMode) << test.name;
        RecordingMenu menu;
        EXPECT_TRUE(view->AppendContextMenu(test.menuKind, &menu)) << test.name;
        ASSERT_EQ(menu.entries.size(), test.entries) << test.name;
        if (test.entries != 0) {
            EXPECT_EQ(menu.entries[0].kind, test.menuKind) << test.name;
        }
    }
    // A selected topic that refuses (here: no menu to add to) refuses the menu.
    Range()._SetEditMode(PLV_EDITMODE_TOPIC);
    SelectTopics({a});
    EXPECT_FALSE(view->AppendContextMenu(1, nullptr));
}

TEST_F(RangeViewTest, OnlyAnEmptyPlainSelectionIsDropped)
{
    struct Case {
        const char* name;
        uint32_t mode;
        bool dropped;
    };
    // The mode has to be the plain text kind alone. The block bit on top of it, or another kind,
    // keeps the selection even though no text is covered.
    const Case cases[] = {
        {"empty text selection", PLV_SELKIND_TEXT, true},
        {"empty block selection", PLV_SELKIND_TEXT | PLVRANGE_SELMODE_BLOCK, false},
        {"topic selection", PLV_SELKIND_TOPIC, false},
    };
    for (const Case& test : cases) {
        Range()._Reset();
        PlvPutCaretOn(Range(), b);
        // A topic selection is made by adding a topic. The text kinds are begun at the caret and
        // never extended, which leaves them empty.
        if (test.mode == PLV_SELKIND_TOPIC) {
            SelectTopics({b});
        } else {
            Range()._SetEditMode(PLV_EDITMODE_TEXT);
            ASSERT_TRUE(Range()._BeginTextSelection(test.mode)) << test.name;
        }
        ASSERT_EQ(Range()._GetSelectionMode(), test.mode) << test.name;
        // The answer is 0 whether or not something was dropped, so the selection mode is what
        // tells the cases apart.
        EXPECT_EQ(view->DropEmptySelection(), 0) << test.name;
        EXPECT_EQ(Range()._GetSelectionMode() == 0, test.dropped) << test.name;
    }
    // Without a caret text position nothing is looked at.
    Range()._Reset();
    EXPECT_EQ(view->DropEmptySelection(), 0);
}

TEST_F(RangeViewTest, DrawingSeesTheRangesSelectionThroughTheView)
{
    // The calls go through the interface used for drawing, not through the range, so they show
    // what a topic learns while it is sketched.
    IPlvDrawView* draw = view;
    EXPECT_EQ(draw->_GetSelectionMode(), 0u);
    EXPECT_EQ(draw->_GetSelCount(), 0);
    EXPECT_EQ(draw->_FindSelectedNeuron(a), -1);

    SelectTopics({a, c});
    // The mode can carry more bits than the kind, so the mask is applied before comparing.
    EXPECT_EQ(draw->_GetSelectionMode() & PLV_SELKIND_MASK, PLV_SELKIND_TOPIC);
    EXPECT_EQ(draw->_GetSelCount(), 2);
    // The expected index is asked from the selection itself, so the test does not depend on the
    // order in which topics are kept there.
    EXPECT_EQ(draw->_FindSelectedNeuron(c), Range()._GetNeuronSelMan(false)->_FindIndex(c, nullptr));
    EXPECT_NE(draw->_FindSelectedNeuron(a), -1);
    EXPECT_EQ(draw->_FindSelectedNeuron(b), -1);
    PLVTEXTSEL text;
    EXPECT_FALSE(draw->_GetTextSel(0, text)) << "no text selection";
}

TEST_F(RangeViewTest, SketchLeavesOutTopicsOutsideTheWindowAndMarksTheSelected)
{
    // Every topic has a figure on the view's canvas.
    IPresentCanvas* canvas = view->GetCanvas();
    for (CPlvNeuron* topic : {head, a, b, c}) {
        // Declared inside the loop, so no topic starts with the canvas object of the one before
        // it. UpdateDiagram fills in m_diagram, which then becomes the figure of this topic.
        DiagramDesc figure;
        figure.m_catalog = 402;
        ASSERT_TRUE(canvas->UpdateDiagram(&figure));
        topic->_GetNeuronDiagrams()._SetDiagram(figure.m_diagram, PLVNEURON_DIAGRAM_FIGURE);
    }
    // C far below the window.
    c->_GetMappingData(0)->m_vertOffset = 2000000;
    SelectTopics({a});
    view->_UpdateDiagrams(canvas, 0);
    // The flag in the layout result of index 0 tells whether the last sketch took the topic in.
    const auto sketched = [](CPlvNeuron* topic) { return topic->_GetMappingData(0)->IsFlag(PLVMAPPING_SKETCH); };
    EXPECT_TRUE(sketched(head));
    EXPECT_TRUE(sketched(b));
    EXPECT_FALSE(sketched(c));
    IPresentObject* figureOfA = a->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
    EXPECT_TRUE(canvas->IsSelected(figureOfA));
    EXPECT_FALSE(canvas->IsSelected(b->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE)));

    // Rendering for a file shows the whole map.
    view->_SetSavePreviewMode(true);
    view->_UpdateDiagrams(canvas, 0);
    view->_SetSavePreviewMode(false);
    EXPECT_TRUE(sketched(c));
}

TEST_F(RangeViewTest, ResettingFocusMovesTheCaretHomeOrEndsFloatingInsertion)
{
    ShownRange& range = marker.realRange;
    PlvPutCaretOn(range, b);
    view->_SetFloatingInsertMode(true);
    // Without a view even the request to move the caret is ignored, so it stays on B although both
    // flags are set.
    range._ResetFocus(nullptr, true, true);
    EXPECT_EQ(range._GetNeuron(), b) << "no view: nothing";

    // Asked to go home, the caret moves to the central topic and the floating insertion goes on.
    // The loop below asks for the opposite: the insertion ends and the caret stays on B.
    range._ResetFocus(view, true, false);
    EXPECT_EQ(range._GetNeuron(), head);
    EXPECT_FALSE(range._GetPos()->_IsNull()) << "at the start of the central topic's text";
    EXPECT_TRUE(view->_IsFloatingInsertMode()) << "the caret's move alone";

    struct Case {
        bool notify;
        int focusUpdates;
    };
    for (const Case& test : {Case{false, 0}, Case{true, 1}}) {
        PlvPutCaretOn(range, b);
        view->_SetFloatingInsertMode(true);
        // Placing the caret may already have been counted, so the count starts again just before
        // the call under test.
        range.focusUpdates = 0;
        range._ResetFocus(view, false, test.notify);
        EXPECT_FALSE(view->_IsFloatingInsertMode()) << test.notify;
        // The last argument decides only about the focus update: the insertion ends with it or
        // without it.
        EXPECT_EQ(range.focusUpdates, test.focusUpdates) << test.notify;
        EXPECT_EQ(range._GetNeuron(), b) << test.notify;
    }
}

TEST_F(RangeViewTest, TextMenusAskAFieldOrTableAtTheCaret)
{
    struct Case {
        const char* name;
        uint32_t id;
        int32_t menuKind;
        bool answer;
        int asked;
        bool result;
    };
    // A control is asked only when both its id and the menu kind fit, and its answer then becomes
    // the result, as the refusing date field shows. The last two rows would refuse too, but they
    // are never asked, so the result stays true.
    const Case cases[] = {
        {"table", PlvMakeCtrlID("tbl "), 21, true, 1, true},
        {"date field, refusing", PlvMakeCtrlID("%dte"), 27, false, 1, false},
        {"chart, menu of another kind", PlvMakeCtrlID("$cht"), 20, false, 0, true},
        {"another control", PlvMakeCtrlID("%fmu"), 21, false, 0, true},
    };
    for (const Case& test : cases) {
        Range()._Reset();
        PlvPutCaretOn(Range(), b);
        // A copy of the caret position, so the paragraph is still known after the range has been
        // moved and reset.
        CPlvListPos2 at(*Range()._GetPos());
        CPlvList* list = at._GetList();
        ASSERT_NE(list, nullptr) << test.name;
        auto* ctrl = new MenuCtrl(test.id);
        ctrl->answer = test.answer;
        ASSERT_TRUE(list->_InsertCtrlEx(at._GetPara(), 0, ctrl)) << test.name;
        // The caret just after the control.
        CPlvTopicPos2 caret(*Range()._GetTopicPos());
        // The control was put in at position 0 and takes up KWZ_CTRL_CHAR_UNITS units of the text,
        // so this position is the first one behind it.
        caret._GetListPos()._SetPos(KWZ_CTRL_CHAR_UNITS);
        Range()._SetEditMode(PLV_EDITMODE_TEXT);
        Range()._SetTopicPos(&caret, 1);
        RecordingMenu menu;
        EXPECT_EQ(view->AppendContextMenu(test.menuKind, &menu), test.result) << test.name;
        // This is the last use of ctrl, and it has to come before the text that holds the control
        // is deleted.
        EXPECT_EQ(ctrl->asked, test.asked) << test.name;
        // The range lets go of the text first, so that its caret does not point behind a control
        // that is no longer there. Deleting the same units then leaves the paragraph as it was for
        // the next case.
        Range()._Reset();
        list->_DeleteTextBuf(at._GetPara(), 0, KWZ_CTRL_CHAR_UNITS);
    }
}

}  // namespace
