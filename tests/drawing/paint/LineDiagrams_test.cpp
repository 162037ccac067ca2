// Branch lines, relationship lines and boundaries painted into a bitmap.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/paint/Outline.h"
#include "drawing/paint/Relation.h"
#include "drawing/paint/SketchEasel.h"
#include "drawing/paint/Twig.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;
using plv_test::IsNear;
using plv_test::kPx;
using plv_test::MakeDiagram;
using plv_test::SolidFormat;

namespace {

// The fill is opaque red and the line opaque blue in ARGB order, so one sampled pixel tells which
// of the two painted it.
constexpr uint32_t kFill = 0xFFFF0000, kLineColour = 0xFF0000FF;
const std::vector<Point> kStraight = {{10, 50}, {40, 50}, {70, 50}, {100, 50}};
// The fifth point repeats the first, so the ring is closed by its own points.
const std::vector<Point> kRing = {{10, 10}, {100, 10}, {100, 100}, {10, 100}, {10, 10}};

}  // namespace

// Draw returns 0 on both layers, so leaving the relation out is no error. The sample (55, 50) lies
// on the stretch from x 40 to 70 and takes the line colour on layer 1 only.
TEST(LineDiagrams, RelationOnlyUnderTheFigures)
{
    SolidFormat format(0, kLineColour, 2 * kPx);
    const std::unique_ptr<Diagram> relation = MakeDiagram(200, 0, 0, kStraight, &format.shape);
    for (const uint8_t layer : {1, 3}) {
        plv_test::BitmapPaint paint;
        paint.box.SetDepthLayer(DepthLayer(layer));
        EXPECT_EQ(relation->Draw(paint.box, {}), 0);
        EXPECT_EQ(IsNear(paint.At(55, 50), kLineColour), layer == 1) << int(layer);
    }
}

TEST(LineDiagrams, TwigOf107IsFilledInItsLineColourAndOthersStroked)
{
    SolidFormat format(kFill, kLineColour, 4 * kPx);
    // The points are symmetric about (55, 50): the step from (40, 20) to (70, 80) has its middle
    // there, which is why that pixel is sampled further down.
    const std::vector<Point> twig = {{10, 20}, {40, 20}, {70, 80}, {100, 80}};
    for (const uint32_t catalog : {107u, 106u}) {
        plv_test::BitmapPaint paint;
        const std::unique_ptr<Diagram> diagram = MakeDiagram(catalog, 0, 0, twig, &format.shape);
        EXPECT_EQ(diagram->Draw(paint.box, {}), 0) << catalog;
        // A match adds 1, so the two sums count pixels over the whole 120 by 120 area and catch a
        // stray fill wherever it lands.
        int red = 0, blue = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                red += IsNear(paint.At(x, y), kFill);
                blue += IsNear(paint.At(x, y), kLineColour);
            }
        }
        EXPECT_EQ(red, 0) << catalog << ": never the shape's own fill";
        EXPECT_GT(blue, 0) << catalog;
    }
    SolidFormat unlined(kFill);
    plv_test::BitmapPaint paint;
    EXPECT_EQ(MakeDiagram(107, 0, 0, twig, &unlined.shape)->Draw(paint.box, {}), 0);
    EXPECT_EQ(paint.At(55, 50), 0u) << "no line, no branch";
}

TEST(LineDiagrams, BracketOutlinesDrawNoFill)
{
    SolidFormat format(kFill, kLineColour, kPx);
    for (const uint32_t catalog : {304u, 306u}) {
        plv_test::BitmapPaint paint;
        const std::unique_ptr<Diagram> outline = MakeDiagram(catalog, 0, 0, kRing, &format.shape);
        ASSERT_TRUE(outline->IsVisible()) << catalog;
        outline->Draw(paint.box, {});
        const Rect bounds = outline->GetLayout();
        // The layout is in logical units; dividing by kPx turns its centre into a pixel. There 304
        // shows the fill and 306 does not.
        const int cx = int(bounds.GetCenter().x / kPx), cy = int(bounds.GetCenter().y / kPx);
        EXPECT_EQ(IsNear(paint.At(cx, cy), kFill), catalog == 304) << catalog;
    }
}

TEST(LineDiagrams, MarksOfRelationsAndOutlines)
{
    SolidFormat format(kFill, kLineColour, kPx);
    const std::unique_ptr<Diagram> relation = MakeDiagram(200, 0, 0, kStraight, &format.shape);
    const std::unique_ptr<Diagram> outline = MakeDiagram(300, 0, 0, kRing, &format.shape);
    plv_test::BitmapPaint paint;
    SketchEasel selected;
    selected.state = SketchState(kSketchSelected);
    // 0x100 sets only a high bit, so the relation shows no handle at its start (10, 50). This is
    // checked first because the ring's left edge, x 10, runs through the same pixel of the shared
    // bitmap.
    relation->SetSignType(0x100);
    EXPECT_EQ(relation->DrawMarks(paint.box, selected), 0);
    EXPECT_EQ(paint.At(10, 50), 0u) << "no handles without a low sign bit";
    outline->SetSignType(0x101);
    EXPECT_EQ(outline->DrawMarks(paint.box, selected), 0);
    const Rect layout = outline->GetLayout();
    const int x = int(std::floor(layout.left / kPx - 3));
    EXPECT_TRUE(IsNear(paint.At(x, int(layout.GetCenter().y / kPx)), 0xFF91C2FA))
        << "the frame mark three pixels outside";
}
