/*
 * The setters store four channels and then call the virtual UpdateComponents, so a derived kind
 * can follow the new ARGB; the getters here call the virtual UpdateArgb first, which is why they
 * are not const. SetColor is where both constructors and the other channel setters end up.
 */
#include "drawing/type/Color.h"

namespace Present::Type {

Color::Color(uint8_t red, uint8_t green, uint8_t blue)
{
    // During construction the virtual call in SetColor reaches Color's own UpdateComponents, which
    // just clears the dirty flag.
    SetColorFromRGB(red, green, blue);
}

Color::Color(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
{
    SetColor(alpha, red, green, blue);
}

Color& Color::operator=(const Color& other)
{
    m_kind = other.m_kind;
    m_dirty = other.m_dirty;
    m_alpha = other.m_alpha;
    m_red = other.m_red;
    m_green = other.m_green;
    m_blue = other.m_blue;
    return *this;
}

void Color::SetColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
{
    m_alpha = alpha;
    m_red = red;
    m_green = green;
    m_blue = blue;
    // Must come after the four stores, since an override derives its components from them.
    UpdateComponents();
}

void Color::SetColorFromArgb(uint32_t argb)
{
    SetColor(GetAlpha(argb), GetRed(argb), GetGreen(argb), GetBlue(argb));
}

void Color::SetColorFromRGB(uint8_t red, uint8_t green, uint8_t blue)
{
    SetColor(255, red, green, blue);
}

uint32_t Color::GetColor()
{
    UpdateArgb();
    return MakeArgb(m_alpha, m_red, m_green, m_blue);
}

uint8_t Color::GetRed()
{
    UpdateArgb();
    return m_red;
}

uint8_t Color::GetGreen()
{
    UpdateArgb();
    return m_green;
}

uint8_t Color::GetBlue()
{
    UpdateArgb();
    return m_blue;
}

void Color::SetAlpha(uint32_t& argb, uint8_t alpha)
{
    argb = (argb & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24;
}

}  // namespace Present::Type
