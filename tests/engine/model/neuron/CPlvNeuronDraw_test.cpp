// A topic's drawing in a view: what reaches the canvas (branch line, figure sketch with
// collapse button, direction and move-zone point, callout tail), what culling keeps
// away, the selection marks, the drawn area, and the topic as a component node.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

constexpr int32_t kWidth = 3000;
constexpr int32_t kHeight = 1000;

// Deriving from TopicMap lets the tests use head, Add, nerve and Ctx directly. Topics are placed
// by hand in view 0, and the recording canvas keeps each sketch in call order, so tests can check
// both what was drawn and in which order.
class DrawTest : public ::testing::Test, public TopicMap {
protected:
    DrawTest()
    {
        canvas.view = &view;
        // The members are built before this body runs, so Place can already take handles from
        // m_handles.
        Place(head, 0, 0);
    }

    // A topic of the size placed at (x, y) in view 0 with diagrams for figure and line.
    void Place(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        topic->_SetSize(kWidth, kHeight);
        topic->_InitSize(kWidth, kHeight, false);
        topic->_GetMainSoma()->_InitSize(kWidth, kHeight);
        // Figures without a line: the bound rectangle is the size itself.
        topic->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, 0, false);
        topic->_SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_TOPIC, 0, false);
        // Has to follow the sizes and the shape ids, as the bound rectangle is worked out from
        // both.
        topic->_CalcBoundRects(PLVNEURON_SHEET_FLAGS);
        PLVMAPPINGDATANEURON* data = topic->_GetMappingData(0);
        data->m_horzOffset = x;
        data->m_vertOffset = y;
        topic->_GetNeuronDiagrams()._SetDiagram(Handle(), PLVNEURON_DIAGRAM_FIGURE);
        topic->_GetNeuronDiagrams()._SetDiagram(Handle(), PLVNEURON_DIAGRAM_FIBER);
    }
    // The branch line gets four points at half the topic's height, 250 apart, ending 250 short of
    // its left edge. For a topic at (5000, 2000) they run from (4000, 2500) to (4750, 2500).
    CPlvNeuron* Child(CPlvNeuron* parent, const std::string& name, int32_t x, int32_t y,
                      uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = Add(parent, 2, name, kind);
        Place(topic, x, y);
        for (int i = 0; i < 4; ++i)
            topic->_GetMappingData(0)->m_fiberPt[i] = CKwzPoint(x - 1000 + 250 * i, y + 500);
        return topic;
    }
    // Each call hands out the address of the next byte, so no two diagrams compare equal. The 64
    // bytes last for 32 placed topics at two handles each, and there is no check beyond that.
    IPresentObject* Handle() { return reinterpret_cast<IPresentObject*>(&m_handles[m_next++]); }
    // The sketches of one diagram.
    std::vector<RecordingCanvas::Sketch> SketchesOf(IPresentObject* diagram) const
    {
        std::vector<RecordingCanvas::Sketch> found;
        for (const auto& sketch : canvas.sketches) {
            if (sketch.diagram == diagram)
                found.push_back(sketch);
        }
        return found;
    }
    // Slot 0 holds the figure and slot 1 the branch line, as Place stored them.
    static IPresentObject* Figure(CPlvNeuron* topic) { return topic->_GetNeuronDiagrams()._GetDiagram(0); }
    static IPresentObject* Fiber(CPlvNeuron* topic) { return topic->_GetNeuronDiagrams()._GetDiagram(1); }

    ScopedPresentEngine present;
    TestView view;
    RecordingCanvas canvas;

private:
    char m_handles[64] = {};
    int m_next = 0;
};

// Only view 0 has mapping data here, so a negative index and indexes past the end must both be
// refused before anything is sketched.
TEST_F(DrawTest, ViewWithoutLayoutResultDrawsNothing)
{
    for (int index : {-1, 1, 7}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(head->_IsValidateMappingData(index));
        EXPECT_FALSE(head->_UpdateDiagram(&canvas, index));
    }
    EXPECT_TRUE(canvas.sketches.empty());
    EXPECT_TRUE(head->_IsValidateMappingData(0));
}

