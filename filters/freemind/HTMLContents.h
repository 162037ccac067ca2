// What the rich-text parser makes of the XHTML of a map's formatted node text or note: a
// flat list of entries, each plain text ending in a line feed with font runs keyed by
// character position, an alignment and at most one picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace HTML {

// Bits of FontInfo::mask.
inline constexpr uint32_t kFontBold = 0x01;
inline constexpr uint32_t kFontItalic = 0x02;
inline constexpr uint32_t kFontUnderline = 0x04;
inline constexpr uint32_t kFontStrikeout = 0x08;
inline constexpr uint32_t kFontColour = 0x10;
inline constexpr uint32_t kFontHeight = 0x40;
inline constexpr uint32_t kFontFace = 0x80;
inline constexpr uint32_t kFontSmaller = 0x100;
inline constexpr uint32_t kFontBigger = 0x200;
inline constexpr uint32_t kFontSubscript = 0x400;
inline constexpr uint32_t kFontSuperscript = 0x800;

// Bits of Contents::contentKinds.
inline constexpr uint32_t kContentText = 0x01;
inline constexpr uint32_t kContentPicture = 0x02;

// The font state of a walk, and a recorded run of characters start to end (inclusive).
struct FontInfo {
    uint32_t mask = 0;
    // The engine's packed colour, with kFontColour.
    uint64_t colour = 0;
    // With kFontFace.
    std::wstring face;
    // In 1/100 point, with kFontHeight.
    int32_t height = 0;
    int32_t start = 0;
    int32_t end = -1;
};

struct ParaInfo {
    // 0x01: alignment is given.
    uint32_t mask = 0;
    // 1 left, 2 right, 3 centre.
    uint32_t alignment = 0;
    // Keyed by each run's start.
    std::map<int32_t, FontInfo> runs;
};

struct ImageInfo {
    // In 1/7200 inch; 0 when not given.
    uint32_t width = 0;
    uint32_t height = 0;
    std::wstring path;
};

struct Contents {
    uint32_t contentKinds = 0;
    ParaInfo para;
    std::wstring text;
    ImageInfo image;
    // The target of the entry's first link ("href"); its words are in the text.
    std::wstring link;
};

// The colour of the "body" element, with kFontColour in mask when it had one.
struct MainFontInfo {
    uint32_t mask = 0;
    uint64_t colour = 0;
};

}  // namespace HTML
