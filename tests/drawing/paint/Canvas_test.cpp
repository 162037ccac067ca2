// The canvas: sketch area, paint order by layer, hit tests by family and topmost first
// through a judge, sketch states kept with the selection, resets, and diagrams removed
// from the shared store while sketched, selected, held by an etude and by a box.
#include "drawing/paint/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/geometry/Collapse.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/gesture/PleasedFocus.h"
#include "drawing/paint/Figure.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;
using plv_test::kPx;
using plv_test::MakeDiagram;
using plv_test::SolidFormat;

namespace {

// In pixels, as MakeDiagram takes them. All four points lie at y = 20, so the point (45, 20) used
// by the hit tests is on the line and also inside a figure of 100 by 40 at the origin.
const std::vector<Point> kFlatRelation = {{0, 20}, {30, 20}, {60, 20}, {90, 20}};

// Records every offer; accepts when told to.
class RecordingJudge final : public HitTestJudge {
public:
    bool Judge(const HitTestResult& result) override
    {
        offers.push_back(result);
        // The offer that closes a list has no diagram and is refused even when accept is set, so a
        // search ends on a real hit and not at the end of a list.
        return accept && result.diagram;
    }

    // Grows over successive hit tests until the test clears it. Checks of size or of a fixed index
    // need a clear first; back() gives the latest offer without one.
    std::vector<HitTestResult> offers;
    bool accept = false;
};

// Each test gets its own fixture. The diagrams keep the address of format.shape, so format is
// declared before canvas and is destroyed after it; swapping the two would leave diagrams pointing
// at a dead shape.
struct CanvasFixture : testing::Test {
    CanvasFixture() : format(0xFFFF0000, 0xFF000000, kPx) {}

    // Size and points are in pixels. The store owns the diagram, and the returned pointer holds
    // until the diagram is removed or the canvas goes. Relations are given by points and pass 0
    // for both sizes.
    Diagram* Add(uint32_t catalog, float w, float h, const std::vector<Point>& points = {})
    {
        return canvas.GetStore().Add(MakeDiagram(catalog, w, h, points, &format.shape));
    }

    SolidFormat format;
    Canvas canvas;
};

}  // namespace

TEST_F(CanvasFixture, SketchAreaAlwaysHoldsTheOrigin)
{
    // Without a line the figure's bounds are exactly its 50 by 50 pixels, which keeps the sums
    // below whole: 100 + 50 = 150 on the right, while the left stays at 0 because the area takes
    // in the origin.
    SolidFormat bare(0xFFFF0000);
    Diagram* figure = canvas.GetStore().Add(MakeDiagram(402, 50, 50, {}, &bare.shape));
    EXPECT_FLOAT_EQ(canvas.GetSketchMap().GetSketchArea().width, 0);
    canvas.AddSketch(Sketch(figure, {100 * kPx, 100 * kPx}));
    Rect area = canvas.GetSketchMap().GetSketchArea();
    EXPECT_FLOAT_EQ(area.left, 0);
    EXPECT_FLOAT_EQ(area.GetRight(), 150 * kPx);
    // Ends the pass, so that the next area comes from the new placement alone: it starts at -20
    // and ends at -20 + 50 = 30.
    canvas.Reset(0);
    canvas.AddSketch(Sketch(figure, {-20 * kPx, -10 * kPx}));
    area = canvas.GetSketchMap().GetSketchArea();
    EXPECT_FLOAT_EQ(area.left, -20 * kPx);
    EXPECT_FLOAT_EQ(area.top, -10 * kPx);
    EXPECT_FLOAT_EQ(area.GetRight(), 30 * kPx);
}

