// The caret commands of the range: where each topic command takes the caret, how both kinds
// of command extend or drop the selection, and where the text commands put the caret.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/neuron/CPlvNeuronDiagrams.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/engine/select/support/RangeFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A range whose topic moves are recorded and go to a topic the test names.
class TopicMoveRange : public TestableRange {
public:
    using TestableRange::TestableRange;
    bool _RunTopicMove(int kind, int arg, CPlvTopicPos2& pos) override
    {
        moves.push_back({kind, arg});
        if (to == nullptr)
            return false;
        pos._GetNervePos()._Set(to->_GetParentNerve(), to, 0);
        return true;
    }
    std::vector<std::pair<int, int>> moves;
    CPlvNeuron* to = nullptr;
};

class TopicCommandTest : public ::testing::Test, public TopicMap {
protected:
    TopicCommandTest()
    {
        marker.root = &nerve;
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        c = Add(head, 2, "C");
        CPlvTopicPos2 onA;
        onA._GetNervePos()._Set(&nerve, a, 0);
        range._SetTopicPos(&onA, 1);
    }
    std::string Selected()
    {
        std::string out;
        for (int32_t i = 0; CPlvNeuron* topic = range._GetSelectedNeuron(i); ++i)
            out += Name(topic);
        return out;
    }

    RecordingMarker marker;
    TopicMoveRange range{&marker};
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* c = nullptr;
};

// The two child commands from the central topic, whose first children are a floating
// topic and a callout, then A, B and C, C grown on the other side: the first takes the
// first child, the second the first child on the other side; both pass the floating
// topic and the callout.
TEST_F(TopicCommandTest, ChildCommandsTakeTheFirstChildOfEitherSide)
{
    Add(head, 1, "K", PLVNEURON_KIND_CALLOUT);
    Add(head, 1, "F", PLVNEURON_KIND_FLOATING);
    c->_SetMappingGrowthSide(1);
    TestableRange plain{&marker};
    for (const auto& [id, to] : {std::pair{33610u, a}, std::pair{33611u, c}}) {
        CPlvTopicPos2 atHead;
        atHead._GetNervePos()._Set(&nerve, head, 0);
        plain._SetTopicPos(&atHead, 1);
        EXPECT_TRUE(plain._MoveTopicCaret(0, id)) << id;
        EXPECT_EQ(plain._GetNeuron(), to) << id << " reached " << Name(plain._GetNeuron());
    }
}

// Ids outside both ranges, and a move that finds no topic, leave caret and selection.
TEST_F(TopicCommandTest, RefusedCommandsChangeNothing)
{
    ASSERT_TRUE(range._AddNeuronSel(c));
    // The new base holds the caret.
    ASSERT_EQ(range._GetNeuron(), c);
    range.to = b;
    for (uint32_t id : {33607u, 33622u, 33663u, 33697u}) {
        EXPECT_FALSE(range._MoveTopicCaret(1, id)) << id;
        EXPECT_FALSE(range._MoveTextCaret(1, id)) << id;
    }
    EXPECT_TRUE(range.moves.empty());
    EXPECT_EQ(range._GetNeuron(), c);
    EXPECT_EQ(Selected(), "C");
    range.to = nullptr;
    EXPECT_FALSE(range._MoveTopicCaret(1, 33619));
    EXPECT_EQ(range._GetNeuron(), c);
}

TEST_F(TopicCommandTest, ExtendingStartsAndGrowsATopicSelection)
{
    range.to = c;
    ASSERT_TRUE(range._MoveTopicCaret(1, 33619));
    EXPECT_EQ(Selected(), "CA") << "the caret topic first, then the one reached";
    EXPECT_EQ(range._GetNeuron(), c);
    // Without the extend flag the selection goes.
    range.to = b;
    ASSERT_TRUE(range._MoveTopicCaret(0, 33618));
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_EQ(range._GetNeuron(), b);
    // In block mode every move extends.
    ASSERT_TRUE(range._AddNeuronSel(b));
    range._SetSelectionMode(PLV_SELKIND_TOPIC | PLVRANGE_SELMODE_BLOCK);
    range.to = a;
    ASSERT_TRUE(range._MoveTopicCaret(0, 33618));
    EXPECT_EQ(Selected(), "AB");
}

