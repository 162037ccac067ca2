// How a character shape meets the drawing library: its font request, its text
// attributes, and the measuring of a run of characters into advances with the shape's
// own corrections (a space the font leaves empty, zero-width characters, the width
// ratio).
#pragma once

#include <cstdint>

class IKwzCharShape;
class IKwzFontList;
class IPresentContext;
struct PresentFontRecord;
struct PresentTextRun;

// The flag bits every text run record carries on top of the caller's draw flags.
inline constexpr uint32_t PLV_TEXTATTR_BASE = 0x14000000;
// The draw flags with which text is measured.
inline constexpr uint32_t PLV_TEXTATTR_MEASURE = 0x18;

class CKwzCharShapeMeasure {
public:
    // The font record of the shape: its style (vertical when vertical is 1), its shadow,
    // and per script group the real face the font list gives (the language default face
    // without a list), the height (negative; 16/25 of it for superscript or subscript),
    // the width ratio and the vertical offset.
    static void _GetPresentFontDesc(const IKwzCharShape& shape, PresentFontRecord& desc, int32_t vertical,
                                    IKwzFontList* fontList);
    // The same record with each group naming its language's default face.
    static void _GetDefaultPresentFontDesc(const IKwzCharShape& shape, PresentFontRecord& desc, int32_t vertical);
    // A counted copy of the shape's font record made by the typography; the caller gives
    // it back there. False (font null) without a typography or when none can be made.
    static bool _CreatePresentFont(const IKwzCharShape& shape, IKwzFontList* fontList, int32_t vertical,
                                   PresentFontRecord*& font);
    // The text run's flags, colours and style with the draw flags; shift (when given) receives how far the
    // baseline moves down for subscript (up, negative, for superscript).
    static void _GetPresentTextAttr(const IKwzCharShape& shape, PresentTextRun& attr, int32_t* shift,
                                    uint32_t drawFlags);
    // The advance of each of count characters measured by a calligraphy over the
    // context. False without a font, a designer or a calligraphy, or when measuring
    // fails.
    static bool _MeasureAdvances(const IKwzCharShape& shape, IKwzFontList* fontList, IPresentContext* context,
                                 int32_t vertical, const wchar_t* chars, int32_t count, int32_t* advances);
    // Corrects the advance of chars[index]: a space measured 0 becomes half the height
    // (scaled by the width ratio), a zero-width space or non-spacing mark 0. True when it
    // set the advance itself.
    static bool _AdjustAdvance(const IKwzCharShape& shape, int32_t& advance, const wchar_t* chars, int32_t index,
                               int32_t count);
};
