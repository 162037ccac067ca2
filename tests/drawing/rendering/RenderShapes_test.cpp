// Polygons, polylines and images of the rendering backend in a window-like (y down)
// context.
#include "drawing/rendering/RenderShapes.h"

#include <gtest/gtest.h>

#include "drawing/rendering/Image.h"
#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/RenderState.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Rendering;
using plv_test::Pixel;

// Each test draws into a fresh flipped bitmap and reads single pixels back, so an expectation
// rests on where a shape's edge falls. The first compares an open and a closed run of points, the
// second passes too few points or no image, and the third sends a picture file through loading and
// drawing.
TEST(RenderShapes, PolylinesCloseOnlyWhenTheEndsMeet)
{
    const Point open[] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}};
    const Point closed[] = {{2, 2}, {18, 2}, {18, 18}, {2, 18}, {2, 2}};
    for (bool close : {false, true}) {
        auto bitmap = plv_test::FlippedBitmap(20, 20);
        _SetLineWidth(bitmap.get(), 2);
        _StrokePolyline(bitmap.get(), close ? closed : open, close ? 5 : 4);
        // Column 2 at row 10 lies on the edge from (2, 18) back to (2, 2), which only the
        // five-point run contains; the top edge at (10, 2) is inked in both.
        EXPECT_EQ(Pixel(*bitmap, 2, 10) != 0, close);
        EXPECT_NE(Pixel(*bitmap, 10, 2), 0u);
    }
}

TEST(RenderShapes, TooFewPointsDrawNothing)
{
    auto bitmap = plv_test::FlippedBitmap(8, 8);
    const Point one[] = {{4, 4}};
    // A pen as wide as the bitmap would make a stray stroke around (4, 4) hard to miss.
    _SetLineWidth(bitmap.get(), 8);
    _FillPolygon(bitmap.get(), one, 0);
    _FillStrokePolygon(bitmap.get(), one, 0);
    _StrokePolygon(bitmap.get(), one, 0);
    _StrokePolyline(bitmap.get(), one, 1);
    _DrawImage(bitmap.get(), nullptr, {0, 0, 8, 8});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Pixel(*bitmap, x, y), 0u);
    EXPECT_TRUE(bitmap->IsSound());
}

TEST(RenderShapes, ALoadedPictureComesOutUprightInAWindowContext)
{
    const plv_test::TestFile file("upright.png", plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    const auto image = ImageFilter().LoadImage(file.WidePath().c_str());
    ASSERT_TRUE(image);
    auto bitmap = plv_test::FlippedBitmap(8, 4);
    // The context's y axis is flipped, so an image drawn without allowing for that would show its
    // blue and white bottom corners in row 0.
    _DrawImage(bitmap.get(), image.get(), {0, 0, 8, 4});
    EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(*bitmap, 7, 0), 0xFF00FF00u);
    EXPECT_EQ(Pixel(*bitmap, 0, 3), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*bitmap, 7, 3), 0xFFFFFFFFu);
}
