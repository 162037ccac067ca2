/*
 * Reads and writes numbers, GUIDs and counted strings in a fixed little-endian form over a stream.
 * Reads pass through a buffer, so the stream usually stands further on than the archive: m_cursor
 * points at the next unread byte and m_available counts those still waiting. Writes are not
 * buffered; they first move the stream back over the waiting bytes and then go straight to it. The
 * typed readers and writers are thin layers over _Read and _Write, and m_position follows the
 * bytes consumed or written through these.
 */
#include "storage/archive/CKwzArchive.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"
#include "storage/stream/CKwzBufIO.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Characters converted per step between wide text and the string form.
constexpr uint32_t kCharChunk = 256;

// Stores the lowest byte first whatever the machine's own order: 0x1234 with count 2 gives 0x34,
// 0x12. GetBytes is the inverse.
void PutBytes(uint8_t* out, uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t GetBytes(const uint8_t* in, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(in[i]) << (8 * i);
    return value;
}

// Reads count characters of the string form into text, a step at a time; characters
// whose bytes could not be read are 0. False when any were missing.
bool ReadChars(CKwzArchive& archive, wchar_t* text, uint32_t count)
{
    bool ok = true;
    uint8_t bytes[kCharChunk * 4];
    for (uint32_t done = 0; done < count;) {
        const uint32_t piece = std::min(count - done, kCharChunk);
        // Clearing the piece first makes characters lost to a short read come out as 0 instead of
        // leftovers from the piece before.
        std::memset(bytes, 0, piece * 4);
        if (archive._Read(bytes, piece * 4) != static_cast<int64_t>(piece) * 4)
            ok = false;
        // A character takes four bytes in the string form whatever the width of wchar_t, hence the
        // step of 4.
        for (uint32_t i = 0; i < piece; ++i)
            text[done + i] = static_cast<wchar_t>(GetBytes(bytes + 4 * i, 4));
        done += piece;
    }
    return ok;
}

}  // namespace

CKwzArchive::CKwzArchive(CKwzBufIO* stream, int32_t bufferSize)
    : m_stream(stream), m_bufferSize(bufferSize > 0 ? bufferSize : kDefaultBufferSize)
{
}

CKwzArchive::~CKwzArchive() = default;

// Bytes read ahead but not consumed are dropped here without moving the stream back. m_bufferSize
// is kept, and the buffer is allocated again when a read next needs it.
void CKwzArchive::Close()
{
    m_stream = nullptr;
    m_buffer.reset();
    m_cursor = nullptr;
    m_available = 0;
    m_position = 0;
}

void CKwzArchive::Attach(CKwzBufIO* stream, int32_t bufferSize)
{
    Close();
    m_stream = stream;
    m_bufferSize = bufferSize > 0 ? bufferSize : kDefaultBufferSize;
}

bool CKwzArchive::IsStoring() const
{
    return m_stream != nullptr && m_stream->IsStoring();
}

bool CKwzArchive::StartCodec()
{
    if (m_stream == nullptr)
        return false;
    // Unread bytes are given back first, so that the codec starts at the archive's position and
    // not where the last refill left the stream.
    restoreWritePoint();
    return m_stream->StartCodec();
}

bool CKwzArchive::SetEncryption(int32_t version, const wchar_t* key)
{
    return m_stream != nullptr && m_stream->SetEncryption(version, key);
}

// Brings the stream back to the archive's own position. If a refill fetched 4096 bytes and 100
// were consumed, the stream is moved back by 3996. The buffer is then empty, so the next read
// fetches afresh and cannot return bytes that a write has since replaced.
void CKwzArchive::restoreWritePoint()
{
    if (m_available > 0 && m_stream != nullptr)
        m_stream->Seek(-static_cast<long>(m_available), 1);
    m_available = 0;
    m_cursor = m_buffer.get();
}

// Overwrites the buffer from its start, so it may be called only when no unread bytes wait.
// Answers the bytes fetched, 0 at the end of the data and -1 on failure. The buffer is allocated
// on first use, so an archive that only writes never needs one.
int64_t CKwzArchive::_Refill()
{
    if (m_stream == nullptr)
        return -1;
    if (!m_buffer) {
        m_buffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(m_bufferSize)]);
        if (!m_buffer) {
            _IntSetLastError(2);
            KwzThrowLastError();
            return -1;
        }
    }
    m_cursor = m_buffer.get();
    m_available = 0;
    const int64_t got = m_stream->Read(m_buffer.get(), static_cast<uint32_t>(m_bufferSize));
    if (got < 0) {
        KwzThrowLastError();
        return -1;
    }
    m_available = static_cast<uint64_t>(got);
    return got;
}

