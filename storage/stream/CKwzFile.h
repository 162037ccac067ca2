// A buffered stream over an operating-system file opened through the platform layer.
#pragma once

#include <cstdint>
#include <cstdio>

#include "storage/stream/CKwzBufIO.h"

// Open codes and the access mode each gives:
//   0 read ("rb", read), 1 and 2 update ("r+b", read-write), 3 create or empty
//   ("w+b", write), 5 read ("rb", read); any other code reads ("rb") in read-write mode.
class CKwzFile : public CKwzBufIO {
public:
    // Paths hold at most this many characters (the terminator not counted).
    static constexpr size_t kMaxPath = 1023;

    // With a path the file is opened at once.
    explicit CKwzFile(const wchar_t* path = nullptr, uint32_t openCode = 0);
    ~CKwzFile() override;

    // Closes an open file first. False, with the failure thrown in throw mode, when the
    // file cannot be opened or the path is longer than kMaxPath.
    bool Open(const wchar_t* path, uint32_t openCode);
    bool IsOpen() const { return m_file != nullptr; }

    int64_t _Read(void* buffer, uint32_t count) override;
    int64_t _Write(const void* data, uint32_t count) override;
    int64_t _Seek(long offset, int origin) override;
    // The size on disk, bytes still buffered included.
    int64_t _GetLength() override;
    // Cuts or extends the file to length; false when that failed.
    bool _SetLength(unsigned long length) override;
    // Finishes a running codec, then closes the file.
    void Close() override;
    // The path the file was opened with (empty before the first open).
    const wchar_t* GetFilePath() override { return m_path; }

private:
    // The C library needs a flush or seek between a write and a read of one stream.
    enum class LastOp : uint8_t { None, Read, Write };
    bool _SwitchTo(LastOp op);
    int64_t _Fail();

    std::FILE* m_file = nullptr;
    wchar_t m_path[kMaxPath + 1] = {};
    LastOp m_lastOp = LastOp::None;
};
