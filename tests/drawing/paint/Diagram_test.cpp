// Diagrams: the kind made for a catalogue, catalogue changes, geometry rebuilds, clones,
// bounds with line and shadow, and hit tolerances.
#include "drawing/paint/Diagram.h"

#include <gtest/gtest.h>

#include "drawing/geometry/Geometry.h"
#include "drawing/geometry/Testee.h"
#include "drawing/paint/Figure.h"
#include "drawing/type/Shadow.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;
using plv_test::kPx;
using plv_test::MakeDiagram;
using plv_test::SolidFormat;

namespace {

// Four points each, in pixels. The twig runs left with an elbow at x = -20; the relation ends at
// (90, 0), the point that the rebuild test moves.
const std::vector<Point> kTwig = {{0, 0}, {-20, 0}, {-20, 30}, {-40, 30}};
const std::vector<Point> kWavyRelation = {{0, 0}, {30, -20}, {60, 20}, {90, 0}};

}  // namespace

TEST(Diagram, CreateDiagramMakesTheKindOfEachCatalogueRange)
{
    const struct {
        const char* name;
        uint32_t catalog;
        uint16_t type;
    } cases[] = {
        {"underline", 400, kDiagramUnderline}, {"picture frame", 401, kDiagramPicFrame},
        {"first figure", 402, kDiagramFigure}, {"last figure", 411, kDiagramFigure},
        {"first twig", 100, kDiagramTwig},     {"last twig", 107, kDiagramTwig},
        {"relation", 203, kDiagramRelation},   {"first outline", 300, kDiagramOutline},
        {"outline", 305, kDiagramOutline},     {"last outline", 308, kDiagramOutline},
        {"past figures", 412, kDiagramNone},   {"past outlines", 309, kDiagramNone},
        {"before twigs", 99, kDiagramNone},    {"zero", 0, kDiagramNone},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Diagram> diagram = _CreateDiagram(c.catalog);
        // A catalogue outside the known ranges gives null and not some default kind. The loop goes
        // on here because the checks below follow the pointer. The table sits on the edges: 99
        // fails and 100 works, 308 works and 309 fails, 411 works and 412 fails.
        if (c.type == kDiagramNone) {
            EXPECT_EQ(diagram, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(diagram, nullptr) << c.name;
        EXPECT_EQ(diagram->GetType(), c.type) << c.name;
        EXPECT_EQ(diagram->GetOwnCatalog(), c.catalog) << c.name;
        EXPECT_FALSE(diagram->IsValid()) << c.name << ": the geometry waits for a rebuild";
    }
}

TEST(Diagram, ChangeCatalogKeepsTheKindReplacesIt_OrRefusesAnotherFamily)
{
    const std::unique_ptr<Diagram> figure = MakeDiagram(402, 100, 50);
    ASSERT_TRUE(figure->IsValid());

    // Null stands for three outcomes: nothing to do, changed in place, and refused. A caller who
    // must tell them apart has to look at the diagram's own catalogue and at IsValid, as the
    // checks here do.
    EXPECT_EQ(_ChangeDiagramCatalog(402, *figure), nullptr);
    EXPECT_TRUE(figure->IsValid()) << "the same catalogue changes nothing";

    EXPECT_EQ(_ChangeDiagramCatalog(407, *figure), nullptr);
    EXPECT_EQ(figure->GetOwnCatalog(), 407u);
    EXPECT_FALSE(figure->IsValid()) << "a new catalogue waits for the rebuild";

    EXPECT_EQ(_ChangeDiagramCatalog(300, *figure), nullptr);
    EXPECT_EQ(figure->GetOwnCatalog(), 407u) << "another family is refused";

    // Figure and underline are of one family but of different kinds, so a change in place is not
    // possible and a new object comes back. The caller owns it and has to put it in the old one's
    // place.
    const std::unique_ptr<Diagram> underline = _ChangeDiagramCatalog(400, *figure);
    ASSERT_NE(underline, nullptr);
    EXPECT_EQ(underline->GetType(), kDiagramUnderline);
    EXPECT_EQ(figure->GetOwnCatalog(), 407u) << "the old diagram stays as it was";
}

TEST(Diagram, CatalogueAxiomAndSizeRebuildTheGeometry)
{
    const std::unique_ptr<Diagram> figure = MakeDiagram(402, 100, 50);
    // Kept to tell by address whether the geometry was built anew; it is compared before the
    // catalogue really changes and not used after that.
    const Geometry* built = figure->GetGeometry();
    figure->SetCatalog(Catalog(402));
    EXPECT_EQ(figure->GetGeometry(), built);
    // A new catalogue drops the geometry at once, so GetGeometry returns null until an axiom or a
    // size is set. Code that holds a pointer into the geometry must fetch it again after such a
    // change.
    figure->SetCatalog(Catalog(404));
    EXPECT_EQ(figure->GetGeometry(), nullptr);
    EXPECT_TRUE(figure->SetSize({200 * kPx, 80 * kPx}));
    EXPECT_FLOAT_EQ(figure->GetGeometry()->GetSegmentLayout().width, 200 * kPx);

    const std::unique_ptr<Diagram> relation = MakeDiagram(200, 0, 0, kWavyRelation);
    // Four points have the indices 0 to 3. Index 4 is refused, while moving the last point from x
    // = 90 to 120 rebuilds the geometry straight away and shifts its right edge.
    EXPECT_FALSE(relation->SetAxiomPoint(4, {0, 0}));
    EXPECT_TRUE(relation->SetAxiomPoint(3, {120 * kPx, 0}));
    EXPECT_FLOAT_EQ(relation->GetGeometry()->GetSegmentLayout().GetRight(), 120 * kPx);

    Axiom none;
    const std::unique_ptr<Diagram> lost = _CreateDiagram(402);
    lost->SetCatalog(Catalog(999));
    // No geometry comes from this catalogue with an empty axiom. The failure is reported by the
    // return value and the diagram stays invalid, so callers should check one of the two before
    // they use the geometry.
    EXPECT_FALSE(lost->SetAxiom(none));
    EXPECT_FALSE(lost->IsValid());
}

TEST(Diagram, PictureFrameRebuildsOnlyForANewFrame)
{
    const std::unique_ptr<Diagram> diagram = MakeDiagram(401, 100, 50);
    // The cast holds because catalogue 401 makes a picture frame. Such a diagram has two
    // catalogues: its own, 401, and that of the frame which gives it its outline.
    auto& frame = static_cast<PicFrame&>(*diagram);
    EXPECT_EQ(frame.GetCatalog(), PicFrame::kDefaultFrameCatalog);
    EXPECT_EQ(frame.GetOwnCatalog(), 401u);
    // The count is copied now, since the new frame replaces the geometry it is read from.
    const uint32_t boxPoints = frame.GetGeometry()->GetSegmentList().GetPolygonCount();
    ASSERT_TRUE(frame.SetFrameCatalog(Catalog(407)));
    const Geometry* ellipse = frame.GetGeometry();
    EXPECT_GT(ellipse->GetSegmentList().GetPolygonCount(), boxPoints) << "an ellipse, not the rectangle";
    // Setting the same frame again also reports success, so true does not mean that a rebuild took
    // place; the unchanged address shows that there was none.
    EXPECT_TRUE(frame.SetFrameCatalog(Catalog(407)));
    EXPECT_EQ(frame.GetGeometry(), ellipse);
}

TEST(Diagram, CloneCopiesWhatTheFacadeSetButNotTheRule)
{
    SolidFormat format(0xFFFF0000);
    const std::unique_ptr<Diagram> figure = MakeDiagram(402, 100, 50, {}, &format.shape);
    // A marker and not a real list: the clone may copy and compare the address, but anything that
    // followed it would crash.
    auto* text = reinterpret_cast<CPlvList*>(0x1000);
    figure->SetSignType(0x803);
    figure->GetFirstText() = {text, {1, 2}};
    figure->GetSecondText().text = text;
    figure->GetSecondText().ruleLength = 30;
    figure->GetValues().firstOwner = 77;
    figure->GetValues().value32 = 5;

    const std::unique_ptr<Diagram> copy = figure->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsValid());
    // The clone points to the same shape and makes no copy of it, so the shape has to outlive both
    // diagrams.
    EXPECT_EQ(copy->GetShape(), &format.shape);
    EXPECT_EQ(copy->GetSignType(), 0x803u);
    EXPECT_EQ(copy->GetFirstText().text, text);
    EXPECT_EQ(copy->GetSecondText().text, text);
    EXPECT_EQ(copy->GetSecondText().ruleLength, 0);
    EXPECT_EQ(copy->GetValues().firstOwner, 77u);
    EXPECT_EQ(copy->GetValues().value32, 5u);
    EXPECT_TRUE(copy->IsEqual(figure->GetAxiom()));

    // A diagram marked as disposed is on its way out and gives no clone, so callers must be ready
    // for null.
    figure->SetDisposed(true);
    EXPECT_EQ(figure->Clone(), nullptr);
}

TEST(Diagram, VisualLayoutHoldsTheWholeLineAndTheShadow)
{
    SolidFormat format(0xFFFF0000, 0xFF000000, 2 * kPx);
    const std::unique_ptr<Diagram> figure = MakeDiagram(402, 100, 50, {}, &format.shape);
    // With a line of 2 pixels the layout grows by 1 on each side and the visual bounds by 2, hence
    // -1 against -2 on the left and 100 + 2 = 102 on the right.
    const Rect layout = figure->GetLayout();
    EXPECT_FLOAT_EQ(layout.left, -1 * kPx) << "half the line in the layout";
    Rect visual = figure->GetVisualLayout();
    EXPECT_FLOAT_EQ(visual.left, -2 * kPx) << "the whole line in the visual bounds";
    EXPECT_FLOAT_EQ(visual.GetRight(), 102 * kPx);

    Shadow outer;
    outer.SetType(ShadowType(1));
    outer.SetDistance(10 * kPx);
    outer.SetSize(0);  // counts as 1
    format.shape.SetShadow(&outer);
    visual = figure->GetVisualLayout();
    // The bounds join the figure and its shadow. The shadow moves right, so the left edge remains
    // the figure's, while the right one goes from 102 to 102 + 10 = 112.
    EXPECT_FLOAT_EQ(visual.left, -2 * kPx);
    EXPECT_NEAR(visual.GetRight(), 112 * kPx, 1) << "the shadow falls 10 pixels to the right";

    // Changed after the shadow was given to the shape: the bounds are worked out from the current
    // values at each call. Half of the blur, 2 pixels, makes 112 + 2 = 114.
    outer.SetBlur(4 * kPx);
    EXPECT_NEAR(figure->GetVisualLayout().GetRight(), 114 * kPx, 1) << "half the blur on each side";

    Shadow inner;
    inner.SetType(ShadowType(10));
    inner.SetDistance(10 * kPx);
    inner.SetBlur(50 * kPx);
    format.shape.SetShadow(&inner);
    visual = figure->GetVisualLayout();
    // The frame grown by line and distance, from (0, 0), moved back by twice the distance.
    EXPECT_NEAR(visual.left, -20 * kPx, 1) << "blur ignored";
    // The grown frame is 100 + 2 * 2 + 2 * 10 = 124 pixels wide; moved back by 20 it ends at 104.
    EXPECT_NEAR(visual.GetRight(), 104 * kPx, 1);

    figure->SetShape(nullptr);
    EXPECT_FLOAT_EQ(figure->GetVisualLayout().left, 0) << "no shape: the path bounds";
}

// The expected values are a base plus half the line of 12700 units. The relation at zoom 2 has
// 14287.5 + 6350 = 20637.5 and the outline 28575 + 6350 = 34925. The twig has no line and keeps
// the bare 28575, which is 3 pixels of 9525 units.
TEST(Diagram, HitToleranceByKindZoomAndLine)
{
    SolidFormat lined(0, 0xFF000000, 12700);
    SolidFormat unlined(0xFFFF0000);
    const std::unique_ptr<Diagram> relation = MakeDiagram(200, 0, 0, kWavyRelation, &lined.shape);
    const std::unique_ptr<Diagram> outline = MakeDiagram(300, 0, 0, kWavyRelation, &lined.shape);
    const std::unique_ptr<Diagram> twig = MakeDiagram(100, 0, 0, kTwig, &unlined.shape);
    const struct {
        const char* name;
        const Diagram* diagram;
        float zoom;
        float tolerance;
    } cases[] = {
        {"relation at zoom 2", relation.get(), 2, 20637.5f},
        {"outline at zoom 2", outline.get(), 2, 34925},
        {"no line at zoom 1", twig.get(), 1, 28575},
    };
    for (const auto& c : cases) {
        // Carries the zoom in and the tolerance out, so each case starts with a fresh one.
        Testee testee;
        testee.m_zoomRatio = c.zoom;
        c.diagram->GetHitTolerance(testee);
        EXPECT_FLOAT_EQ(testee.m_tolerance, c.tolerance) << c.name;
    }
}