TEST_F(CanvasFixture, PointHitsRelationsFirstThenTheUpperFigureAndClosesEachList)
{
    Diagram* lower = Add(402, 100, 40);
    Diagram* upper = Add(402, 100, 40);
    Diagram* relation = Add(200, 0, 0, kFlatRelation);
    canvas.AddSketch(Sketch(lower, {}));
    canvas.AddSketch(Sketch(upper, {}));
    canvas.AddSketch(Sketch(relation, {}));

    // The judge refuses everything at first, so the search runs through both lists and reports
    // false. That shows the full order of offers, which an accepting judge would cut short.
    RecordingJudge judge;
    EXPECT_FALSE(canvas.HitTest({45 * kPx, 20 * kPx}, judge));
    ASSERT_EQ(judge.offers.size(), 5u) << "relation, its close, two figures, their close";
    EXPECT_EQ(judge.offers[0].diagram, relation);
    EXPECT_EQ(judge.offers[1].diagram, nullptr);
    EXPECT_EQ(judge.offers[2].diagram, upper) << "the sketch painted later first";
    EXPECT_EQ(judge.offers[3].diagram, lower);
    EXPECT_EQ(judge.offers[4].diagram, nullptr);

    judge.offers.clear();
    // Limited to figures, the search leaves out the relation list altogether, its closing offer
    // included; the accepted upper figure is then the single offer.
    judge.SetDiagramType(DiagramType(kDiagramFigure));
    judge.accept = true;
    EXPECT_TRUE(canvas.HitTest({45 * kPx, 20 * kPx}, judge));
    ASSERT_EQ(judge.offers.size(), 1u);
    EXPECT_EQ(judge.offers[0].diagram, upper);

    judge.offers.clear();
    judge.SetDiagramType(DiagramType(0));
    // The judge still accepts, but now asks for selected sketches. The relation and the upper
    // figure are not selected and are passed over without an offer, so the lower figure wins
    // although it is covered.
    judge.SetSelectStyle(kSketchSelected);
    canvas.SetSketchState(lower, kSketchSelected);
    EXPECT_TRUE(canvas.HitTest({45 * kPx, 20 * kPx}, judge));
    ASSERT_EQ(judge.offers.size(), 2u) << "the relation list closes, then the selected figure";
    EXPECT_EQ(judge.offers[1].diagram, lower);
    EXPECT_EQ(judge.offers[1].state.GetValue(), kSketchSelected);
}

TEST_F(CanvasFixture, RectangleTestEndsAtTheFirstListThatHoldsSketchesNow)
{
    Diagram* figure = Add(402, 100, 40);
    // Slanted, so that its extent has an area for the band to meet.
    Diagram* relation = Add(200, 0, 0, {{0, 10}, {30, 20}, {60, 30}, {90, 40}});
    canvas.AddSketch(Sketch(figure, {}));
    canvas.AddSketch(Sketch(relation, {}));
    // This judge refuses, yet the rectangle test returns true: unlike the point test, its result
    // does not wait for an acceptance. Figures also come before relations here, the other way
    // round than for a point.
    RecordingJudge judge;
    const Rect band(-10 * kPx, -10 * kPx, 200 * kPx, 100 * kPx);
    EXPECT_TRUE(canvas.HitTestRect(band, judge));
    ASSERT_EQ(judge.offers.size(), 1u);
    EXPECT_EQ(judge.offers[0].diagram, figure);

    // The figure was sketched in the pass before and not in this one. Its list is now empty, so
    // the search has to go on to the relations instead of stopping there with nothing.
    canvas.Reset(0);
    canvas.AddSketch(Sketch(relation, {}));
    judge.offers.clear();
    EXPECT_TRUE(canvas.HitTestRect(band, judge)) << "a list emptied by a new pass does not end the search";
    ASSERT_EQ(judge.offers.size(), 1u);
    EXPECT_EQ(judge.offers[0].diagram, relation);
}

