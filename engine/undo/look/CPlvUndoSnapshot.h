// The in-memory snapshot an undo item keeps of a small record: written and read through
// the record archive over a memory block the snapshot owns. Snapshots are never stored
// in documents.
#pragma once

#include <cstdint>
#include <functional>

class CKwzArchive;

class CPlvUndoSnapshot {
public:
    CPlvUndoSnapshot() = default;
    ~CPlvUndoSnapshot();
    CPlvUndoSnapshot(const CPlvUndoSnapshot&) = delete;
    CPlvUndoSnapshot& operator=(const CPlvUndoSnapshot&) = delete;

    // Replaces the snapshot with what write puts into the archive; false, nothing kept,
    // when writing fails.
    bool Write(const std::function<void(CKwzArchive&)>& write);
    // Hands the archive over the snapshot to read; false when there is none or reading
    // fails. The snapshot stays for the next read.
    bool Read(const std::function<void(CKwzArchive&)>& read);
    uint32_t GetSize() const { return m_size; }

private:
    void Free();

    void* m_data = nullptr;
    uint32_t m_size = 0;
};
