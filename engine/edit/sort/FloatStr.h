// A decimal number held as digits, so that numbers written in texts compare exactly
// whatever their length: a sign, 40 integer digits right-aligned and 40 fraction digits
// left-aligned.
#pragma once

#include <cstdint>

class FloatStr {
public:
    static constexpr int kIntDigits = 40;
    static constexpr int kFracDigits = 40;
    // Digits a text may fill in either part; one more sets the error flag.
    static constexpr int kMaxDigits = 39;

    FloatStr();

    // Reads the first number of text (length cells, stopping at a string or paragraph
    // end): any leading characters, a sign, integer digits with thousands separators
    // skipped, the decimal separator and fraction digits. Answers the cells consumed.
    uint32_t _Parse(const wchar_t* text, uint32_t length);

    // 1, 0 or -1: '+' beats '-', then the digits decide (reversed for '-').
    static int _Compare(const FloatStr& a, const FloatStr& b);

    bool IsError() const { return (m_flags & 1u) != 0; }
    void _SetError() { m_flags |= 1u; }
    uint32_t _GetFracCount() const { return m_fracCount; }
    // Digit place 0 to 79 as a character '0' to '9'.
    wchar_t _GetDigit(int place) const { return m_digits[place]; }

private:
    wchar_t m_sign;
    wchar_t m_digits[kIntDigits + kFracDigits];
    uint32_t m_fracCount;
    uint8_t m_flags;
};
