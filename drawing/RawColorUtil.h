// Where the engine's packed 64-bit colours meet the drawing library's colours: the
// special markers, the COLORREF (red in the low byte) a packed colour resolves to, and
// the packed form of a scheme colour.
#pragma once

#include <cstdint>

namespace Present::Type {
class SchemePalette;
}

namespace Present::Util {

class RawColorUtil {
public:
    // The special marker of bits 60-63: 1 none, 2 automatic.
    static bool IsNoneColor(uint64_t value) { return (value >> 60) == 1; }
    static bool IsAutoColor(uint64_t value) { return (value >> 60) == 2; }

    // The COLORREF of an RGB, CMYK, HSL, system or (with a palette) scheme colour. What
    // cannot be resolved here answers 0, black: a colour-table record, a scheme colour
    // without a palette or past its twelve entries, another kind.
    static uint32_t ToCOLORREF(uint64_t value, const Present::Type::SchemePalette* palette);
    // A scheme colour: the palette index, a luminance change in percent, alpha and a
    // colour-table id.
    static uint64_t FromScheme(uint8_t index, int32_t change, uint8_t alpha, uint16_t tableID);
};

}  // namespace Present::Util
