// The value object that names a range tag: its range-tag kind and the shape value the
// tag gives its text run.
#pragma once

#include <cstdint>

class CPlvRangeTagShape {
public:
    uint32_t _GetRangeTagType() const { return m_nType; }
    void _SetRangeTagType(uint32_t type) { m_nType = type; }
    uint32_t _GetRangeTagShape() const { return m_nShape; }
    void _SetRangeTagShape(uint32_t shape) { m_nShape = shape; }

    bool _Assign(const CPlvRangeTagShape& other)
    {
        m_nType = other.m_nType;
        m_nShape = other.m_nShape;
        return true;
    }
    bool operator==(const CPlvRangeTagShape& other) const
    {
        return m_nType == other.m_nType && m_nShape == other.m_nShape;
    }

private:
    uint32_t m_nType = 0;
    uint32_t m_nShape = 0;
};