TEST_F(CanvasFixture, SketchStatesFollowTheSelection)
{
    Diagram* figure = Add(402, 100, 40);
    // In the store but not sketched on this canvas: a state needs a sketch to belong to, so
    // setting one must leave the selection empty too.
    Diagram* unsketched = Add(403, 100, 40);
    canvas.AddSketch(Sketch(figure, {5, 5}));
    canvas.SetSketchState(unsketched, kSketchSelected);
    EXPECT_TRUE(canvas.GetSelection().IsEmpty()) << "no sketch, no state";

    canvas.SetSketchState(figure, kSketchSelected | kSketchFocused);
    EXPECT_TRUE(canvas.HasSketchState(figure, 0x22));
    // Focus can go while the selection stays. The reverse does not hold: clearing the selected bit
    // further down leaves state 0, since focus may not outlive the selection it belongs to.
    EXPECT_TRUE(canvas.ClearSketchState(figure, kSketchFocused));
    EXPECT_EQ(canvas.GetSketchMap().FindSketch(figure)->GetEasel().state.GetValue(), kSketchSelected);
    canvas.SetSketchState(figure, kSketchFocused);
    EXPECT_TRUE(canvas.ClearSketchState(figure, kSketchSelected));
    EXPECT_EQ(canvas.GetSketchMap().FindSketch(figure)->GetEasel().state.GetValue(), 0) << "focus goes too";
    EXPECT_TRUE(canvas.GetSelection().IsEmpty());

    canvas.SetSketchState(figure, kSketchSelected);
    // Resets 1 and 2 leave the selection's entry placed. Reset 0 starts a new pass: the entry
    // stays but counts as not placed until its diagram is sketched again. Reset 4 drops the
    // selection itself.
    canvas.Reset(1);
    canvas.Reset(2);
    EXPECT_TRUE(canvas.GetSelection().Get(0).placed);
    canvas.Reset(0);
    EXPECT_FALSE(canvas.GetSelection().Get(0).placed);
    canvas.AddSketch(Sketch(figure, {9, 9}));
    EXPECT_EQ(canvas.GetSketchMap().FindSketch(figure)->GetEasel().state.GetValue(), kSketchSelected)
        << "a new sketch takes the selection's state back";
    // The entry follows the new sketch from (5, 5) to (9, 9), so code that reads a position from
    // the selection does not get that of the last pass.
    EXPECT_EQ(canvas.GetSelection().Get(0).easel.position, Point(9, 9));
    canvas.Reset(4);
    EXPECT_TRUE(canvas.GetSelection().IsEmpty());
}

TEST_F(CanvasFixture, JudgesReportTheirStateToTheHandler)
{
    Diagram* figure = Add(402, 100, 40);
    canvas.AddSketch(Sketch(figure, {}));
    // The sketch stays selected through all cases, while the reported state differs from judge to
    // judge: the value in the handler's result is the judge's own and not a copy of the sketch's
    // state.
    canvas.SetSketchState(figure, kSketchSelected);
    Present::Gesture::Handler handler;
    Present::Gesture::PleasedFocus pleased;
    Present::Gesture::KnobResult knob;
    Present::Gesture::PickResult pick;
    Present::Gesture::FocusResult focus;
    const struct {
        const char* name;
        Present::Gesture::PleasedFocus* judge;
        uint8_t state;
    } cases[] = {
        {"pleased focus", &pleased, 0x01}, {"knob", &knob, 0x02}, {"pick", &pick, 0x02}, {"focus", &focus, 0x03}};
    for (const auto& c : cases) {
        // One handler serves all four judges, so each hit has to overwrite the result left by the
        // judge before it.
        c.judge->SetHandler(&handler);
        EXPECT_TRUE(canvas.HitTest({50 * kPx, 20 * kPx}, *c.judge)) << c.name;
        EXPECT_EQ(handler.GetHitTestResult().diagram, figure) << c.name;
        EXPECT_EQ(handler.GetHitTestResult().state.GetValue(), c.state) << c.name;
    }
    EXPECT_FALSE(canvas.HitTest({500 * kPx, 500 * kPx}, pleased));
    EXPECT_EQ(handler.GetHitTestResult().diagram, nullptr) << "a miss clears the last result";
}

