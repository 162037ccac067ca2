// Arbitrary bytes read through a buffered stream's codec, as a document's compressed
// parts are read: a few plain bytes, then the codec (with the protection framing when
// the first byte asks for it) read in pieces of varying size, then the plain bytes
// behind it. Whatever the codec delivered must write through a stream with the same
// framing and read back the same, and a protected writer must end with its trailer.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "storage/CKwzMemFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Options {
    bool protectedStream;
    int32_t version;
    uint32_t head;
    uint32_t piece;
};

Options OptionsOf(const uint8_t* data, size_t size)
{
    const uint8_t a = size > 0 ? data[0] : 0;
    const uint8_t b = size > 1 ? data[1] : 0;
    return {(a & 1) != 0, b % 100, static_cast<uint32_t>((a >> 1) & 7), 1u + static_cast<uint32_t>(b) * 37};
}

void* CopyOf(const uint8_t* data, size_t size)
{
    void* copy = std::malloc(size + 1);
    if (size > 0)
        std::memcpy(copy, data, size);
    return copy;
}

// The plain head, the codec's data and the plain tail; false when the codec refused
// the data or its check failed.
bool ReadStream(const uint8_t* data, size_t size, const Options& options, Bytes& decoded)
{
    CKwzMemFile file(CopyOf(data, size), static_cast<uint32_t>(size));
    Bytes head(options.head);
    if (options.head > 0 && file.Read(head.data(), options.head) != options.head)
        return false;
    if (options.protectedStream)
        FuzzCheck(file.SetEncryption(options.version, L"key"));
    FuzzCheck(file.StartCodec());
    Bytes piece(options.piece);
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

void CheckWrittenForm(const Bytes& decoded, const Options& options)
{
    CKwzMemFile out;
    out.Create(KWZ_ACCESS_WRITE);
    const Bytes head(options.head, 0x5A);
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
    const auto length = static_cast<size_t>(out.GetLength());
    const uint8_t* written = out.GetData();
    if (options.protectedStream) {
        FuzzCheck(length >= options.head + 8);
        const uint8_t* trailer = written + length - 8;
        const uint32_t tag = static_cast<uint32_t>(trailer[0] | trailer[1] << 8 | trailer[2] << 16 | trailer[3] << 24);
        FuzzCheck(tag == CKwzBufIO::kProtectionTrailerTag);
    }
    Bytes back;
    FuzzCheck(ReadStream(written, length, options, back));
    FuzzCheck(back == decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Options options = OptionsOf(data, size);
    Bytes decoded;
    if (ReadStream(data, size, options, decoded))
        CheckWrittenForm(decoded, options);
    return 0;
}
