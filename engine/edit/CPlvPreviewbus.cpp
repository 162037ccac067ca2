/*
 * Records lie end to end in one byte vector, found by index times record length, so an insertion
 * can move them and a pointer from _GetItem lasts only until the next one. Emptying passes each
 * record to the release function first.
 */
#include "engine/edit/CPlvPreviewbus.h"

#include <cstddef>
#include <cstring>
#include <new>

CPlvPreviewbus::~CPlvPreviewbus()
{
    _Clear();
}

void CPlvPreviewbus::_Clear()
{
    if (m_release != nullptr)
        for (int32_t i = 0; i < _GetItemCount(); ++i)
            m_release(_GetItem(i));
    m_items.clear();
    m_count = 0;
}

bool CPlvPreviewbus::_QueryItem(int32_t index, int64_t* value, void** item)
{
    *value = 0;
    *item = _GetItem(index);
    return *item != nullptr;
}

void* CPlvPreviewbus::_GetItem(int32_t index)
{
    if (index < 0 || static_cast<uint32_t>(index) >= m_count)
        return nullptr;
    return m_items.data() + std::size_t(index) * m_itemLength;
}

bool CPlvPreviewbus::_InsertItem(int32_t index, const void* record)
{
    const uint32_t at = index == -1 ? m_count : static_cast<uint32_t>(index);
    if (index < -1 || at > m_count)
        return false;
    // With 16-byte records, index 2 opens a zeroed gap at byte 32; the count rises only after the
    // copy.
    const std::size_t offset = std::size_t{at} * m_itemLength;
    try {
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(offset), m_itemLength, uint8_t{0});
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::memcpy(m_items.data() + offset, record, m_itemLength);
    ++m_count;
    return true;
}
