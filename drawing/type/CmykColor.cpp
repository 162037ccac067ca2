/*
 * Keeps a colour as CMYK percentages beside the RGB channels of its base. Setting the components
 * only marks the channels stale; UpdateArgb computes them when called, and UpdateComponents goes
 * the other way, from channels to percentages.
 */
#include "drawing/type/CmykColor.h"

#include <algorithm>

#include "drawing/type/PresentUtilMath.h"

namespace Present::Type {

namespace {

// 2.55 as the nearest float, as the conversion has always used it.
constexpr float kPercentToByte = 2.55f;

// One RGB channel from its CMY component and the black, both 0..100.
uint8_t Channel(short component, short black)
{
    // Cyan 50 with black 20 gives 50 * 80 / 100 + 20 = 60, and so a red of 40 * 2.55 = 102. Inputs
    // must already be within 0..100, or the result may not fit a byte.
    const float t = static_cast<float>(component) * static_cast<float>(100 - black) / 100.0f + black;
    return static_cast<uint8_t>((100.0f - t) * kPercentToByte + 0.5f);
}

short Percent(float fraction)
{
    // Truncates rather than rounds: 0.999 becomes 99.
    return static_cast<short>(fraction * 100);
}

}  // namespace

CmykColor::CmykColor(short cyan, short magenta, short yellow, short black, uint8_t alpha) : Color(kCMYK)
{
    SetCmykColor(cyan, magenta, yellow, black, alpha);
}

void CmykColor::SetCmykColor(short cyan, short magenta, short yellow, short black, uint8_t alpha)
{
    m_cyan = cyan;
    m_magenta = magenta;
    m_yellow = yellow;
    m_black = black;
    m_alpha = alpha;
    m_dirty = true;
}

void CmykColor::Clamp()
{
    for (short* component : {&m_cyan, &m_magenta, &m_yellow, &m_black})
        Util::Math::WithinScope<short>(*component, 0, 100);
}

void CmykColor::UpdateArgb()
{
    if (!m_dirty)
        return;
    // Has to precede Channel, since the setter stores components unchecked.
    Clamp();
    m_red = Channel(m_cyan, m_black);
    m_green = Channel(m_magenta, m_black);
    m_blue = Channel(m_yellow, m_black);
    m_dirty = false;
}

void CmykColor::UpdateComponents()
{
    Color::UpdateComponents();
    float cyan = 1 - m_red / 255.0f;
    float magenta = 1 - m_green / 255.0f;
    float yellow = 1 - m_blue / 255.0f;
    const float black = std::min(cyan, std::min(magenta, yellow));
    // Pure black would divide by zero, so it becomes 0, 0, 0 and black 100. Pure red gives 0, 100,
    // 100 and black 0.
    if (black < 1) {
        cyan = (cyan - black) / (1 - black);
        magenta = (magenta - black) / (1 - black);
        yellow = (yellow - black) / (1 - black);
    } else {
        cyan = magenta = yellow = 0;
    }
    m_cyan = Percent(cyan);
    m_magenta = Percent(magenta);
    m_yellow = Percent(yellow);
    m_black = Percent(black);
    Clamp();
}

}  // namespace Present::Type
