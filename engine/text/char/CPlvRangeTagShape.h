// The value object that names a range tag: its range-tag kind and the shape value the
// tag gives its text run.
#pragma once

#include <cstdint>

#include "engine/text/char/IPlvRangeTagShape.h"

// A plain value of two numbers that can be copied freely and also be handed out through its
// interface.
class CPlvRangeTagShape : public IPlvRangeTagShape {
public:
    CPlvRangeTagShape() = default;
    CPlvRangeTagShape(const CPlvRangeTagShape&) = default;
    CPlvRangeTagShape& operator=(const CPlvRangeTagShape&) = default;
    ~CPlvRangeTagShape() override = default;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    // The count is fixed at 1 and Release deletes nothing, so whoever owns the object must keep it
    // alive while others use the interface.
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    bool GetProperties(IKwzParameterSet* set) override;
    uint32_t GetRangeTagShape() override { return m_nShape; }
    uint32_t GetRangeTagType() override { return m_nType; }

    uint32_t _GetRangeTagType() const { return m_nType; }
    void _SetRangeTagType(uint32_t type) { m_nType = type; }
    uint32_t _GetRangeTagShape() const { return m_nShape; }
    void _SetRangeTagShape(uint32_t shape) { m_nShape = shape; }

    // Copies both numbers and always reports success.
    bool _Assign(const CPlvRangeTagShape& other)
    {
        m_nType = other.m_nType;
        m_nShape = other.m_nShape;
        return true;
    }
    // Two shapes are equal only when kind and value both agree; the same value under another kind
    // differs.
    bool operator==(const CPlvRangeTagShape& other) const
    {
        return m_nType == other.m_nType && m_nShape == other.m_nShape;
    }

private:
    uint32_t m_nType = 0;
    uint32_t m_nShape = 0;
};