// The range's own moves: each command reaches its topic of the map (H with A, B, C).
TEST_F(TopicCommandTest, CommandsReachTheirTopicsOfTheMap)
{
    TestableRange plain{&marker};
    const struct {
        uint32_t id;
        CPlvNeuron* from;
        CPlvNeuron* to;  // null: refused
    } cases[] = {
        {33608, b, head},    {33609, b, head},    {33609, head, nullptr}, {33610, head, a}, {33611, head, a},
        {33610, a, nullptr}, {33612, b, a},       {33612, a, nullptr},    {33613, a, b},    {33614, c, b},
        {33615, b, c},       {33616, c, a},       {33617, a, c},          {33618, b, a},    {33618, a, head},
        {33619, head, a},    {33619, c, nullptr},
    };
    for (const auto& row : cases) {
        CPlvTopicPos2 at;
        at._GetNervePos()._Set(&nerve, row.from, 0);
        plain._SetTopicPos(&at, 1);
        EXPECT_EQ(plain._MoveTopicCaret(0, row.id), row.to != nullptr) << row.id << " from " << Name(row.from);
        EXPECT_EQ(plain._GetNeuron(), row.to != nullptr ? row.to : row.from) << row.id << " from " << Name(row.from);
    }
}

// A canvas that keeps which diagrams show hovered.
class HoverCanvas : public plv_test::QuietCanvas {
public:
    bool IsHovered(IPresentObject* diagram) override { return hovered.count(diagram) != 0; }
    void SetHovered(IPresentObject* diagram, bool on) override
    {
        if (on)
            hovered.insert(diagram);
        else
            hovered.erase(diagram);
    }
    std::set<IPresentObject*> hovered;
};

class HoverView : public RecordingView {
public:
    IPresentCanvas* GetCanvas() override { return &canvas; }
    HoverCanvas canvas;
};

// A command that moves the caret off a topic the pointer left hovered takes the hover off
// it; a refused command and the topic reached keep theirs.
TEST_F(TopicCommandTest, MovingOffAHoveredTopicTakesTheHoverAway)
{
    HoverView view;
    marker.kind = PLV_MARKER_VIEW;
    marker.view = &view;
    int handles[2] = {};
    IPresentObject* onA = reinterpret_cast<IPresentObject*>(&handles[0]);
    IPresentObject* onB = reinterpret_cast<IPresentObject*>(&handles[1]);
    a->_GetNeuronDiagrams()._SetDiagram(onA, 0);
    b->_GetNeuronDiagrams()._SetDiagram(onB, 0);
    view.canvas.hovered = {onA, onB};

    range.to = nullptr;
    EXPECT_FALSE(range._MoveTopicCaret(0, 33619));
    EXPECT_EQ(view.canvas.hovered, (std::set<IPresentObject*>{onA, onB}));
    range.to = b;
    ASSERT_TRUE(range._MoveTopicCaret(0, 33619));
    EXPECT_EQ(view.canvas.hovered, std::set<IPresentObject*>{onB});
    a->_GetNeuronDiagrams()._SetDiagram(nullptr, 0);
    b->_GetNeuronDiagrams()._SetDiagram(nullptr, 0);
    marker.view = nullptr;
}

