// The calligraphy of the drawing library: text runs drawn glyph by glyph and measured in
// their fonts, font metrics, text decoration lines, the selection highlight and the band
// fill behind text. Lengths are engine units (1/7200 inch); characters are code points.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"
#include "foundation/IUnknown.h"

struct PresentTextRun;

namespace Present::Type {
class SchemePalette;
}

// Font metrics in engine units.
struct PresentFontMetrics {
    int32_t reserved = 0;
    int32_t height = 0;  // ascent + descent
    int32_t ascent = 0;
    int32_t descent = 0;
};

class IPresentCalligraphy : public IUnknown {
public:
    // The palette scheme colours resolve against; null for none (text then draws black).
    virtual void SetPalette(const Present::Type::SchemePalette* palette) = 0;
    // Draws count characters from the run's place, advancing by the given advances; false
    // when a script group that occurs has no font.
    virtual bool DrawText(const PresentTextRun& run, const wchar_t* chars, int32_t count, const int32_t* advances) = 0;
    // The position after each character (when positions is given) and the size of the
    // run (when size is given: width and height); false for bad arguments, when a script
    // group that occurs has no font, or when a position passes the 32-bit range.
    virtual bool MeasureText(const PresentTextRun& run, const wchar_t* chars, int32_t count, int32_t* positions,
                             int64_t* size) = 0;
    // Height, ascent and descent of the group's font; false for a null out record, a run
    // without font record, or a font that cannot be made.
    virtual bool GetFontMetrics(const PresentTextRun& run, uint8_t group, PresentFontMetrics* metrics) = 0;
    // Whether the group's font shows Chinese, Japanese and Korean text (1) or not (0);
    // false, with nothing written, for a null out byte, a run without font record, or a
    // font that cannot be made.
    virtual bool QueryCJKSupport(const PresentTextRun& run, uint8_t group, uint8_t* supported) = 0;
    // A line from a to b in a packed colour, the canvas dash code (0 solid), doubled as two
    // thin lines within the width.
    virtual bool DrawLine(const tagPOINT& a, const tagPOINT& b, uint64_t color, uint32_t dash, bool doubled,
                          int32_t width) = 0;
    // Marks the rectangle as selected text.
    virtual bool DrawHighlight(const tagRECT& rect) = 0;
    virtual int32_t ReservedB() = 0;
    // Kept for the caller; drawing does not depend on it.
    virtual void SetSnapshotFlag(bool snapshot) = 0;
    // Fills the rectangle in a packed colour (the band behind a line of text).
    virtual void _FillRect(const tagRECT& rect, uint64_t color) = 0;

protected:
    ~IPresentCalligraphy() override = default;
};
