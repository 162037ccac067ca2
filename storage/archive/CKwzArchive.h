// The typed serialiser over a buffered stream: reads through a read-ahead buffer,
// writes straight through, keeps a logical position, and carries fixed-width values
// (little-endian, no alignment, no type tags) and counted wide strings.
//
// String form: a 2-byte character count n, then n characters of 4 bytes each (32-bit
// code points), no terminator. The same form serves the record block, the clipboard
// and the binary form of parameter sets.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/KwzTypes.h"

class CKwzBufIO;
class CKwzStringW;

class CKwzArchive {
public:
    static constexpr int32_t kDefaultBufferSize = 4096;
    // The most characters a string's 16-bit count can announce.
    static constexpr int kMaxStringLength = 0xFFFF;

    // The stream is not owned; the read-ahead buffer is allocated at the first read.
    explicit CKwzArchive(CKwzBufIO* stream = nullptr, int32_t bufferSize = kDefaultBufferSize);
    CKwzArchive(const CKwzArchive&) = delete;
    CKwzArchive& operator=(const CKwzArchive&) = delete;
    virtual ~CKwzArchive();

    // Forgets the stream (its owner closes it) and the read-ahead bytes; the position
    // returns to 0.
    virtual void Close();
    // The count read (short at the end of the data), or -1.
    virtual int64_t _Read(void* buffer, uint32_t count);
    // The count written, or -1. Read-ahead bytes are given back to the stream first.
    virtual int64_t _Write(const void* data, uint32_t count);
    // The count skipped (short at the end of the data), or -1.
    virtual int64_t _Skip(int64_t count);
    // Whether count more bytes can still be read. A stream that cannot tell its length
    // (while its codec runs) is read ahead until count bytes wait or it ends, so the
    // read-ahead grows only with bytes that really arrive. Readers check announced
    // lengths with it before they allocate.
    virtual bool _HasRemain(int64_t count);

    // Close, then take the stream and the read-ahead size.
    void Attach(CKwzBufIO* stream, int32_t bufferSize);
    CKwzBufIO* GetBufIO() const { return m_stream; }
    int64_t GetPosition() const { return m_position; }
    bool IsStoring() const;
    // Gives back the read-ahead bytes, then starts the stream's codec.
    bool StartCodec();
    // The stream's protection framing, which does not encrypt (CKwzEncryption.h).
    bool SetEncryption(int32_t version, const wchar_t* key);
    // Seeks the stream back over unread read-ahead bytes and empties the buffer, so the
    // stream stands where the archive's reader stands. The position is unchanged.
    void restoreWritePoint();

    // Storing: writes count zero bytes; reading: drops count bytes. False when a write
    // or read failed.
    bool Skip(int count);
    bool _SkipWords(int count);
    bool _SkipDWords(int count);

    // Writes at most max - 1 characters when max is positive (-1: no limit). A text
    // longer than kMaxStringLength is written cut to that length and answers false.
    bool WriteString(const wchar_t* text, int max);
    // Reads a string into buffer (size characters, at least 1, always terminated); the
    // characters that do not fit are skipped. Without a buffer the string is skipped.
    bool ReadString(wchar_t* buffer, int size);
    // Reads a string into out. A count that the data cannot hold fails (last error 11)
    // before anything is allocated; out is then empty.
    bool _ReadStringW(CKwzStringW& out);

    // The record headers' words: read through the read-ahead buffer (complete tells
    // whether all 4 bytes were there), written straight to the stream without moving
    // the position.
    uint32_t _ReadRawDWord(bool* complete = nullptr);
    bool _WriteRawDWord(uint32_t value);

    // True when all the value's bytes were written.
    bool _WriteByte(uint8_t value);
    bool _WriteWord(uint16_t value);
    bool _WriteDWord(uint32_t value);
    bool _WriteQWord(uint64_t value);
    bool _WriteDouble(double value);
    bool _WriteGUID(const _GUID& value);
    // Bytes that could not be read count as 0.
    uint8_t _ReadByte();
    uint16_t _ReadWord();
    uint32_t _ReadDWord();
    uint64_t _ReadQWord();
    double _ReadDouble();
    _GUID _ReadGUID();