// The item steps move the tree part among the topic and its items.
TEST_F(TopicCommandTest, ItemStepsMoveTheTreePart)
{
    ASSERT_TRUE(a->_ReserveSomas(1, 1, false));
    ASSERT_TRUE(a->_PutSoma(1, new TestSoma(PLVCTRLID_BOUNDARY)));
    TestableRange plain{&marker};
    CPlvTopicPos2 onA;
    onA._GetNervePos()._Set(&nerve, a, 0);
    plain._SetTopicPos(&onA, 1);
    const CPlvNervePos& caret = plain._GetTopicPos()->_GetNervePos();
    ASSERT_TRUE(plain._MoveTopicCaret(0, 33621));
    EXPECT_EQ(caret._GetNeuron(), a);
    EXPECT_EQ(caret._GetIndex(), 1);
    ASSERT_TRUE(plain._MoveTopicCaret(0, 33620));
    EXPECT_EQ(caret._GetIndex(), 0);
    // The item steps leave the text caret where it was; a topic move puts it at the start
    // of the text reached (B has none).
    ParaShapeEnv env;
    TestList note;
    FillList(note, nullptr, L"xy");
    CPlvTopicPos2 withText = *plain._GetTopicPos();
    withText._GetListPos()._Set(&note, note._GetHeadPara(), 1);
    plain._SetTopicPos(&withText, 1);
    ASSERT_TRUE(plain._MoveTopicCaret(0, 33621));
    EXPECT_EQ(plain._GetTopicPos()->_GetListPos()._GetPos(), 1u);
    ASSERT_TRUE(plain._MoveTopicCaret(0, 33619));
    EXPECT_EQ(caret._GetNeuron(), b);
    EXPECT_TRUE(plain._GetTopicPos()->_GetListPos()._IsNull());
}

// Text of two paragraphs, "abcd efgh" and "ijkl", in text editing.
class TextCommandTest : public TopicCommandTest {
protected:
    TextCommandTest()
    {
        FillList(text, nullptr, L"abcd efgh|ijkl");
        text._UpdateParaInfo();
        range._SetEditMode(PLV_EDITMODE_TEXT);
    }
    void CaretAt(uint32_t para, uint32_t index)
    {
        CPlvListPos2 pos;
        pos._Set(&text, text.Para(para), index);
        range._SetPosEx(pos);
    }
    std::string Caret()
    {
        const CPlvListPos2& pos = *range._GetPos();
        if (pos._IsNull())
            return "-";
        return std::to_string(pos._GetPara()->_GetParaNum()) + "." + std::to_string(pos._GetPos());
    }
    ParaShapeEnv env;
    TestList text;
};

TEST_F(TextCommandTest, MovesLandOnTheirStops)
{
    const struct {
        uint32_t id;
        uint32_t para;
        uint32_t index;
        bool moved;
        const char* caret;
    } cases[] = {
        {33664, 0, 2, true, "0.1"},  {33665, 0, 2, true, "0.3"},  {33666, 1, 0, true, "0.9"},
        {33667, 0, 9, true, "1.0"},  {33670, 0, 7, true, "0.5"},  {33671, 0, 1, true, "0.5"},
        {33672, 0, 7, true, "0.5"},  {33673, 0, 6, true, "0.9"},  {33678, 0, 3, true, "0.0"},
        {33679, 0, 3, true, "0.9"},  {33682, 1, 2, true, "0.0"},  {33683, 0, 2, true, "1.4"},
        {33684, 1, 2, true, "0.0"},  {33685, 0, 2, true, "1.4"},  {33686, 1, 2, true, "0.9"},
        {33686, 0, 2, true, "0.0"},  {33687, 0, 2, true, "1.0"},  {33687, 1, 2, true, "1.4"},
        {33688, 1, 2, true, "0.0"},  {33688, 0, 3, true, "0.0"},  {33680, 0, 2, false, "0.2"},
        {33681, 0, 2, false, "0.2"}, {33689, 0, 2, false, "0.2"}, {33690, 0, 2, false, "0.2"},
    };
    for (const auto& row : cases) {
        CaretAt(row.para, row.index);
        EXPECT_EQ(range._MoveTextCaret(0, row.id), row.moved) << row.id << " from " << row.para << "." << row.index;
        EXPECT_EQ(Caret(), row.caret) << row.id << " from " << row.para << "." << row.index;
    }
}