TEST_F(DrawTest, CentralTopicHasNoLineNoButtonAndNoMoveZone)
{
    Child(head, "A", 5000, 0);
    // A stale point, so that the zero found afterwards proves that drawing resets it and does not
    // merely leave it alone.
    head->_GetMappingData(0)->m_moveZonePt = CKwzPoint(7, 7);
    ASSERT_TRUE(head->_UpdateDiagram(&canvas, 0));
    // The head has a line diagram from Place as well, yet just its figure is sketched.
    ASSERT_EQ(canvas.sketches.size(), 1u);
    const auto& sketch = canvas.sketches[0];
    EXPECT_EQ(sketch.diagram, Figure(head));
    EXPECT_EQ(sketch.collapseState, 0);
    EXPECT_EQ(sketch.direction, 0);
    EXPECT_EQ(sketch.moveZone, CKwzPoint(0, 0));
    EXPECT_EQ(head->_GetMappingData(0)->GetMoveZonePt(), CKwzPoint(0, 0));
    EXPECT_TRUE(head->_GetMappingData(0)->IsFlag(PLVMAPPING_SKETCH));
}

// The line's points are in map coordinates, so its sketch sits at x 0, while the figure's sketch
// sits at the topic's own offset. Sketch order matters because the figure is to come on top of the
// line.
TEST_F(DrawTest, LineGoesBeforeTheFigureWithItsFourPoints)
{
    CPlvNeuron* a = Child(head, "A", 5000, 2000);
    ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0));
    ASSERT_EQ(canvas.sketches.size(), 2u);
    EXPECT_EQ(canvas.sketches[0].diagram, Fiber(a));
    EXPECT_EQ(canvas.sketches[0].x, 0);
    EXPECT_EQ(canvas.sketches[0].points.size(), 4u);
    EXPECT_EQ(canvas.sketches[0].points[3], CKwzPoint(4750, 2500));
    EXPECT_EQ(canvas.sketches[1].diagram, Figure(a));
    EXPECT_EQ(canvas.sketches[1].x, 5000);
    EXPECT_EQ(canvas.sketches[1].y, 2000);
    EXPECT_EQ(canvas.sketches[1].width, kWidth);
}

TEST_F(DrawTest, MoveZonePointFollowsSideAndCatalogue)
{
    CPlvNeuron* a = Child(head, "A", 5000, 2000);
    const CKwzRect bound = a->_GetNeuronBoundRect_Lock(0);
    struct Case {
        const char* name;
        uint8_t side;
        uint32_t catalog;
        uint32_t parentAnchor;
        bool canvasAnchor;
        CKwzPoint zone;
        uint8_t direction;
    };
    // The side picks the edge that faces the parent: growing left gives the right edge, growing up
    // the bottom. The canvas's anchor counts only when the topic has a figure, the parent has an
    // anchor and the canvas finds one; the last two rows each take away one of these and fall back
    // to the rectangle.
    const Case cases[] = {
        {"left, no figure: right bottom", 1, 0, 0, false, {bound.right, bound.bottom}, 4},
        {"right, figure: left middle", 2, 1, 0, false, {bound.left, bound.Height() / 2}, 3},
        {"up, figure, parent anchor 0: centre bottom", 4, 1, 0, false, {bound.Width() / 2, bound.bottom}, 2},
        {"down, no figure: left top", 5, 0, 0, false, {bound.left, bound.top}, 1},
        {"no side: centre top", 255, 1, 0, false, {bound.Width() / 2, bound.top}, 0},
        {"parent anchor: the canvas's point", 2, 1, 1, true, {250, 300}, 3},
        {"anchor but no figure: the rectangle", 2, 0, 1, true, {bound.left, bound.bottom}, 3},
        {"canvas finds no anchor: the rectangle", 2, 1, 1, false, {bound.left, bound.Height() / 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->_SetMappingGrowthSide(c.side);
        a->_SetNeuronCatalog(c.catalog);
        // The anchor setting is read from the parent, so it is set on the head and not on the
        // topic being drawn.
        head->_SetFiberAnchor(c.parentAnchor);
        canvas.anchors.clear();
        // The canvas answers in map coordinates and the zone is relative to the topic: (5250,
        // 2300) less (5000, 2000) gives the expected (250, 300).
        if (c.canvasAnchor)
            canvas.anchors[Fiber(a)] = CKwzPoint(5250, 2300);
        canvas.sketches.clear();
        ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0));
        EXPECT_EQ(a->_GetMappingData(0)->GetMoveZonePt(), c.zone);
        ASSERT_EQ(SketchesOf(Figure(a)).size(), 1u);
        EXPECT_EQ(SketchesOf(Figure(a))[0].moveZone, c.zone);
        EXPECT_EQ(SketchesOf(Figure(a))[0].direction, c.direction);
    }
    // An explicit growth direction wins over the layout's side.
    a->_SetGrowthDir(0x201);
    // The last row left the layout's side at 2, which without a figure would give the left bottom
    // corner. The right bottom corner therefore has to come from 0x201.
    a->_SetNeuronCatalog(0);
    head->_SetFiberAnchor(0);
    ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0));
    EXPECT_EQ(a->_GetMappingData(0)->GetMoveZonePt(), CKwzPoint(bound.right, bound.bottom));
}

