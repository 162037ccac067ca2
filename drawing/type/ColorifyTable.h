// Recolouring of pictures: each pixel's BT.709 luminance picks a shade of the target
// colour, from black at luminance 0 to the colour itself at full luminance.
#pragma once

#include <cstdint>

namespace Present::Util {

class ColorifyTable {
public:
    // The target colour; alpha is ignored.
    explicit ColorifyTable(uint32_t argb);
    ColorifyTable(uint8_t red, uint8_t green, uint8_t blue);

    void Apply(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    // Rewrites the colour part of a packed ARGB value, keeping its alpha; answers it.
    uint32_t Apply(uint32_t& argb) const;

private:
    // Rows 0-2: the luminance shares of red, green and blue; rows 3-5: the target's red,
    // green and blue scaled by a luminance.
    uint8_t m_rows[6][256];
};

}  // namespace Present::Util