// Copies from the buffer and refills it as often as needed. The end of the data gives a short
// count, but a failed refill gives -1 even if some bytes were already copied, and m_position keeps
// the advance made for those.
int64_t CKwzArchive::_BufRead(void* buffer, uint32_t count)
{
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        if (m_available == 0) {
            const int64_t got = _Refill();
            if (got < 0)
                return -1;
            if (got == 0)
                break;
        }
        const auto take = static_cast<uint32_t>(std::min<uint64_t>(m_available, count - done));
        std::memcpy(out + done, m_cursor, take);
        m_cursor += take;
        m_available -= take;
        m_position += take;
        done += take;
    }
    return done;
}

// Moves forward by reading and discarding instead of seeking, with the same results as _BufRead: a
// short count at the end of the data, -1 on failure.
int64_t CKwzArchive::_BufSkip(int64_t count)
{
    int64_t done = 0;
    while (done < count) {
        if (m_available == 0) {
            const int64_t got = _Refill();
            if (got < 0)
                return -1;
            if (got == 0)
                break;
        }
        const auto take = static_cast<int64_t>(std::min<uint64_t>(m_available, static_cast<uint64_t>(count - done)));
        m_cursor += take;
        m_available -= static_cast<uint64_t>(take);
        m_position += take;
        done += take;
    }
    return done;
}

int64_t CKwzArchive::_Read(void* buffer, uint32_t count)
{
    return _BufRead(buffer, count);
}

int64_t CKwzArchive::_Write(const void* data, uint32_t count)
{
    if (m_stream == nullptr)
        return -1;
    restoreWritePoint();
    const int64_t written = m_stream->Write(data, count);
    if (written > 0)
        m_position += written;
    return written;
}

int64_t CKwzArchive::_Skip(int64_t count)
{
    return _BufSkip(count);
}

// Tells whether count more bytes can be read, without consuming any. What is left is the waiting
// bytes plus the rest of the stream: with 10 waiting, length 200 and position 160, a count of 50
// passes and 51 does not. When the stream reports no length or position, the only way to find out
// is to fetch the bytes.
bool CKwzArchive::_HasRemain(int64_t count)
{
    if (m_stream == nullptr)
        return false;
    if (count <= static_cast<int64_t>(m_available))
        return true;
    const int64_t length = m_stream->GetLength();
    const int64_t position = m_stream->GetPosition();
    if (length < 0 || position < 0)
        return _ReadAhead(count);
    return count - static_cast<int64_t>(m_available) <= length - position;
}

// Gathers count unread bytes in the buffer without moving m_position. With a buffer size of 4096
// and a count of 20000, full reads take the capacity through 4096, 8192, 16384 and 20000. On
// failure the bytes already gathered remain readable.
bool CKwzArchive::_ReadAhead(int64_t count)
{
    while (static_cast<int64_t>(m_available) < count) {
        // Room for twice what waits, never beyond count: an announced length makes the
        // buffer grow only as fast as bytes arrive.
        const int64_t capacity =
            std::min<int64_t>(count, std::max<int64_t>(m_bufferSize, 2 * static_cast<int64_t>(m_available)));
        if (capacity > INT32_MAX)
            return false;
        if (!m_buffer || capacity > m_bufferSize) {
            std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[static_cast<size_t>(capacity)]);
            if (!grown) {
                _IntSetLastError(2);
                KwzThrowLastError();
                return false;
            }
            // The unread bytes must be copied before the new buffer is moved in, because m_cursor
            // still points into the old one, which that move frees.
            if (m_available > 0)
                std::memcpy(grown.get(), m_cursor, m_available);
            m_buffer = std::move(grown);
            m_bufferSize = static_cast<int32_t>(capacity);
        } else if (m_cursor != m_buffer.get()) {
            // Unread bytes slide to the front to make room behind them; source and target can
            // overlap, which memcpy does not allow.
            std::memmove(m_buffer.get(), m_cursor, m_available);
        }
        m_cursor = m_buffer.get();
        const int64_t got =
            m_stream->Read(m_buffer.get() + m_available, static_cast<uint32_t>(m_bufferSize - m_available));
        if (got < 0) {
            KwzThrowLastError();
            return false;
        }
        // There is always free room at this point, so a read of 0 bytes means the data has ended
        // and not that the buffer is full.
        if (got == 0)
            return false;
        m_available += static_cast<uint64_t>(got);
    }
    return true;
}

