// Where a sketch of a diagram sits on a canvas and which marks it carries: hovered,
// selected and focused bits of one byte.
#pragma once

#include <cstdint>

#include "drawing/geometry/Testee.h"
#include "drawing/type/Point.h"

namespace Present::Drawing {

using Present::Type::Point;

class SketchState {
public:
    constexpr SketchState() = default;
    constexpr explicit SketchState(uint8_t bits) : m_value(bits) {}

    bool IsHovered() const { return (m_value & kSketchHovered) != 0; }
    bool IsSelected() const { return (m_value & kSketchSelected) != 0; }
    // Any bit of the high nibble.
    bool IsFocused() const { return m_value > 15; }
    // Any bit of the low nibble.
    bool IsMarked() const { return (m_value & 0x0F) != 0; }
    bool IsEmpty() const { return m_value == 0; }
    bool HasAll(uint8_t bits) const { return (m_value & bits) == bits; }
    void SetBits(uint8_t bits, bool on) { m_value = on ? uint8_t(m_value | bits) : uint8_t(m_value & ~bits); }
    uint8_t GetValue() const { return m_value; }
    bool operator==(const SketchState&) const = default;

private:
    uint8_t m_value = 0;
};

struct SketchEasel {
    void _Reset() { *this = SketchEasel(); }

    // Logical units.
    Point position;
    SketchState state;
};

}  // namespace Present::Drawing
