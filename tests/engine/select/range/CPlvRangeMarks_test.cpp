// The selection as the canvas of the controller's view shows it: selected and base
// (focused) marks of topics and items, the hover of a selected picture and the canvas's
// multi-selection switch, kept in step as topics and items are selected, unselected and
// the selection is cancelled.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvNeuronDiagrams.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvMapView.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/select/support/RangeFixture.h"
#include "tests/engine/support/QuietMapView.h"

namespace {

// Keeps the three states of each diagram and the multi-selection switch.
class StateCanvas : public plv_test::QuietCanvas {
public:
    static constexpr uint8_t kHovered = 0x01;
    static constexpr uint8_t kSelected = 0x02;
    static constexpr uint8_t kFocused = 0x20;

    bool IsSelected(IPresentObject* diagram) override { return Has(diagram, kSelected); }
    void SetSelected(IPresentObject* diagram, bool on) override { Set(diagram, kSelected, on); }
    bool IsFocused(IPresentObject* diagram) override { return Has(diagram, kSelected | kFocused); }
    void SetFocused(IPresentObject* diagram, bool on) override { Set(diagram, kFocused, on); }
    bool IsHovered(IPresentObject* diagram) override { return Has(diagram, kHovered); }
    void SetHovered(IPresentObject* diagram, bool on) override { Set(diagram, kHovered, on); }
    void SetMultiSelect(bool on) override { multi = on; }

    // "s" selected, "f" focused, "h" hovered; "-" none.
    std::string States(IPresentObject* diagram) const
    {
        auto found = states.find(diagram);
        const uint8_t bits = found != states.end() ? found->second : 0;
        std::string out;
        if (bits & kSelected)
            out += 's';
        if (bits & kFocused)
            out += 'f';
        if (bits & kHovered)
            out += 'h';
        return out.empty() ? "-" : out;
    }

    std::map<IPresentObject*, uint8_t> states;
    bool multi = false;

private:
    bool Has(IPresentObject* diagram, uint8_t bits) const
    {
        auto found = states.find(diagram);
        return found != states.end() && (found->second & bits) == bits;
    }
    void Set(IPresentObject* diagram, uint8_t bit, bool on)
    {
        uint8_t& bits = states[diagram];
        bits = static_cast<uint8_t>(on ? bits | bit : bits & ~bit);
    }
};

// A view of the controller drawing on the canvas; it keeps what it was last told of the
// focused topic.
class CanvasView : public RecordingView, public QuietMapView {
public:
    IPlvMarker* GetMarker() override { return owner; }
    IPresentCanvas* GetCanvas() override { return &canvas; }
    int32_t _GetViewID() override { return 1; }
    void _SetFocusedTopic(bool on) override { focused = on ? 1 : 0; }

    IPlvMarker* owner = nullptr;  // the controller the view is of
    StateCanvas canvas;
    int focused = -1;  // -1: never told
};

// Central topic with A, B, C; A carries a picture.
class RangeMarksTest : public ::testing::Test, public TopicMap {
protected:
    RangeMarksTest()
    {
        marker.root = &nerve;
        marker.kind = PLV_MARKER_VIEW;
        marker.view = &view;
        view.owner = &marker;
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        c = Add(head, 2, "C");
        for (CPlvNeuron* topic : {a, b, c})
            topic->_GetNeuronDiagrams()._SetDiagram(Handle(topic), 0);
        EXPECT_TRUE(a->_ReserveSomas(1, 1, false));
        picture = new TestSoma(PLVCTRLID_PICTURE);
        EXPECT_TRUE(a->_PutSoma(1, picture));
        picture->m_diagrams._SetDiagram(reinterpret_cast<IPresentObject*>(&pictureHandle), 0);
    }
    // The handles belong to the test; nothing may dispose of them.
    ~RangeMarksTest() override { picture->m_diagrams._SetDiagram(nullptr, 0); }

