// The text attributes of the drawing library: how a run of characters is measured or
// drawn. The font and the default-face request are attached by whoever made them and
// stay theirs; the record only points at them.
#pragma once

#include <cstdint>

class CPresentFont;
struct PRESENTFONTDESC;

// Flag bits the drawing library reads; the low bits carry the caller's draw flags.
inline constexpr uint32_t PRESENT_TEXT_VERTICAL = 0x20000000;

// The packed colour that paints nothing.
inline constexpr uint64_t PRESENT_NO_COLOR = 0x1000000000000000ull;

struct PRESENTTEXTATTR {
    uint32_t flags = 0;
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint64_t textColor = 0;
    uint64_t backColor = PRESENT_NO_COLOR;
    // The request of the language default faces, for characters the font cannot show.
    const PRESENTFONTDESC* defaultFace = nullptr;
    // The font the characters are set in.
    const CPresentFont* font = nullptr;
};
