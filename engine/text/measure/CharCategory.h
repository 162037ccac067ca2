// Unicode General Categories as line breaking and text measuring test them. The data are
// those of Unicode 3.2.0, where a few characters differ from later versions: U+200B is a
// space separator (Zs) and U+00AD a dash punctuation (Pd).
#pragma once

#include <cstdint>

#include "engine/text/measure/CharCategoryTable.h"

// Category bytes: 0 unassigned, 1 Mn, 2 Mc, 3 Me, 4 Nd, 5 Nl, 6 No, 7 Zs, 8 Zl, 9 Zp,
// 10 Cc, 11 Cf, 12 Cs, 13 Co, 15 Lu, 16 Ll, 17 Lt, 18 Lm, 19 Lo, 20 Pc, 21 Pd, 22 Ps,
// 23 Pe, 24 Pi, 25 Pf, 26 Po, 27 Sm, 28 Sc, 29 Sk, 30 So (14 is not used).
inline constexpr uint8_t PLV_CAT_NONSPACING_MARK = 1;

// The highest code point.
inline constexpr uint32_t PLV_CHAR_MAX = 0x10FFFF;

// The category byte of a character; 0 (unassigned) beyond U+10FFFF.
constexpr uint8_t category(uint32_t ch)
{
    if (ch > PLV_CHAR_MAX)
        return 0;
    return plv_char_category::kPages[plv_char_category::kPageOfHigh[ch >> 8]][ch & 0xFF];
}
