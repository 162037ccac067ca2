/*
 * Compresses and expands data through a single zlib stream, one direction at a time. A begin call
 * drops any earlier state and sets up zlib; input is then handed over and steps are repeated while
 * they answer kAlgoMore. Compression also needs the finish call and further steps before it ends,
 * or the tail stays inside zlib. m_mode records which zlib state is live, so that the matching
 * function frees it.
 */
#include "storage/AlgoDeflate.h"

namespace {

// Negative bits select raw deflate, with a 32 KB window and no zlib header or checksum; both
// directions must agree on this.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

}  // namespace

AlgoDeflate::AlgoDeflate() : m_stream{} {}

AlgoDeflate::~AlgoDeflate()
{
    Release();
}

void AlgoDeflate::Release()
{
    if (m_mode == Mode::Deflating)
        deflateEnd(&m_stream);
    else if (m_mode == Mode::Inflating)
        inflateEnd(&m_stream);
    m_mode = Mode::None;
}

int32_t AlgoDeflate::DoBeginCompress(const AlgoParams& params)
{
    Release();
    m_stream = z_stream{};
    m_flush = Z_NO_FLUSH;
    const int level = params.level >= 1 && params.level <= 9 ? params.level : Z_DEFAULT_COMPRESSION;
    if (deflateInit2(&m_stream, level, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return kAlgoFailed;
    m_mode = Mode::Deflating;
    return kAlgoDone;
}

int32_t AlgoDeflate::DoSetCompressInput(const uint8_t* data, uint32_t size)
{
    // zlib keeps this pointer, not a copy, so the bytes must stay valid until the steps have
    // consumed them.
    m_stream.next_in = const_cast<Bytef*>(data);
    m_stream.avail_in = size;
    return kAlgoDone;
}

int32_t AlgoDeflate::DoFinishCompress()
{
    m_flush = Z_FINISH;
    return kAlgoDone;
}

int32_t AlgoDeflate::DoCompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced)
{
    m_stream.next_out = buffer;
    m_stream.avail_out = capacity;
    if (deflate(&m_stream, m_flush) == Z_STREAM_ERROR)
        return kAlgoFailed;
    *produced = capacity - m_stream.avail_out;
    // A full buffer may hide waiting output: with capacity 100, producing 100 asks for another
    // step, producing 60 does not.
    return *produced == capacity ? kAlgoMore : kAlgoDone;
}

int32_t AlgoDeflate::DoEndCompress()
{
    const int status = deflateEnd(&m_stream);
    m_mode = Mode::None;
    return status == Z_OK ? kAlgoDone : kAlgoFailed;
}

int32_t AlgoDeflate::DoBeginDecompress(const AlgoParams&)
{
    Release();
    m_stream = z_stream{};
    if (inflateInit2(&m_stream, kRawWindowBits) != Z_OK)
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
    m_stream.next_out = buffer;
    m_stream.avail_out = capacity;
    switch (inflate(&m_stream, Z_NO_FLUSH)) {
        case Z_MEM_ERROR:
        case Z_DATA_ERROR:
        case Z_NEED_DICT:
        case Z_STREAM_ERROR: return kAlgoFailed;
        default: break;
    }
    *produced = capacity - m_stream.avail_out;
    return m_stream.avail_out == 0 ? kAlgoMore : kAlgoDone;
}

int32_t AlgoDeflate::DoEndDecompress()
{
    const int status = inflateEnd(&m_stream);
    m_mode = Mode::None;
    return status == Z_OK ? kAlgoDone : kAlgoFailed;
}
