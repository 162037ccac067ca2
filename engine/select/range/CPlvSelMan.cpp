/*
 * Keeps selection records as raw bytes in an array borrowed from the range, with a record count
 * beside it that must match the array's length. Insertion, removal and copying change both and
 * raise the edit counter. A record pointer points into the array, so it must not be kept across
 * such a change.
 */
#include "engine/select/range/CPlvSelMan.h"

#include <cstring>
#include <new>

#include "engine/select/range/CPlvRange.h"
#include "storage/stream/KwzThrowMode.h"

CPlvSelMan::CPlvSelMan(CPlvRange* range, uint32_t recordLength, std::vector<uint8_t>& records)
    : m_range(range), m_recordLength(recordLength), m_records(records)
{
    // The count starts at 0, so bytes left from an earlier manager must go.
    m_records.clear();
}

bool CPlvSelMan::_InsertItem(int32_t index, const void* source)
{
    const uint32_t at = index < 0 || static_cast<uint32_t>(index) > m_count ? m_count : static_cast<uint32_t>(index);
    // With records of 40 bytes, index 2 starts at byte 80.
    const std::size_t offset = std::size_t{at} * m_recordLength;
    try {
        m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(offset), m_recordLength, uint8_t{0});
    } catch (const std::bad_alloc&) {
        return false;
    }
    ++m_count;
    ++m_edits;
    // Copied after the array may have moved, so source must not point into the array itself.
    std::memcpy(m_records.data() + offset, source, m_recordLength);
    return true;
}

void CPlvSelMan::_RemoveItem(int32_t index, int32_t count)
{
    const auto offset = static_cast<std::ptrdiff_t>(std::size_t(index) * m_recordLength);
    const auto length = static_cast<std::ptrdiff_t>(std::size_t(count) * m_recordLength);
    m_records.erase(m_records.begin() + offset, m_records.begin() + offset + length);
    m_count -= static_cast<uint32_t>(count);
    ++m_edits;
}

void* CPlvSelMan::_GetItem(int32_t index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= m_count)
        return nullptr;
    return m_records.data() + std::size_t(index) * m_recordLength;
}

IPlvMarker* CPlvSelMan::_GetMarker() const
{
    return m_range != nullptr ? m_range->_GetMarker() : nullptr;
}

bool CPlvSelMan::_Copy(const CPlvSelMan& other)
{
    // Two managers can share one array, and records of another length would be misread.
    if (&other.m_records == &m_records || other.m_recordLength != m_recordLength)
        return false;
    try {
        m_records = other.m_records;
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_count = other.m_count;
    ++m_edits;
    return true;
}

void CPlvSelMan::_Serialize(CKwzArchive&, bool, bool)
{
    KwzRaiseError(0x80004005u);
}
