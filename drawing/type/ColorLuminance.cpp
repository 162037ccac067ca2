/*
 * Unpacks a COLORREF into an HSL colour, lets a small function alter its luminance or saturation,
 * and packs the result again. ChangeHsl does this round trip, and the functions after it differ in
 * the formula they hand over. The last two work on numbers alone, translating between a signed
 * change and a modulation with offset.
 */
#include "drawing/type/ColorLuminance.h"

#include "drawing/type/HslColor.h"

namespace Present::Util {

namespace {

using Present::Type::HslColor;

// The colour as HSL, changed by change, back as a COLORREF.
template <class Change>
uint32_t ChangeHsl(uint32_t colorref, const Change& change)
{
    HslColor hsl;
    hsl.SetColor(255, static_cast<uint8_t>(colorref), static_cast<uint8_t>(colorref >> 8),
                 static_cast<uint8_t>(colorref >> 16));
    change(hsl);
    // The getters run UpdateArgb before answering, so the changed components are converted here;
    // bits 24-31 stay zero.
    return hsl.GetRed() | static_cast<uint32_t>(hsl.GetGreen()) << 8 | static_cast<uint32_t>(hsl.GetBlue()) << 16;
}

}  // namespace

uint32_t _ColorLumModOff(uint32_t colorref, float modulation, float offset)
{
    // Skips the trip through HSL, whose rounding could alter a colour meant to stay the same.
    if (modulation == 1 && offset == 0)
        return colorref;
    return ChangeHsl(colorref, [&](HslColor& hsl) { hsl.SetLuminance(hsl.GetLuminance() * modulation + offset); });
}

uint32_t _ColorTintShade(uint32_t colorref, float percent)
{
    // With luminance 0.4, -25 shades to 0.3 and 25 tints to 0.55.
    return percent < 0 ? _ColorShade(colorref, -percent / 100) : _ColorTint(colorref, percent / 100);
}

uint32_t _ColorShade(uint32_t colorref, float fraction)
{
    return ChangeHsl(colorref, [&](HslColor& hsl) { hsl.SetLuminance(hsl.GetLuminance() * (1 - fraction)); });
}

uint32_t _ColorTint(uint32_t colorref, float fraction)
{
    return ChangeHsl(colorref,
                     [&](HslColor& hsl) { hsl.SetLuminance(hsl.GetLuminance() * (1 - fraction) + fraction); });
}

uint32_t _ColorDarken(uint32_t colorref)
{
    return ChangeHsl(colorref, [](HslColor& hsl) { hsl.SetLuminance(hsl.GetLuminance() * 0.6f); });
}

uint32_t _ColorLighten(uint32_t colorref)
{
    bool white = false;
    const uint32_t lighter = ChangeHsl(colorref, [&](HslColor& hsl) {
        hsl.SetSaturation(hsl.GetSaturation() * 0.667f);
        const float luminance = hsl.GetLuminance() * 1.5f;
        // Tested on the raw product, so a luminance of 0.63 (0.945) already gives white.
        white = luminance >= 0.94f;
        hsl.SetLuminance(luminance);
    });
    return white ? 0x00FFFFFF : lighter;
}

float _LumChangeToModOff(float change, float& modulation, float& offset)
{
    if (change > 0) {
        modulation = 1 - change;
        offset = change;
    } else {
        modulation = 1 + change;
        offset = 0;
    }
    return offset;
}

float _ModOffToLumChange(float& change, float modulation, float offset)
{
    if (modulation == 1 && offset == 0) {
        change = 0;
        return 0;
    }
    // The offset decides alone and modulation is ignored: (0.6, 0.4) gives 0.4, while (0.75, 0)
    // falls through to -0.25.
    if (offset != 0) {
        change = offset;
        return offset;
    }
    change = modulation - 1;
    return 1;
}

}  // namespace Present::Util