// A step off either end of a text box's text keeps the caret at that end; extending
// steps and other text fail there.
TEST_F(TextCommandTest, TextBoxKeepsTheCaretAtItsEnds)
{
    CPlvSomaTextList box;
    ASSERT_TRUE(box._Init(nullptr, nullptr));
    WriteText(box, box._GetHeadPara(), L"ab");
    const struct {
        uint32_t id;
        uint32_t from;
        uint32_t flags;
        bool moved;
        uint32_t to;
    } cases[] = {
        {33666, 0, 0, true, 0},  {33667, 2, 0, true, 2}, {33666, 0, 1, false, 0},
        {33667, 2, 1, false, 2}, {33667, 0, 0, true, 1}, {33666, 2, 0, true, 1},
    };
    for (const auto& row : cases) {
        range._CancelSelection(false);
        CPlvListPos2 at;
        at._Set(&box, box._GetHeadPara(), row.from);
        range._SetPosEx(at);
        EXPECT_EQ(range._MoveTextCaret(row.flags, row.id), row.moved) << row.id << " from " << row.from;
        EXPECT_EQ(range._GetPos()->_GetList(), &box) << row.id << " from " << row.from;
        EXPECT_EQ(range._GetPos()->_GetPos(), row.to) << row.id << " from " << row.from;
    }
    range._CancelSelection(false);
    CaretAt(0, 0);
    EXPECT_FALSE(range._MoveTextCaret(0, 33666)) << "other text lets the step fail";
    CaretAt(1, 4);
    EXPECT_FALSE(range._MoveTextCaret(0, 33667));
    box._ReleaseList(nullptr);
}

// A drawing treated as a character whose root holds text.
class TextDrawing : public TestShapeComponent {
public:
    explicit TextDrawing(CPlvList* text) : m_text(text) { m_hasText = true; }
    CPlvList* _GetFirstList(int) override { return m_text; }

private:
    CPlvList* m_text;
};

// The larger steps enter an inline drawing's text: from its end going back, from its
// begin going on; extending steps pass over it.
TEST_F(TextCommandTest, LargerStepsEnterAnInlineDrawingsText)
{
    TestList inner;
    FillList(inner, nullptr, L"xyz");
    auto* drawing = new CPlvGenShapeObject;
    ASSERT_TRUE(drawing->_InitCtrl(nullptr, nullptr));
    drawing->_SetRootComponent(new TextDrawing(&inner));
    drawing->_SetTreatAsChar(true);
    ASSERT_TRUE(text._InsertCtrlEx(text.Para(0), 2, drawing));
    text._UpdateParaInfo();

    CaretAt(0, 2 + 8);
    ASSERT_TRUE(range._MoveTextCaret(0, 33666));
    EXPECT_EQ(range._GetPos()->_GetList(), &inner);
    EXPECT_EQ(range._GetPos()->_GetPos(), 3u) << "at the end of its text";
    CaretAt(0, 2);
    ASSERT_TRUE(range._MoveTextCaret(0, 33667));
    EXPECT_EQ(range._GetPos()->_GetList(), &inner);
    EXPECT_EQ(range._GetPos()->_GetPos(), 0u) << "at the begin of its text";
    CaretAt(0, 2);
    ASSERT_TRUE(range._MoveTextCaret(1, 33667));
    EXPECT_EQ(range._GetPos()->_GetList(), &text) << "an extending step stays in its text";
}

