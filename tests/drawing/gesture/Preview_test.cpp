// The preview's boxes and etudes: painting order with the rubber band on top, the blind
// box's silhouette, moving and callout boxes, relating line kinds, and etude resizing.
#include "drawing/gesture/Preview.h"

#include <gtest/gtest.h>

#include "drawing/geometry/Geometry.h"
#include "drawing/paint/Diagram.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;
using plv_test::IsNear;
using plv_test::kPx;
using plv_test::MakeDiagram;
using plv_test::SolidFormat;

TEST(Preview, RubberBandPaintsAboveEveryOtherBox)
{
    SolidFormat format(0xFFFF0000);
    const std::unique_ptr<Diagram> target = MakeDiagram(402, 60, 40, {}, &format.shape);
    Preview preview;
    DroppingBox& dropping = preview.GetDroppingBox();
    dropping.diagram = target.get();
    dropping.offset = {20 * kPx, 20 * kPx};
    dropping.side = 5;
    dropping.Show(true);
    SelectingBox& band = preview.GetSelectingBox();
    // The band is dragged backwards, from bottom right to top left, so its corners must be put in
    // order for drawing. The half pixel centres the left edge on pixel column 15, the one sampled
    // below.
    band.start = {95 * kPx, 95 * kPx};
    band.end = {15.5f * kPx, 15.5f * kPx};
    band.Show(true);
    plv_test::BitmapPaint paint;
    paint.box.SetDepthLayer(DepthLayer(5));
    EXPECT_EQ(preview.Draw(paint.box), 0);
    EXPECT_TRUE(IsNear(paint.At(15, 40), 0xFF2486F6)) << "the band's edge over the drop frame";
    // Initializing hides the boxes along with whatever else the preview holds.
    preview.Initialize();
    EXPECT_FALSE(band.IsShown());
    EXPECT_FALSE(dropping.IsShown());
}

TEST(Preview, BlindBoxPaintsAWhiteSilhouetteUnderAFaintCopy)
{
    SolidFormat format(0xFF0000FF);
    Preview preview;
    BlindBox& blind = preview.GetBlindBox();
    // This box takes ownership of its diagram, whereas the dropping box above was given a bare
    // pointer to one the test keeps alive.
    blind.diagram = MakeDiagram(402, 40, 40, {}, &format.shape);
    blind.Show(true);
    plv_test::BitmapPaint paint;
    EXPECT_EQ(preview.Draw(paint.box), 0);
    const uint32_t inside = paint.At(20, 20);
    EXPECT_EQ(inside >> 24, 0xFFu) << "opaque white below";
    // Nine tenths of white and one tenth of blue leave red and green at 255 × 0.9, about 229 or
    // 0xE5, and blue at 0xFF.
    EXPECT_TRUE(IsNear(inside, 0xFFE5E5FF, 6)) << "a tenth of the blue on top";
}

TEST(Preview, MovingBoxNeedsATwigCatalogue)
{
    SolidFormat format(0xFFFF0000);
    const std::unique_ptr<Diagram> moved = MakeDiagram(402, 40, 40, {}, &format.shape);
    MovingBox moving;
    moving.diagram = moved.get();
    moving.axiom._Allocate(4);
    // Catalogue 300 is not a twig, so showing the box makes no line geometry. Drawing it still
    // succeeds and simply leaves the bitmap empty.
    moving.catalog = Catalog(300);
    moving.Show(true);
    EXPECT_EQ(moving.GetLineGeometry(), nullptr);
    plv_test::BitmapPaint paint;
    EXPECT_EQ(moving.Draw(paint.box), 0);
    EXPECT_EQ(paint.At(20, 20), 0u);
    moving.catalog = Catalog(100);
    // The box is shown again after the catalogue changes, and with 100 it has a line geometry.
    moving.Show(true);
    EXPECT_NE(moving.GetLineGeometry(), nullptr);
}

