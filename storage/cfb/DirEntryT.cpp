/*
 * Converts a directory entry between its fields in memory and its fixed-size record in the
 * compound file. Loading accepts whatever the bytes say, so valid() is the separate check to make
 * afterwards. The index comes from the caller and the parent is set to 0, since neither is read
 * from the record.
 */
#include "storage/cfb/DirEntryT.h"

#include <algorithm>
#include <cstring>

namespace POLE {

template <typename T>
DirEntryT<T>::DirEntryT()
    : m_name(L"Root Entry"),
      m_type(kRoot),
      m_size(0),
      m_start(kNone),
      m_prev(kNone),
      m_next(kNone),
      m_child(kNone),
      m_index(0),
      m_parent(0)
{
}

template <typename T>
void DirEntryT<T>::set(const std::wstring& name, uint8_t type, uint64_t size, uint64_t start, uint64_t prev,
                       uint64_t next, uint64_t child, uint64_t index, uint64_t parent)
{
    m_name = name;
    m_type = type;
    m_size = size;
    m_start = start;
    m_prev = prev;
    m_next = next;
    m_child = child;
    m_index = index;
    m_parent = parent;
}

// A default-constructed entry passes, being a named root; a loaded record with any other type byte
// or an empty name does not.
template <typename T>
bool DirEntryT<T>::valid() const
{
    return (m_type == kStorage || m_type == kStream || m_type == kRoot) && !m_name.empty();
}

template <typename T>
void DirEntryT<T>::loadRecord(const unsigned char* record, uint64_t index)
{
    // The stored length counts bytes with the terminator; the 64-byte field bounds it.
    const size_t limit = std::min<size_t>(readU16(record + 64), 64);
    std::wstring name;
    // Stepping by two with at + 1 below the limit keeps each unit whole, so the last byte of an
    // odd length is ignored.
    for (size_t at = 0; at + 1 < limit; at += 2) {
        const uint16_t unit = readU16(record + at);
        if (unit == 0)
            break;
        name.push_back(static_cast<wchar_t>(unit));
    }
    set(name, record[66], readU32(record + 120), readU32(record + 116), readU32(record + 68), readU32(record + 72),
        readU32(record + 76), index, 0);
}

template <typename T>
void DirEntryT<T>::saveRecord(unsigned char* record) const
{
    // Clearing first supplies the name's terminator and leaves zero in every field not written
    // below.
    std::memset(record, 0, kRecordSize);
    // 31 characters and the terminator fill the 64-byte name field; longer names are cut.
    const size_t length = std::min<size_t>(m_name.size(), 31);
    for (size_t i = 0; i < length; ++i)
        writeU16(record + 2 * i, static_cast<uint16_t>(static_cast<uint32_t>(m_name[i]) & 0xFFFF));
    // Counts bytes including the terminator: "Root Entry" has 10 characters and stores 22.
    writeU16(record + 64, static_cast<uint16_t>((length + 1) * 2));
    record[66] = m_type;
    // The node colour in the format's red-black tree of siblings; 1 is black.
    record[67] = 1;
    writeU32(record + 68, static_cast<uint32_t>(m_prev));
    writeU32(record + 72, static_cast<uint32_t>(m_next));
    writeU32(record + 76, static_cast<uint32_t>(m_child));
    writeU32(record + 116, static_cast<uint32_t>(m_start));
    writeU32(record + 120, static_cast<uint32_t>(m_size));
}

template class DirEntryT<void>;

}  // namespace POLE