// Leaving text: a topic's text returns to topic editing, text of no object stays; a
// drawing's text is left for the place of the drawing in the text around it.
TEST_F(TextCommandTest, LeavingTextReturnsToTheObject)
{
    CPlvList* title = head->_GetMainTextList();
    ASSERT_NE(title, nullptr);
    auto caretIn = [&](CPlvList* list, uint32_t index) {
        range._SetEditMode(PLV_EDITMODE_TEXT);
        CPlvListPos2 pos;
        pos._Set(list, list->_GetHeadPara(), index);
        range._SetPosEx(pos);
    };
    for (uint32_t id : {33694u, 33695u}) {
        caretIn(title, 0);
        EXPECT_TRUE(range._MoveTextCaret(0, id)) << id;
        EXPECT_EQ(range._GetEditMode(), PLV_EDITMODE_TOPIC) << id;
        caretIn(&text, 1);
        EXPECT_FALSE(range._MoveTextCaret(0, id)) << id << ": text of no object";
        EXPECT_EQ(range._GetEditMode(), PLV_EDITMODE_TEXT) << id;
    }

    auto* drawing = new CPlvGenShapeObject;
    ASSERT_TRUE(drawing->_InitCtrl(nullptr, nullptr));
    ASSERT_TRUE(text._InsertCtrlEx(text.Para(0), 2, drawing));
    text._UpdateParaInfo();
    TestList inner;
    FillList(inner, drawing, L"xyz");
    for (const auto& [inline_, index] : {std::pair{false, 2u + 8u}, {true, 2u}}) {
        drawing->_SetTreatAsChar(inline_);
        caretIn(&inner, 1);
        ASSERT_TRUE(range._MoveTextCaret(0, 33696));
        EXPECT_EQ(range._GetPos()->_GetList(), &text);
        EXPECT_EQ(range._GetPos()->_GetPos(), index) << (inline_ ? "onto an inline drawing" : "after a drawing");
    }
}

// The map's central text: the central topic's text, at its start; within that text the
// placement is notified with 8 (coming from other text, a placement into another
// top-level text is notified with 1).
TEST_F(TextCommandTest, MapTextStartGoesToTheCentralTopic)
{
    CPlvList* title = head->_GetMainTextList();
    ASSERT_NE(title, nullptr);
    CaretAt(1, 2);
    ASSERT_TRUE(range._MoveTextCaret(0, 33674));
    EXPECT_EQ(range._GetPos()->_GetList(), title);
    EXPECT_EQ(range._GetPos()->_GetPos(), 0u);
    marker.updates.clear();
    ASSERT_TRUE(range._MoveTextCaret(0, 33674));
    ASSERT_FALSE(marker.updates.empty());
    EXPECT_EQ(marker.updates.back().second & 0xFF, 8u);
}

// The control steps: into the text of a control standing in the text, and out of it
// onto the control, or just after it.
TEST_F(TextCommandTest, ControlStepsEnterAndLeaveAControlsText)
{
    NestedLists nested(1);
    TestList& outer = *nested.lists[0];
    TestList& inner = nested.Inner();
    const struct {
        uint32_t id;
        TestList* from;
        uint32_t index;
        TestList* to;
        uint32_t landed;
    } cases[] = {
        {33669, &outer, 1, &inner, 0},      // on the control: into its first text
        {33668, &outer, 1 + 8, &inner, 2},  // back onto it: into its last text, at the end
        {33668, &inner, 0, &outer, 1},      // back out of its text: onto the control
        {33669, &inner, 2, &outer, 1 + 8},  // on out of its text: just after the control
        {33665, &outer, 1, &outer, 1 + 8},  // a plain step passes over it
    };
    for (const auto& row : cases) {
        CPlvListPos2 pos;
        pos._Set(row.from, row.from->Para(0), row.index);
        range._SetPosEx(pos);
        ASSERT_TRUE(range._MoveTextCaret(0, row.id)) << row.id << " from " << row.index;
        EXPECT_EQ(range._GetPos()->_GetList(), row.to) << row.id << " from " << row.index;
        EXPECT_EQ(range._GetPos()->_GetPos(), row.landed) << row.id << " from " << row.index;
    }
}

// A jump to a text's start notifies with 8, other moves with 1.
TEST_F(TextCommandTest, TextStartNotifiesWithEight)
{
    for (const auto& [id, notify] : {std::pair{33684u, 8u}, {33685u, 1u}, {33665u, 1u}}) {
        CaretAt(0, 2);
        marker.updates.clear();
        ASSERT_TRUE(range._MoveTextCaret(0, id));
        ASSERT_FALSE(marker.updates.empty());
        EXPECT_EQ(marker.updates.back().first, PLVRANGE_UPDATE_CARET) << id;
        EXPECT_EQ(marker.updates.back().second & 0xFF, notify) << id;
    }
}

