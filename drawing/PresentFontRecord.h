// The font record the engine fills for the drawing library: a header the library keeps
// for the engine, then one font entry per script group (0 every script but Korean, 1
// Korean letters). Heights are in engine units of 1/7200 inch.
#pragma once

#include <cstdint>

// Style flags of the header.
inline constexpr uint32_t PRESENT_FONT_ITALIC = 0x1;
inline constexpr uint32_t PRESENT_FONT_BOLD = 0x2;
inline constexpr uint32_t PRESENT_FONT_OUTLINE = 0x8;
inline constexpr uint32_t PRESENT_FONT_SHADOW = 0x10;
inline constexpr uint32_t PRESENT_FONT_EMBOSS = 0x100;
inline constexpr uint32_t PRESENT_FONT_ENGRAVE = 0x200;
inline constexpr uint32_t PRESENT_FONT_VERTICAL = 0x8000;

inline constexpr uint32_t PRESENT_FONT_GROUPS = 2;
// Characters of a face name; a name this long has no terminator.
inline constexpr uint32_t PRESENT_FACE_NAME_LEN = 32;

struct PresentFontHeader {
    uint32_t style = 0;        // PRESENT_FONT_* flags
    uint64_t shadowColor = 0;  // packed colour, used with PRESENT_FONT_SHADOW
    int32_t shadowOffsetX = 0;
    int32_t shadowOffsetY = 0;
    int32_t outline = 0;
};

struct PresentFontEntry {
    uint32_t fontValue = 0;  // the engine's font-list value of the face
    int64_t height = 0;      // negative: the character height
    uint64_t reserved = 0;
    int16_t baselineOffset = 0;
    uint8_t widthRatio = 100;  // percent of the normal width
    uint8_t zero = 0;
    wchar_t faceName[PRESENT_FACE_NAME_LEN] = {};  // terminated when shorter
};

struct PresentFontRecord {
    PresentFontHeader header;
    PresentFontEntry entries[PRESENT_FONT_GROUPS];
};

// The copy the typography hands out: the record, then two fixed words and the count of
// its holders.
struct PresentFontRecordCopy : PresentFontRecord {
    uint32_t first = 0;
    uint32_t second = 1;
    int32_t refCount = 1;
};
