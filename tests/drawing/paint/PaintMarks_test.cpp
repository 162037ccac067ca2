// The preview's marks painted into a window-like bitmap at 96 per inch (one render unit
// is one pixel): a floating icon's size and place, the count badge of moved items, and
// the zones of a drop target.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drawing/geometry/Segments.h"
#include "drawing/paint/Diagram.h"
#include "drawing/rendering/Image.h"
#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/RenderingEngine.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;
using plv_test::kPx;

namespace {

constexpr uint32_t kIconGreen = 0xFF00FF00;

Rect Pixels(float x, float y, float width, float height)
{
    return {x * kPx, y * kPx, width * kPx, height * kPx};
}

std::unique_ptr<Present::Rendering::Image> SolidPicture(int side)
{
    const plv_test::TestFile file(
        "icon.png", plv_test::EncodeTestPng({side, side, std::vector<uint32_t>(size_t(side * side), kIconGreen)}));
    return Present::Rendering::GetImageFilter().LoadImage(file.WidePath().c_str());
}

// The pixels of the box, x from left to right - 1, y from top to bottom - 1, that match.
template <class Match>
int Count(const plv_test::BitmapPaint& paint, int left, int top, int right, int bottom, const Match& match)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += match(paint.At(x, y));
    return count;
}

}  // namespace

// At most 16 pixels, and never as high as the rectangle (then 0.8 of it); moved in by
// half of what is left of the rectangle's height on both axes.
TEST(PaintMarks, AnIconIsAtMostSixteenPixelsAndNeverFillsItsRectangle)
{
    const struct {
        int picture;
        Rect rect;
        int left, side;
    } rows[] = {
        {40, Pixels(10, 10, 30, 10), 11, 8},     // 16 >= 10: 8 x 8, moved by 1
        {40, Pixels(10, 10, 100, 100), 52, 16},  // limited to 16, moved by 42
        {6, Pixels(10, 10, 100, 100), 57, 6},    // a small picture keeps its size
    };
    for (const auto& row : rows) {
        plv_test::BitmapPaint paint;
        const std::unique_ptr<Present::Rendering::Image> icon = SolidPicture(row.picture);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(paint.box._DrawIcon(icon.get(), row.rect), 0);
        const int end = row.left + row.side;
        EXPECT_EQ(Count(paint, 0, 0, 120, 120, [](uint32_t p) { return p == kIconGreen; }), row.side * row.side)
            << row.picture << " in " << row.rect.height / kPx;
        EXPECT_EQ(paint.At(row.left, row.left), kIconGreen) << row.side;
        EXPECT_EQ(paint.At(end - 1, end - 1), kIconGreen) << row.side;
        EXPECT_EQ(paint.At(row.left - 1, row.left), 0u) << row.side;
        EXPECT_EQ(paint.At(end, end - 1), 0u) << row.side;
    }
    plv_test::BitmapPaint paint;
    EXPECT_EQ(paint.box._DrawIcon(nullptr, Pixels(0, 0, 50, 50)), 0);
}

// The badge with the number of moved items shows only on a highlighted drag of several
// items, and never for one.
TEST(PaintMarks, TheCountBadgeShowsForSeveralHighlightedItemsOnly)
{
    const struct {
        bool highlight;
        uint8_t multiselect;
        int32_t count;
        bool badge;
    } rows[] = {
        {true, 1, 2, true}, {true, 1, 12, true}, {true, 1, 1, false}, {true, 0, 5, false}, {false, 1, 5, false},
    };
    Segments square;
    square.AddMoveTo({20 * kPx, 20 * kPx});
    square.AddLineTo({100 * kPx, 20 * kPx});
    square.AddLineTo({100 * kPx, 100 * kPx});
    square.AddLineTo({20 * kPx, 100 * kPx});
    square.AddLineTo({20 * kPx, 20 * kPx});
    const Rect frame = Pixels(20, 20, 80, 80);
    for (const auto& row : rows) {
        plv_test::BitmapPaint paint;
        paint.easel.multiselect = row.multiselect;
        EXPECT_EQ(paint.box._DrawMovingPath(square, frame, frame, row.highlight, row.count), 0);
        // The badge lies around the frame's centre (60, 60), 18 pixels high: white, edged
        // in the badge red. Nothing else of a drag is white or opaque.
        const int white = Count(paint, 40, 50, 80, 70, [](uint32_t p) { return p == 0xFFFFFFFF; });
        // The 1-pixel edge lies on pixel boundaries: half of it over the white, opaque.
        const int edge = Count(paint, 40, 50, 80, 70, [](uint32_t p) {
            return p >> 24 == 0xFF && (p >> 16 & 0xFF) > 0xC0 && (p >> 8 & 0xFF) < 0xB0 && (p & 0xFF) < 0xB0;
        });
        EXPECT_EQ(white > 20, row.badge) << row.count << " items, " << white << " white pixels";
        EXPECT_EQ(edge > 20, row.badge) << row.count << " items, " << edge << " edge pixels";
    }
}

// A drop target shows the frame of the diagram dropped on, and unless the side is 5 the
// target's rectangle with the zone of the side darker: 1 the upper middle, 2 the lower
// middle, 3 the left strip, 4 the right strip.
TEST(PaintMarks, TheDroppingMarkDarkensTheZoneOfItsSide)
{
    const std::unique_ptr<Diagram> target = plv_test::MakeDiagram(402, 4, 4);
    const Rect targetRect = Pixels(10, 10, 100, 60);
    // The zones' middles: dx is 30, dy 30.
    const struct {
        int x, y;
    } zones[4] = {{60, 25}, {60, 55}, {25, 40}, {95, 40}};
    for (uint32_t side = 1; side <= 5; ++side) {
        plv_test::BitmapPaint paint;
        EXPECT_EQ(paint.box._DrawDroppingMark(*target, Point(), targetRect, side), 0);
        EXPECT_GT(paint.At(9, 2) >> 24, 0x40u) << side << ": the frame of the diagram dropped on";
        for (uint32_t zone = 1; zone <= 4; ++zone) {
            const uint32_t alpha = paint.At(zones[zone - 1].x, zones[zone - 1].y) >> 24;
            if (side == 5) {
                EXPECT_EQ(alpha, 0u) << "side 5 draws the frame alone";
            } else if (zone == side) {
                EXPECT_GT(alpha, 100u) << "side " << side;
            } else {
                EXPECT_LT(alpha, 70u) << "side " << side << ", zone " << zone;
            }
        }
    }
}
