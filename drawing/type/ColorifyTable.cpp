/*
 * Construction does the floating-point work once, filling six rows of 256 bytes; recolouring a
 * pixel then takes six lookups and two additions. The packed overload unpacks its channels, uses
 * the other overload and puts them back.
 */
#include "drawing/type/ColorifyTable.h"

namespace Present::Util {

ColorifyTable::ColorifyTable(uint32_t argb)
    : ColorifyTable(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb))
{
}

ColorifyTable::ColorifyTable(uint8_t red, uint8_t green, uint8_t blue)
{
    const float weights[3] = {0.2126f, 0.7152f, 0.0722f};
    const float target[3] = {red / 255.0f, green / 255.0f, blue / 255.0f};
    for (int i = 0; i < 256; ++i) {
        const float level = static_cast<float>(i);
        for (int c = 0; c < 3; ++c) {
            // Truncating each share keeps the sum a valid row index: white gives 54 + 182 + 18 =
            // 254, so a target channel of 200 comes out as 199.
            m_rows[c][i] = static_cast<uint8_t>(level * weights[c]);
            m_rows[3 + c][i] = static_cast<uint8_t>(target[c] * level);
        }
    }
}

void ColorifyTable::Apply(uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    // The truncated shares add up to at most 254.
    const int luminance = m_rows[0][red] + m_rows[1][green] + m_rows[2][blue];
    // The arguments are overwritten from here on, so the luminance has to be complete first.
    red = m_rows[3][luminance];
    green = m_rows[4][luminance];
    blue = m_rows[5][luminance];
}

uint32_t ColorifyTable::Apply(uint32_t& argb) const
{
    uint8_t red = static_cast<uint8_t>(argb >> 16);
    uint8_t green = static_cast<uint8_t>(argb >> 8);
    uint8_t blue = static_cast<uint8_t>(argb);
    Apply(red, green, blue);
    argb = (argb & 0xFF000000u) | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
    return argb;
}

}  // namespace Present::Util
