// HSL colours: conversion both ways, the one-step hue correction, and inputs outside
// the ranges.
#include "drawing/type/HslColor.h"

#include <gtest/gtest.h>

#include <cmath>

using Present::Type::HslColor;

TEST(HslColor, ConvertsToRgb)
{
    // Channels are rounded to the nearest byte: grey at luminance 0.5 is 127.5, which gives 0x80.
    // Dark red at luminance 0.25 and full saturation has a red of 0.5, so 0x80 again.
    struct Case {
        const char* name;
        short hue;
        float saturation, luminance;
        uint32_t argb;
    } cases[] = {
        {"red", 0, 1, 0.5f, 0xFFFF0000},
        {"green", 120, 1, 0.5f, 0xFF00FF00},
        {"blue", 240, 1, 0.5f, 0xFF0000FF},
        {"too light", 200, 1, 1.5f, 0xFFFFFFFF},
        {"grey", 77, 0, 0.5f, 0xFF808080},
        {"dark red", 0, 1, 0.25f, 0xFF800000},
        {"hue -30 is 330", -30, 1, 0.5f, 0xFFFF0080},
    };
    for (const Case& c : cases) {
        HslColor color(c.hue, c.saturation, c.luminance, 255);
        EXPECT_EQ(color.GetColor(), c.argb) << c.name;
    }
}

TEST(HslColor, ReadingRewritesTheHueIntoRangeByOneStep)
{
    struct Case {
        // One turn of 360 is added or taken away at most: 400 becomes 40, but -400 only reaches
        // -40. 360 itself counts as in range and stays.
        short in, out;
    } cases[] = {{-30, 330}, {400, 40}, {360, 360}, {-400, -40}};
    for (const Case& c : cases) {
        HslColor color(c.in, 1, 0.5f, 255);
        // Called for its side effect: the conversion stores the corrected hue, which GetHue then
        // answers.
        color.GetColor();
        EXPECT_EQ(color.GetHue(), c.out) << c.in;
    }
    // Hues no step brings into range, and NaN components, still give bytes.
    HslColor wild(-32768, 1, 0.2f, 255);
    EXPECT_EQ(wild.GetAlpha(), 255);
    // No colour is expected for this hue; the call only has to return.
    wild.GetColor();
    HslColor nan(10, NAN, NAN, 255);
    // NaN saturation and luminance end as zero in the three colour channels, while alpha is kept.
    EXPECT_EQ(nan.GetColor(), 0xFF000000u);
}

TEST(HslColor, DerivesComponentsFromRgb)
{
    HslColor color;
    color.SetColorFromRGB(255, 0, 0);
    EXPECT_EQ(color.GetHue(), 0);
    EXPECT_FLOAT_EQ(color.GetSaturation(), 1);
    EXPECT_FLOAT_EQ(color.GetLuminance(), 0.5f);
    color.SetColorFromRGB(0, 0, 255);
    EXPECT_EQ(color.GetHue(), 240);
    color.SetColorFromRGB(255, 0, 128);
    // Red is the largest channel, so the hue is 60 * (0 - 128) / 255, about -30, and a full turn
    // brings it to 330.
    EXPECT_EQ(color.GetHue(), 330);
    // At luminance 0 the saturation keeps its value.
    color.SetSaturation(0.3f);
    color.SetColorFromRGB(0, 0, 0);
    EXPECT_FLOAT_EQ(color.GetSaturation(), 0.3f);
    EXPECT_FALSE(color.IsDirty());
}

TEST(HslColor, ChangeLuminanceSkipsTheIdentity)
{
    HslColor color;
    color.SetColorFromRGB(10, 20, 30);
    color.ChangeLuminance(1, 0);
    EXPECT_FALSE(color.IsDirty());
    // Taken before the change, because the expected value is the old luminance times the factor
    // plus the offset.
    const float before = color.GetLuminance();
    color.ChangeLuminance(0.5f, 0.1f);
    EXPECT_TRUE(color.IsDirty());
    EXPECT_FLOAT_EQ(color.GetLuminance(), before * 0.5f + 0.1f);
}
