// The document options of a map: the five base numbers from which its running numbers
// start, kept in the root branch container's context and stored in the sheet's record.
#pragma once

#include <cstdint>

#include "storage/archive/CKwzArchive.h"

class CPlvDocOption {
public:
    static constexpr int kCount = 5;

    // 0 for an index outside 0 to 4.
    uint16_t _GetBaseNumber(int index) const { return index >= 0 && index < kCount ? m_baseNumbers[index] : 0; }
    // Every base number back to 1; answers true.
    bool _Clear()
    {
        for (uint16_t& number : m_baseNumbers)
            number = 1;
        return true;
    }
    void _Copy(const CPlvDocOption& other)
    {
        for (int i = 0; i < kCount; ++i)
            m_baseNumbers[i] = other.m_baseNumbers[i];
    }
    // The first four base numbers as 16-bit values in the archive's direction. Reading
    // turns a stored 0 into 1 and sets the fifth to 0, which is not stored.
    void _Serialize(CKwzArchive& archive)
    {
        if (archive.IsStoring()) {
            for (int i = 0; i < kStored; ++i)
                archive << m_baseNumbers[i];
            return;
        }
        for (int i = 0; i < kStored; ++i) {
            archive >> m_baseNumbers[i];
            if (m_baseNumbers[i] == 0)
                m_baseNumbers[i] = 1;
        }
        m_baseNumbers[kStored] = 0;
    }

private:
    // The stored base numbers.
    static constexpr int kStored = 4;

    uint16_t m_baseNumbers[kCount] = {1, 1, 1, 1, 1};
};
