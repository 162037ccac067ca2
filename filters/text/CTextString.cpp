/*
 * Decides which encodings a line of bytes can be in. _TestEncoding runs the remaining candidates
 * over the line and clears the bits of those that fail, so the answer narrows from line to line.
 * The double-byte candidates share one walk, PassesPairs, and differ only in the pair test they
 * give it.
 */
#include "filters/text/CTextString.h"

namespace {

// A Johab jamo field of each kind that names a letter.
bool ValidInitial(uint32_t field)
{
    return field >= 1 && field <= 20;
}

bool ValidVowel(uint32_t field)
{
    // The gaps at 8, 9, 16, 17, 24 and 25 are values that name no vowel.
    return (field >= 2 && field <= 7) || (field >= 10 && field <= 15) || (field >= 18 && field <= 23) ||
           (field >= 26 && field <= 29);
}

bool ValidFinal(uint32_t field)
{
    return (field >= 1 && field <= 17) || (field >= 19 && field <= 29);
}

bool JohabPair(uint8_t lead, uint8_t trail)
{
    const uint32_t code = (uint32_t{lead} << 8) | trail;
    // A syllable packs three 5-bit fields below the top bit. 0x8861 gives initial 2, vowel 3 and
    // final 1, all valid.
    if (code >= 0x8441 && code <= 0xD3BD)
        return trail >= 0x41 && trail <= 0xFE && ValidInitial((code >> 10) & 0x1F) && ValidVowel((code >> 5) & 0x1F) &&
               ValidFinal(code & 0x1F);
    if ((code >= 0xD480 && code < 0xD4FF) || (code >= 0xD830 && code < 0xD8FF) || (code >= 0xFEA1 && code < 0xFEFF))
        return true;
    return lead >= 0xD9 && lead <= 0xF9 && lead != 0xDF &&
           ((trail >= 0x21 && trail <= 0x7E) || (trail >= 0x91 && trail <= 0xFE));
}

bool EucPair(uint8_t lead, uint8_t trail)
{
    return lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE;
}

bool ShiftJisPair(uint8_t lead, uint8_t trail)
{
    const bool leadByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    // A first byte from 0xA1 to 0xDF passes with any second byte.
    return (leadByte && trail >= 0x40 && trail <= 0xFC && trail != 0x7F) || (lead >= 0xA1 && lead <= 0xDF);
}

// The walk of the double-byte candidates: every byte from 0x80 up that is followed by a
// nonzero byte must form a valid pair with it, and the byte after it is passed over. The
// last byte is not examined as a first byte.
template <class Pair>
bool PassesPairs(const std::string& bytes, Pair pair)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        const auto trail = static_cast<uint8_t>(bytes[i + 1]);
        // Bytes below 0x80 are stepped over singly. In 'A', 0xB0, 0xA1, '\n' the EUC walk skips
        // 'A', accepts B0 A1 as a pair and ends at the line feed.
        if (lead < 0x80 || trail == 0)
            continue;
        if (!pair(lead, trail))
            return false;
        ++i;
    }
    return true;
}

}  // namespace

bool CTextString::PassesSingleByte(const std::string& bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        // Only control characters fail; bytes from 0x80 up pass, since a single-byte code page may
        // use them.
        if (byte < 32 && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r')
            return false;
    }
    return true;
}

bool CTextString::PassesJohab(const std::string& bytes)
{
    return PassesPairs(bytes, JohabPair);
}

bool CTextString::PassesEuc(const std::string& bytes)
{
    return PassesPairs(bytes, EucPair);
}

bool CTextString::PassesShiftJis(const std::string& bytes)
{
    return PassesPairs(bytes, ShiftJisPair);
}

int CTextString::_TestEncoding()
{
    if (m_bytes.empty())
        return -1;
    struct Candidate {
        uint32_t bit;
        bool (*passes)(const std::string&);
    };
    constexpr Candidate kCandidates[] = {
        {kSingleByte, PassesSingleByte}, {kJohab, PassesJohab}, {kEuc, PassesEuc}, {kShiftJis, PassesShiftJis}};
    // A dropped candidate is not tested again and does not return on later lines.
    for (const Candidate& candidate : kCandidates)
        if ((m_candidates & candidate.bit) != 0 && !candidate.passes(m_bytes))
            m_candidates &= ~candidate.bit;
    return m_candidates != 0 ? 1 : 0;
}