// The canvas puts the move zone beside its point, towards the parent: the point lies past
// the small icons on its edge, so that the zone covers no sign between the frame and the
// branch line.
TEST_F(DrawTest, TheMoveZonePointLiesPastTheSignsOnItsEdge)
{
    CPlvNeuron* a = Child(head, "A", 5000, 2000);
    // With a figure the point lies at the middle of an edge, so each case below shows a shift
    // along one axis.
    a->_SetNeuronCatalog(1);
    auto* note = new CPlvSomaNote;
    ASSERT_TRUE(note->_InitCtrl(Ctx(), nullptr));
    nerve._InsertSubSoma(Ctx(), a, nullptr, note);
    const CKwzPoint icon[4] = {{0, 0}, {1400, 0}, {1400, 1400}, {0, 1400}};
    note->_SetOutline(icon);
    // The note sign stands beside the end of the title, right of the frame.
    PLVMAPPINGDATA* sign = note->_GetMappingData(0);
    ASSERT_NE(sign, nullptr);
    // Offsets are relative to the topic. With the 1400 square outline the sign covers x from 3200
    // to 4600 and y from -200 to 1200, so it reaches past the 3000 by 1000 frame on the right,
    // above and below.
    sign->m_horzOffset = kWidth + 200;
    sign->m_vertOffset = -200;
    const struct {
        const char* name;
        uint8_t side;
        CKwzPoint zone;
    } cases[] = {
        {"growing left: past the sign", 1, {kWidth + 1600, kHeight / 2}},
        {"growing right: the left edge, away from the sign", 2, {0, kHeight / 2}},
        {"growing up: below the bottom edge and the sign, which is taller", 4, {kWidth / 2, 1200}},
        {"growing down: above the top edge and the sign", 5, {kWidth / 2, -200}},
    };
    for (const auto& c : cases) {
        a->_SetMappingGrowthSide(c.side);
        canvas.sketches.clear();
        ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0)) << c.name;
        EXPECT_EQ(a->_GetMappingData(0)->GetMoveZonePt(), c.zone) << c.name;
        ASSERT_EQ(SketchesOf(Figure(a)).size(), 1u) << c.name;
        EXPECT_EQ(SketchesOf(Figure(a))[0].moveZone, c.zone) << c.name;
    }
}

TEST_F(DrawTest, CollapseStateComesFromTheChildTopics)
{
    CPlvNeuron* a = Child(head, "A", 5000, 2000);
    // Draws afresh on each call; the cleared list makes the first figure sketch the one for the
    // current state.
    auto state = [&] {
        canvas.sketches.clear();
        EXPECT_TRUE(a->_UpdateDiagram(&canvas, 0));
        return SketchesOf(Figure(a)).at(0).collapseState;
    };
    EXPECT_EQ(state(), 0) << "no children";
    // The layout records the kinds of child topics: 4 callouts, 1 ordinary topics.
    Child(a, "C", 9000, 2000, PLVNEURON_KIND_CALLOUT);
    // Set by hand, since no layout runs to record it. A topic with callouts alone gets no button,
    // even when its collapse flag is on.
    a->_SetChildNeuronInfo(4);
    a->_SetCollapse(true);
    EXPECT_EQ(state(), 0) << "only callouts";
    Child(a, "A1", 9000, 4000);
    // 5 is 4 plus 1: callouts and ordinary topics together. The ordinary child is what brings the
    // button.
    a->_SetChildNeuronInfo(5);
    EXPECT_EQ(state(), 2) << "collapsed";
    a->_SetCollapse(false);
    // The points are stored in map coordinates and sketched relative to the topic at (5000, 2000),
    // so (8000, 2400) arrives as (3000, 400).
    a->_GetMappingData(0)->m_collapsePt[0] = CKwzPoint(8000, 2400);
    a->_GetMappingData(0)->m_collapsePt[1] = CKwzPoint(8200, 2600);
    EXPECT_EQ(state(), 1) << "expanded";
    const auto sketch = SketchesOf(Figure(a)).at(0);
    EXPECT_EQ(sketch.collapseBegin, CKwzPoint(3000, 400));
    EXPECT_EQ(sketch.collapseEnd, CKwzPoint(3200, 600));
}

