// The library's named colour constants.
#include "drawing/type/NamedColors.h"

#include <gtest/gtest.h>

using namespace Present::Type;

TEST(NamedColors, EntriesByIndex)
{
    struct Case {
        const char* name;
        // The position in the table is the key, and a colour doesn't identify it: teal is at 0 and
        // 131, aqua at 3 equals cyan at 21, and fuchsia at 46 equals magenta at 80. Transparent is
        // white with alpha 0, not black.
        int index;
        uint32_t argb;
    } cases[] = {
        {"teal first", 0, 0xFF008080},    {"aliceblue", 1, 0xFFF0F8FF},     {"aqua", 3, 0xFF00FFFF},
        {"black", 8, 0xFF000000},         {"blue", 10, 0xFF0000FF},         {"cyan", 21, 0xFF00FFFF},
        {"darkseagreen", 34, 0xFF8FBC8B}, {"fuchsia", 46, 0xFFFF00FF},      {"green", 52, 0xFF008000},
        {"magenta", 80, 0xFFFF00FF},      {"red", 114, 0xFFFF0000},         {"teal", 131, 0xFF008080},
        {"tomato", 133, 0xFFFF6347},      {"transparent", 134, 0x00FFFFFF}, {"turquoise", 135, 0xFF40E0D0},
        {"white", 138, 0xFFFFFFFF},       {"yellowgreen", 141, 0xFF9ACD32},
    };
    for (const Case& c : cases) {
        Color color = NamedColors[c.index];
        EXPECT_EQ(color.GetColor(), c.argb) << c.name;
        // The entries must also report the ARGB type, which the colour value alone would not show.
        EXPECT_TRUE(color.IsTypeArgb()) << c.name;
    }
}
