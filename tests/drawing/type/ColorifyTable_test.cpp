// Recolouring by luminance.
#include "drawing/type/ColorifyTable.h"

#include <gtest/gtest.h>

using Present::Util::ColorifyTable;

TEST(ColorifyTable, MapsLuminanceOntoShadesOfTheTarget)
{
    const ColorifyTable table(0x00FF8000u);
    uint8_t r = 255, g = 255, b = 255;
    table.Apply(r, g, b);
    // The truncated luminance shares of white add up to 254.
    EXPECT_EQ(r, 254);
    EXPECT_EQ(g, 127);
    EXPECT_EQ(b, 0);
    uint32_t black = 0x80000000u;
    EXPECT_EQ(table.Apply(black), 0x80000000u);
    uint32_t green = 0x4000FF00u;
    // 0.7152 * 255 = 182.
    EXPECT_EQ(table.Apply(green), 0x40B65B00u);
    EXPECT_EQ(green, 0x40B65B00u);
}
