// Gradients of the rendering backend: the line of an angle, both ends of a linear
// gradient, the radius a radial focus gives, and gradients that leave the state alone.
#include "drawing/rendering/RenderGradients.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/type/DrawingEnums.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Rendering;
using plv_test::IsNear;
using plv_test::Pixel;
using Present::Drawing::GradientDirection;

namespace {

constexpr uint32_t kRedBlue[2] = {0xFFFF0000, 0xFF0000FF};
constexpr float kEnds[2] = {0, 1};

}  // namespace

TEST(RenderGradients, LineOfAnAngle)
{
    const Rect rect(0, 0, 100, 50);
    struct Case {
        const char* name;
        float angle;
        Point start, end;
    } cases[] = {
        {"0", 0, {0, 25}, {100, 25}},
        {"90", 90, {50, 0}, {50, 50}},
        {"180", 180, {100, 25}, {0, 25}},
        {"270", 270, {50, 50}, {50, 0}},
    };
    for (const Case& c : cases) {
        Point start, end;
        EXPECT_TRUE(_GetGradientLine(rect, c.angle, start, end)) << c.name;
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
    }
    Point start, end;
    ASSERT_TRUE(_GetGradientLine(rect, 45, start, end));
    // On the square of side hypot(100, 50) about the centre, across its diagonal.
    const float half = std::hypot(100.0f, 50.0f) / 2;
    EXPECT_NEAR(std::fabs(start.x - 50), half, 0.05);
    EXPECT_NEAR(std::fabs(start.y - 25), half, 0.05);
    EXPECT_NEAR(end.x - 50, -(start.x - 50), 0.05) << "the ends are opposite about the centre";
    EXPECT_NEAR(end.y - 25, -(start.y - 25), 0.05);
}

TEST(RenderGradients, LinearGradientShowsBothEndsAndNothingBeyond)
{
    auto bitmap = plv_test::FlippedBitmap(40, 4);
    _DrawLinearGradient(bitmap.get(), kRedBlue, kEnds, 2, {10, 0}, {30, 0});
    EXPECT_TRUE(IsNear(Pixel(*bitmap, 10, 2), 0xFFFF0000, 16));
    EXPECT_TRUE(IsNear(Pixel(*bitmap, 29, 2), 0xFF0000FF, 16));
    EXPECT_EQ(Pixel(*bitmap, 5, 2), 0u);
    EXPECT_EQ(Pixel(*bitmap, 35, 2), 0u);
}

TEST(RenderGradients, RadialRadiusFollowsTheFocus)
{
    // 30 x 40: the diagonal is 50; centred the radius is 25, from a corner 50.
    struct Case {
        const char* name;
        uint8_t focus;
        int x, y;
        bool reached;
    } cases[] = {
        {"centre, inside 25", GradientDirection::Center, 15 + 23, 20, true},
        {"centre, beyond 25", GradientDirection::Center, 15 + 27, 20, false},
        {"top left, inside 50", GradientDirection::TopLeft, 48, 0, true},
        {"top left, beyond 50", GradientDirection::TopLeft, 52, 0, false},
    };
    for (const Case& c : cases) {
        auto bitmap = plv_test::FlippedBitmap(60, 60);
        _DrawRadialGradient(bitmap.get(), kRedBlue, kEnds, 2, {0, 0, 30, 40}, c.focus);
        EXPECT_EQ(Pixel(*bitmap, c.x, c.y) != 0, c.reached) << c.name;
    }
}

TEST(RenderGradients, TriangleGradientsFillWithoutSeamsAndLeaveTheStateAsFound)
{
    const Point diamond[] = {{20, 2}, {38, 20}, {20, 38}, {2, 20}, {20, 2}};
    for (int variant = 0; variant < 6; ++variant) {
        auto bitmap = plv_test::FlippedBitmap(40, 40);
        _SetFillColor(bitmap.get(), 0xFF00FF00);
        if (variant < 5)
            _DrawRectangularGradient(bitmap.get(), kRedBlue, kEnds, 2, {4, 4, 32, 32}, uint8_t(variant));
        else
            _DrawPathGradient(bitmap.get(), kRedBlue, kEnds, 2, {20, 20}, diamond, 5);
        EXPECT_EQ(bitmap->SaveDepth(), 0) << variant;
        // Along the diagonals the triangles meet: no unpainted seam.
        for (int i = 12; i < 28; i += 3)
            EXPECT_EQ(Pixel(*bitmap, i, i) >> 24, 0xFFu) << variant << " at " << i;
        // The fill colour and an unclipped context are as before.
        _FillRect(bitmap.get(), {0, 0, 2, 2});
        EXPECT_EQ(Pixel(*bitmap, 0, 0), 0xFF00FF00u) << variant;
    }
}
