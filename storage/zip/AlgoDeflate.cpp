/*
 * Runs one zlib stream through begin, input, steps and end, either packing or unpacking raw
 * DEFLATE data. Both directions share the stream, and m_mode records which zlib end call is still
 * owed. The caller sets a piece of input, then repeats the step while it answers kAlgoMore. When
 * packing, the finish call comes before the steps that drain the last piece.
 */
#include "storage/zip/AlgoDeflate.h"

#include <zlib.h>

namespace {

// zlib takes a negative value as raw DEFLATE; 15 gives a window of 2^15 = 32768 bytes.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

}  // namespace

struct AlgoDeflate::Stream {
    z_stream z{};
    int flush = Z_NO_FLUSH;
};

AlgoDeflate::AlgoDeflate() : m_stream(std::make_unique<Stream>()) {}

AlgoDeflate::~AlgoDeflate()
{
    Release();
}

void AlgoDeflate::Release()
{
    if (m_mode == Mode::Deflating)
        deflateEnd(&m_stream->z);
    else if (m_mode == Mode::Inflating)
        inflateEnd(&m_stream->z);
    m_mode = Mode::None;
}

int32_t AlgoDeflate::DoBeginCompress(const AlgoParams& params)
{
    // Ends a run left open while the stream still holds zlib's pointers, which the assignment
    // below overwrites.
    Release();
    *m_stream = Stream{};
    // Level 5 passes unchanged; 0 or 12 becomes zlib's default.
    const int level = params.level >= 1 && params.level <= 9 ? params.level : Z_DEFAULT_COMPRESSION;
    if (deflateInit2(&m_stream->z, level, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return kAlgoFailed;
    m_mode = Mode::Deflating;
    return kAlgoDone;
}

int32_t AlgoDeflate::DoSetCompressInput(const uint8_t* data, uint32_t size)
{
    m_stream->z.next_in = const_cast<Bytef*>(data);
    m_stream->z.avail_in = size;
    return kAlgoDone;
}

int32_t AlgoDeflate::DoFinishCompress()
{
    m_stream->flush = Z_FINISH;
    return kAlgoDone;
}

int32_t AlgoDeflate::DoCompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced)
{
    m_stream->z.next_out = buffer;
    m_stream->z.avail_out = capacity;
    if (deflate(&m_stream->z, m_stream->flush) == Z_STREAM_ERROR)
        return kAlgoFailed;
    *produced = capacity - m_stream->z.avail_out;
    // A full buffer may leave output pending, so 65536 bytes of 65536 ask for another step, even
    // if that one makes 0.
    return *produced == capacity ? kAlgoMore : kAlgoDone;
}

int32_t AlgoDeflate::DoEndCompress()
{
    const int status = deflateEnd(&m_stream->z);
    m_mode = Mode::None;
    return status == Z_OK ? kAlgoDone : kAlgoFailed;
}

int32_t AlgoDeflate::DoBeginDecompress(const AlgoParams&)
{
    Release();
    *m_stream = Stream{};
    if (inflateInit2(&m_stream->z, kRawWindowBits) != Z_OK)
        return kAlgoFailed;
    m_mode = Mode::Inflating;
    return kAlgoDone;
}

int32_t AlgoDeflate::DoSetDecompressInput(const uint8_t* data, uint32_t size)
{
    return DoSetCompressInput(data, size);
}

int32_t AlgoDeflate::DoDecompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced)
{
    m_stream->z.next_out = buffer;
    m_stream->z.avail_out = capacity;
    switch (inflate(&m_stream->z, Z_NO_FLUSH)) {
        case Z_MEM_ERROR:
        case Z_DATA_ERROR:
        case Z_NEED_DICT:
        case Z_STREAM_ERROR: return kAlgoFailed;
        // Z_BUF_ERROR lands here too: it means no progress was possible, not bad data.
        default: break;
    }
    *produced = capacity - m_stream->z.avail_out;
    return m_stream->z.avail_out == 0 ? kAlgoMore : kAlgoDone;
}

int32_t AlgoDeflate::DoEndDecompress()
{
    const int status = inflateEnd(&m_stream->z);
    m_mode = Mode::None;
    return status == Z_OK ? kAlgoDone : kAlgoFailed;
}
