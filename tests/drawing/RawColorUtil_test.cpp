// Packed engine colours resolved to COLORREF values, and packed scheme colours.
#include "drawing/RawColorUtil.h"

#include <gtest/gtest.h>

#include "drawing/type/SchemePalette.h"

using Present::Type::Color;
using Present::Type::SchemePalette;
using Present::Util::RawColorUtil;

namespace {

// Puts the kind in the top byte and 0xFF in the byte below it. The shift binds tighter than the |,
// so Packed(5, 0x04) is 0x05FF000000000004.
uint64_t Packed(uint64_t kind, uint64_t payload)
{
    return 0x00FF000000000000ull | kind << 56 | payload;
}

}  // namespace

TEST(RawColorUtil, ResolvesEveryKindToAColorRef)
{
    SchemePalette palette;
    palette.SetColor(4, Color(0xFFFF0000u));
    palette.SetColor(11, Color(0xFF102030u));
    // CMYK 0x00646400 is 0, 100, 100, 0 percent, which is red, and a COLORREF keeps red in its low
    // byte: 0x0000FF. HSL 0x00F06432 is hue 240, 100 %, 50 %, and 0xFF88 as a signed 16-bit hue is
    // -120, the same blue. In the shaded scheme row 0xFFCE is -50 and 04 the index, so red 0xFF
    // halves to 0x80.
    struct Case {
        const char* name;
        uint64_t value;
        const SchemePalette* palette;
        uint32_t colorref;
    } cases[] = {
        {"rgb swaps red and blue", Packed(0, 0x123456), nullptr, 0x563412},
        {"a colour-table record is not resolved", Packed(0, 0x123456) | 1ull << 32, nullptr, 0},
        {"cmyk red", Packed(1, 0x00646400), nullptr, 0x0000FF},
        {"cmyk black", Packed(1, 0x00000064), nullptr, 0},
        {"hsl blue", Packed(2, 0x00F06432), nullptr, 0xFF0000},
        {"hsl hue -120 is 240", Packed(2, 0xFF886432), nullptr, 0xFF0000},
        {"system colours are white", Packed(4, 0x05), nullptr, 0xFFFFFF},
        {"scheme without palette", Packed(5, 0x04), nullptr, 0},
        {"scheme entry", Packed(5, 0x04), &palette, 0x0000FF},
        {"scheme last entry", Packed(5, 0x0B), &palette, 0x302010},
        {"scheme shaded by 50 %", Packed(5, 0xFFCE04), &palette, 0x000080},
        {"scheme index past the palette", Packed(5, 200), &palette, 0},
        {"kind 3", Packed(3, 0x123456), nullptr, 0},
        {"kind 15", Packed(15, 0x123456), &palette, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RawColorUtil::ToCOLORREF(c.value, c.palette), c.colorref) << c.name;
}

TEST(RawColorUtil, SchemeColoursAndMarkers)
{
    // The shade is a signed 16-bit field above the index byte: -45 is 0xFFD3 and 45 is 0x002D. The
    // last two arguments land in bits 48 to 55 and 32 to 47.
    EXPECT_EQ(RawColorUtil::FromScheme(4, -45, 255, 0), 0x05FF000000FFD304ull);
    EXPECT_EQ(RawColorUtil::FromScheme(9, 45, 0x80, 0x1234), 0x0580123400002D09ull);
    EXPECT_TRUE(RawColorUtil::IsNoneColor(0x1000000000123456ull));
    EXPECT_TRUE(RawColorUtil::IsAutoColor(0x2F00000000000000ull));
    // 0x3 contains the bits of both markers, 0x1 and 0x2, and is neither, so the top four bits
    // count as a whole and not bit by bit.
    EXPECT_FALSE(RawColorUtil::IsNoneColor(0x3000000000000000ull));
    EXPECT_FALSE(RawColorUtil::IsAutoColor(0x3000000000000000ull));
}