// The layout sketches a topic's items while it measures them and again once it has moved
// the topics: within one pass a diagram sketched again is drawn, and hit, only where it
// was sketched last, and over what was sketched before that.
TEST_F(CanvasFixture, ADiagramSketchedAgainInAPassIsDrawnAndHitOnlyWhereItWasSketchedLast)
{
    SolidFormat blue(0xFF0000FF);
    Diagram* sign = Add(402, 20, 20);
    Diagram* topic = canvas.GetStore().Add(MakeDiagram(402, 60, 20, {}, &blue.shape));
    // The sign, 20 by 20, first covers (10, 50) to (30, 70). The topic then covers x 40 to 100 at
    // y 10 to 30, and the sign's second place, x 70 to 90, lies inside it. So (80, 20) belongs to
    // both, (50, 20) to the topic alone, and (20, 60) to the abandoned place.
    canvas.AddSketch(Sketch(sign, {10 * kPx, 50 * kPx}));
    canvas.AddSketch(Sketch(topic, {40 * kPx, 10 * kPx}));
    canvas.AddSketch(Sketch(sign, {70 * kPx, 10 * kPx}));

    plv_test::BitmapPaint target;
    canvas.GetEasel().presentView = &target.view;
    ASSERT_EQ(canvas.SetContext(&target.context), 0);
    ASSERT_EQ(canvas.PaintCanvas(), 0);
    // Compared with a point that no sketch touches, so the check does not depend on the colour of
    // the background.
    EXPECT_EQ(target.At(20, 60), target.At(110, 110)) << "nothing is left where the sign was sketched first";
    EXPECT_EQ(target.At(80, 20), 0xFFFF0000u) << "the sign lies over the topic sketched before it";
    EXPECT_EQ(target.At(50, 20), 0xFF0000FFu);

    RecordingJudge judge;
    judge.accept = true;
    // An accepting judge makes false meaningful here: had the first place stayed in the hit index,
    // the sign would have been offered and taken.
    EXPECT_FALSE(canvas.HitTest({20 * kPx, 60 * kPx}, judge));
    EXPECT_TRUE(canvas.HitTest({80 * kPx, 20 * kPx}, judge));
    EXPECT_EQ(judge.offers.back().diagram, sign);
    EXPECT_EQ(canvas.GetSketchMap().FindSketch(sign)->GetPosition().x, 70 * kPx);
}

// A child's move zone stands beside it, towards its parent, where the parent's collapse
// button may lie: the button under the zone wins; elsewhere the zone does.
TEST_F(CanvasFixture, AParentsCollapseButtonWinsOverAChildsMoveZoneOverIt)
{
    Diagram* parent = Add(402, 100, 40);
    Diagram* child = Add(402, 100, 40);
    ASSERT_NE(parent->GetGeometry(), nullptr);
    ASSERT_NE(child->GetGeometry(), nullptr);
    Collapse& button = parent->GetGeometry()->GetCollapse();
    // Button and zone are set up before the diagrams are sketched, so the sketches are made with
    // both already in place.
    button.SetState(kCollapseCollapsed);
    button.SetEndPosition({130 * kPx, 20 * kPx});
    // Growing right: the zone, 26 pixels square, stands left of the child's left edge.
    Guideline& frame = child->GetGeometry()->GetGuideline();
    frame.SetType(3);
    // Given in the child's own coordinates. With the child at x = 140 the zone takes in both
    // probes, 115 and 128, while the parent's button near 130 reaches 128 but not 115.
    frame.SetMoveZone({0, 20 * kPx});
    canvas.AddSketch(Sketch(parent, {}));
    canvas.AddSketch(Sketch(child, {140 * kPx, 0}));

    RecordingJudge judge;
    judge.accept = true;
    ASSERT_TRUE(canvas.HitTest({128 * kPx, 20 * kPx}, judge));
    EXPECT_EQ(judge.offers.back().diagram, parent);
    EXPECT_EQ(judge.offers.back().part, kHitCollapse);
    ASSERT_TRUE(canvas.HitTest({115 * kPx, 20 * kPx}, judge));
    EXPECT_EQ(judge.offers.back().diagram, child);
    EXPECT_EQ(judge.offers.back().part, kHitMoveZone) << "clear of the button";

    // The same two sketches in the same order, with just the button's state changed. That the zone
    // now wins at 128 shows that the button decided before, and not the order of sketching.
    canvas.Reset(0);
    button.SetState(kCollapseNone);
    canvas.AddSketch(Sketch(parent, {}));
    canvas.AddSketch(Sketch(child, {140 * kPx, 0}));
    ASSERT_TRUE(canvas.HitTest({128 * kPx, 20 * kPx}, judge));
    EXPECT_EQ(judge.offers.back().diagram, child);
    EXPECT_EQ(judge.offers.back().part, kHitMoveZone) << "no button under it";
}