// When storing, skipping writes zeros: a count of 600 goes out as 256, 256 and 88. When loading,
// running into the end of the data still answers true, as only a read failure counts.
bool CKwzArchive::Skip(int count)
{
    if (count <= 0)
        return true;
    if (IsStoring()) {
        static const uint8_t zeros[256] = {};
        for (int left = count; left > 0;) {
            const auto piece = static_cast<uint32_t>(std::min<int>(left, sizeof zeros));
            if (_Write(zeros, piece) != piece)
                return false;
            left -= static_cast<int>(piece);
        }
        return true;
    }
    return _Skip(count) >= 0;
}

bool CKwzArchive::_SkipWords(int count)
{
    // The product is formed in 64 bits so that it cannot wrap: 1,100,000,000 words make
    // 2,200,000,000 bytes, which is over INT32_MAX and refused.
    const int64_t bytes = static_cast<int64_t>(count) * 2;
    return bytes <= INT32_MAX ? Skip(static_cast<int>(bytes)) : false;
}

bool CKwzArchive::_SkipDWords(int count)
{
    const int64_t bytes = static_cast<int64_t>(count) * 4;
    return bytes <= INT32_MAX ? Skip(static_cast<int>(bytes)) : false;
}

bool CKwzArchive::_WriteBytes(const uint8_t* bytes, uint32_t count)
{
    return _Write(bytes, count) == static_cast<int64_t>(count);
}

// Clears the target first, so bytes that could not be read are 0. The typed readers rely on this
// and report no failure: a truncated number comes back with its missing high bytes as 0.
void CKwzArchive::_ReadBytes(uint8_t* bytes, uint32_t count)
{
    std::memset(bytes, 0, count);
    _Read(bytes, count);
}

bool CKwzArchive::_WriteByte(uint8_t value)
{
    return _WriteBytes(&value, 1);
}

bool CKwzArchive::_WriteWord(uint16_t value)
{
    uint8_t bytes[2];
    PutBytes(bytes, value, 2);
    return _WriteBytes(bytes, 2);
}

bool CKwzArchive::_WriteDWord(uint32_t value)
{
    uint8_t bytes[4];
    PutBytes(bytes, value, 4);
    return _WriteBytes(bytes, 4);
}

bool CKwzArchive::_WriteQWord(uint64_t value)
{
    uint8_t bytes[8];
    PutBytes(bytes, value, 8);
    return _WriteBytes(bytes, 8);
}

bool CKwzArchive::_WriteDouble(double value)
{
    uint64_t bits = 0;
    // The bit pattern travels as an integer, giving doubles the same byte order as the other
    // numbers.
    std::memcpy(&bits, &value, sizeof bits);
    return _WriteQWord(bits);
}

bool CKwzArchive::_WriteGUID(const _GUID& value)
{
    uint8_t bytes[16];
    // The three integer fields are stored lowest byte first, while Data4 is a plain byte array and
    // keeps its order.
    PutBytes(bytes, value.Data1, 4);
    PutBytes(bytes + 4, value.Data2, 2);
    PutBytes(bytes + 6, value.Data3, 2);
    std::memcpy(bytes + 8, value.Data4, 8);
    return _WriteBytes(bytes, 16);
}

uint8_t CKwzArchive::_ReadByte()
{
    uint8_t value = 0;
    _ReadBytes(&value, 1);
    return value;
}

uint16_t CKwzArchive::_ReadWord()
{
    uint8_t bytes[2];
    _ReadBytes(bytes, 2);
    return static_cast<uint16_t>(GetBytes(bytes, 2));
}

uint32_t CKwzArchive::_ReadDWord()
{
    uint8_t bytes[4];
    _ReadBytes(bytes, 4);
    return static_cast<uint32_t>(GetBytes(bytes, 4));
}

uint64_t CKwzArchive::_ReadQWord()
{
    uint8_t bytes[8];
    _ReadBytes(bytes, 8);
    return GetBytes(bytes, 8);
}

