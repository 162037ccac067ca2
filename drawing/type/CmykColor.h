// A colour given by cyan, magenta, yellow and black percentages (0..100).
#pragma once

#include "drawing/type/Color.h"

namespace Present::Type {

class CmykColor : public Color {
public:
    // All components 0 and not dirty: it reads opaque black until a setter runs.
    constexpr CmykColor() : Color(kCMYK) {}
    CmykColor(short cyan, short magenta, short yellow, short black, uint8_t alpha);

    // Clamps the components into 0..100 (kept in the fields) and converts them.
    void UpdateArgb() override;
    void UpdateComponents() override;

    void SetCmykColor(short cyan, short magenta, short yellow, short black, uint8_t alpha);
    short GetCyan() const { return m_cyan; }
    short GetMagenta() const { return m_magenta; }
    short GetYellow() const { return m_yellow; }
    short GetBlack() const { return m_black; }

private:
    void Clamp();

    short m_cyan = 0;
    short m_magenta = 0;
    short m_yellow = 0;
    short m_black = 0;
};

}  // namespace Present::Type
