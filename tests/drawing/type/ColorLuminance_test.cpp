// Luminance changes of COLORREF values.
#include "drawing/type/ColorLuminance.h"

#include <gtest/gtest.h>

using namespace Present::Util;

namespace {
// A COLORREF keeps red in the lowest byte, so this is pure red, and 0xFF0000 would be blue.
constexpr uint32_t kRedRef = 0x0000FF;
}

// The results are computed while the table is built; the loop only compares. A 50 % tint of red
// lifts green and blue to 128 and leaves red at 255, which reads 0x8080FF in this byte order.
TEST(ColorLuminance, TintsAndShades)
{
    struct Case {
        const char* name;
        uint32_t result;
        uint32_t expected;
    } cases[] = {
        {"shade 50 %", _ColorTintShade(kRedRef, -50), 0x000080},
        {"tint 50 %", _ColorTintShade(kRedRef, 50), 0x8080FF},
        {"full shade is black", _ColorShade(kRedRef, 1), 0x000000},
        {"full tint is white", _ColorTint(kRedRef, 1), 0xFFFFFF},
        {"darken grey", _ColorDarken(0x808080), 0x4D4D4D},
        {"lighten mid grey", _ColorLighten(0x808080), 0xC0C0C0},
        {"lighten luminance 0.7", _ColorLighten(0xB3B3B3), 0x00FFFFFF},
        {"identity", _ColorLumModOff(0xFF123456, 1, 0), 0xFF123456},
        {"modulated", _ColorLumModOff(kRedRef, 0.5f, 0), 0x000080},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

// A change of +0.25 becomes modulation 0.75 and offset 0.25; a change of -0.25 becomes modulation
// 0.75 and offset 0. The offset therefore tells lighter from darker on the way back.
TEST(ColorLuminance, ChangesAndModulationOffsetsConvertBothWays)
{
    float modulation = 0;
    float offset = -1;
    EXPECT_FLOAT_EQ(_LumChangeToModOff(0.25f, modulation, offset), 0.25f);
    EXPECT_FLOAT_EQ(modulation, 0.75f);
    EXPECT_FLOAT_EQ(_LumChangeToModOff(-0.25f, modulation, offset), 0);
    EXPECT_FLOAT_EQ(modulation, 0.75f);

    // Starts at a value no conversion here gives, so a call that failed to write it would show.
    float change = 7;
    EXPECT_FLOAT_EQ(_ModOffToLumChange(change, 1, 0), 0);
    EXPECT_FLOAT_EQ(change, 0);
    EXPECT_FLOAT_EQ(_ModOffToLumChange(change, 0.75f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(change, 0.25f);
    // For a darker colour the return value is 1 while the change itself is 0.75 - 1 = -0.25, so
    // the two must not be confused.
    EXPECT_FLOAT_EQ(_ModOffToLumChange(change, 0.75f, 0), 1);
    EXPECT_FLOAT_EQ(change, -0.25f);
}
