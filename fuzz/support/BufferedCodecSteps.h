// The steps of the harnesses that read bytes through a buffered stream's codec, as a
// document's compressed parts are read: a few plain bytes, then the codec (with the
// protection framing when the first byte asks for it) read in pieces of varying size,
// then the plain bytes behind it; and the writing of what the codec delivered through a
// stream with the same framing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "storage/stream/CKwzBufIO.h"

using CodecBytes = std::vector<uint8_t>;

struct CodecOptions {
    bool protectedStream;
    int32_t version;
    uint32_t head;
    uint32_t piece;
};

// A copy of the bytes in a block of malloc, as a stream over memory takes it over.
inline void* MallocCopy(const uint8_t* data, size_t size)
{
    void* copy = std::malloc(size + 1);
    if (size > 0)
        std::memcpy(copy, data, size);
    return copy;
}

// Taken from the first two bytes.
inline CodecOptions CodecOptionsOf(const uint8_t* data, size_t size)
{
    const uint8_t a = size > 0 ? data[0] : 0;
    const uint8_t b = size > 1 ? data[1] : 0;
    return {(a & 1) != 0, b % 100, static_cast<uint32_t>((a >> 1) & 7), 1u + static_cast<uint32_t>(b) * 37};
}

// The plain head, the codec's data and the plain tail of a stream of size bytes; false
// when the codec refused the data or its check failed.
inline bool ReadThroughCodec(CKwzBufIO& file, size_t size, const CodecOptions& options, CodecBytes& decoded)
{
    CodecBytes head(options.head);
    if (options.head > 0 && file.Read(head.data(), options.head) != options.head)
        return false;
    if (options.protectedStream)
        FuzzCheck(file.SetEncryption(options.version, L"key"));
    FuzzCheck(file.StartCodec());
    CodecBytes piece(options.piece);
    // Deflate expands at most about 1032 times.
    const size_t limit = (size + 1) * 1100;
    for (int64_t got; (got = file.Read(piece.data(), options.piece)) > 0;) {
        decoded.insert(decoded.end(), piece.begin(), piece.begin() + got);
        FuzzCheck(decoded.size() <= limit);
    }
    if (!file.EndCodec())
        return false;
    while (file.Read(piece.data(), options.piece) > 0) {
    }
    return true;
}

// Writes a plain head, then the bytes through the codec with the options' framing.
inline void WriteThroughCodec(CKwzBufIO& out, const CodecBytes& decoded, const CodecOptions& options)
{
    const CodecBytes head(options.head, 0x5A);
    if (options.head > 0)
        FuzzCheck(out.Write(head.data(), options.head) == options.head);
    if (options.protectedStream)
        FuzzCheck(out.SetEncryption(options.version, L"key"));
    FuzzCheck(out.StartCodec());
    for (size_t at = 0; at < decoded.size(); at += options.piece) {
        const auto n = static_cast<uint32_t>(std::min<size_t>(options.piece, decoded.size() - at));
        FuzzCheck(out.Write(decoded.data() + at, n) == n);
    }
    FuzzCheck(out.EndCodec());
}
