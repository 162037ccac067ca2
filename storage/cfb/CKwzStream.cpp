/*
 * Adapts a compound-file stream to the byte-stream interface of CKwzBufIO. Each override forwards
 * to the attached stream and turns a short transfer or a refused resize into last error 10, thrown
 * in throw mode. Without a stream the calls answer 0 or false and set no error.
 */
#include "storage/cfb/CKwzStream.h"

#include <algorithm>

#include "foundation/KwzPlatform.h"
#include "storage/cfb/Stream.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kStreamError = 10;

}  // namespace

CKwzStream::CKwzStream(POLE::Stream* stream, bool addRef)
{
    Attach(stream, addRef);
}

CKwzStream::~CKwzStream()
{
    try {
        Close();
    } catch (uint32_t) {
        // A destructor cannot report; the codec has been dropped all the same.
    }
}

int64_t CKwzStream::_Read(void* buffer, uint32_t count)
{
    if (m_stream == nullptr)
        return 0;
    if (count == 0)
        return 1;
    // Moving by 0 from the current place changes nothing and answers the read position.
    const uint64_t position = m_stream->seek(0, std::ios_base::cur, std::ios_base::in);
    const uint64_t size = m_stream->size();
    // What the read should deliver: at position 90 of 100 bytes, a count of 20 expects 10. A
    // position at or past the end expects 0, where a plain unsigned subtraction could wrap to a
    // huge number.
    const uint64_t expected = std::min<uint64_t>(count, size > position ? size - position : 0);
    const int64_t got = m_stream->read(static_cast<unsigned char*>(buffer), count);
    // Reaching the end answers what remains, as every byte stream does; only a read
    // that the file could not serve is a failure.
    if (got == static_cast<int64_t>(expected))
        return got;
    // An error already recorded is kept, as it may name the cause more closely than the general
    // code.
    if (_IntGetLastError() == 0)
        _IntSetLastError(kStreamError);
    KwzThrowLastError();
    return -1;
}

int64_t CKwzStream::_Write(const void* data, uint32_t count)
{
    if (m_stream == nullptr || count == 0)
        return 0;
    const int64_t written = m_stream->write(static_cast<const unsigned char*>(data), count);
    if (written == static_cast<int64_t>(count))
        return written;
    // A partial write also answers 0, so a caller cannot learn from the result how many bytes were
    // taken.
    _IntSetLastError(kStreamError);
    KwzThrowLastError();
    return 0;
}

int64_t CKwzStream::_Seek(long offset, int origin)
{
    if (m_stream == nullptr)
        return 0;
    const std::ios_base::seekdir direction =
        origin == 0 ? std::ios_base::beg : (origin == 2 ? std::ios_base::end : std::ios_base::cur);
    return static_cast<int64_t>(m_stream->seek(offset, direction, std::ios_base::in));
}

int64_t CKwzStream::_GetLength()
{
    return m_stream != nullptr ? static_cast<int64_t>(m_stream->size()) : 0;
}

bool CKwzStream::_SetLength(unsigned long length)
{
    if (m_stream == nullptr)
        return false;
    if (m_stream->resize(static_cast<long>(length), 0))
        return true;
    _IntSetLastError(kStreamError);
    KwzThrowLastError();
    return false;
}

// The base class closes first, while the stream is still attached and its overrides can reach it;
// only then is the reference dropped.
void CKwzStream::Close()
{
    CKwzBufIO::Close();
    Detach(true);
}

// With addRef false the caller's reference passes to this object, and Close releases it.
bool CKwzStream::Attach(POLE::Stream* stream, bool addRef)
{
    m_stream = stream;
    if (m_stream != nullptr) {
        if (addRef)
            m_stream->InternalAddRef();
        SetAccessMode(KWZ_ACCESS_READWRITE);
    }
    return m_stream != nullptr;
}

void CKwzStream::Detach(bool release)
{
    if (m_stream != nullptr && release)
        m_stream->InternalRelease();
    m_stream = nullptr;
}