TEST_F(DrawTest, CullingKeepsWhatTheViewDoesNotShow)
{
    CPlvNeuron* a = Child(head, "A", 50000, 2000);
    view.visible = CKwzRect(0, 0, 20000, 20000);
    // Set beforehand, so that the check below shows culling clearing the mark of an earlier
    // drawing.
    a->_GetMappingData(0)->ModifyFlag(PLVMAPPING_SKETCH);
    // Growing left without a figure puts the zone at the right bottom corner, which is (3000,
    // 1000) relative to the topic.
    a->_SetMappingGrowthSide(1);
    a->_SetNeuronCatalog(0);

    // The line lies outside, the figure too: nothing reaches the canvas, but the
    // move-zone point is renewed and the drawn mark cleared.
    ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0));
    EXPECT_TRUE(canvas.sketches.empty());
    EXPECT_FALSE(a->_GetMappingData(0)->IsFlag(PLVMAPPING_SKETCH));
    EXPECT_EQ(a->_GetMappingData(0)->GetMoveZonePt(), CKwzPoint(kWidth, kHeight));

    // A line reaching into the view is drawn though its figure is culled.
    a->_GetMappingData(0)->m_fiberPt[0] = CKwzPoint(19000, 500);
    // One point at x 19000 lies inside the 20000 wide view while the other three stay beyond
    // 49000; that is enough to draw the line.
    ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0));
    ASSERT_EQ(canvas.sketches.size(), 1u);
    EXPECT_EQ(canvas.sketches[0].diagram, Fiber(a));

    // A dragged snapshot is judged by its parent's flag, not by the view.
    canvas.sketches.clear();
    // The topic is still off screen at x 50000, so its figure appears solely because the parent is
    // marked as dragged. The line, drawn a moment ago, is now left out.
    a->_GetMappingData(0)->ModifyFlag(PLVMAPPING_SNAPSHOT);
    head->_GetMappingData(0)->ModifyFlag(PLVMAPPING_DRAGGED);
    ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0));
    ASSERT_EQ(canvas.sketches.size(), 1u);
    EXPECT_EQ(canvas.sketches[0].diagram, Figure(a));
    EXPECT_TRUE(a->_GetMappingData(0)->IsFlag(PLVMAPPING_SKETCH));
}

TEST_F(DrawTest, CalloutOffScreenWithItsTailInViewIsDrawn)
{
    CPlvNeuron* callout = Child(head, "C", 50000, 2000, PLVNEURON_KIND_CALLOUT);
    view.visible = CKwzRect(0, 0, 20000, 20000);
    // The tail lies inside the view though the figure starts at x 50000, so judging by the figure
    // alone would lose the visible tail.
    callout->_GetMappingData(0)->m_calloutTailPt = CKwzPoint(10000, 1000);
    ASSERT_TRUE(callout->_UpdateDiagram(&canvas, 0));
    // No branch line for a callout; the figure carries its tail relative to it.
    ASSERT_EQ(canvas.sketches.size(), 1u);
    EXPECT_EQ(canvas.sketches[0].diagram, Figure(callout));
    ASSERT_EQ(canvas.sketches[0].points.size(), 1u);
    // Tail less figure offset: 10000 - 50000 and 1000 - 2000.
    EXPECT_EQ(canvas.sketches[0].points[0], CKwzPoint(-40000, -1000));

    CKwzRect area(0, 0, 0, 0);
    callout->_UnionDrawRect(area, 0);
    // The empty rectangle at the origin still counts as a corner of the union. The far corner is
    // the figure's, 50000 + 3000 and 2000 + 1000, and the tail falls within.
    EXPECT_EQ(area, CKwzRect(0, 0, 53000, 3000));
}

