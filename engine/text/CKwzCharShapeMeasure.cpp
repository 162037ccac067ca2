/*
 * Turns a character shape into the font description and text attributes that the drawing layer
 * takes, and uses them to measure the advance of each character in a run. Measuring builds a font
 * from the description, adds a second description with the default faces, borrows a measurer and
 * turns the positions it returns into single advances. The font and the measurer are given back
 * before the advances are worked out. No state is kept here between calls.
 */
#include "engine/text/CKwzCharShapeMeasure.h"

#include <algorithm>
#include <cwchar>

#include "drawing/IPresentTextDesigner.h"
#include "drawing/IPresentTextMeasurer.h"
#include "drawing/IPresentTypography.h"
#include "drawing/PRESENTFONTDESC.h"
#include "drawing/PRESENTTEXTATTR.h"
#include "engine/styles/CPlvFontList.h"
#include "engine/text/CharCategory.h"
#include "engine/text/IKwzCharShape.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"

namespace {

// Copies at most PRESENT_FACE_NAME_LEN characters of name, always terminated.
void SetFaceName(PRESENTFONTSLOT& slot, const wchar_t* name)
{
    // A null name counts as an empty one, so the slot then holds just the terminator.
    const size_t length = name ? std::min<size_t>(std::wcslen(name), PRESENT_FACE_NAME_LEN) : 0;
    std::wmemcpy(slot.faceName, name ? name : L"", length);
    // The length can equal PRESENT_FACE_NAME_LEN, so faceName needs room for one character more
    // than that.
    slot.faceName[length] = L'\0';
}

}  // namespace

void CKwzCharShapeMeasure::_GetPresentFontDesc(const IKwzCharShape& shape, PRESENTFONTDESC& desc, int32_t vertical,
                                               const IKwzFontList* fontList)
{
    // Clears what the caller's description held, because the style bits below are only ever added.
    desc = PRESENTFONTDESC{};
    if (shape._GetItalic())
        desc.style |= PRESENT_FONT_ITALIC;
    if (shape._GetBold())
        desc.style |= PRESENT_FONT_BOLD;
    if (shape._GetOutlineType())
        desc.style |= PRESENT_FONT_OUTLINE;
    if (shape._GetShadowType()) {
        desc.style |= PRESENT_FONT_SHADOW;
        desc.shadowColor = shape._GetShadowColor();
        // The shadow distance is fixed; only its colour comes from the shape.
        desc.shadowOffsetX = 4;
        desc.shadowOffsetY = 4;
    }
    if (shape._GetEmboss())
        desc.style |= PRESENT_FONT_EMBOSS;
    if (shape._GetEngrave())
        desc.style |= PRESENT_FONT_ENGRAVE;
    if (vertical)
        desc.style |= PRESENT_FONT_VERTICAL;

    int32_t height = shape._CalcHeight();
    // Raised and lowered text is drawn at 16/25 of the height: 1000 becomes 640.
    if (shape._GetSuperscript() || shape._GetSubscript())
        height = _IntMulDiv(height, 16, 25);
    for (uint32_t slot = 0; slot < PRESENT_FONT_SLOTS; ++slot) {
        PRESENTFONTSLOT& entry = desc.fontSlots[slot];
        // Face ids are looked up in the given list; without one, each slot takes the platform's
        // default face instead.
        if (fontList) {
            const uint32_t faceId = shape._GetFaceID(slot);
            entry.faceType = fontList->_GetRealFaceType(slot, faceId);
            SetFaceName(entry, fontList->_GetRealFaceName(slot, faceId));
        } else {
            CKwzStringW name;
            FpsGetDefaultFontName(slot, name, entry.faceType);
            SetFaceName(entry, name);
        }
        // The description holds the height negated, so 1000 is stored as -1000.
        entry.height = -height;
        entry.ratio = shape._GetRatio();
        entry.offset = shape._CalcOffset();
    }
}

void CKwzCharShapeMeasure::_GetDefaultPresentFontDesc(const IKwzCharShape& shape, PRESENTFONTDESC& desc,
                                                      int32_t vertical)
{
    // This pass supplies style, height, ratio and offset; the loop then replaces only the face
    // type and name of each slot.
    _GetPresentFontDesc(shape, desc, vertical, PlvGetFontList());
    for (uint32_t slot = 0; slot < PRESENT_FONT_SLOTS; ++slot) {
        CKwzStringW name;
        uint8_t type = 0;
        FpsGetDefaultFontName(slot, name, type);
        desc.fontSlots[slot].faceType = type;
        SetFaceName(desc.fontSlots[slot], name);
    }
}