// A text selection whose other end lies before the caret: a left move starts from that
// end, a right move from the caret; either drops the selection.
TEST_F(TextCommandTest, UnextendedMovesLeaveTheSelectionAtItsEdge)
{
    for (const auto& [id, caret] : {std::pair{33664u, "0.1"}, {33665u, "0.7"}}) {
        CaretAt(0, 6);
        ASSERT_TRUE(range._BeginTextSelection(PLV_SELKIND_TEXT));
        range._GetTextSelMan(false)->_ExtendTo(CPlvListPos(&text, text.Para(0), 2));
        ASSERT_TRUE(range._MoveTextCaret(0, id));
        EXPECT_EQ(Caret(), caret) << id;
        EXPECT_EQ(range._GetSelectionMode(), 0u) << id;
    }
}

TEST_F(TextCommandTest, ExtendingMovesGrowATextSelection)
{
    CaretAt(0, 2);
    ASSERT_TRUE(range._MoveTextCaret(1, 33665));
    ASSERT_EQ(range._GetSelectionMode(), PLV_SELKIND_TEXT);
    PLVTEXTSEL sel;
    ASSERT_TRUE(range._GetTextSelMan(false)->_GetTextSel(0, &sel));
    EXPECT_EQ(sel.start._GetPos(), 2u);
    EXPECT_EQ(sel.end._GetPos(), 3u);
    // In block mode the extend bit is not needed.
    range._SetSelectionMode(PLV_SELKIND_TEXT | PLVRANGE_SELMODE_BLOCK);
    ASSERT_TRUE(range._MoveTextCaret(0, 33665));
    ASSERT_TRUE(range._GetTextSelMan(false)->_GetTextSel(0, &sel));
    EXPECT_EQ(sel.end._GetPos(), 4u);
    EXPECT_EQ(Caret(), "0.4");
}

// A text selection while the caret has no text (topic editing): the selection is dropped
// and the move, having no text to start from, fails.
TEST_F(TextCommandTest, ATextSelectionWithoutCaretTextIsDroppedFirst)
{
    range._SetEditMode(PLV_EDITMODE_TOPIC);
    ASSERT_TRUE(range._BeginTextSelection(PLV_SELKIND_TEXT));
    EXPECT_FALSE(range._MoveTextCaret(0, 33665));
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_EQ(Caret(), "-");
}

// Out of nested text: to the innermost enclosing control's place, or to the place in
// top-level text; without any enclosing control in top-level text 33692 stays put.
TEST_F(TextCommandTest, LeavingNestedTextClimbsToTheControl)
{
    NestedLists nested(2);
    for (const auto& [id, list] : {std::pair{33691u, 1}, {33693u, 1}, {33692u, 0}}) {
        CPlvListPos2 inner;
        inner._Set(&nested.Inner(), nested.Inner().Para(0), 1);
        range._SetPosEx(inner);
        ASSERT_TRUE(range._MoveTextCaret(0, id)) << id;
        EXPECT_EQ(range._GetPos()->_GetList(), nested.lists[static_cast<size_t>(list)].get()) << id;
        EXPECT_EQ(range._GetPos()->_GetPos(), 1u) << id;
    }
    TestList alone(0x0);
    FillList(alone, nullptr, L"xy");
    CPlvListPos2 pos;
    pos._Set(&alone, alone.Para(0), 1);
    range._SetPosEx(pos);
    EXPECT_FALSE(range._MoveTextCaret(0, 33692));
    EXPECT_EQ(range._GetPos()->_GetList(), &alone);
    EXPECT_TRUE(range._MoveTextCaret(0, 33691)) << "nothing to leave, still true";
    EXPECT_EQ(range._GetPos()->_GetList(), &alone);
}

}  // namespace
