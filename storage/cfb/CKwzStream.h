// A byte stream over one stream of a compound file, so archives, record blocks and
// property sets read and write it like any other byte stream. Reads follow seeks;
// writes continue where the previous write through the same compound-file stream
// ended, and never run past the stream's size.
#pragma once

#include <cstdint>

#include "storage/stream/CKwzBufIO.h"

namespace POLE {
class Stream;
}

class CKwzStream : public CKwzBufIO {
public:
    explicit CKwzStream(POLE::Stream* stream = nullptr, bool addRef = true);
    ~CKwzStream() override;

    // A count of 0 answers 1. A read that reaches the end of the stream answers the
    // bytes that remain (0 at the end); one that delivers less than the stream holds
    // fails (-1, last error 10).
    int64_t _Read(void* buffer, uint32_t count) override;
    // The full count, or 0 (last error 10) when the stream took fewer bytes.
    int64_t _Write(const void* data, uint32_t count) override;
    // Moves the read position only: origin 0 from the start, 2 from the end, any
    // other from the current position. Answers the new read position.
    int64_t _Seek(long offset, int origin) override;
    int64_t _GetLength() override;
    // Compound-file streams never change size: fails (last error 10) with a stream.
    bool _SetLength(unsigned long length) override;
    void Close() override;

    // Callers attach only to an empty object: a stream attached before is not
    // released. An attached stream is read-write and can run no codec.
    bool Attach(POLE::Stream* stream, bool addRef);
    void Detach(bool release);

private:
    POLE::Stream* m_stream = nullptr;
};
