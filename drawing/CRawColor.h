// The packed 64-bit colour value of the engine. Bits 60-63 a special marker (1 none,
// 2 automatic), 56-59 the kind (Present::Type::ColorKind), 48-55 alpha, 32-47 a
// colour-table id (0: not a colour-table record), 0-31 the kind's payload.
#pragma once

#include <cstdint>

#include "drawing/type/ColorKind.h"

class CRawColor {
public:
    CRawColor(uint64_t value = 0) : m_value(value) {}
    CRawColor& operator=(uint64_t value)
    {
        m_value = value;
        return *this;
    }
    operator unsigned long long() const { return m_value; }

    uint32_t _GetKind() const { return static_cast<uint32_t>(m_value >> 56) & 0xF; }
    uint32_t _GetTableID() const { return _TableID(m_value); }
    static uint32_t _TableID(uint64_t value) { return static_cast<uint32_t>(value >> 32) & 0xFFFF; }

protected:
    uint64_t m_value;
};
