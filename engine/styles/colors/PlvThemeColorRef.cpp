/*
 * Resolves a packed colour to a plain value by copying the chosen scheme's colours into a palette
 * and converting against it.
 */
#include "engine/styles/colors/PlvThemeColorRef.h"

#include "drawing/RawColorUtil.h"
#include "drawing/type/SchemePalette.h"
#include "engine/styles/colors/CPlvThemeColor.h"

uint32_t ThemeColorToColorRef(uint64_t packed, uint32_t themeColorID)
{
    const CPlvThemeColor* scheme = GetPlvThemeColorTbl()->_Get(static_cast<int32_t>(themeColorID));
    // Without a scheme the colour is converted with no palette.
    if (scheme == nullptr)
        return Present::Util::RawColorUtil::ToCOLORREF(packed, nullptr);
    Present::Type::SchemePalette palette;
    for (int i = 0; i < Present::Type::SchemePalette::kColorCount; ++i) {
        // The scheme's own colours are plain ones: each resolves without a palette.
        const uint32_t ref =
            Present::Util::RawColorUtil::ToCOLORREF(scheme->_GetRawColor(static_cast<uint32_t>(i)), nullptr);
        // Red is the low byte of ref: 0x000080FF gives red 0xFF, green 0x80 and blue 0.
        palette.SetColor(i, Present::Type::Color(0xFF, static_cast<uint8_t>(ref), static_cast<uint8_t>(ref >> 8),
                                                 static_cast<uint8_t>(ref >> 16)));
    }
    return Present::Util::RawColorUtil::ToCOLORREF(packed, &palette);
}
