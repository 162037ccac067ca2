/*
 * Decodes UTF-8 or UTF-16 into one code point per ReadChar call. Broken input yields U+FFFD with a
 * true answer, so false means that nothing more can be read. Both decoders share m_pending for a
 * value read too early; it holds a byte or a 16-bit unit depending on m_units, which has no setter
 * here.
 */
#include "filters/text/CFileReadUni.h"

#include "foundation/KwzConvert.h"

namespace {

constexpr uint32_t kReplacement = KWZ_REPLACEMENT_CHARACTER;

bool IsContinuation(int byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The continuation bytes a lead byte asks for and the bits it gives; -1 for a byte that
// leads nothing (a continuation byte, or one that no well-formed sequence starts with).
int LeadLength(int byte, uint32_t* bits)
{
    if (byte < 0x80) {
        *bits = static_cast<uint32_t>(byte);
        return 0;
    }
    // C0 and C1 are left out because they could only start overlong forms.
    if (byte >= 0xC2 && byte <= 0xDF) {
        *bits = static_cast<uint32_t>(byte & 0x1F);
        return 1;
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        *bits = static_cast<uint32_t>(byte & 0x0F);
        return 2;
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        *bits = static_cast<uint32_t>(byte & 0x07);
        return 3;
    }
    return -1;
}

// The range the second byte of a sequence must lie in, so that no sequence is overlong,
// a surrogate or beyond U+10FFFF.
bool SecondFits(int lead, int second)
{
    switch (lead) {
        // E0 80 80 would spell U+0000 in three bytes; starting at A0 makes U+0800 the smallest
        // result.
        case 0xE0: return second >= 0xA0 && second <= 0xBF;
        case 0xED: return second >= 0x80 && second <= 0x9F;
        case 0xF0: return second >= 0x90 && second <= 0xBF;
        case 0xF4: return second >= 0x80 && second <= 0x8F;
        default: return IsContinuation(second);
    }
}

}  // namespace

bool CFileReadUni::ReadChar(uint32_t* unit)
{
    return m_units == Units::Utf8 ? _ReadUtf8(unit) : _ReadUtf16(unit);
}

int CFileReadUni::_NextByte()
{
    if (m_pending >= 0) {
        const int byte = static_cast<int>(m_pending);
        m_pending = -1;
        return byte;
    }
    return File() != nullptr ? std::fgetc(File()) : EOF;
}

bool CFileReadUni::_NextUnit(uint32_t* unit)
{
    if (m_pending >= 0) {
        *unit = static_cast<uint32_t>(m_pending);
        m_pending = -1;
        return true;
    }
    unsigned char bytes[2];
    // A single odd byte at the end is no unit and counts as the end.
    if (File() == nullptr || std::fread(bytes, 1, 2, File()) != 2)
        return false;
    *unit = m_bigEndian ? (uint32_t{bytes[0]} << 8) | bytes[1] : (uint32_t{bytes[1]} << 8) | bytes[0];
    return true;
}

bool CFileReadUni::_ReadUtf16(uint32_t* character)
{
    uint32_t unit = 0;
    if (!_NextUnit(&unit))
        return false;
    if (KwzIsLowSurrogate(unit)) {
        *character = kReplacement;
        return true;
    }
    if (!KwzIsHighSurrogate(unit)) {
        *character = unit;
        return true;
    }
    uint32_t next = 0;
    // The lone high surrogate is still reported; the next call then answers false.
    if (!_NextUnit(&next)) {
        *character = kReplacement;
        return true;
    }
    // A true pair is joined below: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (!KwzIsLowSurrogate(next)) {
        // Put back to be judged afresh: D83D 0041 gives U+FFFD, then "A".
        m_pending = next;
        *character = kReplacement;
        return true;
    }
    *character = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
    return true;
}

bool CFileReadUni::_ReadUtf8(uint32_t* character)
{
    const int lead = _NextByte();
    if (lead == EOF)
        return false;
    uint32_t bits = 0;
    const int length = LeadLength(lead, &bits);
    *character = kReplacement;
    // U+FFFD is already stored, so every early return from here on reports a broken character.
    if (length < 0)
        return true;
    for (int i = 0; i < length; ++i) {
        const int byte = _NextByte();
        if (byte == EOF)
            return true;
        if (i == 0 ? !SecondFits(lead, byte) : !IsContinuation(byte)) {
            // The byte starts the next character.
            m_pending = byte;
            return true;
        }
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        bits = (bits << 6) | static_cast<uint32_t>(byte & 0x3F);
    }
    *character = bits;
    return true;
}
