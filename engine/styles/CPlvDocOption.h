// The document options of a map: the five base numbers from which its running numbers
// start, kept in the root branch container's context and stored in the sheet's record.
#pragma once

#include <cstdint>

class CKwzArchive;

class CPlvDocOption {
public:
    static constexpr int kCount = 5;

    // 0 for an index outside 0 to 4.
    uint16_t _GetBaseNumber(int index) const { return index >= 0 && index < kCount ? m_baseNumbers[index] : 0; }
    // Every base number back to 1; answers true.
    bool _Clear();
    void _Copy(const CPlvDocOption& other);
    // The first four base numbers as 16-bit values in the archive's direction. Reading
    // turns a stored 0 into 1 and sets the fifth to 0, which is not stored.
    void _Serialize(CKwzArchive& archive);

private:
    uint16_t m_baseNumbers[kCount] = {1, 1, 1, 1, 1};
};
