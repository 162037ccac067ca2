// The narrow line buffer of the text import: the bytes of the current line, and the
// encodings the lines seen so far may still be in. Discovery takes a file for text while
// one candidate is left: single-byte text, or one of the double-byte encodings Johab,
// EUC and Shift-JIS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CTextString {
public:
    // Candidate bits.
    static constexpr uint32_t kSingleByte = 0x1;
    static constexpr uint32_t kJohab = 0x2;
    static constexpr uint32_t kEuc = 0x4;
    static constexpr uint32_t kShiftJis = 0x8;
    static constexpr uint32_t kAll = kSingleByte | kJohab | kEuc | kShiftJis;

    std::string& Bytes() { return m_bytes; }
    const std::string& Bytes() const { return m_bytes; }
    uint32_t Candidates() const { return m_candidates; }

    // Tests the line on every candidate still left and drops those it fails: -1 for an
    // empty line (nothing dropped), else whether a candidate is left.
    int _TestEncoding();

    // Whether the bytes pass each candidate.
    static bool PassesSingleByte(const std::string& bytes);
    static bool PassesJohab(const std::string& bytes);
    static bool PassesEuc(const std::string& bytes);
    static bool PassesShiftJis(const std::string& bytes);

private:
    std::string m_bytes;
    uint32_t m_candidates = kAll;
};
