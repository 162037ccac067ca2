/*
 * Resets, copies and archives five numbers, of which the archive carries four.
 */
#include "engine/styles/CPlvDocOption.h"

#include "storage/CKwzArchive.h"

namespace {
// The stored base numbers.
constexpr int kStored = 4;
}  // namespace

bool CPlvDocOption::_Clear()
{
    for (uint16_t& number : m_baseNumbers)
        number = 1;
    return true;
}

void CPlvDocOption::_Copy(const CPlvDocOption& other)
{
    for (int i = 0; i < kCount; ++i)
        m_baseNumbers[i] = other.m_baseNumbers[i];
}

void CPlvDocOption::_Serialize(CKwzArchive& archive)
{
    if (archive.IsStoring()) {
        for (int i = 0; i < kStored; ++i)
            archive << m_baseNumbers[i];
        return;
    }
    // Must take as many values as the storing branch wrote, or later reads shift; stored 0, 3, 0,
    // 1 loads as 1, 3, 1, 1.
    for (int i = 0; i < kStored; ++i) {
        archive >> m_baseNumbers[i];
        if (m_baseNumbers[i] == 0)
            m_baseNumbers[i] = 1;
    }
    m_baseNumbers[kStored] = 0;
}
