// One run of text as the engine hands it to the calligraphy: the fonts it is set in, its
// place (engine units, 1/7200 inch), its draw flags and colours, and the style the
// calligraphy draws itself (italic leans, bold strokes the outlines).
#pragma once

#include <cstdint>

struct PresentFontRecord;

// Flag bits the drawing library reads; the low bits carry the caller's draw flags.
inline constexpr uint32_t PRESENT_TEXT_VERTICAL = 0x20000000;

// The packed colour that paints nothing.
inline constexpr uint64_t PRESENT_NO_COLOR = 0x1000000000000000ull;

struct PresentTextRun {
    const PresentFontRecord* font = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t flags = 0;
    uint64_t textColor = 0;
    uint64_t backColor = PRESENT_NO_COLOR;
    uint8_t italic = 0;
    uint8_t bold = 0;
    // The faces that show characters the run's own font lacks; null for none.
    const PresentFontRecord* fallback = nullptr;
};
