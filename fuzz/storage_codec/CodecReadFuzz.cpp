// Arbitrary bytes handed to the codec's reader in pieces of varying size, then the
// trailer check. Where zlib's raw inflate also accepts the bytes, both must decode the
// same data. The bytes are also compressed by the codec's writer: zlib must inflate
// that to the bytes, the trailer must carry their CRC-32 and length, and the codec's
// reader must read them back.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "storage/deflate/CodecStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Deflate expands at most about 1032 times; no accepted input decodes to more.
size_t OutputLimit(size_t size)
{
    return (size + 1) * 1100;
}

struct Input {
    const uint8_t* data;
    size_t size;
    size_t piece;
    size_t pos = 0;
};

int32_t Source(CodecStream*, void* context, uint8_t* buffer, int32_t room)
{
    auto* input = static_cast<Input*>(context);
    const size_t n = std::min({static_cast<size_t>(room), input->piece, input->size - input->pos});
    std::memcpy(buffer, input->data + input->pos, n);
    input->pos += n;
    return static_cast<int32_t>(n);
}

int32_t Sink(CodecStream*, void* context, const uint8_t* bytes, int32_t count)
{
    static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + count);
    return count;
}

// The codec's reading of the bytes; accepted when the data ended cleanly and the
// trailer matched.
Bytes CodecDecode(const uint8_t* data, size_t size, size_t piece, int windowType, bool& accepted)
{
    accepted = false;
    Input input{data, size, piece};
    CodecStream* codec = CodecOpenReader(Source, &input, windowType);
    FuzzCheck(codec != nullptr);
    Bytes out;
    uint8_t buffer[3000];
    int32_t n = 0;
    while ((n = CodecRead(codec, buffer, sizeof buffer)) > 0 && out.size() <= OutputLimit(size))
        out.insert(out.end(), buffer, buffer + n);
    const bool ended = n == 0;
    accepted = CodecCloseReader(codec) >= 0 && ended;
    return out;
}

// zlib's raw inflate of the bytes; accepted when it reached the end of the data.
Bytes ZlibInflate(const uint8_t* data, size_t size, bool& accepted)
{
    z_stream stream{};
    FuzzCheck(inflateInit2(&stream, -15) == Z_OK);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    Bytes out;
    int status = Z_OK;
    uint8_t buffer[4096];
    while (status == Z_OK && out.size() <= OutputLimit(size)) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    accepted = status == Z_STREAM_END;
    return out;
}

uint32_t LittleEndian(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

void CheckCompression(const uint8_t* data, size_t size, int windowType)
{
    Bytes compressed;
    CodecStream* writer = CodecOpenWriter(Sink, &compressed, windowType);
    FuzzCheck(writer != nullptr);
    // Written in two parts, so data handed over across calls is covered.
    const size_t half = size / 2;
    FuzzCheck(CodecWrite(writer, data, static_cast<int32_t>(half)) == static_cast<int32_t>(half));
    FuzzCheck(CodecWrite(writer, data + half, static_cast<int32_t>(size - half)) == static_cast<int32_t>(size - half));
    FuzzCheck(CodecCloseWriter(writer) == 0);

    FuzzCheck(compressed.size() >= 8);
    const uint8_t* trailer = compressed.data() + compressed.size() - 8;
    FuzzCheck(LittleEndian(trailer) == crc32(crc32(0, nullptr, 0), data, static_cast<uInt>(size)));
    FuzzCheck(LittleEndian(trailer + 4) == static_cast<uint32_t>(size));
    bool inflated = false;
    const Bytes byZlib = ZlibInflate(compressed.data(), compressed.size() - 8, inflated);
    FuzzCheck(inflated && byZlib == Bytes(data, data + size));
    bool decoded = false;
    const Bytes byCodec = CodecDecode(compressed.data(), compressed.size(), 4096, windowType, decoded);
    FuzzCheck(decoded && byCodec == Bytes(data, data + size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the piece size, so short deliveries are covered as well.
    const size_t piece = size > 0 ? 1 + data[0] % 64 * 67 : 1;
    bool byZlibAccepted = false;
    const Bytes byZlib = ZlibInflate(data, size, byZlibAccepted);
    for (int windowType : {0, 2}) {
        bool accepted = false;
        const Bytes decoded = CodecDecode(data, size, piece, windowType, accepted);
        // The codec's trailer follows the deflate data, so zlib ends before it.
        if (accepted && byZlibAccepted)
            FuzzCheck(decoded == byZlib);
    }
    for (int windowType : {0, 1})
        CheckCompression(data, size, windowType);
    return 0;
}
