// A character stream over an open C file, which it owns: the file is closed when the
// stream is closed or destroyed. The readers and writers of the text filters derive from
// it; reads and writes go through the C library's buffer.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/shell/clipboard/CBuffIO.h"

class CFileIO : public CBuffIO {
public:
    explicit CFileIO(std::FILE* file) : m_file(file) {}
    CFileIO(const CFileIO&) = delete;
    CFileIO& operator=(const CFileIO&) = delete;
    ~CFileIO() override;

    void Close() override;
    // Moves in the file with the C origins (SEEK_SET, SEEK_CUR, SEEK_END); answers the
    // new position in bytes, -1 on failure.
    int64_t Seek(int64_t offset, int origin) override;
    // The file's size in bytes, the position left as it was; -1 on failure.
    int64_t GetLength() override;
    int64_t GetPosition() override;

    // Writes the buffered bytes and closes the file; answers whether every byte written
    // since the file was opened reached it.
    bool Finish();

protected:
    std::FILE* File() const { return m_file; }
    // Writes the bytes; a failed write is remembered for Finish.
    bool Put(const void* bytes, size_t count);

private:
    std::FILE* m_file;
    bool m_failed = false;
};