TEST_F(DrawTest, KeptOutAndHiddenResults)
{
    CPlvNeuron* a = Child(head, "A", 5000, 2000);
    PLVMAPPINGDATANEURON* data = a->_GetMappingData(0);
    // Dragged without the snapshot flag: the call succeeds but leaves the result untouched, so the
    // drawn mark, the zone point and the area all keep their values.
    data->m_flags = PLVMAPPING_DRAGGED | PLVMAPPING_SKETCH;
    data->m_moveZonePt = CKwzPoint(1, 2);
    EXPECT_TRUE(a->_UpdateDiagram(&canvas, 0));
    EXPECT_TRUE(data->IsFlag(PLVMAPPING_SKETCH));
    EXPECT_EQ(data->GetMoveZonePt(), CKwzPoint(1, 2));
    CKwzRect area(1, 2, 3, 4);
    a->_UnionDrawRect(area, 0);
    EXPECT_EQ(area, CKwzRect(1, 2, 3, 4));

    // A hidden result also draws nothing and still returns true, but unlike the dragged one it
    // loses its drawn mark.
    data->m_flags = PLVMAPPING_HIDDEN | PLVMAPPING_SKETCH;
    EXPECT_TRUE(a->_UpdateDiagram(&canvas, 0));
    EXPECT_FALSE(data->IsFlag(PLVMAPPING_SKETCH));
    EXPECT_TRUE(canvas.sketches.empty());
}

TEST_F(DrawTest, TopicSelectionMarksTheFirstFocused)
{
    CPlvNeuron* a = Child(head, "A", 5000, 0);
    CPlvNeuron* b = Child(head, "B", 5000, 3000);
    CPlvNeuron* c = Child(head, "C", 5000, 6000);
    // The selection order puts b first while a is drawn first, so focus on b shows that it follows
    // the selection and not the drawing order.
    view.selected = {b, a};
    view.selectionMode = 0x16;
    for (CPlvNeuron* topic : {a, b, c})
        ASSERT_TRUE(topic->_UpdateDiagram(&canvas, 0));
    EXPECT_EQ(canvas.selected, (std::set<IPresentObject*>{Figure(a), Figure(b)}));
    EXPECT_EQ(canvas.focused, std::set<IPresentObject*>{Figure(b)});
    // Marked once: a diagram the canvas holds as selected is not marked again.
    ASSERT_TRUE(b->_UpdateDiagram(&canvas, 0));
    // One call to select and one to focus, both from the first drawing; the second drawing adds
    // none.
    EXPECT_EQ(canvas.markCalls[Figure(b)], 2);

    // Another kind of selection marks nothing.
    canvas.selected.clear();
    canvas.focused.clear();
    // The topics stay in the selected list, so the empty result is due to the mode alone.
    view.selectionMode = 1;
    ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0));
    EXPECT_TRUE(canvas.selected.empty());
}

TEST_F(DrawTest, DrawnAreaHoldsFigureLineAndCollapseButton)
{
    CPlvNeuron* a = Child(head, "A", 5000, 2000);
    struct Case {
        const char* name;
        int32_t line;
        int64_t grow;
    };
    // The growth on each side equals half the line width rounded down: 1 / 2 is 0 and 3 / 2 is 1,
    // which turns the left edge 5000 into 4999 and the right edge 8000 into 8001.
    for (const Case& c : {Case{"no line", 0, 0}, Case{"width 1 adds nothing", 1, 0}, Case{"width 3 adds 1", 3, 1}}) {
        SCOPED_TRACE(c.name);
        a->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, present.table.Find(ShapeValue{PRESENT_FILL_SOLID, c.line}), false);
        // An empty rectangle at the topic's own corner, so that the union adds no ground beyond
        // what the topic draws.
        CKwzRect area(5000, 2000, 5000, 2000);
        a->_UnionDrawRect(area, 0);
        EXPECT_EQ(area, CKwzRect(5000 - c.grow, 2000 - c.grow, 8000 + c.grow, 3000 + c.grow));
    }
    // Back to a figure without a line, so that the button cases below have no line growth mixed
    // in.
    a->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, 0, false);

    // Collapse points beyond the figure count only while the topic is collapsed.
    Child(a, "A1", 12000, 2000);
    a->_SetChildNeuronInfo(1);
    a->_GetMappingData(0)->m_collapsePt[0] = CKwzPoint(9000, 2400);
    a->_GetMappingData(0)->m_collapsePt[1] = CKwzPoint(9200, 2600);
    CKwzRect expanded(5000, 2000, 5000, 2000);
    a->_UnionDrawRect(expanded, 0);
    EXPECT_EQ(expanded, CKwzRect(5000, 2000, 8000, 3000));
    a->_SetCollapse(true);
    CKwzRect collapsed(5000, 2000, 5000, 2000);
    a->_UnionDrawRect(collapsed, 0);
    // The button's points are widened by 850 on each side. That moves the top to 1550, the right
    // to 10050 and the bottom to 3450; the left stays at 5000, because 9000 - 850 is still inside
    // the figure.
    EXPECT_EQ(collapsed, CKwzRect(5000, 2400 - 850, 9200 + 850, 2600 + 850));
}

