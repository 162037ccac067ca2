/*
 * Sends stream traffic either straight to the raw slots of the derived class or, while a codec
 * runs, through the codec, which calls back into _CodecRead and _CodecWrite to reach those same
 * slots. The access mode must be set before StartCodec and SetEncryption, because both choose
 * their behaviour from it. Codes thrown inside a callback are parked in the stream and thrown
 * again once the codec call has returned. EndCodec completes the compressed data and, on a
 * protected writing stream, adds the checksum trailer.
 */
#include "storage/stream/CKwzBufIO.h"

#include <algorithm>
#include <climits>
#include <new>

#include "foundation/KwzPlatform.h"
#include "storage/deflate/CodecStream.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

int32_t CodecSinkOf(CodecStream*, void* context, const uint8_t* bytes, int32_t count)
{
    // The context is the stream that StartCodec passed as this, so the codec's blocks return to
    // their own stream.
    return static_cast<CKwzBufIO*>(context)->_CodecWrite(bytes, count);
}

int32_t CodecSourceOf(CodecStream*, void* context, uint8_t* buffer, int32_t room)
{
    return static_cast<CKwzBufIO*>(context)->_CodecRead(buffer, room);
}

void PutLittleEndian(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

CKwzBufIO::CKwzBufIO() = default;

CKwzBufIO::~CKwzBufIO() = default;

void CKwzBufIO::Close()
{
    try {
        // The protection has to outlive EndCodec: the codec's last blocks are still padded and
        // checksummed, and the trailer needs that checksum. It is dropped on the throwing path
        // too.
        if (m_codec != nullptr)
            EndCodec();
    } catch (...) {
        m_encryption.reset();
        m_encrypting = 0;
        throw;
    }
    m_encryption.reset();
    m_encrypting = 0;
}

const wchar_t* CKwzBufIO::GetFilePath()
{
    return nullptr;
}

int64_t CKwzBufIO::Read(void* buffer, uint32_t count)
{
    if (m_codec == nullptr)
        return _Read(buffer, count);
    if (count == 0)
        return 0;
    // The codec counts in int32_t, so a request above INT32_MAX is cut down and the caller gets
    // fewer bytes than it asked for.
    const int32_t wanted = static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX));
    const int32_t got = CodecRead(m_codec, buffer, wanted);
    _RethrowPending();
    return got;
}

int64_t CKwzBufIO::Write(const void* data, uint32_t count)
{
    if (m_codec == nullptr)
        return _Write(data, count);
    // After one refused block, later writes fail at once until the codec is ended.
    if (m_codecSinkFailed)
        return -1;
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t done = 0;
    while (done < count) {
        // A count of 3,000,000,000 is offered as 2,147,483,647 bytes first; the loop then goes on
        // from what the codec took.
        const int32_t piece = static_cast<int32_t>(std::min<uint32_t>(count - done, INT32_MAX));
        const int32_t taken = CodecWrite(m_codec, bytes + done, piece);
        _RethrowPending();
        if (taken < 0)
            return -1;
        done += static_cast<uint32_t>(taken);
    }
    // The codec keeps no record of a refused block: the compressed data is incomplete
    // from then on, so the write fails instead of answering the count.
    return m_codecSinkFailed ? -1 : static_cast<int64_t>(count);
}

int64_t CKwzBufIO::Seek(long offset, int origin)
{
    return m_codec != nullptr ? -1 : _Seek(offset, origin);
}

int64_t CKwzBufIO::GetLength()
{
    return m_codec != nullptr ? -1 : _GetLength();
}

bool CKwzBufIO::StartCodec()
{
    if (m_codec != nullptr || m_accessMode == KWZ_ACCESS_READWRITE) {
        KwzThrowLastError();
        return false;
    }
    // The direction is remembered so that EndCodec picks the matching close call even if the
    // access mode is changed meanwhile.
    m_codecReading = m_accessMode == KWZ_ACCESS_READ;
    m_codec = m_codecReading ? CodecOpenReader(CodecSourceOf, this, kCodecWindowDefault)
                             : CodecOpenWriter(CodecSinkOf, this, kCodecWindowDefault);
    if (m_codec == nullptr) {
        KwzThrowLastError();
        return false;
    }
    m_codecSinkFailed = false;
    return true;
}

