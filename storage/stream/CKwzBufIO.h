// The byte stream under every serialiser of the engine: an access mode, an optional
// stream codec that compresses on the way out and decompresses on the way in, and an
// optional protection framing of the codec's blocks (see CKwzEncryption.h: it protects
// nothing). Concrete streams supply the five raw slots; failures set the last error and
// throw it while the throw mode is on (KwzThrowMode.h).
#pragma once

#include <cstdint>
#include <memory>

#include "storage/stream/CKwzEncryption.h"

struct CodecStream;

// Access modes: a stream is read (loading), written (storing) or both.
inline constexpr int KWZ_ACCESS_READWRITE = 0;
inline constexpr int KWZ_ACCESS_READ = 1;
inline constexpr int KWZ_ACCESS_WRITE = 2;

class CKwzBufIO {
public:
    CKwzBufIO();
    CKwzBufIO(const CKwzBufIO&) = delete;
    CKwzBufIO& operator=(const CKwzBufIO&) = delete;
    // Derived streams run Close (or at least this base's Close) in their own
    // destructors, while their raw slots still work, so a running codec is finished.
    virtual ~CKwzBufIO();

    // Raw slots. Reads answer the count read (0 at the end), -1 on failure; writes the
    // count written or -1; seeks the new position or -1 (origin 0 start, 1 current,
    // 2 end).
    virtual int64_t _Read(void* buffer, uint32_t count) = 0;
    virtual int64_t _Write(const void* data, uint32_t count) = 0;
    virtual int64_t _Seek(long offset, int origin) = 0;
    virtual int64_t _GetLength() = 0;
    virtual bool _SetLength(unsigned long length) = 0;
    // Finishes a running codec and drops the protection.
    virtual void Close();
    // A path naming the content as a file; null here.
    virtual const wchar_t* GetFilePath();

    // Through the codec while one runs, else the raw slots.
    int64_t Read(void* buffer, uint32_t count);
    int64_t Write(const void* data, uint32_t count);
    // -1 while a codec runs (no error set).
    int64_t Seek(long offset, int origin);
    int64_t GetLength();
    int64_t GetPosition() { return Seek(0, 1); }
    int64_t SeekToBegin() { return Seek(0, 0); }

    bool IsStoring() const { return m_accessMode == KWZ_ACCESS_WRITE || m_accessMode == KWZ_ACCESS_READWRITE; }
    void SetAccessMode(int mode) { m_accessMode = static_cast<uint8_t>(mode & 3); }
    int GetAccessMode() const { return m_accessMode; }

    // A reader on a read stream, a writer on a write stream; refused on a read-write
    // stream and while a codec runs.
    bool StartCodec();
    // Finishes the codec: a reader gives back what it read beyond its data, a writer
    // flushes its last block and trailer, followed on a protected stream by the
    // protection trailer. False without a codec, when the compressed data failed its
    // check, or when writing it out failed.
    bool EndCodec();
    bool IsCodecActive() const { return m_codec != nullptr; }
    // A zero-length raw write on a storing stream; true.
    bool Flush();
    // Installs the protection framing; versions of 100 and more are refused. The
    // framing pads and checksums blocks but does not encrypt them: never present it as
    // protection of the data.
    bool SetEncryption(int32_t version, const wchar_t* key);
    bool IsEncrypting() const { return m_encrypting != 0; }

    // The codec's block source and sink.
    int32_t _CodecRead(uint8_t* buffer, int32_t max);
    int32_t _CodecWrite(const uint8_t* bytes, int32_t count);

    // The fixed tag in front of the checksum of the protection trailer.
    static constexpr uint32_t kProtectionTrailerTag = 0x544B5250u;

private:
    // A failure thrown inside the codec's source or sink is held there until the codec
    // call has returned (so the codec is never left half-way) and thrown here.
    void _RethrowPending();

    CodecStream* m_codec = nullptr;
    bool m_codecReading = false;
    uint8_t m_accessMode = KWZ_ACCESS_READ;
    uint32_t m_encrypting = 0;
    std::unique_ptr<CKwzEncryption> m_encryption;
    // A raw write under the codec failed since the codec started.
    bool m_codecSinkFailed = false;
    bool m_throwPending = false;
    uint32_t m_pendingCode = 0;
};
