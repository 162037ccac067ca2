// CMYK colours: conversion both ways, clamping, and the lazy cache.
#include "drawing/type/CmykColor.h"

#include <gtest/gtest.h>

using Present::Type::CmykColor;

// Half black shows the rounding: 0.5 * 255 = 127.5 becomes 128, or 0x80. In the last row 150 is
// clamped to 100 and -20 to 0, so it must equal plain cyan.
TEST(CmykColor, ConvertsToRgbAfterClamping)
{
    struct Case {
        const char* name;
        short c, m, y, k;
        uint32_t argb;
    } cases[] = {
        {"no ink", 0, 0, 0, 0, 0xFFFFFFFF},      {"cyan", 100, 0, 0, 0, 0xFF00FFFF},
        {"red", 0, 100, 100, 0, 0xFFFF0000},     {"black", 0, 0, 0, 100, 0xFF000000},
        {"half black", 0, 0, 0, 50, 0xFF808080}, {"over range", 150, -20, 0, 0, 0xFF00FFFF},
    };
    for (const Case& c : cases) {
        CmykColor color(c.c, c.m, c.y, c.k, 255);
        EXPECT_EQ(color.GetColor(), c.argb) << c.name;
    }
    CmykColor clamped(150, 0, 0, 0, 255);
    // The result is not used. Reading a channel triggers the conversion, and that is what clamps
    // the stored components.
    clamped.GetRed();
    EXPECT_EQ(clamped.GetCyan(), 100);
}

// A new object has all components at 0, which means white, yet it reads black because nothing has
// marked its cache as stale.
TEST(CmykColor, ReadsBlackUntilASetterMarksItDirty)
{
    CmykColor color;
    EXPECT_EQ(color.GetColor(), 0xFF000000u);
    color.SetCmykColor(0, 0, 0, 0, 0x80);
    EXPECT_EQ(color.GetColor(), 0x80FFFFFFu);
}

// Percentages are truncated: for orange, magenta is 127 / 255 = 49.8 %, stored as 49. Black needs
// its own case, since the other shares are divided by the brightest channel, which is 0 there.
TEST(CmykColor, DerivesComponentsFromRgb)
{
    struct Case {
        const char* name;
        uint8_t r, g, b;
        short c, m, y, k;
    } cases[] = {
        {"orange", 255, 128, 0, 0, 49, 100, 0},
        {"black", 0, 0, 0, 0, 0, 0, 100},
        {"white", 255, 255, 255, 0, 0, 0, 0},
        {"dark teal", 0, 128, 128, 100, 0, 0, 49},
    };
    for (const Case& c : cases) {
        CmykColor color;
        color.SetColorFromRGB(c.r, c.g, c.b);
        EXPECT_EQ(color.GetCyan(), c.c) << c.name;
        EXPECT_EQ(color.GetMagenta(), c.m) << c.name;
        EXPECT_EQ(color.GetYellow(), c.y) << c.name;
        EXPECT_EQ(color.GetBlack(), c.k) << c.name;
        // The cache already holds the given RGB value. Computing it again from the truncated
        // percentages would shift it.
        EXPECT_FALSE(color.IsDirty()) << c.name;
    }
}
