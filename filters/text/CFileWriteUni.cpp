/*
 * Encodes each character into a small buffer and hands it to the inherited Put.
 */
#include "filters/text/CFileWriteUni.h"

#include "foundation/KwzConvert.h"

namespace {

size_t PutUnit(unsigned char* out, uint32_t unit)
{
    out[0] = static_cast<unsigned char>(unit & 0xFF);
    out[1] = static_cast<unsigned char>(unit >> 8);
    return 2;
}

// The character's UTF-16 little-endian bytes into out (4 bytes); answers their count.
size_t Encode(uint32_t c, unsigned char* out)
{
    if (!KwzIsScalarValue(c))
        c = KWZ_REPLACEMENT_CHARACTER;
    if (c < 0x10000)
        return PutUnit(out, c);
    c -= 0x10000;
    // For 0x1F600 the rest is 0xF600: 0x3D gives D83D and 0x200 gives DE00.
    PutUnit(out, 0xD800 + (c >> 10));
    return 2 + PutUnit(out + 2, 0xDC00 + (c & 0x3FF));
}

}  // namespace

bool CFileWriteUni::WriteChar(uint32_t unit)
{
    unsigned char bytes[4];
    return Put(bytes, Encode(unit, bytes));
}

bool CFileWriteUni::WriteBlock(const void* data, int32_t count)
{
    if (count < 0 || (data == nullptr && count > 0))
        return false;
    const auto* chars = static_cast<const wchar_t*>(data);
    bool written = true;
    // Each wchar_t counts as a whole character, so a pair split over two elements becomes two
    // U+FFFD. A failure does not stop the loop but makes the answer false.
    for (int32_t i = 0; i < count; ++i)
        written = WriteChar(static_cast<uint32_t>(chars[i])) && written;
    return written;
}
