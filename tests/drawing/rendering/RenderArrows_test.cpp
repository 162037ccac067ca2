// Arrow heads by kind, size and width class: their size, where the line stops, which
// points the heads skip, and a filled head on pixels.
#include "drawing/rendering/RenderArrows.h"

#include <gtest/gtest.h>

#include "drawing/rendering/RenderState.h"
#include "drawing/type/DrawingEnums.h"
#include "drawing/type/PresentUtil.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Rendering;
using plv_test::Pixel;
using Present::Drawing::ArrowSize;
using Present::Drawing::ArrowType;

TEST(RenderArrows, HeadSizeAndLineEndByKindSizeAndWidth)
{
    struct Case {
        const char* name;
        uint8_t kind, size;
        float width;
        // Width is measured across the line and length along it. The line stop is how far before
        // the tip the line has to end so that it doesn't show beyond the head.
        float headWidth, headLength, lineStop;
    } cases[] = {
        {"arrow medium w2", ArrowType::Arrow, ArrowSize::MediumMedium, 2, 8, 8, 5.6f},
        {"arrow medium w3 wide class", ArrowType::Arrow, ArrowSize::MediumMedium, 3, 12, 9, 6.3f},
        {"arrow large w0.4 class 0", ArrowType::Arrow, ArrowSize::LargeLarge, 0.4f, 2.8f, 2.8f, 1.96f},
        {"arrow small-large w2.5 class 3", ArrowType::Arrow, ArrowSize::SmallLarge, 2.6f, 7.8f, 13, 9.1f},
        {"open small w1", ArrowType::Open, ArrowSize::SmallSmall, 1, 3, 6, 1.6f},
        {"open medium w2", ArrowType::Open, ArrowSize::MediumMedium, 2, 5, 10, 3.4f},
        {"open large w3", ArrowType::Open, ArrowSize::LargeLarge, 3, 7.5f, 16.5f, 5.25f},
        {"stealth large w1 notch 3", ArrowType::Stealth, ArrowSize::LargeLarge, 1, 7, 7, 3.4f},
        {"stealth large w2 notch 2", ArrowType::Stealth, ArrowSize::LargeLarge, 2, 14, 14, 9.2f},
        {"stealth small w2 notch 1", ArrowType::Stealth, ArrowSize::SmallSmall, 2, 6, 6, 3.6f},
        {"diamond ends at the tip", ArrowType::Diamond, ArrowSize::MediumMedium, 2, 8, 8, 0},
        {"oval ends at the tip", ArrowType::Oval, ArrowSize::LargeMedium, 2, 14, 8, 0},
        {"none", ArrowType::None, ArrowSize::MediumMedium, 2, 8, 8, 0},
    };
    // Only the returned end point is checked, so the bitmap can be tiny and the head may fall
    // outside it.
    auto bitmap = plv_test::FlippedBitmap(4, 4);
    for (const Case& c : cases) {
        const Size head = _GetArrowHeadSize(c.kind, c.size, c.width);
        EXPECT_NEAR(head.width, c.headWidth, 1e-4) << c.name;
        EXPECT_NEAR(head.height, c.headLength, 1e-4) << c.name;
        const Point end = _DrawArrowHead(bitmap.get(), {100, 0}, {0, 0}, c.kind, c.size, c.width, false);
        EXPECT_NEAR(100 - end.x, c.lineStop, 1e-4) << c.name;
        EXPECT_EQ(end.y, 0) << c.name;
    }
    EXPECT_EQ(_ArrowWidthClass(2.5f), 3) << "2.5 rounds half away from zero";
    EXPECT_EQ(_ArrowWidthClass(2.51f), 3);
    EXPECT_EQ(_ArrowWidthClass(1.49f), 1);
}

// The direction of a head comes from two different points. Taken from the first two here, it would
// have no length, so the search has to go on to (10, 10).
TEST(RenderArrows, HeadsAreFilledAndTheLineSkipsRepeatedStartPoints)
{
    auto bitmap = plv_test::FlippedBitmap(60, 20);
    _SetStrokeColor(bitmap.get(), 0xFF0000FF);
    _SetFillColor(bitmap.get(), 0xFF0000FF);
    _SetLineWidth(bitmap.get(), 2);
    // The start point repeats: the head must still point along the line.
    const Point points[] = {{50, 10}, {50, 10}, {50, 10}, {10, 10}};
    _StrokeArrowLine(bitmap.get(), points, 4, ArrowType::Arrow, ArrowSize::LargeLarge, ArrowType::None,
                     ArrowSize::MediumMedium, 2, 0, 0, 0);
    // A head 14 wide and 14 long with its tip at x 50: solid a few pixels off the line's axis.
    EXPECT_EQ(Pixel(*bitmap, 40, 14), 0xFF0000FFu) << "inside the filled head";
    // Ten pixels behind the tip, a head of 14 by 14 is about 10 across and reaches y 5 to 15. The
    // line itself covers only y 9 to 11, so these two pixels can come from the head alone.
    EXPECT_EQ(Pixel(*bitmap, 40, 6), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*bitmap, 55, 10), 0u) << "nothing past the tip";
    EXPECT_EQ(Pixel(*bitmap, 20, 10), 0xFF0000FFu) << "the line";
    // The head ends at x 36, so at x 20 only the thin line is left and nothing may show this far
    // off its axis.
    EXPECT_EQ(Pixel(*bitmap, 20, 14), 0u);
    // A single point gives neither a line nor a direction, and the call must still leave the
    // bitmap in order.
    _StrokeArrowLine(bitmap.get(), points, 1, ArrowType::Arrow, 0, 0, 0, 2, 0, 0, 0);
    EXPECT_TRUE(bitmap->IsSound());
}