bool CKwzCharShapeMeasure::_CreatePresentFont(const IKwzCharShape& shape, const IKwzFontList* fontList,
                                              int32_t vertical, const CPresentFont*& font)
{
    font = nullptr;
    IPresentTypography* typography = PlvGetPresentTypography();
    if (!typography)
        return false;
    PRESENTFONTDESC desc;
    _GetPresentFontDesc(shape, desc, vertical, fontList);
    // The font passes to the caller, who must give it back through the typography's _ReleaseFont,
    // as _MeasureAdvances does.
    font = typography->_CreateFont(desc);
    return font != nullptr;
}

void CKwzCharShapeMeasure::_GetPresentTextAttr(const IKwzCharShape& shape, PRESENTTEXTATTR& attr, int32_t* shift,
                                               uint32_t drawFlags)
{
    // This wipes the font and default face too, so a caller must set those after the call.
    attr = PRESENTTEXTATTR{};
    attr.flags = drawFlags | PLV_TEXTATTR_BASE;
    attr.bold = static_cast<uint8_t>(shape._GetBold());
    attr.italic = static_cast<uint8_t>(shape._GetItalic());
    attr.textColor = shape._GetTextColor();
    attr.backColor = PRESENT_NO_COLOR;
    if (shift) {
        // The shift is built from tenths of the unreduced height, rounded: 1000 gives 100, so
        // superscript shifts by -300 and subscript by 100. Superscript wins if both are set.
        const int32_t tenth = (static_cast<int32_t>(shape._GetHeight()) + 5) / 10;
        *shift = shape._GetSuperscript() ? -3 * tenth : shape._GetSubscript() ? tenth : 0;
    }
}

bool CKwzCharShapeMeasure::_MeasureAdvances(const IKwzCharShape& shape, const IKwzFontList* fontList,
                                            IPresentContext* context, int32_t vertical, const wchar_t* chars,
                                            int32_t count, int32_t* advances)
{
    // A count of 0 may come with null pointers, but the font and the measuring must still succeed
    // for a true result.
    if (count < 0 || (count > 0 && (!chars || !advances)))
        return false;
    const CPresentFont* font = nullptr;
    if (!_CreatePresentFont(shape, fontList, vertical, font))
        return false;
    PRESENTFONTDESC defaultFace;
    _GetDefaultPresentFontDesc(shape, defaultFace, vertical);
    PRESENTTEXTATTR attr;
    // The vertical flag is set only for the value 1, while the font descriptions treat every
    // nonzero value as vertical.
    _GetPresentTextAttr(shape, attr, nullptr, PLV_TEXTATTR_MEASURE | (vertical == 1 ? PRESENT_TEXT_VERTICAL : 0));
    // The attributes keep only the address, so defaultFace must live until the measuring is done.
    attr.defaultFace = &defaultFace;
    attr.font = font;

    bool measured = false;
    if (IPresentTextDesigner* designer = PlvGetPresentTextDesigner()) {
        if (IPresentTextMeasurer* measurer = designer->_GetTextMeasurer(context)) {
            measured = measurer->_MeasureText(attr, chars, count, advances);
            designer->_ReleaseTextMeasurer(measurer);
        }
    }
    // Runs whether or not the measuring worked, so a failed call does not keep the font.
    if (IPresentTypography* typography = PlvGetPresentTypography())
        typography->_ReleaseFont(font);
    if (!measured)
        return false;

    // The measurer left cumulative positions; each advance is the step from the last.
    const uint32_t ratio = shape._GetRatio();
    int32_t previous = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The position is read before its slot is overwritten, as input and output share the
        // array: 500, 900, 1500 becomes 500, 400, 600.
        const int32_t position = advances[i];
        int32_t advance = static_cast<int32_t>(static_cast<int64_t>(position) - previous);
        previous = position;
        const bool set = _AdjustAdvance(shape, advance, chars, i, count);
        // A substituted space already includes the ratio and must not be scaled twice. Other
        // advances are scaled here: 500 at ratio 80 gives 400.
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
    // A space measured as zero still needs width, so it gets half the shape's height: 1000 at
    // ratio 80 gives 500, then 400.
    if (ch == L' ' && advance == 0) {
        advance = shape._CalcHeight() / 2;
        const uint32_t ratio = shape._GetRatio();
        if (ratio != 100)
            advance = _IntMulDiv(advance, static_cast<int32_t>(ratio), 100);
        return true;
    }
    // Zero-width spaces and nonspacing marks take no room of their own, whatever was measured.
    if (ch == 0x200B || category(static_cast<uint32_t>(ch)) == PLV_CAT_NONSPACING_MARK) {
        advance = 0;
        return true;
    }
    // False means the measured advance was left alone.
    return false;
}
