/*
 * Converts between the byte form of a property set and numbers, ids and text in memory. Writers
 * append little-endian fields to a caller's byte vector; readers take exact byte counts from a
 * stream at its current position and decode them. No state is kept between calls, so the caller
 * owns the buffer, the position and the read budget.
 */
#include "storage/property/KwzPropertyIO.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "foundation/KwzConvert.h"
#include "storage/cfb/PoleByteAccess.h"
#include "storage/stream/CKwzBufIO.h"

void KwzPropAppendU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void KwzPropAppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Lowest byte first whatever the host's own order: 0x12345678 is appended as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void KwzPropAppendGuid(std::vector<uint8_t>& out, const _GUID& guid)
{
    KwzPropAppendU32(out, guid.Data1);
    KwzPropAppendU16(out, guid.Data2);
    KwzPropAppendU16(out, guid.Data3);
    out.insert(out.end(), guid.Data4, guid.Data4 + 8);
}

void KwzPropPad(std::vector<uint8_t>& out)
{
    // Alignment counts from the start of the vector: a size of 5 gains three zeros, a size of 8
    // none.
    while (out.size() % 4 != 0)
        out.push_back(0);
}

_GUID KwzPropGuidFromBytes(const uint8_t* bytes)
{
    _GUID guid{};
    guid.Data1 = POLE::readU32(bytes);
    guid.Data2 = POLE::readU16(bytes + 4);
    guid.Data3 = POLE::readU16(bytes + 6);
    std::memcpy(guid.Data4, bytes + 8, 8);
    return guid;
}

bool KwzPropReadExact(CKwzBufIO& stream, void* buffer, uint32_t count)
{
    if (count == 0)
        return true;
    return stream.Read(buffer, count) == static_cast<int64_t>(count);
}

bool KwzPropReadU32(CKwzBufIO& stream, uint32_t& value)
{
    uint8_t bytes[4];
    if (!KwzPropReadExact(stream, bytes, 4))
        return false;
    value = POLE::readU32(bytes);
    return true;
}

uint64_t KwzPropRemaining(CKwzBufIO& stream)
{
    const int64_t length = stream.GetLength();
    const int64_t position = stream.GetPosition();
    if (length < 0 || position < 0 || position > length)
        return 0;
    return static_cast<uint64_t>(length - position);
}

bool KwzPropTakeBudget(uint64_t& budget, uint64_t count)
{
    // Comparing before subtracting keeps the unsigned budget from wrapping round to a huge value.
    if (count > budget)
        return false;
    budget -= count;
    return true;
}

bool KwzPropSeekTo(CKwzBufIO& stream, uint64_t offset)
{
    // Seek takes a long, so offsets above 31 bits are refused before the cast.
    if (offset > 0x7FFFFFFFu)
        return false;
    return stream.Seek(static_cast<long>(offset), 0) == static_cast<int64_t>(offset);
}

std::string KwzPropToMultiByte(const wchar_t* text, size_t maxBytes)
{
    if (text == nullptr || *text == 0)
        return std::string();
    const size_t length = std::wcslen(text);
    // A character takes at most 4 bytes of UTF-8.
    const size_t room = std::min(maxBytes, length * 4) + 1;
    // Three characters with maxBytes 10 give min(10, 12) + 1 = 11 bytes of room.
    std::string out(room, '\0');
    const int written =
        _IntWideCharToMultiByte(0, KWZ_CP_ACP, text, static_cast<int>(length), out.data(), static_cast<int>(room));
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return out;
}

bool KwzPropFromMultiByte(const char* bytes, size_t count, std::wstring& text)
{
    // The scan stops at count, so the bytes need no terminator.
    const size_t length = strnlen(bytes, count);
    text.clear();
    if (length == 0)
        return true;
    std::wstring out(length + 1, L'\0');
    const int written = _IntMultiByteToWideChar(0, KWZ_CP_ACP, bytes, static_cast<int>(length), out.data(),
                                                static_cast<int>(out.size()));
    // text was cleared above, so a failed conversion leaves it empty.
    if (written <= 0)
        return false;
    out.resize(static_cast<size_t>(written));
    text = std::move(out);
    return true;
}