double CKwzArchive::_ReadDouble()
{
    const uint64_t bits = _ReadQWord();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

_GUID CKwzArchive::_ReadGUID()
{
    uint8_t bytes[16];
    _ReadBytes(bytes, 16);
    _GUID value{};
    value.Data1 = static_cast<uint32_t>(GetBytes(bytes, 4));
    value.Data2 = static_cast<uint16_t>(GetBytes(bytes + 4, 2));
    value.Data3 = static_cast<uint16_t>(GetBytes(bytes + 6, 2));
    std::memcpy(value.Data4, bytes + 8, 8);
    return value;
}

uint32_t CKwzArchive::_ReadRawDWord(bool* complete)
{
    uint8_t bytes[4] = {};
    const int64_t got = _BufRead(bytes, 4);
    // The flag lets a caller tell a stored 0 from missing bytes; it may be null.
    if (complete != nullptr)
        *complete = got == 4;
    return static_cast<uint32_t>(GetBytes(bytes, 4));
}

// Writes straight to the stream and, unlike _Write, leaves m_position unchanged.
bool CKwzArchive::_WriteRawDWord(uint32_t value)
{
    if (m_stream == nullptr)
        return false;
    restoreWritePoint();
    uint8_t bytes[4];
    PutBytes(bytes, value, 4);
    return m_stream->Write(bytes, 4) == 4;
}

// Writes a 16-bit count, then four bytes per character and no terminator; null is written as an
// empty string. A positive max includes room for a terminator, so max 5 lets at most 4 characters
// through. Cutting to max is not reported, whereas cutting to kMaxStringLength answers false
// although a complete string was written.
bool CKwzArchive::WriteString(const wchar_t* text, int max)
{
    int64_t length = text != nullptr ? static_cast<int64_t>(std::wcslen(text)) : 0;
    if (max > 0 && length >= max - 1)
        length = max - 1;
    // The count has 16 bits: a longer text is cut, and the string form stays whole.
    const bool fits = length <= kMaxStringLength;
    const auto count = static_cast<uint32_t>(std::min<int64_t>(length, kMaxStringLength));
    if (!_WriteWord(static_cast<uint16_t>(count)))
        return false;
    uint8_t bytes[kCharChunk * 4];
    for (uint32_t done = 0; done < count;) {
        const uint32_t piece = std::min(count - done, kCharChunk);
        for (uint32_t i = 0; i < piece; ++i)
            PutBytes(bytes + 4 * i, static_cast<uint32_t>(text[done + i]), 4);
        if (!_WriteBytes(bytes, piece * 4))
            return false;
        done += piece;
    }
    return fits;
}

// Reads what WriteString wrote; a null buffer skips the string.
bool CKwzArchive::ReadString(wchar_t* buffer, int size)
{
    uint8_t countBytes[2] = {};
    if (_Read(countBytes, 2) != 2)
        return false;
    const auto count = static_cast<uint32_t>(GetBytes(countBytes, 2));
    if (buffer == nullptr)
        return _Skip(static_cast<int64_t>(count) * 4) >= 0;
    if (size < 1)
        return false;
    const uint32_t keep = std::min(count, static_cast<uint32_t>(size - 1));
    const bool ok = ReadChars(*this, buffer, keep);
    buffer[keep] = L'\0';
    // The characters that did not fit are passed over so that the next read starts after this
    // string: with size 5 and a count of 10, 4 are kept and 24 bytes skipped.
    if (count > keep)
        _Skip(static_cast<int64_t>(count - keep) * 4);
    return ok;
}

bool CKwzArchive::_ReadStringW(CKwzStringW& out)
{
    out.Empty();
    uint8_t countBytes[2] = {};
    if (_Read(countBytes, 2) != 2)
        return false;
    const auto count = static_cast<long>(GetBytes(countBytes, 2));
    if (count == 0)
        return true;
    // Checking the announced count against the remaining data before allocating keeps a damaged
    // count from producing a string of characters that were never there.
    if (!_HasRemain(static_cast<int64_t>(count) * 4)) {
        _IntSetLastError(11);
        KwzThrowLastError();
        return false;
    }
    wchar_t* text = out.GetBuffer(count);
    if (text == nullptr) {
        KwzThrowLastError();
        return false;
    }
    ReadChars(*this, text, static_cast<uint32_t>(count));
    out.ReleaseBuffer(count);
    return true;
}
