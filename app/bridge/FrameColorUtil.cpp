/*
 * Packs, flags and tests 64-bit colour values, and reads fill and line colours out of a shape's
 * parameter set. The flag setters share WithFlag, while the shape getters descend through Nested
 * and end in ColorOf or NumberOf. A set missing at any depth travels on as an empty wrapper and
 * comes out as a default value, so the getters report no errors.
 */
#include "app/bridge/FrameColorUtil.h"

#include "drawing/RawColorUtil.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Covers bits 60 to 63. Bit 63 has no flag constant in the class, but a value that has it set
// still fails the don't-care test.
constexpr uint64_t kFlagBits = 0xF000000000000000ull;
// Item ids count only within their own set, so the numbers repeat: 0x7000 is the line in a shape,
// the fill in a line and the type in a fill.
constexpr uint32_t kItemFill = 0x7001;
constexpr uint32_t kItemLine = 0x7000;
constexpr uint32_t kItemLineFill = 0x7000;
constexpr uint32_t kItemFillType = 0x7000;
constexpr uint32_t kItemFillColor = 0x7001;
constexpr uint32_t kItemFillTransparency = 0x7002;

uint64_t WithFlag(uint64_t value, uint64_t flag, bool set)
{
    return set ? value | flag : value & ~flag;
}

// The nested set under the id; an empty wrapper when the set or the item is missing.
CKwzParameterSet Nested(const CKwzParameterSet& set, uint32_t id)
{
    CKwzParameterSet nested;
    if (!set.IsEmpty())
        set.GetItemSet(id, nested);
    return nested;
}

CKwzParameterSet LineFill(const CKwzParameterSet& shape)
{
    return Nested(Nested(shape, kItemLine), kItemLineFill);
}

// The 0 for a missing colour equals FromAlpha(0, 0, 0, 0), so a caller cannot tell the two apart.
uint64_t ColorOf(const CKwzParameterSet& fill)
{
    return !fill.IsEmpty() && fill.ItemExist(kItemFillColor) ? fill.GetUInt64(kItemFillColor) : 0;
}

// The fill type and transparency read 1 when missing.
uint32_t NumberOf(const CKwzParameterSet& fill, uint32_t id)
{
    return !fill.IsEmpty() && fill.ItemExist(id) ? fill.GetUInt(id) : 1;
}

}  // namespace

uint64_t FrameColorUtil::SetNoneColor(uint64_t value, bool set)
{
    return WithFlag(value, kNoneFlag, set);
}

uint64_t FrameColorUtil::SetAutoColor(uint64_t value, bool set)
{
    return WithFlag(value, kAutoFlag, set);
}

uint64_t FrameColorUtil::SetDontCareColor(uint64_t value, bool set)
{
    return WithFlag(value, kDontCareFlag, set);
}

bool FrameColorUtil::IsNoneColor(uint64_t value)
{
    return Present::Util::RawColorUtil::IsNoneColor(value);
}

bool FrameColorUtil::IsAutoColor(uint64_t value)
{
    return Present::Util::RawColorUtil::IsAutoColor(value);
}

// Compares all four top bits: 0x4000000000000000 passes, while 0x6000000000000000, which is
// automatic as well, does not.
bool FrameColorUtil::IsDontCareColor(uint64_t value)
{
    return (value & kFlagBits) == kDontCareFlag;
}

uint8_t FrameColorUtil::GetType(uint64_t value)
{
    return static_cast<uint8_t>((value >> 56) & 0x0F);
}

bool FrameColorUtil::EqualType(uint64_t value, uint8_t kind)
{
    return GetType(value) == kind;
}

// The parts are widened to 64 bits before shifting, as a shift by 48 would overflow an int. Alpha
// 0x80 with red 0x11, green 0x22, blue 0x33 and no effect gives 0x0080000080112233; the kind bits
// stay 0, which is kKindARGB.
uint64_t FrameColorUtil::FromAlpha(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue, uint16_t effect)
{
    return (uint64_t{alpha} << 48) | (uint64_t{effect} << 32) | (uint64_t{alpha} << 24) | (uint64_t{red} << 16) |
           (uint64_t{green} << 8) | blue;
}

uint64_t FrameColorUtil::FromScheme(uint8_t index, int32_t lightness, uint8_t opacity, uint16_t effect)
{
    return Present::Util::RawColorUtil::FromScheme(index, lightness, opacity, effect);
}

// Bits 24-31 are ignored. 0x0000FF80 gives red 128, green 255 and blue 0.
QColor FrameColorUtil::FromCOLORREF(uint32_t colorref)
{
    return QColor::fromRgbF(static_cast<float>(colorref & 0xFF) / 255.0f,
                            static_cast<float>((colorref >> 8) & 0xFF) / 255.0f,
                            static_cast<float>((colorref >> 16) & 0xFF) / 255.0f, 1.0f);
}

uint64_t FrameColorUtil::GetFillColorFromPresentShape(const CKwzParameterSet& shape)
{
    return ColorOf(Nested(shape, kItemFill));
}

uint32_t FrameColorUtil::GetFillColorTypeFromPresentShape(const CKwzParameterSet& shape)
{
    return NumberOf(Nested(shape, kItemFill), kItemFillType);
}

uint32_t FrameColorUtil::GetFillTransparencyFromPresentShape(const CKwzParameterSet& shape)
{
    return NumberOf(Nested(shape, kItemFill), kItemFillTransparency);
}

uint64_t FrameColorUtil::GetLineColorFromPresentShape(const CKwzParameterSet& shape)
{
    return ColorOf(LineFill(shape));
}

uint32_t FrameColorUtil::GetLineColorTypeFromPresentShape(const CKwzParameterSet& shape)
{
    return NumberOf(LineFill(shape), kItemFillType);
}

uint32_t FrameColorUtil::GetLineTransparencyFromPresentShape(const CKwzParameterSet& shape)
{
    return NumberOf(LineFill(shape), kItemFillTransparency);
}
