// The dotted grid the engine asks the host to draw, checked pixel by pixel on a black
// bitmap: each dot inverts its pixel, once.
#include "app/host/HostGridLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "platform/graphics/CBitmapContext.h"
#include "tests/platform/graphics/support/GraphicsTestPixels.h"

namespace {

using Pixel = std::pair<int, int>;
constexpr uint32_t kWhite = 0xffffffff;
constexpr uint32_t kBlack = 0xff000000;

// The user-space pixels a grid over (0, 0) to (100, 100) turned white on a black bitmap
// of the size; every other pixel must have stayed black.
std::set<Pixel> GridOn(int size, int32_t xStep, int32_t yStep, int32_t spacing)
{
    std::unique_ptr<CBitmapContext> context = CBitmapContext::Create(size, size);
    context->SetRGBFillColor(0, 0, 0, 1);
    context->BeginPath();
    context->AddRect(GRect{0, 0, static_cast<double>(size), static_cast<double>(size)});
    context->FillPath();
    HostGridLines::drawGridLines(context.get(), 0, 0, 100, 100, xStep, yStep, spacing);
    std::set<Pixel> white;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t pixel = plv_test::PixelAtPoint(*context, x + 0.5, y + 0.5);
            if (pixel == kWhite)
                white.insert({x, y});
            else
                EXPECT_EQ(pixel, kBlack) << x << "," << y << " half inverted";
        }
    }
    return white;
}

TEST(HostGridLinesTest, RowsAndColumnsOfDotsInvertTheirPixelsOnce)
{
    const std::set<Pixel> white = GridOn(120, 10, 10, 50);
    std::set<Pixel> expected;
    for (int line : {0, 50}) {
        for (int along = 0; along < 100; along += 10) {
            expected.insert({along, line});  // rows
            expected.insert({line, along});  // columns, crossing the rows once
        }
    }
    EXPECT_EQ(white, expected);
}

TEST(HostGridLinesTest, AStepAboveFortyMakesEachDotACrossWithoutItsCentre)
{
    const std::set<Pixel> white = GridOn(120, 51, 100, 50);
    // The rows' dots at x 0 and 51 become crosses; the columns have no dots of their own.
    EXPECT_EQ(white.count({51, 0}), 0u) << "no centre";
    EXPECT_EQ(white.count({50, 0}), 1u);
    EXPECT_EQ(white.count({52, 0}), 1u);
    EXPECT_EQ(white.count({51, 1}), 1u);
    EXPECT_EQ(white.count({51, 50}), 0u);
    EXPECT_EQ(white.count({51, 49}), 1u);
    EXPECT_EQ(white.count({1, 0}), 1u) << "the cross at the origin";
    EXPECT_EQ(white.size(), 12u) << "2 rows of 2 crosses of 4 pixels, less the 4 beyond the bitmap";
}

TEST(HostGridLinesTest, AStepOrSpacingOfZeroDrawsNothing)
{
    for (auto [xStep, yStep, spacing] : {std::tuple{0, 10, 50}, std::tuple{10, 0, 50}, std::tuple{10, 10, 0}})
        EXPECT_TRUE(GridOn(40, xStep, yStep, spacing).empty());
}

}  // namespace
