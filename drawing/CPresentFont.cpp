/*
 * Turns a font request into one catalog face per language slot and later picks the face for a
 * slot. Make refuses a font with no face at all, and _GetFace relies on that when it falls back to
 * the other slot. The font keeps a pointer to the catalog, which must outlive it.
 */
#include "drawing/CPresentFont.h"

#include <cmath>
#include <string>

#include "foundation/KwzConvert.h"
#include "platform/text/CFontCatalog.h"

namespace {

std::string FaceNameUtf8(const wchar_t* name)
{
    // A face name is at most PRESENT_FACE_NAME_LEN characters of up to four bytes.
    char buffer[PRESENT_FACE_NAME_LEN * 4 + 1];
    const int length = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, name, -1, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace

std::optional<CPresentFont> CPresentFont::Make(CFontCatalog& catalog, const PRESENTFONTDESC& desc)
{
    CPresentFont font(catalog, desc);
    FontStyle style;
    style.bold = (desc.style & PRESENT_FONT_BOLD) != 0;
    style.italic = (desc.style & PRESENT_FONT_ITALIC) != 0;
    bool any = false;
    for (uint32_t slot = 0; slot < PRESENT_FONT_SLOTS; ++slot) {
        const PRESENTFONTSLOT& request = desc.fontSlots[slot];
        // A name that lost its terminator is cut at the buffer's end.
        font.m_desc.fontSlots[slot].faceName[PRESENT_FACE_NAME_LEN] = L'\0';
        // The sign is dropped: a height of -1050 gives 10.5 points. Height 0 leaves the slot
        // without a face.
        const double points = std::abs(static_cast<double>(request.height)) / 100.0;
        if (points > 0)
            font.m_faces[slot] = catalog.FindFont(FaceNameUtf8(font.m_desc.fontSlots[slot].faceName), points, style);
        any = any || font.m_faces[slot].has_value();
    }
    if (!any)
        return std::nullopt;
    return font;
}

const CFontFace& CPresentFont::_GetFace(uint32_t slot) const
{
    // A slot out of range counts as 0. The flip 1 - own works only for two slots: slot 1 without a
    // face uses slot 0.
    const uint32_t own = slot < PRESENT_FONT_SLOTS ? slot : 0;
    return m_faces[own] ? *m_faces[own] : *m_faces[1 - own];
}