    CKwzArchive& operator<<(unsigned char value)
    {
        _WriteByte(value);
        return *this;
    }
    CKwzArchive& operator<<(signed char value)
    {
        _WriteByte(static_cast<uint8_t>(value));
        return *this;
    }
    CKwzArchive& operator<<(unsigned short value)
    {
        _WriteWord(value);
        return *this;
    }
    CKwzArchive& operator<<(short value)
    {
        _WriteWord(static_cast<uint16_t>(value));
        return *this;
    }
    CKwzArchive& operator<<(unsigned int value)
    {
        _WriteDWord(value);
        return *this;
    }
    CKwzArchive& operator<<(int value)
    {
        _WriteDWord(static_cast<uint32_t>(value));
        return *this;
    }
    // 4 bytes: only the low 32 bits of a long are stored, and reading sign-extends them.
    // Note that int64_t is long here: 64-bit values go through long long.
    CKwzArchive& operator<<(long value)
    {
        _WriteDWord(static_cast<uint32_t>(value));
        return *this;
    }
    CKwzArchive& operator<<(long long value)
    {
        _WriteQWord(static_cast<uint64_t>(value));
        return *this;
    }
    CKwzArchive& operator<<(unsigned long long value)
    {
        _WriteQWord(value);
        return *this;
    }
    // A wide character travels as its full 32-bit value, so characters above U+FFFF
    // survive.
    CKwzArchive& operator<<(wchar_t value)
    {
        _WriteDWord(static_cast<uint32_t>(value));
        return *this;
    }
    CKwzArchive& operator<<(double value)
    {
        _WriteDouble(value);
        return *this;
    }
    CKwzArchive& operator<<(const _GUID& value)
    {
        _WriteGUID(value);
        return *this;
    }

    CKwzArchive& operator>>(unsigned char& value)
    {
        value = _ReadByte();
        return *this;
    }
    CKwzArchive& operator>>(signed char& value)
    {
        value = static_cast<signed char>(_ReadByte());
        return *this;
    }
    CKwzArchive& operator>>(unsigned short& value)
    {
        value = _ReadWord();
        return *this;
    }
    CKwzArchive& operator>>(short& value)
    {
        value = static_cast<short>(_ReadWord());
        return *this;
    }
    CKwzArchive& operator>>(unsigned int& value)
    {
        value = _ReadDWord();
        return *this;
    }
    CKwzArchive& operator>>(int& value)
    {
        value = static_cast<int>(_ReadDWord());
        return *this;
    }
    CKwzArchive& operator>>(long& value)
    {
        value = static_cast<int32_t>(_ReadDWord());
        return *this;
    }
    CKwzArchive& operator>>(long long& value)
    {
        value = static_cast<long long>(_ReadQWord());
        return *this;
    }
    CKwzArchive& operator>>(unsigned long long& value)
    {
        value = _ReadQWord();
        return *this;
    }
    CKwzArchive& operator>>(wchar_t& value)
    {
        value = static_cast<wchar_t>(_ReadDWord());
        return *this;
    }
    CKwzArchive& operator>>(double& value)
    {
        value = _ReadDouble();
        return *this;
    }
    CKwzArchive& operator>>(_GUID& value)
    {
        value = _ReadGUID();
        return *this;
    }

protected:
    // The archive's own buffered read and skip, which the virtual slots of derived
    // archives build on.
    int64_t _BufRead(void* buffer, uint32_t count);
    int64_t _BufSkip(int64_t count);

private:
    // -1 on failure, 0 at the end of the stream, else the bytes now available.
    int64_t _Refill();
    // Reads on until count bytes wait in the read-ahead buffer; false when the stream
    // ends first or fails.
    bool _ReadAhead(int64_t count);
    bool _WriteBytes(const uint8_t* bytes, uint32_t count);
    // Reads count bytes; what could not be read is 0.
    void _ReadBytes(uint8_t* bytes, uint32_t count);

    CKwzBufIO* m_stream = nullptr;
    int32_t m_bufferSize;
    std::unique_ptr<uint8_t[]> m_buffer;
    const uint8_t* m_cursor = nullptr;
    uint64_t m_available = 0;
    int64_t m_position = 0;
};
