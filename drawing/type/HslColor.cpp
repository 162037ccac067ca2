/*
 * Converts between hue, saturation and luminance and the colour bytes inherited from Color. The
 * setters only store components and raise m_dirty; UpdateArgb later clamps and converts them and
 * lowers the flag, so several changes in a row cost one conversion. UpdateComponents goes the
 * other way, from the bytes to the components.
 */
#include "drawing/type/HslColor.h"

#include <algorithm>

#include "drawing/type/PresentUtilMath.h"

namespace Present::Type {

namespace {

// One channel from its share of the hue, the saturation and the luminance. A hue that
// one correction step left outside 0..360, or a NaN a caller stored, still gives a byte.
uint8_t Channel(float share, float saturation, float luminance)
{
    // x runs from 1 - saturation to 1 + saturation. At saturation 0 it is 1, and both formulas
    // below give luminance * 255, a grey.
    const float x = 2 * saturation * std::clamp(share, 0.0f, 1.0f) + (1 - saturation);
    const float value = luminance < 0.5f ? luminance * x * 255 : ((1 - luminance) * x + 2 * luminance - 1) * 255;
    // Negated so that a NaN also ends here; converting one to an integer would be undefined.
    if (!(value >= 0))
        return 0;
    return static_cast<uint8_t>(std::min(value + 0.5f, 255.0f));
}

}  // namespace

HslColor::HslColor(short hue, float saturation, float luminance, uint8_t alpha) : Color(kHSL)
{
    SetHslColor(hue, saturation, luminance, alpha);
}

void HslColor::SetHslColor(short hue, float saturation, float luminance, uint8_t alpha)
{
    m_hue = hue;
    m_saturation = saturation;
    m_luminance = luminance;
    m_alpha = alpha;
    m_dirty = true;
}

void HslColor::SetLuminance(float luminance)
{
    m_luminance = luminance;
    m_dirty = true;
}

void HslColor::SetSaturation(float saturation)
{
    m_saturation = saturation;
    m_dirty = true;
}

void HslColor::ChangeLuminance(float modulation, float offset)
{
    if (modulation == 1 && offset == 0)
        return;
    // The result may leave 0..1 until the next UpdateArgb: 0.8 * 1.5 + 0.1 stores 1.3, and a
    // second change before then starts from 1.3.
    SetLuminance(m_luminance * modulation + offset);
}

void HslColor::Clamp()
{
    Util::Math::DegreeScope(m_hue);
    Util::Math::WithinScope<float>(m_saturation, 0, 1);
    Util::Math::WithinScope<float>(m_luminance, 0, 1);
}

void HslColor::UpdateArgb()
{
    if (!m_dirty)
        return;
    Clamp();
    const float h = m_hue;
    float r = 0;
    float g = 0;
    float b = 0;
    // Each third of the circle blends two primaries, and Channel cuts the shares to 0..1. Hue 30
    // gives red 1.5, cut to 1, and green 0.5: an orange.
    if (h < 120) {
        r = (120 - h) / 60;
        g = h / 60;
    } else if (h >= 240) {
        r = (h - 240) / 60;
        b = (360 - h) / 60;
    } else {
        g = (240 - h) / 60;
        b = (h - 120) / 60;
    }
    m_red = Channel(r, m_saturation, m_luminance);
    m_green = Channel(g, m_saturation, m_luminance);
    m_blue = Channel(b, m_saturation, m_luminance);
    m_dirty = false;
}

void HslColor::UpdateComponents()
{
    Color::UpdateComponents();
    const float r = m_red / 255.0f;
    const float g = m_green / 255.0f;
    const float b = m_blue / 255.0f;
    const float low = std::min(r, std::min(g, b));
    const float high = std::max(r, std::max(g, b));
    const float delta = high - low;
    m_luminance = (low + high) / 2;
    // At luminance 0 or 1 the saturation has no effect and keeps its value.
    if (m_luminance > 0 && m_luminance < 1)
        m_saturation = delta / (m_luminance < 0.5f ? 2 * m_luminance : 2 - 2 * m_luminance);
    float hue = 0;
    if (delta > 0) {
        // The second test in each branch settles ties: yellow, with red and green equal, skips
        // this one and gets 2 - 1 = 1, which is 60 degrees.
        if (high == r && high != g)
            hue = (g - b) / delta;
        else if (high == g && high != b)
            hue = 2 + (b - r) / delta;
        else if (high == b && high != r)
            hue = 4 + (r - g) / delta;
    }
    // Reds leaning to blue come out negative here; Clamp turns -30 into 330.
    m_hue = static_cast<short>(hue * 60);
    Clamp();
}

}  // namespace Present::Type
