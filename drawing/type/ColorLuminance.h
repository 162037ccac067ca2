// Luminance changes of COLORREF values (red in the low byte, bits 24-31 zero), worked
// out through HSL: the tints, shades, darkening and lightening the painters apply, and
// the two ways of writing a luminance change.
#pragma once

#include <cstdint>

namespace Present::Util {

// luminance * modulation + offset; the identity (1, 0) returns the input unchanged.
uint32_t _ColorLumModOff(uint32_t colorref, float modulation, float offset);
// A negative percent shades by -percent / 100, otherwise it tints by percent / 100.
uint32_t _ColorTintShade(uint32_t colorref, float percent);
// luminance * (1 - fraction): a fraction of 1 gives black.
uint32_t _ColorShade(uint32_t colorref, float fraction);
// luminance * (1 - fraction) + fraction: a fraction of 1 gives white.
uint32_t _ColorTint(uint32_t colorref, float fraction);
// luminance * 0.6.
uint32_t _ColorDarken(uint32_t colorref);
// saturation * 0.667 and luminance * 1.5; white (0x00FFFFFF) once that luminance
// reaches 0.94.
uint32_t _ColorLighten(uint32_t colorref);

// A change > 0 tints (modulation 1 - change, offset change), otherwise it shades
// (modulation 1 + change, offset 0). Answers the offset.
float _LumChangeToModOff(float change, float& modulation, float& offset);
// Back to a change: 0 for the identity, the offset when there is one (answered), else
// modulation - 1 (answering 1).
float _ModOffToLumChange(float& change, float modulation, float offset);

}  // namespace Present::Util