TEST(Preview, CalloutFollowsItsTail)
{
    SolidFormat format(0xFFFF0000);
    const std::unique_ptr<Diagram> source = MakeDiagram(402, 40, 40, {}, &format.shape);
    MovingCalloutBox box;
    // The tail is given on the canvas and the offset places the box, so the axiom holds their
    // difference: (100, 50) - (40, 20) = (60, 30).
    box.SetCallout(source.get(), {100, 50}, {40, 20});
    ASSERT_NE(box.GetCallout(), nullptr);
    EXPECT_EQ(box.GetCallout()->GetAxiom().GetPoints()[0], Point(60, 30));
    const Geometry* first = box.GetCallout()->GetGeometry();
    // The same geometry pointer before and after shows that an update with an unchanged axiom
    // keeps the shape it has.
    box._UpdateCallout();
    EXPECT_EQ(box.GetCallout()->GetGeometry(), first) << "an equal axiom rebuilds nothing";
    box.SetCallout(source.get(), {200, 50}, {40, 20});
    EXPECT_EQ(box.GetCallout()->GetAxiom().GetPoints()[0], Point(160, 30));
}

TEST(Preview, RelatingBoxMarksItsEndsByLineKind)
{
    SolidFormat format(0xFFFF0000);
    const std::unique_ptr<Diagram> source = MakeDiagram(402, 20, 20, {}, &format.shape);
    for (const int32_t kind : {1, 2, 4}) {
        RelatingBox relating;
        relating.source = source.get();
        // Both ends lie at y 80.5, the middle of pixel row 80, so a thin line covers the row
        // sampled below. x 65 is halfway between the ends, clear of any marks there.
        relating.points[0] = {30 * kPx, 80.5f * kPx};
        relating.points[1] = {100 * kPx, 80.5f * kPx};
        relating.lineKind = kind;
        relating.Show(true);
        plv_test::BitmapPaint paint;
        EXPECT_EQ(relating.Draw(paint.box), 0) << kind;
        // The comparison works in both directions: kind 2 must paint the line, and kinds 1 and 4
        // must leave the spot empty.
        EXPECT_EQ(paint.At(65, 80) != 0, kind == 2) << kind << ": the line between the ends";
        EXPECT_NE(paint.At(25, 10), 0u) << kind << ": the source frame";
    }
}

TEST(Preview, EtudesResizeAroundTheirAnchorAndReuseEntries)
{
    SolidFormat format(0xFFFF0000);
    const std::unique_ptr<Diagram> a = MakeDiagram(402, 100, 50, {}, &format.shape);
    const std::unique_ptr<Diagram> b = MakeDiagram(402, 100, 50, {}, &format.shape);
    Preview preview;
    SketchEasel easel;
    easel.position = {1000, 2000};
    preview.SetEtude(a.get(), easel, EtudeOption(0));
    preview.SetEtude(a.get(), easel, EtudeOption(2));
    EXPECT_EQ(preview.GetEtudeCount(), 1) << "the same diagram replaces its etude";

    Etude& etude = preview.GetEtude(0);
    // The first two arguments are the anchor as a fraction of the size, and 1 means the right and
    // bottom edges. The factor 0.01 would leave 1 px, so the side is held at kMinSide, and the
    // position is worked out from that held size or the right edge would drift.
    etude.Resize(1, 1, 0.01f, 0.01f);
    EXPECT_FLOAT_EQ(etude.GetScaledSize().width, Etude::kMinSide);
    EXPECT_FLOAT_EQ(etude.GetEasel().position.x, 1000 + 100 * kPx - Etude::kMinSide) << "the right edge stays";
    // Factors apply to the original size, not to the last result: 200 px around the middle puts
    // the left edge 50 px further left. The vertical anchor 0 keeps the top at 2000.
    etude.Resize(0.5f, 0, 2, 2);
    EXPECT_FLOAT_EQ(etude.GetEasel().position.x, 1000 - 50 * kPx);
    EXPECT_FLOAT_EQ(etude.GetEasel().position.y, 2000);

    plv_test::BitmapPaint paint;
    // The etude is twice the diagram's size at this point, so painting it has to resize the
    // diagram for a while.
    EXPECT_EQ(etude.Draw(paint.box), 0);
    EXPECT_FLOAT_EQ(a->GetWidth(), 100 * kPx) << "the size goes back after the paint";

    preview.Initialize();
    // The reference taken earlier stays usable, because initializing keeps the entry's storage and
    // the next diagram moves into it.
    preview.SetEtude(b.get(), easel, EtudeOption(0));
    EXPECT_EQ(preview.GetEtudeCount(), 1);
    EXPECT_EQ(&preview.GetEtude(0), &etude) << "the first entry is reused";
    // The entry is handed from one diagram to the other in place, without adding a second one.
    preview.ChangeDiagram(b.get(), a.get());
    EXPECT_EQ(etude.GetDiagram(), a.get());
}
