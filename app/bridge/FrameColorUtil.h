// The engine's packed 64-bit colours as the windows build and test them, and the colours
// of a shape's parameter set. The value's low 32 bits hold ARGB (alpha, red, green, blue
// from the top) or, for a scheme colour, the lightness in hundredths over bits 8-23 and
// the scheme index in bits 0-7; bits 32-47 the effect, 48-55 the opacity, 56-59 the
// kind, and 60, 61 and 62 the none, automatic and don't-care flags.
#pragma once

#include <QColor>
#include <cstdint>

class CKwzParameterSet;

class FrameColorUtil {
public:
    static constexpr uint64_t kNoneFlag = 0x1000000000000000ull;
    static constexpr uint64_t kAutoFlag = 0x2000000000000000ull;
    static constexpr uint64_t kDontCareFlag = 0x4000000000000000ull;
    static constexpr uint8_t kKindARGB = 0;
    static constexpr uint8_t kKindScheme = 5;

    static constexpr uint64_t RawColorAuto() { return kAutoFlag; }
    static constexpr uint64_t RawColorNone() { return kNoneFlag; }
    static constexpr uint64_t RawColorDontCare() { return kDontCareFlag; }
    // The value with the flag's bit set or cleared; no other bit changes.
    static uint64_t SetNoneColor(uint64_t value, bool set);
    static uint64_t SetAutoColor(uint64_t value, bool set);
    static uint64_t SetDontCareColor(uint64_t value, bool set);
    // True when the flag is the only one of the top four bits set: none and automatic
    // together are neither.
    static bool IsNoneColor(uint64_t value);
    static bool IsAutoColor(uint64_t value);
    static bool IsDontCareColor(uint64_t value);
    static uint8_t GetType(uint64_t value);
    static bool EqualType(uint64_t value, uint8_t kind);

    // An ARGB colour carries its alpha twice: in bits 24-31 and as the opacity.
    static uint64_t FromAlpha(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue, uint16_t effect = 0);
    static uint64_t FromScheme(uint8_t index, int32_t lightness = 0, uint8_t opacity = 255, uint16_t effect = 0);
    // A COLORREF holds red in bits 0-7, green in 8-15 and blue in 16-23; opaque.
    static QColor FromCOLORREF(uint32_t colorref);

    // The fill of a shape's set (item 0x7001) and the line's own fill (item 0x7000 of
    // item 0x7000): the colour (0 when missing), its fill type and transparency (1 when
    // missing). An empty wrapper reads as missing.
    static uint64_t GetFillColorFromPresentShape(const CKwzParameterSet& shape);
    static uint32_t GetFillColorTypeFromPresentShape(const CKwzParameterSet& shape);
    static uint32_t GetFillTransparencyFromPresentShape(const CKwzParameterSet& shape);
    static uint64_t GetLineColorFromPresentShape(const CKwzParameterSet& shape);
    static uint32_t GetLineColorTypeFromPresentShape(const CKwzParameterSet& shape);
    static uint32_t GetLineTransparencyFromPresentShape(const CKwzParameterSet& shape);
};
