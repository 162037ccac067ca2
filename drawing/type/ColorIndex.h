// One-byte indexes of the colour kinds: the entry of a twelve-colour scheme palette, and
// the platform's system colour. Built from an integer, they keep its low byte.
#pragma once

#include <cstdint>

namespace Present::Type {

template <class Tag>
class ColorIndex {
public:
    constexpr ColorIndex() = default;
    constexpr ColorIndex(int value) : m_value(static_cast<uint8_t>(value)) {}
    constexpr operator uint8_t() const { return m_value; }

private:
    uint8_t m_value = 0;
};

using SchemeColorIndex = ColorIndex<struct SchemeColorIndexTag>;
using SystemColorIndex = ColorIndex<struct SystemColorIndexTag>;

}  // namespace Present::Type
