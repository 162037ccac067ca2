// One 128-byte entry of a compound file's directory, as held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/cfb/PoleByteAccess.h"

namespace POLE {

template <typename T>
class DirEntryT {
public:
    // Entry types as the file stores them.
    static constexpr uint8_t kEmpty = 0;
    static constexpr uint8_t kStorage = 1;
    static constexpr uint8_t kStream = 2;
    static constexpr uint8_t kRoot = 5;

    // The root entry of a new directory.
    DirEntryT();

    const std::wstring& name() const { return m_name; }
    uint8_t type() const { return m_type; }
    uint64_t size() const { return m_size; }
    uint64_t start() const { return m_start; }
    uint64_t prev() const { return m_prev; }
    uint64_t next() const { return m_next; }
    uint64_t child() const { return m_child; }
    uint64_t index() const { return m_index; }
    // The storage holding the entry; 0 also for the entries directly below the root.
    uint64_t parent() const { return m_parent; }

    void set_size(uint64_t size) { m_size = size; }
    void set_prev(uint64_t prev) { m_prev = prev; }
    void set_next(uint64_t next) { m_next = next; }
    void set_child(uint64_t child) { m_child = child; }
    void set_parent(uint64_t parent) { m_parent = parent; }
    void set(const std::wstring& name, uint8_t type, uint64_t size, uint64_t start, uint64_t prev, uint64_t next,
             uint64_t child, uint64_t index, uint64_t parent);

    bool valid() const;
    bool dir() const { return m_type == kStorage || m_type == kRoot; }
    bool root() const { return m_type == kRoot; }

    // The 128-byte record: reading takes the fields the directory uses; writing puts
    // the name cut to 31 characters, a black colour and zero class id, bits and times.
    void loadRecord(const unsigned char* record, uint64_t index);
    void saveRecord(unsigned char* record) const;

    static constexpr size_t kRecordSize = 128;

private:
    std::wstring m_name;
    uint8_t m_type;
    uint64_t m_size;
    uint64_t m_start;
    uint64_t m_prev;
    uint64_t m_next;
    uint64_t m_child;
    uint64_t m_index;
    uint64_t m_parent;
};

extern template class DirEntryT<void>;

}  // namespace POLE