TEST_F(DrawTest, DrawnAreaHoldsTheButtonWhereAShownNoteMovesIt)
{
    CPlvNeuron* a = Child(head, "A", 5000, 20000);
    Child(a, "A1", 12000, 20000);
    a->_SetChildNeuronInfo(1);
    a->_SetCollapse(true);
    // The shift applies to sideways growth, so the side has to be set before the shift is read.
    a->_SetMappingGrowthSide(2);
    a->_GetMappingData(0)->m_collapsePt[0] = CKwzPoint(9000, 20400);
    a->_GetMappingData(0)->m_collapsePt[1] = CKwzPoint(9200, 20600);
    auto* note = new CPlvSomaNote;
    ASSERT_TRUE(note->_InitCtrl(Ctx(), nullptr));
    nerve._InsertSubSoma(Ctx(), a, nullptr, note);
    a->_SetNoteUnroll(true);
    ASSERT_EQ(a->_GetSomaNote(true), note);
    const int64_t shift = a->_GetNoteShift();
    // With a shift of zero the comparisons below would hold even if drawing and area both ignored
    // the note.
    ASSERT_NE(shift, 0);

    ASSERT_TRUE(a->_UpdateDiagram(&canvas, 0));
    const auto sketch = SketchesOf(Figure(a)).at(0);
    EXPECT_EQ(sketch.collapseState, 2);
    EXPECT_TRUE(sketch.hasNote);
    // The sketch carries the button relative to the figure; adding the sketch's offset brings it
    // back to map coordinates, where it can be compared with the area.
    const CKwzRect drawn(sketch.x + sketch.collapseBegin.x, sketch.y + sketch.collapseBegin.y,
                         sketch.x + sketch.collapseEnd.x, sketch.y + sketch.collapseEnd.y);
    // The button moves up by the shift while its x stays put. Drawing and _UnionDrawRect have to
    // apply the same shift, or the button would be left partly outside the area.
    EXPECT_EQ(drawn, CKwzRect(9000, 20400 - shift, 9200, 20600 - shift));
    CKwzRect area(5000, 20000, 5000, 20000);
    a->_UnionDrawRect(area, 0);
    CKwzRect covered;
    // A union that equals the area means the drawn button adds nothing to it.
    covered.UnionRect(area, drawn);
    EXPECT_EQ(covered, area) << "the drawn button lies inside the drawn area";

    // Growing up or down, the note does not move the button.
    a->_SetMappingGrowthSide(5);
    EXPECT_EQ(a->_GetNoteShift(), 0);
}

TEST_F(DrawTest, PreviewSketchSitsOffTheMap)
{
    CPlvNeuronDiagrams diagrams;
    diagrams._SetDiagram(Handle(), PLVNEURON_DIAGRAM_FIGURE);
    const CKwzPoint origin(100, 200);
    const CKwzPoint tail(400, 0);
    EXPECT_TRUE(
        DrawTopicPreviewSketch(&canvas, &diagrams, PLVNEURON_KIND_CALLOUT, origin, &tail, CKwzRect(0, 0, 5500, 1800)));
    EXPECT_TRUE(DrawTopicPreviewSketch(&canvas, &diagrams, PLVNEURON_KIND_CALLOUT, origin, nullptr,
                                       CKwzRect(0, 0, 5500, 1800)));
    EXPECT_TRUE(
        DrawTopicPreviewSketch(&canvas, &diagrams, PLVNEURON_KIND_FLOATING, origin, &tail, CKwzRect(0, 0, 5500, 1800)));
    ASSERT_EQ(canvas.sketches.size(), 3u);
    EXPECT_EQ(canvas.sketches[0].diagram, diagrams._GetDiagram(0));
    // The largest 32-bit value serves as the position, far from where a topic of the map would be.
    EXPECT_EQ(canvas.sketches[0].x, 0x7FFFFFFF);
    EXPECT_EQ(canvas.sketches[0].width, 5500);
    // The tail is given relative to the origin: 400 - 100 and 0 - 200. Without a tail a callout
    // still sends one point, (0, 0), and a floating topic sends none even when a tail is passed.
    EXPECT_EQ(canvas.sketches[0].points, std::vector<CKwzPoint>{CKwzPoint(300, -200)});
    EXPECT_EQ(canvas.sketches[1].points, std::vector<CKwzPoint>{CKwzPoint(0, 0)});
    EXPECT_TRUE(canvas.sketches[2].points.empty());

    // Once the placing ends the designer disposes of the preview's diagram.
    TestDesigner designer;
    ScopedPresentDesigner scope{&designer};
    // Fetched before the release, which empties the slot.
    IPresentObject* figure = diagrams._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
    designer.live.insert(figure);
    ReleaseTopicPreviewSketch(&diagrams);
    EXPECT_EQ(designer.disposed, std::vector<IPresentObject*>{figure});
    EXPECT_EQ(diagrams._GetDiagram(PLVNEURON_DIAGRAM_FIGURE), nullptr);
    // A null holder is accepted, so a caller need not check whether a preview was ever made.
    ReleaseTopicPreviewSketch(nullptr);
}