    IPresentObject* Handle(CPlvNeuron* topic) { return reinterpret_cast<IPresentObject*>(&handles[Name(topic)]); }
    // "A:sf B:s C:-": each topic's states, base first only by its focused mark.
    std::string Marks()
    {
        std::string out;
        for (CPlvNeuron* topic : {a, b, c})
            out += (out.empty() ? "" : " ") + Name(topic) + ":" + view.canvas.States(Handle(topic));
        return out;
    }
    std::string PictureMarks() { return view.canvas.States(reinterpret_cast<IPresentObject*>(&pictureHandle)); }

    CanvasView view;
    RecordingMarker marker;
    TestableRange range{&marker};
    std::map<std::string, int> handles;
    int pictureHandle = 0;
    CPlvNeuron *a, *b, *c;
    TestSoma* picture;
};

// Central topic with A, B, C; A carries a picture, B a relationship.
class CaretMarksTest : public RangeMarksTest {
protected:
    CaretMarksTest()
    {
        EXPECT_TRUE(b->_ReserveSomas(1, 1, false));
        link = new TestSoma(PLVCTRLID_RELATIONSHIP);
        EXPECT_TRUE(b->_PutSoma(1, link));
        link->m_diagrams._SetDiagram(reinterpret_cast<IPresentObject*>(&linkHandle), 0);
    }
    ~CaretMarksTest() override { link->m_diagrams._SetDiagram(nullptr, 0); }

    std::string LinkMarks() { return view.canvas.States(reinterpret_cast<IPresentObject*>(&linkHandle)); }

