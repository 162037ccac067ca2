// A value of one of the drawing library's small enumerations (colour kinds, diagram
// type words, catalogues, knob kinds) held in an integer of a fixed width.
#pragma once

namespace Present::Type {

template <class T>
class ClassTypeEnum {
public:
    constexpr ClassTypeEnum() = default;
    constexpr explicit ClassTypeEnum(T value) : m_value(value) {}

    // Comparing with a plain value goes through this conversion.
    constexpr operator T() const { return m_value; }
    constexpr bool operator==(const ClassTypeEnum& other) const = default;

    // True when any of the low eight bits is set.
    constexpr bool HasAnyLowByte() const { return (m_value & 0xFF) != 0; }
    constexpr bool HasBit(unsigned bit) const { return ((m_value >> bit) & 1) != 0; }

private:
    T m_value = 0;
};

}  // namespace Present::Type
