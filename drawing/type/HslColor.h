// A colour given by hue (degrees), saturation and luminance (0..1).
#pragma once

#include "drawing/type/Color.h"

namespace Present::Type {

class HslColor : public Color {
public:
    constexpr HslColor() : Color(kHSL) {}
    HslColor(short hue, float saturation, float luminance, uint8_t alpha);

    // Brings the hue into 0..360 by one step and clamps saturation and luminance into
    // 0..1 (kept in the fields), then converts them.
    void UpdateArgb() override;
    void UpdateComponents() override;

    void SetHslColor(short hue, float saturation, float luminance, uint8_t alpha);
    void SetLuminance(float luminance);
    void SetSaturation(float saturation);
    // The stored fields, without an update.
    short GetHue() const { return m_hue; }
    float GetLuminance() const { return m_luminance; }
    float GetSaturation() const { return m_saturation; }
    // luminance * modulation + offset, unless that is the identity (1, 0).
    void ChangeLuminance(float modulation, float offset);

private:
    void Clamp();

    short m_hue = 0;
    float m_saturation = 0;
    float m_luminance = 0;
};

}  // namespace Present::Type
