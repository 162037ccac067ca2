// The font request of the drawing library: what a typography service needs to make a
// font object. Each of the two language slots (0 Latin, 1 other scripts) names its own
// face; the style and the shadow are shared. A request that leaves a field alone keeps
// it 0.
#pragma once

#include <cstdint>

// Style flags.
inline constexpr uint32_t PRESENT_FONT_ITALIC = 0x1;
inline constexpr uint32_t PRESENT_FONT_BOLD = 0x2;
inline constexpr uint32_t PRESENT_FONT_OUTLINE = 0x8;
inline constexpr uint32_t PRESENT_FONT_SHADOW = 0x10;
inline constexpr uint32_t PRESENT_FONT_EMBOSS = 0x100;
inline constexpr uint32_t PRESENT_FONT_ENGRAVE = 0x200;
inline constexpr uint32_t PRESENT_FONT_VERTICAL = 0x8000;

inline constexpr uint32_t PRESENT_FONT_SLOTS = 2;
// Characters of a face name; the name buffer holds one more for the terminator.
inline constexpr uint32_t PRESENT_FACE_NAME_LEN = 32;

struct PRESENTFONTSLOT {
    wchar_t faceName[PRESENT_FACE_NAME_LEN + 1];  // always terminated
    uint8_t faceType;
    int32_t height;  // negative: the character height in engine units (1/100 point)
    uint32_t ratio;  // width in percent of the normal width
    int32_t offset;  // vertical offset
};

struct PRESENTFONTDESC {
    uint32_t style;        // PRESENT_FONT_* flags
    uint64_t shadowColor;  // packed colour, used with PRESENT_FONT_SHADOW
    int32_t shadowOffsetX;
    int32_t shadowOffsetY;
    PRESENTFONTSLOT fontSlots[PRESENT_FONT_SLOTS];
};
