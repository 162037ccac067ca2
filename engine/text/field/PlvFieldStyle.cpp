/*
 * Puts the look of a field result onto a character shape context, or tests whether a shape lacks
 * that look. The style number picks the branch, and only the hyperlink branch uses the link bits
 * and the user's settings. Those settings are queried anew on each call, with a default for a
 * value that is missing.
 */
#include "engine/text/field/PlvFieldStyle.h"

#include <cwchar>

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "params/registry/XMLRegistry.h"

namespace {
constexpr const wchar_t* kSettingsKey = L"PLV\\HyperLink\\Setting";
// Characters of a face name.
constexpr int kFaceNameSize = 64;
constexpr uint32_t kUnderlineSingle = 1;
constexpr uint8_t kFaceTypeDefault = 1;

// The user's hyperlink settings, each with its default when missing.
struct HyperlinkSettings {
    // An empty name means that no font is configured: the fonts are then neither set nor tested.
    wchar_t fontName[kFaceNameSize] = {};
    int fontType = kFaceTypeDefault;
    uint64_t backColor = PLVFIELD_COLOR_NO_BACKGROUND;
    uint64_t unopenedColor = PLVFIELD_COLOR_BLUE;
    uint64_t openedColor = PLVFIELD_COLOR_OPENED;
    // False when the setting turns the underline off.
    bool underline = true;

    HyperlinkSettings()
    {
        CommonMain::XMLRegistry registry(kSettingsKey, CommonMain::XMLRegistry::kSystem);
        if (!registry.QueryString(L"fontname", fontName, kFaceNameSize))
            fontName[0] = L'\0';
        if (fontName[0] != L'\0')
            registry.QueryInt(L"fonttype", fontType);
        Color(registry, L"backcolor", backColor);
        Color(registry, L"unopenedcolor", unopenedColor);
        Color(registry, L"openedcolor", openedColor);
        // Only a stored 0 turns the underline off; a missing value or any other number leaves it
        // on.
        int value = 1;
        underline = !registry.QueryInt(L"underline", value) || value != 0;
    }

    static void Color(const CommonMain::XMLRegistry& registry, const wchar_t* name, uint64_t& color)
    {
        // The query fills a local, so the default already in color stays when the value is
        // missing.
        unsigned long value = 0;
        if (registry.QueryULong(name, value))
            color = value;
    }
};

// Leaves the underline shape alone: a text without an underline gets the colour but no line.
void SetLinkColor(CPlvCharShapeCtx& ctx, uint64_t color)
{
    ctx._SetTextColor(color);
    ctx._SetUnderlineColor(color);
    ctx._SetState(PLV_CSP_TEXTCOLOR, PLV_CS_SPECIFIED);
    ctx._SetState(PLV_CSP_UNDERLINECOLOR, PLV_CS_SPECIFIED);
}

void SetItalicColor(CPlvCharShapeCtx& ctx, uint64_t color)
{
    ctx._SetTextColor(color);
    ctx._SetItalic(1);
    ctx._SetState(PLV_CSP_TEXTCOLOR, PLV_CS_SPECIFIED);
    ctx._SetState(PLV_CSP_ITALIC, PLV_CS_SPECIFIED);
}

// A slot without a face name never matches, so it counts as a different font.
bool SameFace(const wchar_t* face, const wchar_t* name)
{
    return face != nullptr && std::wcscmp(face, name) == 0;
}
}  // namespace

void PlvSetHyperlinkStyle(CPlvCharShapeCtx& ctx, uint32_t linkAttr)
{
    const HyperlinkSettings settings;
    if (linkAttr & PLVFIELD_LINK_FULL) {
        if (settings.fontName[0] != L'\0') {
            // The slots are handled separately. One that refuses the face keeps its name and type
            // states unmarked, and the other is still tried.
            for (uint32_t slot = 0; slot < 2; ++slot) {
                if (!ctx._SetFaceByName(slot, settings.fontName, static_cast<uint8_t>(settings.fontType)))
                    continue;
                ctx._SetState(PLV_CSP_FACENAME + slot, PLV_CS_SPECIFIED);
                ctx._SetState(PLV_CSP_FACETYPE + slot, PLV_CS_SPECIFIED);
            }
        }
        ctx._SetShadeColor(settings.backColor);
        ctx._SetTextColor(settings.unopenedColor);
        if (settings.underline) {
            ctx._SetUnderlineShape(kUnderlineSingle);
            ctx._SetUnderlineColor(settings.unopenedColor);
        }
        // The underline is marked even when the setting is off; its shape and colour are then
        // those the context already held.
        for (uint32_t id : {PLV_CSP_SHADECOLOR, PLV_CSP_TEXTCOLOR, PLV_CSP_UNDERLINE, PLV_CSP_UNDERLINECOLOR})
            ctx._SetState(id, PLV_CS_SPECIFIED);
    }
    // These run after the full look so that they can recolour it: full plus opened keeps the font
    // and background but ends with the opened colour on text and underline.
    if (linkAttr & PLVFIELD_LINK_OPENED)
        SetLinkColor(ctx, settings.openedColor);
    if (linkAttr & PLVFIELD_LINK_UNOPENED)
        SetLinkColor(ctx, settings.unopenedColor);
}

// The first difference answers true. Font and background are compared whatever the link bits are;
// the bits only choose the expected colour.
bool PlvIsHyperlinkStyleMissing(const CKwzCharShape& shape, uint32_t linkAttr)
{
    const HyperlinkSettings settings;
    if (settings.fontName[0] != L'\0') {
        for (uint32_t slot = 0; slot < 2; ++slot) {
            if (!SameFace(shape._GetFaceName(slot), settings.fontName) || shape._GetFaceType(slot) != kFaceTypeDefault)
                return true;
        }
    }
    if (shape._GetShadeColor() != settings.backColor)
        return true;
    const uint64_t color = (linkAttr & PLVFIELD_LINK_OPENED) ? settings.openedColor : settings.unopenedColor;
    if (shape._GetTextColor() != color)
        return true;
    // With the setting off an underline is not part of the look, so one that the shape has does
    // not count as a difference.
    if (!settings.underline)
        return false;
    return shape._GetUnderlineShape() != kUnderlineSingle || shape._GetUnderlineColor() != color;
}

void PlvSetFieldStyle(uint32_t style, CPlvCharShapeCtx& ctx, uint32_t linkAttr)
{
    switch (style) {
        case PLVFIELD_STYLE_HYPERLINK: PlvSetHyperlinkStyle(ctx, linkAttr); break;
        case PLVFIELD_STYLE_RED: SetItalicColor(ctx, PLVFIELD_COLOR_RED); break;
        case PLVFIELD_STYLE_BLUE: SetItalicColor(ctx, PLVFIELD_COLOR_BLUE); break;
        default: break;
    }
}

bool PlvIsFieldStyleMissing(uint32_t style, const CKwzCharShape& shape, uint32_t linkAttr)
{
    switch (style) {
        case PLVFIELD_STYLE_HYPERLINK: return PlvIsHyperlinkStyleMissing(shape, linkAttr);
        // The colour must match in all 64 bits, while any non-zero italic value is accepted.
        case PLVFIELD_STYLE_RED: return shape._GetTextColor() != PLVFIELD_COLOR_RED || shape._GetItalic() == 0;
        case PLVFIELD_STYLE_BLUE: return shape._GetTextColor() != PLVFIELD_COLOR_BLUE || shape._GetItalic() == 0;
        default: return false;
    }
}