    int linkHandle = 0;
    TestSoma* link;
};

TEST_F(RangeMarksTest, TheBaseIsFocusedAndTheCanvasKnowsWhenManyAreSelected)
{
    ASSERT_TRUE(range._SelectNeuron(false, a));
    EXPECT_EQ(Marks(), "A:sf B:- C:-");
    EXPECT_FALSE(view.canvas.multi);

    ASSERT_TRUE(range._AddNeuronSel(b));
    ASSERT_TRUE(range._AddNeuronSel(c));
    EXPECT_EQ(Marks(), "A:s B:s C:sf");
    EXPECT_TRUE(view.canvas.multi);
    EXPECT_EQ(range._GetNeuron(), c);

    // An unselected base hands the focus and the caret to the next record.
    ASSERT_TRUE(range._UnselectNeuron(c));
    EXPECT_EQ(Marks(), "A:s B:sf C:-");
    EXPECT_EQ(range._GetNeuron(), b);

    range._CancelSelection();
    EXPECT_EQ(Marks(), "A:- B:- C:-");
    EXPECT_FALSE(view.canvas.multi);
}

TEST_F(RangeMarksTest, UnselectingTheLastTopicCancelsTheSelection)
{
    ASSERT_TRUE(range._AddNeuronSel(b));
    ASSERT_TRUE(range._UnselectNeuron(b));
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_EQ(range._GetNeuronSelMan(false), nullptr);
    EXPECT_EQ(Marks(), "A:- B:- C:-");
    EXPECT_FALSE(range._UnselectNeuron(b));
}

// Only the canvas of a view's own controller shows a selection.
TEST_F(RangeMarksTest, NoMarksWithoutAViewController)
{
    CanvasView other;
    other.owner = &marker;
    struct Case {
        const char* name;
        int kind;
        IPlvView* drawnIn;
        const char* marks;
    } const cases[] = {
        {"a view's controller", PLV_MARKER_VIEW, &view, "A:- B:sf C:-"},
        {"a sheet's controller", PLV_MARKER_SHEET, &view, "A:- B:- C:-"},
        {"a view's controller asked for another view", PLV_MARKER_VIEW, &other, "A:- B:sf C:-"},
    };
    for (const Case& row : cases) {
        view.canvas.states.clear();
        marker.kind = row.kind;
        ASSERT_TRUE(range._AddNeuronSel(b)) << row.name;
        range._SetComponentBase(row.drawnIn, false, b, 0, 0);
        range._SetComponentBase(row.drawnIn, true, b, 0, 0);
        EXPECT_EQ(Marks(), row.marks) << row.name;
        EXPECT_TRUE(other.canvas.states.empty()) << row.name;
        range._CancelSelection();
        EXPECT_EQ(Marks(), "A:- B:- C:-") << row.name;
    }
}

// A selected picture shows hovered (its handles); the caret's focus marks the topic and
// the picture it is on; the topic losing its mark takes the hover off the picture.
TEST_F(RangeMarksTest, APictureIsHoveredWhileSelected)
{
    CPlvTopicPos2 onPicture;
    onPicture._GetNervePos()._Set(&nerve, a, 1);
    range._SetPosEx(onPicture);
    range._UpdateCaretFocus(&view);
    EXPECT_EQ(Marks(), "A:sf B:- C:-");
    EXPECT_EQ(PictureMarks(), "sh");

    range._SetComponentSel(&view, false, a, 0, 0);
    EXPECT_EQ(Marks(), "A:- B:- C:-");
    EXPECT_EQ(PictureMarks(), "s");

    range._SetComponentSel(&view, true, a, 1, 0);
    EXPECT_EQ(PictureMarks(), "sh");
    range._SetComponentSel(&view, false, a, 1, 0);
    EXPECT_EQ(PictureMarks(), "-");
    EXPECT_FALSE(range._IsComponentShown(&view, a));
}

// The caret placed from one object to another: what it leaves loses its selected mark,
// what it reaches gains one, and the view learns whether a topic has the focus.
TEST_F(CaretMarksTest, PlacingTheCaretMovesTheSelectedMark)
{
    struct Place {
        CPlvNeuron* topic;  // null: no caret
        int32_t index;
    };
    struct Case {
        const char* name;
        Place from, to;
        uint32_t flags;
        int kind;
        const char* marks;
        const char* picture;
        const char* link;
        int focused;
    } const cases[] = {
        {"to another topic", {a, 0}, {b, 0}, 1, PLV_MARKER_VIEW, "A:- B:s C:-", "-", "-", 1},
        {"onto the topic's picture", {a, 0}, {a, 1}, 1, PLV_MARKER_VIEW, "A:s B:- C:-", "sh", "-", 1},
        {"off the picture to its topic", {a, 1}, {a, 0}, 1, PLV_MARKER_VIEW, "A:s B:- C:-", "-", "-", 1},
        {"off the picture to another topic", {a, 1}, {c, 0}, 1, PLV_MARKER_VIEW, "A:- B:- C:s", "-", "-", 1},
        {"onto a relationship, marked alone", {a, 0}, {b, 1}, 1, PLV_MARKER_VIEW, "A:- B:- C:-", "-", "s", 1},
        {"off a relationship to another topic", {b, 1}, {c, 0}, 1, PLV_MARKER_VIEW, "A:- B:- C:s", "-", "-", 1},
        {"staying on the picture", {a, 1}, {a, 1}, 1, PLV_MARKER_VIEW, "A:s B:- C:-", "sh", "-", 1},
        {"keeping the old marks", {a, 1}, {c, 0}, PLV_CARET_KEEP_MARKS, PLV_MARKER_VIEW, "A:s B:- C:s", "sh", "-", 1},
        {"without comparing", {a, 0}, {b, 0}, 0xFF, PLV_MARKER_VIEW, "A:s B:s C:-", "-", "-", 1},
        {"to no caret", {a, 0}, {nullptr, 0}, 1, PLV_MARKER_VIEW, "A:- B:- C:-", "-", "-", 0},
        {"a sheet's controller", {a, 1}, {b, 1}, 1, PLV_MARKER_SHEET, "A:- B:- C:-", "-", "-", -1},
    };
    for (const Case& row : cases) {
        view.canvas.states.clear();
        view.focused = -1;
        marker.kind = row.kind;
        TestableRange placed{&marker};
        const std::pair<Place, uint32_t> moves[] = {{row.from, 1}, {row.to, row.flags}};
        for (const auto& [place, flags] : moves) {
            CPlvTopicPos2 pos;
            if (place.topic != nullptr)
                pos._GetNervePos()._Set(&nerve, place.topic, place.index);
            placed._SetTopicPos(&pos, flags);
        }
        EXPECT_EQ(Marks(), row.marks) << row.name;
        EXPECT_EQ(PictureMarks(), row.picture) << row.name;
        EXPECT_EQ(LinkMarks(), row.link) << row.name;
        EXPECT_EQ(view.focused, row.focused) << row.name;
    }
}

}  // namespace
