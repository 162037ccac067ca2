// The reference-counted compound-file storage that the storage handles hold: the open
// file with its tables and the streams opened from it. Every stream it lists lives as
// long as it does, so holders release their streams before its last reference goes.
#pragma once

#include <cstdint>
#include <ios>
#include <memory>
#include <string>
#include <vector>

#include "storage/cfb/DirEntryT.h"
#include "storage/cfb/StorageIOT.h"
#include "storage/cfb/Stream.h"

namespace POLE {

template <typename T>
class StorageT {
public:
    // Opens (and, without create, loads) the file at once; the count starts at 0. With
    // create or update the file is being written (StorageIOT).
    StorageT(const std::wstring& path, std::ios_base::openmode mode, bool create, bool update = false);
    StorageT(const StorageT&) = delete;
    StorageT& operator=(const StorageT&) = delete;

    int result() const { return m_io ? m_io->result() : StorageIOT<T>::kOpenFailed; }
    bool is_open() const { return m_io && m_io->is_open(); }
    // With reuse, a listed stream of exactly that name over the entry at the path is
    // answered as it is; otherwise a new stream over the entry at the path, listed
    // with one reference. Null when no entry has that path.
    Stream* stream(const std::wstring& path, bool reuse);
    DirEntryT<T>* getEntry(const std::wstring& path) { return m_io ? m_io->entry(path, false) : nullptr; }
    bool delete_entry(const std::wstring& path) { return m_io && m_io->delete_entry(path); }

    // A file being written: new entries, a stream emptied, and the whole file written.
    bool writable() const { return m_io && m_io->writable(); }
    DirEntryT<T>* add_entry(const std::wstring& path, uint8_t type)
    {
        return m_io ? m_io->add_entry(path, type) : nullptr;
    }
    bool truncate(DirEntryT<T>* entry);
    // True when nothing was left to write or everything reached the file.
    bool commit() { return m_io && m_io->commit(); }

    int64_t InternalAddRef() { return ++m_refCount; }
    // A count of 0 is left alone; reaching 0 destroys the storage.
    void InternalRelease();

    // The directory tree, for walking the whole file.
    DirTreeT<T>* dirtree() { return m_io ? &m_io->dirtree() : nullptr; }

    // Closes the file (flushing a dirty directory), then destroys the listed streams.
    ~StorageT();

private:
    std::unique_ptr<StorageIOT<T>> m_io;
    std::vector<Stream*> m_streams;
    int64_t m_refCount = 0;
};

extern template class StorageT<void>;

}  // namespace POLE