TEST(CanvasSharing, ARemovedDiagramLeavesBothCanvasesBeforeItIsDeleted)
{
    SolidFormat format(0xFFFF0000, 0xFF000000, kPx);
    Canvas first;
    Canvas second(&first.GetStore());
    Diagram* doomed = first.GetStore().Add(MakeDiagram(402, 60, 40, {}, &format.shape));
    Diagram* kept = first.GetStore().Add(MakeDiagram(402, 60, 40, {}, &format.shape));
    for (Canvas* canvas : {&first, &second}) {
        canvas->AddSketch(Sketch(kept, {}));
        // Sketched last and in the same place, the doomed diagram lies on top. Were it left in a
        // hit list, it would be among the first offers at (30, 20).
        canvas->AddSketch(Sketch(doomed, {}));
        canvas->SetSketchState(kept, kSketchSelected);
        canvas->SetSketchState(doomed, kSketchSelected);
    }
    // Each canvas holds the diagram in another kind of preview, an etude here and a moving box in
    // the second, so the removal has to reach the previews of both canvases and not just their
    // sketches.
    first.GetPreview().SetEtude(doomed, SketchEasel(), EtudeOption(0));
    MovingBox& moving = second.GetPreview().GetMovingBox();
    moving.diagram = doomed;
    moving.catalog = Catalog(100);
    moving.axiom._Allocate(4);
    moving.Show(true);
    // From here on doomed is a dead pointer: it may be compared with the offers below but not
    // followed.
    ASSERT_TRUE(first.GetStore().Remove(doomed));

    EXPECT_EQ(first.GetEtudeCount(), 0);
    EXPECT_FALSE(moving.IsShown());
    plv_test::BitmapPaint target;
    for (Canvas* canvas : {&first, &second}) {
        EXPECT_EQ(canvas->GetSelection().GetCount(), 1) << "the last entry went";
        EXPECT_EQ(canvas->GetSketchMap().GetFigures().GetCount(), 1);
        canvas->GetEasel().presentView = &target.view;
        // Each canvas gets a context of its own on the shared bitmap, which lives until the end of
        // the loop's body and so outlasts the paint. The 96 dpi match kPx, one pixel of 9525
        // logical units.
        Present::Rendering::Context context(target.bitmap.get(), nullptr);
        context.SetDefaultDpi(96);
        ASSERT_EQ(canvas->SetContext(&context), 0);
        EXPECT_EQ(canvas->PaintCanvas(), 0);
        RecordingJudge judge;
        // The refusing judge makes the return value useless; what counts is that none of the
        // collected offers names the removed diagram.
        canvas->HitTest({30 * kPx, 20 * kPx}, judge);
        for (const HitTestResult& offer : judge.offers)
            EXPECT_NE(offer.diagram, doomed);
    }
}

// One inch is 914400 logical units, so a coordinate becomes mouse * 914400 / (dpi * zoom) -
// origin. For the zoomed row that is 96 * 914400 / (96 * 2) = 457200. The origin is in logical
// units and is taken off after the scaling: the scrolled row gives 0 - 100 = -100 and 0 + 50 = 50.
TEST(CanvasPointer, MouseToLogicalDividesByResolutionAndZoomThenTakesTheOrigin)
{
    struct Row {
        const char* name;
        float dpi;
        float zoom;
        Point origin;
        tagPOINT mouse;
        Point logical;
    };
    for (const Row& row :
         {Row{"plain", 96, 1, {}, {96, -48}, {914400, -457200}}, Row{"device", 132, 1, {}, {132, 0}, {914400, 0}},
          Row{"zoomed", 96, 2, {}, {96, 96}, {457200, 457200}},
          Row{"scrolled", 96, 1, {100, -50}, {0, 0}, {-100, 50}}}) {
        // A new canvas for each row keeps resolution, zoom and origin of one row out of the next.
        Canvas canvas;
        CanvasEasel& easel = canvas.GetEasel();
        easel.unitX.SetUnitDpi(row.dpi);
        easel.unitY.SetUnitDpi(row.dpi);
        easel.zoomX = easel.zoomY = row.zoom;
        easel.origin = row.origin;
        const Point logical = canvas.MouseToLogical(row.mouse);
        EXPECT_FLOAT_EQ(logical.x, row.logical.x) << row.name;
        EXPECT_FLOAT_EQ(logical.y, row.logical.y) << row.name;
    }
}
