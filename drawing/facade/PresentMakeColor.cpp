/*
 * Turns a packed 64-bit value into a newly made colour object that the caller owns, reading each
 * field by shift according to the kind.
 */
#include "drawing/facade/PresentMakeColor.h"

#include "drawing/type/CmykColor.h"
#include "drawing/type/HslColor.h"
#include "drawing/type/SchemeColor.h"
#include "drawing/type/SystemColor.h"

namespace Present::Drawing {

namespace {

uint8_t Byte(uint64_t value, int shift)
{
    return static_cast<uint8_t>(value >> shift);
}

}  // namespace

std::unique_ptr<Present::Type::Color> _MakeColor(uint64_t value)
{
    using namespace Present::Type;
    // Only four bits count: bits 60-63 are masked off, so a top byte of 0x12 still means kind 2.
    switch ((value >> 56) & 0xF) {
        case 0: {
            auto color = std::make_unique<Color>(Byte(value, 24), Byte(value, 16), Byte(value, 8), Byte(value, 0));
            color->UpdateComponents();
            return color;
        }
        case 1:
            return std::make_unique<CmykColor>(Byte(value, 24), Byte(value, 16), Byte(value, 8), Byte(value, 0),
                                               uint8_t{255});
        case 2:
            return std::make_unique<HslColor>(static_cast<short>(static_cast<uint16_t>(value >> 16)),
                                              Byte(value, 8) / 100.0f, Byte(value, 0) / 100.0f, uint8_t{255});
        case 4: return std::make_unique<SystemColor>(SystemColorIndex(Byte(value, 0)), uint8_t{255});
        case 5:
            // The cast through uint16_t to int16_t keeps the sign of bits 8-23: 0xFFCE reads as
            // -50 and gives -0.5.
            return std::make_unique<SchemeColor>(SchemeColorIndex(Byte(value, 0)),
                                                 static_cast<int16_t>(static_cast<uint16_t>(value >> 8)) / 100.0f);
        default: return nullptr;
    }
}

}  // namespace Present::Drawing
