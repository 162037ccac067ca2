// Gradient stops padded to the full range, reversed and copied.
#include "drawing/type/GradientStops.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Present::Util;

TEST(GradientStops, CompletingPadsOnlyTheMissingEnds)
{
    const uint32_t colors[] = {0xFF0000FF, 0xFFFF0000};
    const float inner[] = {0.2f, 0.7f};
    // Padding can add a stop at both ends, so the outputs need room for two more than the input
    // count.
    uint32_t outColors[4] = {};
    float outPositions[4] = {};
    // The answer is the number of stops written: two given plus one at 0 and one at 1, which
    // repeat the nearest colour.
    ASSERT_EQ(_CompleteStops(colors, inner, outColors, outPositions, 2), 4);
    EXPECT_EQ(std::vector<float>(outPositions, outPositions + 4), (std::vector<float>{0, 0.2f, 0.7f, 1}));
    EXPECT_EQ(std::vector<uint32_t>(outColors, outColors + 4),
              (std::vector<uint32_t>{0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000}));

    const float fromZero[] = {0, 0.5f};
    // Position 0 is already there, so only the end at 1 is added and the count is 3.
    ASSERT_EQ(_CompleteStops(colors, fromZero, outColors, outPositions, 2), 3);
    EXPECT_EQ(outPositions[2], 1);

    const float full[] = {0, 1};
    // The sevens show whether the output is written. With a full range it is not, so a caller has
    // to go on using its input arrays.
    uint32_t untouched[4] = {7, 7, 7, 7};
    EXPECT_TRUE(_IsStopRangeFull(full, 2));
    EXPECT_EQ(_CompleteStops(colors, full, untouched, outPositions, 2), 2);
    EXPECT_EQ(untouched[0], 7u);
    EXPECT_EQ(_CompleteStops(colors, full, untouched, outPositions, 0), 0);
}

TEST(GradientStops, ReversingMirrorsThePositions)
{
    const uint32_t colors[] = {1, 2, 3};
    const float positions[] = {0, 0.25f, 1};
    uint32_t outColors[3];
    float outPositions[3];
    // Order is reversed and a position p becomes 1 - p, which keeps the positions ascending: 0.25
    // in the middle turns into 0.75.
    _ReverseStops(colors, positions, outColors, outPositions, 3);
    EXPECT_EQ(std::vector<uint32_t>(outColors, outColors + 3), (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(std::vector<float>(outPositions, outPositions + 3), (std::vector<float>{0, 0.75f, 1}));
}
