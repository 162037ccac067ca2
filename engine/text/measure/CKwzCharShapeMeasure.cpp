/*
 * Turns a character shape into the drawing library's font record and text run attributes, and uses
 * both to measure characters into advances. A measurement builds the font from the given list and
 * a second record of default faces as the run's fallback, then lets a calligraphy write positions
 * into the caller's array, which is rewritten in place as advances. No state is kept between
 * calls: the services are fetched each time, and the font and calligraphy are given back before
 * the positions are converted.
 */
#include "engine/text/measure/CKwzCharShapeMeasure.h"

#include <algorithm>
#include <cwchar>
#include <limits>

#include "drawing/IPresentCalligraphy.h"
#include "drawing/IPresentTypography.h"
#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/measure/CharCategory.h"
#include "engine/text/measure/PlvFontServices.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"

void CKwzCharShapeMeasure::_GetPresentFontDesc(const IKwzCharShape& shape, PresentFontRecord& desc, int32_t vertical,
                                               IKwzFontList* fontList)
{
    // The style bits below are only ever added, so a record that is used again has to start from
    // zero.
    desc = PresentFontRecord{};
    PresentFontHeader& header = desc.header;
    if (shape._GetItalic())
        header.style |= PRESENT_FONT_ITALIC;
    if (shape._GetBold())
        header.style |= PRESENT_FONT_BOLD;
    if (shape._GetOutlineType())
        header.style |= PRESENT_FONT_OUTLINE;
    if (shape._GetShadowType()) {
        header.style |= PRESENT_FONT_SHADOW;
        header.shadowColor = shape._GetShadowColor();
        header.shadowOffsetX = 4;
        header.shadowOffsetY = 4;
    }
    if (shape._GetEmboss())
        header.style |= PRESENT_FONT_EMBOSS;
    if (shape._GetEngrave())
        header.style |= PRESENT_FONT_ENGRAVE;
    if (vertical)
        header.style |= PRESENT_FONT_VERTICAL;

    // Superscript and subscript shrink the height before it goes into the entries: 1000 becomes
    // 640.
    int32_t height = shape._CalcHeight();
    if (shape._GetSuperscript() || shape._GetSubscript())
        height = _IntMulDiv(height, 16, 25);
    for (uint32_t slot = 0; slot < PRESENT_FONT_GROUPS; ++slot) {
        PresentFontEntry& entry = desc.entries[slot];
        uint32_t type = 0;
        if (fontList) {
            const uint32_t faceId = shape._GetFaceID(slot);
            type = fontList->GetFaceFlags(slot, faceId);
            PlvSetPresentFaceName(entry, fontList->GetFaceName(slot, faceId));
        } else {
            CKwzStringW name;
            FpsGetDefaultFontName(slot, name, type);
            PlvSetPresentFaceName(entry, name);
        }
        entry.fontValue = type;
        entry.height = -height;
        // The ratio field is one byte, so larger ratios stop at 255; without the cap 300 would
        // wrap to 44.
        entry.widthRatio = static_cast<uint8_t>(std::min<uint32_t>(shape._GetRatio(), 0xFF));
        // The offset is held in 16 bits: 40000 is stored as 32767 instead of wrapping to a
        // negative value.
        entry.baselineOffset = static_cast<int16_t>(std::clamp<int32_t>(
            shape._CalcOffset(), std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    }
}

void CKwzCharShapeMeasure::_GetDefaultPresentFontDesc(const IKwzCharShape& shape, PresentFontRecord& desc,
                                                      int32_t vertical)
{
    // The full record comes first because it supplies style, height, ratio and offset; the loop
    // then replaces just the face type and name of each group.
    _GetPresentFontDesc(shape, desc, vertical, PlvGetEngineFontList());
    for (uint32_t slot = 0; slot < PRESENT_FONT_GROUPS; ++slot) {
        CKwzStringW name;
        uint32_t type = 0;
        FpsGetDefaultFontName(slot, name, type);
        desc.entries[slot].fontValue = type;
        PlvSetPresentFaceName(desc.entries[slot], name);
    }
}

bool CKwzCharShapeMeasure::_CreatePresentFont(const IKwzCharShape& shape, IKwzFontList* fontList, int32_t vertical,
                                              PresentFontRecord*& font)
{
    // Cleared before the first return, so a failed call never leaves the caller an old pointer to
    // release.
    font = nullptr;
    IPresentTypography* typography = PlvGetPresentTypography();
    if (!typography)
        return false;
    PresentFontRecord desc;
    _GetPresentFontDesc(shape, desc, vertical, fontList);
    font = typography->CreateFontRecord(&desc);
    return font != nullptr;
}

void CKwzCharShapeMeasure::_GetPresentTextAttr(const IKwzCharShape& shape, PresentTextRun& attr, int32_t* shift,
                                               uint32_t drawFlags)
{
    attr = PresentTextRun{};
    attr.flags = drawFlags | PLV_TEXTATTR_BASE;
    attr.bold = static_cast<uint8_t>(shape._GetBold());
    attr.italic = static_cast<uint8_t>(shape._GetItalic());
    attr.textColor = shape._GetTextColor();
    attr.backColor = PRESENT_NO_COLOR;
    if (shift) {
        // The shift is counted in tenths of the height, rounded to nearest: a height of 1000 gives
        // -300 for superscript and 100 for subscript. Superscript wins when both are set.
        const int32_t tenth = (static_cast<int32_t>(shape._GetHeight()) + 5) / 10;
        *shift = shape._GetSuperscript() ? -3 * tenth : shape._GetSubscript() ? tenth : 0;
    }
}

bool CKwzCharShapeMeasure::_MeasureAdvances(const IKwzCharShape& shape, IKwzFontList* fontList,
                                            IPresentContext* context, int32_t vertical, const wchar_t* chars,
                                            int32_t count, int32_t* advances)
{
    // A count of 0 may come with null arrays, but the call still needs a designer and a font to
    // succeed.
    if (count < 0 || (count > 0 && (!chars || !advances)))
        return false;
    IPresentDesigner* designer = PlvGetPresentDesigner();
    if (!designer)
        return false;
    PresentFontRecord* font = nullptr;
    if (!_CreatePresentFont(shape, fontList, vertical, font))
        return false;
    PresentFontRecord defaultFace;
    _GetDefaultPresentFontDesc(shape, defaultFace, vertical);
    PresentTextRun attr;
    _GetPresentTextAttr(shape, attr, nullptr, PLV_TEXTATTR_MEASURE | (vertical == 1 ? PRESENT_TEXT_VERTICAL : 0));
    // The run only points at the fallback record and the font, so both must outlive the
    // MeasureText call.
    attr.fallback = &defaultFace;
    attr.font = font;

    // The result is held in a flag rather than returned at once, so that the font is released on
    // failure too.
    bool measured = false;
    if (IPresentCalligraphy* calligraphy = designer->CreateContextCalligraphy(context)) {
        measured = calligraphy->MeasureText(attr, chars, count, advances, nullptr);
        designer->FreeCalligraphy(calligraphy);
    }
    designer->GetTypography()->ReleaseFontRecord(font);
    if (!measured)
        return false;

    // The calligraphy left cumulative positions; each advance is the step from the last.
    const uint32_t ratio = shape._GetRatio();
    int32_t previous = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The position is read before its slot is overwritten with the advance. Positions 500,
        // 1100, 1500 give steps of 500, 600 and 400.
        const int32_t position = advances[i];
        int32_t advance = static_cast<int32_t>(static_cast<int64_t>(position) - previous);
        previous = position;
        const bool set = _AdjustAdvance(shape, advance, chars, i, count);
        // A space that _AdjustAdvance filled in already includes the ratio and must not be scaled
        // twice. Other advances are scaled here, truncating: 600 at ratio 80 becomes 480.
        if (!(set && advance != 0) && ratio != 100)
            advance = static_cast<int32_t>(static_cast<int64_t>(advance) * ratio / 100);
        advances[i] = advance;
    }
    return true;
}

bool CKwzCharShapeMeasure::_AdjustAdvance(const IKwzCharShape& shape, int32_t& advance, const wchar_t* chars,
                                          int32_t index, int32_t count)
{
    if (!chars || index < 0 || index >= count)
        return false;
    const wchar_t ch = chars[index];
    // Only a space measured as 0 is replaced; one with a width from the font keeps it. A height of
    // 1000 at ratio 50 gives 500, then 250.
    if (ch == L' ' && advance == 0) {
        advance = shape._CalcHeight() / 2;
        const uint32_t ratio = shape._GetRatio();
        if (ratio != 100)
            advance = _IntMulDiv(advance, static_cast<int32_t>(ratio), 100);
        return true;
    }
    if (ch == 0x200B || category(static_cast<uint32_t>(ch)) == PLV_CAT_NONSPACING_MARK) {
        advance = 0;
        return true;
    }
    return false;
}
