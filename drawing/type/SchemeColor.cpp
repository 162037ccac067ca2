/*
 * Turns a palette index and a luminance change into ARGB: the palette entry's colour is taken as
 * it is, or sent through HSL when the change is not 0.
 */
#include "drawing/type/SchemeColor.h"

#include "drawing/type/ColorLuminance.h"
#include "drawing/type/HslColor.h"
#include "drawing/type/SchemePalette.h"

namespace Present::Type {

SchemeColor::SchemeColor(SchemeColorIndex index, float change) : Color(kScheme), m_index(index), m_change(change) {}

void SchemeColor::SetSchemeColor(const SchemeColorIndex& index, float change)
{
    m_index = index;
    m_change = change;
}

void SchemeColor::_ResolveColor(const SchemePalette* palette)
{
    if (!palette)
        return;
    if (m_index >= SchemePalette::kColorCount) {
        SetColorFromArgb(MakeArgb(255, 0, 0, 0));
        return;
    }
    Color entry = palette->GetPalette()[m_index];
    const uint32_t argb = entry.GetColor();
    // Leaving out HSL for a change of 0 keeps the entry's exact channels, free of rounding on the
    // way there and back.
    if (m_change == 0) {
        SetColorFromArgb(argb);
        return;
    }
    float modulation = 1;
    float offset = 0;
    Util::_LumChangeToModOff(m_change, modulation, offset);
    HslColor hsl;
    hsl.SetColorFromArgb(argb);
    hsl.ChangeLuminance(modulation, offset);
    SetColorFromArgb(hsl.GetColor());
}

}  // namespace Present::Type