// Margins 0 and 1 add to the width and 2 and 3 to the height: 100 + 10 + 20 is 130 and 200 + 30 +
// 40 is 270. Left and top stay fixed, the return value is the height added, and the second call
// undoes the first exactly.
TEST_F(DrawTest, InsideMarginsGrowAndShrinkBack)
{
    head->_SetInsideMargins(0, 10);
    head->_SetInsideMargins(1, 20);
    head->_SetInsideMargins(2, 30);
    head->_SetInsideMargins(3, 40);
    CKwzRect rect(5, 6, 100, 200);
    EXPECT_EQ(head->_AssignInsideMargins(rect, true), 70);
    EXPECT_EQ(rect, CKwzRect(5, 6, 130, 270));
    head->_AssignInsideMargins(rect, false);
    EXPECT_EQ(rect, CKwzRect(5, 6, 100, 200));
}

TEST_F(DrawTest, TopicIsAComponentNodeOverItsAttachedItems)
{
    // The main item is not counted as a child, so a bare topic has no children and no leaves but
    // counts itself as one component.
    EXPECT_EQ(head->_GetChildCount(), 0);
    EXPECT_EQ(head->_GetComponentCount(), 1);
    EXPECT_EQ(head->_GetLeafCount(), 0);
    EXPECT_TRUE(head->_IsValidComponent());
    EXPECT_FALSE(head->_IsFixedComponent());

    auto* first = new TestSoma(PLVCTRLID_PICTURE);
    auto* second = new TestSoma(PLVCTRLID_PICTURE);
    // Attached items begin at slot 1, and room for both is reserved before they are put in.
    ASSERT_TRUE(head->_ReserveSomas(1, 2, false));
    ASSERT_TRUE(head->_PutSoma(1, first));
    ASSERT_TRUE(head->_PutSoma(2, second));
    EXPECT_EQ(head->_GetChildCount(), 2);
    EXPECT_EQ(head->_GetComponentCount(), 3);
    EXPECT_EQ(head->_GetLeafCount(), 2);
    EXPECT_EQ(head->_GetFirstChild(), first);
    EXPECT_EQ(head->_GetLastChild(), second);

    // The index is a cursor that each call moves. A step past either end returns null and leaves
    // it where it was, so after a failed step back from 0 the next step forward still finds the
    // second item. Child indexes begin at 0 for the item in slot 1.
    int index = head->_GetChildStartIndex();
    EXPECT_EQ(head->_GetNextChildAt(index), first);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(head->_GetPrevChildAt(index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(head->_GetNextChildAt(index), second);
    EXPECT_EQ(head->_GetNextChildAt(index), nullptr);
    EXPECT_EQ(index, 1);

    EXPECT_EQ(head->_GetNextSibling(first), second);
    EXPECT_EQ(head->_GetPrevSibling(second), first);
    EXPECT_EQ(head->_GetPrevSibling(first), nullptr);
    EXPECT_EQ(head->_GetNextSibling(second), nullptr);
    // The main item is outside the child list, so it has no next sibling even though attached
    // items exist.
    EXPECT_EQ(head->_GetNextSibling(head->_GetMainSoma()), nullptr);
}

}  // namespace
