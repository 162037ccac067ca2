/*
 * Converts packed 64-bit colours to COLORREF and packs scheme colours. ToCOLORREF picks a branch
 * by the kind in the value, builds the matching colour object from its bytes and lets ColorRefOf
 * read back red, green and blue; plain RGB skips the object. FromScheme places its fields where
 * the scheme branch looks for them.
 */
#include "drawing/RawColorUtil.h"

#include "drawing/CRawColor.h"
#include "drawing/type/CmykColor.h"
#include "drawing/type/HslColor.h"
#include "drawing/type/SchemeColor.h"
#include "drawing/type/SystemColor.h"

namespace Present::Util {

namespace {

using namespace Present::Type;

uint8_t Byte(uint64_t value, int shift)
{
    return static_cast<uint8_t>(value >> shift);
}

uint32_t ColorRefOf(Color& color)
{
    return color.GetRed() | static_cast<uint32_t>(color.GetGreen()) << 8 | static_cast<uint32_t>(color.GetBlue()) << 16;
}

}  // namespace

uint32_t RawColorUtil::ToCOLORREF(uint64_t value, const SchemePalette* palette)
{
    const CRawColor raw(value);
    if (raw._GetTableID() != 0)
        return 0;
    switch (raw._GetKind()) {
        case kRGB:
            // Red sits highest in the packed value but lowest in a COLORREF: low bytes 0x112233
            // give 0x332211.
            return Byte(value, 16) | static_cast<uint32_t>(Byte(value, 8)) << 8 |
                   static_cast<uint32_t>(Byte(value, 0)) << 16;
        case kCMYK: {
            CmykColor cmyk(Byte(value, 24), Byte(value, 16), Byte(value, 8), Byte(value, 0), 255);
            return ColorRefOf(cmyk);
        }
        case kHSL: {
            // Hue is the signed 16-bit field at bit 16; the other two are percents, so 50 becomes
            // 0.5.
            HslColor hsl(static_cast<short>(value >> 16), Byte(value, 8) / 100.0f, Byte(value, 0) / 100.0f, 255);
            return ColorRefOf(hsl);
        }
        case kSystem: {
            SystemColor system(Byte(value, 0), 255);
            return ColorRefOf(system);
        }
        case kScheme: {
            if (!palette)
                return 0;
            SchemeColor scheme(Byte(value, 0), static_cast<int16_t>(value >> 8) / 100.0f);
            scheme._ResolveColor(palette);
            return ColorRefOf(scheme);
        }
        default: return 0;
    }
}

uint64_t RawColorUtil::FromScheme(uint8_t index, int32_t change, uint8_t alpha, uint16_t tableID)
{
    const uint64_t head = (static_cast<uint64_t>(alpha) << 48) + (static_cast<uint64_t>(kScheme) << 56);
    // Cutting the change to 16 bits first keeps the sign bits of a negative one out of the table
    // id and alpha. Index 4 with -20 gives the low 24 bits 0xFFEC04, which ToCOLORREF reads back
    // as -0.2.
    return head | static_cast<uint64_t>(tableID) << 32 | static_cast<uint64_t>(static_cast<uint16_t>(change)) << 8 |
           index;
}

}  // namespace Present::Util