bool CKwzBufIO::EndCodec()
{
    if (m_codec == nullptr) {
        KwzThrowLastError();
        return false;
    }
    CodecStream* codec = m_codec;
    // Cleared before closing so that the Seek and Write below reach the raw slots; with the codec
    // still set, Seek would answer -1 and the trailer would be compressed. A throw from here on
    // also leaves the stream without a codec.
    m_codec = nullptr;
    bool ok = true;
    if (m_codecReading) {
        const int32_t beyond = CodecCloseReader(codec);
        _RethrowPending();
        // A negative answer means the data did not match its own checksum.
        if (beyond < 0)
            ok = false;
        // If the reader fetched 12 bytes past its data, the position moves back 12, and the next
        // raw read starts right behind the compressed data.
        if (beyond > 0 && Seek(-static_cast<long>(beyond), 1) < 0)
            ok = false;
    } else {
        CodecCloseWriter(codec);
        _RethrowPending();
        if (m_codecSinkFailed)
            ok = false;
        uint32_t crc = 0;
        // The trailer is 8 bytes, tag then checksum, and is written once per installed protection,
        // since _ResetCRC answers true only the first time.
        if (m_encryption && m_encryption->_ResetCRC(&crc)) {
            uint8_t trailer[8];
            PutLittleEndian(trailer, kProtectionTrailerTag);
            PutLittleEndian(trailer + 4, crc);
            if (Write(trailer, sizeof trailer) != static_cast<int64_t>(sizeof trailer))
                ok = false;
        }
    }
    m_codecSinkFailed = false;
    if (!ok)
        KwzThrowLastError();
    return ok;
}

bool CKwzBufIO::Flush()
{
    if (IsStoring())
        _Write(nullptr, 0);
    return true;
}

bool CKwzBufIO::SetEncryption(int32_t version, const wchar_t* key)
{
    Flush();
    if (version >= 100)
        return false;
    // IsStoring is evaluated here, once: it decides whether a trailer will be due.
    std::unique_ptr<CKwzEncryption> encryption(new (std::nothrow) CKwzEncryption(IsStoring(), version, key));
    if (!encryption) {
        _IntSetLastError(2);
        KwzThrowLastError();
        return false;
    }
    m_encrypting = 1;
    m_encryption = std::move(encryption);
    return true;
}

int32_t CKwzBufIO::_CodecRead(uint8_t* buffer, int32_t max)
{
    if (max <= 0)
        return 0;
    try {
        // Protected bytes are taken as they are: the inverse cipher is the identity.
        const int64_t got = _Read(buffer, static_cast<uint32_t>(max));
        return got < 0 ? -1 : static_cast<int32_t>(got);
    } catch (uint32_t code) {
        // The code must not unwind through the codec, so it is kept and -1 returned; the Read,
        // Write or EndCodec that called the codec throws it afterwards.
        m_throwPending = true;
        m_pendingCode = code;
        return -1;
    }
}

int32_t CKwzBufIO::_CodecWrite(const uint8_t* bytes, int32_t count)
{
    if (count < 0)
        return -1;
    try {
        const uint8_t* out = bytes;
        int32_t length = count;
        // With a nonzero version, a 5-byte block goes out as 8 bytes while the codec is still
        // answered 5.
        if (m_encryption && m_encryption->EncryptBuffer(bytes, &length))
            out = m_encryption->GetWorkBuffer();
        if (_Write(out, static_cast<uint32_t>(length)) != length) {
            m_codecSinkFailed = true;
            return -1;
        }
        // The codec is told how many of its own bytes went out, never the padded count.
        return count;
    } catch (uint32_t code) {
        m_codecSinkFailed = true;
        m_throwPending = true;
        m_pendingCode = code;
        return -1;
    }
}

void CKwzBufIO::_RethrowPending()
{
    if (!m_throwPending)
        return;
    // Cleared before the throw, so one failure is thrown once only.
    m_throwPending = false;
    throw m_pendingCode;
}
