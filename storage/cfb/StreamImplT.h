// One stream of a compound file: its directory entry, its chain of sectors (or of small
// blocks when the stream is smaller than the threshold) and separate read and write
// positions. In a file read in place, reads and writes stay inside the stream's size,
// the entry's size cut to the blocks its chain has in the file: the stream never grows.
// In a file being written, the stream's bytes move to memory at the first write or
// resize; from then on writes grow it and reads see what was written.
#pragma once

#include <cstdint>
#include <ios>
#include <string>
#include <vector>

#include "storage/cfb/DirEntryT.h"
#include "storage/cfb/StorageIOT.h"

namespace POLE {

template <typename T>
class StreamImplT {
public:
    static const std::wstring null_path;

    // Neither the I/O nor the entry is owned; the entry lives in the directory's
    // array, which never changes size after loading.
    StreamImplT(StorageIOT<T>* io, DirEntryT<T>* entry);

    // At the read position, which advances by the count read.
    int64_t read(unsigned char* data, int64_t maxlen);
    int64_t read(uint64_t pos, unsigned char* data, int64_t maxlen);
    // At the write position, which advances by the count written.
    int64_t write(const unsigned char* data, int64_t len);

    void seekg(int64_t offset, std::ios_base::seekdir direction);
    void seekp(int64_t offset, std::ios_base::seekdir direction);
    uint64_t tellg() const { return m_pos; }
    uint64_t tellp() const { return m_wpos; }
    // Moves the read position for the input mode, the write position for the output
    // mode and answers it; any other mode moves nothing and answers 0.
    uint64_t seek(int64_t pos, std::ios_base::seekdir direction, std::ios_base::openmode mode);

    uint64_t size() const;
    // Only in a file being written: the stream takes the length, new bytes the fill.
    bool resize(long length, char fill);
    const std::wstring& path() const { return m_entry != nullptr ? m_entry->name() : null_path; }
    DirEntryT<T>* entry() const { return m_entry; }

private:
    // The bytes in memory, when the stream's file is being written and has them.
    const std::vector<unsigned char>* staged() const;
    int64_t writeStaged(const unsigned char* data, uint64_t length);
    uint64_t seekTarget(uint64_t from, int64_t offset, std::ios_base::seekdir direction) const;
    bool isSmall() const { return m_entry->size() < m_io->header().threshold(); }

    StorageIOT<T>* m_io;
    DirEntryT<T>* m_entry;
    std::vector<uint64_t> m_chain;
    uint64_t m_pos = 0;
    uint64_t m_wpos = 0;
    uint64_t m_size = 0;
};

extern template class StreamImplT<void>;

}  // namespace POLE
