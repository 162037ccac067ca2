/*
 * Turns a level number into text by building it in a std::wstring and copying it to the caller's
 * buffer at the end. _MakeNumString adds the optional prefix and suffix and picks a builder by
 * format: CharNum for letters and single circled characters, CircledDigits for digit strings,
 * _MakeRomanNum for Roman numerals. The builders in the unnamed namespace expect values of at
 * least 1, which the public functions check before calling them. Put and PutEmpty are the common
 * exits and keep the buffer terminated whenever it has room.
 */
#include "engine/text/numbering/NumberFormat.h"

#include <cwchar>
#include <string>

namespace CommonMain::Misc {

namespace {
// The letters i, v and x are placeholders for one, five and ten of a decimal place. Digit 9 is
// "ix", which becomes "xc" in the tens place. Digit 0 is empty, so an empty place writes nothing.
constexpr const wchar_t* kRomanDigits[10] = {L"", L"i", L"ii", L"iii", L"iv", L"v", L"vi", L"vii", L"viii", L"ix"};
// Index 9 stands for the digit 0.
constexpr wchar_t kCircledDigits[10] = {0x2460, 0x2461, 0x2462, 0x2463, 0x2464, 0x2465, 0x2466, 0x2467, 0x2468, 0x24C4};
constexpr wchar_t kCircledOneToTwenty = 0x2460;
constexpr wchar_t kCircledLatinCapital = 0x24B6;
constexpr wchar_t kCircledLatinSmall = 0x24D0;
// The largest number that three decimal places can hold.
constexpr int32_t kRomanCycle = 999;

// The terminator needs its own place, so a buffer of 4 takes at most 3 characters.
bool Put(const std::wstring& text, wchar_t* out, size_t size)
{
    if (out == nullptr || size == 0)
        return false;
    if (text.size() >= size) {
        out[0] = L'\0';
        return false;
    }
    text.copy(out, text.size());
    out[text.size()] = L'\0';
    return true;
}

bool PutEmpty(wchar_t* out, size_t size)
{
    if (out != nullptr && size > 0)
        out[0] = L'\0';
    return false;
}

// Needs value and count of at least 1. Single mode wraps around: with 26 letters, 27 gives A
// again. Multiple mode works from the last letter forwards: 28 gives B, then 28 / 26 = 1 gives A
// in front, so AB.
std::wstring CharNum(wchar_t first, int32_t count, int32_t value, bool multiple)
{
    if (!multiple)
        return std::wstring(1, static_cast<wchar_t>(first + (value - 1) % count));
    std::wstring text;
    int32_t v = value;
    do {
        const int32_t r = (v - 1) % count;
        text.insert(text.begin(), static_cast<wchar_t>(first + r));
        // There is no zero letter, so the last letter has to borrow from the next place. For 26, v
        // drops to 25 and the division ends the loop with Z; without the step a further A would be
        // put in front.
        if (r == count - 1)
            --v;
        v /= count;
    } while (v != 0);
    return text;
}

// Takes 0 to 999 and writes hundreds, tens and ones in turn: 944 becomes cm, xl, iv.
void AppendRomanDigits(std::wstring& text, int32_t value)
{
    wchar_t digit[8];
    NumberFormat::_MakeRomanDigit(value / 100 % 10, L'c', L'd', L'm', digit);
    text += digit;
    NumberFormat::_MakeRomanDigit(value / 10 % 10, L'x', L'l', L'c', digit);
    text += digit;
    NumberFormat::_MakeRomanDigit(value % 10, L'i', L'v', L'x', digit);
    text += digit;
}

std::wstring CircledDigits(int32_t value)
{
    std::wstring text;
    int32_t v = value;
    do {
        // The shift by one fits the table, which starts at digit 1: for 10 the index is 9, the
        // zero, and then v = 1 gives index 0, the circled 1.
        text.insert(text.begin(), kCircledDigits[(v - 1) % 10]);
        v /= 10;
    } while (v != 0);
    return text;
}
}  // namespace

bool NumberFormat::_MakeNumString(uint32_t format, int32_t value, wchar_t* out, size_t size, const wchar_t* decoration,
                                  bool multiple)
{
    const size_t decorationLength = decoration != nullptr ? std::wcslen(decoration) : 0;
    std::wstring text;
    // The length test comes first so that no character behind the terminator is read.
    if (decorationLength > 1 && static_cast<uint32_t>(decoration[1]) >= 32)
        text += decoration[1];

    // For a value below 1 in another format the decoration is still written and the call can
    // succeed.
    if (value >= 1 || format == PLV_NUMFMT_DIGIT) {
        bool made = true;
        switch (format) {
            case PLV_NUMFMT_LATIN_CAPITAL: text += CharNum(L'A', 26, value, multiple); break;
            case PLV_NUMFMT_LATIN_SMALL: text += CharNum(L'a', 26, value, multiple); break;
            case PLV_NUMFMT_ROMAN_CAPITAL:
            case PLV_NUMFMT_ROMAN_SMALL: {
                // Multiple mode grows by one letter per thousand.
                std::wstring roman(static_cast<size_t>(multiple ? value / 1000 : 0) + kSingleSize, L'\0');
                // Below a thousand the longest numeral is that of 888 with 12 letters, so
                // kSingleSize leaves room for it and the terminator.
                made = _MakeRomanNum(format, value, roman.data(), roman.size(), multiple);
                text += roman.c_str();
                break;
            }
            case PLV_NUMFMT_CIRCLED_DIGIT:
                text += multiple ? CircledDigits(value) : CharNum(kCircledOneToTwenty, 20, value, false);
                break;
            case PLV_NUMFMT_CIRCLED_LATIN_CAPITAL: text += CharNum(kCircledLatinCapital, 26, value, multiple); break;
            case PLV_NUMFMT_CIRCLED_LATIN_SMALL: text += CharNum(kCircledLatinSmall, 26, value, multiple); break;
            default: text += std::to_wstring(value); break;
        }
        if (!made)
            return PutEmpty(out, size);
    }

    if (decorationLength > 2 && static_cast<uint32_t>(decoration[2]) >= 32)
        text += decoration[2];
    return Put(text, out, size);
}

bool NumberFormat::_MakeCharNum(wchar_t first, int32_t count, int32_t value, wchar_t* out, size_t size, bool multiple)
{
    // A count below 1 is refused here because CharNum divides by it.
    if (value < 1 || count < 1)
        return PutEmpty(out, size);
    return Put(CharNum(first, count, value, multiple), out, size);
}

bool NumberFormat::_MakeRomanNum(uint32_t format, int32_t value, wchar_t* out, size_t size, bool multiple)
{
    std::wstring text;
    if (multiple) {
        if (value < 1)
            return Put(text, out, size);
        const auto thousands = static_cast<size_t>(value / 1000);
        // Tested before the string is built, so a huge value does not first produce a long row of
        // m's that cannot fit.
        if (out == nullptr || thousands >= size)
            return PutEmpty(out, size);
        text.assign(thousands, L'm');
        AppendRomanDigits(text, value % 1000);
    } else {
        if (value < 1)
            return PutEmpty(out, size);
        // Maps 1 to 999 onto itself and starts over after that: 999 gives 998 + 1 = 999, and 1000
        // gives 0 + 1 = 1.
        AppendRomanDigits(text, (value - 1) % kRomanCycle + 1);
    }
    // The numeral is composed in small letters, so capitals are a final pass over the text.
    if (format == PLV_NUMFMT_ROMAN_CAPITAL) {
        for (wchar_t& ch : text) {
            if (ch >= L'a' && ch <= L'z')
                ch = static_cast<wchar_t>(ch - L'a' + L'A');
        }
    }
    return Put(text, out, size);
}

bool NumberFormat::_MakeCircledDigitIncr(int32_t value, wchar_t* out, size_t size)
{
    if (value < 1)
        return PutEmpty(out, size);
    return Put(CircledDigits(value), out, size);
}

wchar_t* NumberFormat::_MakeRomanDigit(int digit, wchar_t one, wchar_t five, wchar_t ten, wchar_t* out)
{
    const wchar_t* pattern = digit >= 0 && digit <= 9 ? kRomanDigits[digit] : L"";
    for (; *pattern != L'\0'; ++pattern, ++out) {
        switch (*pattern) {
            case L'i': *out = one; break;
            case L'v': *out = five; break;
            default: *out = ten; break;
        }
    }
    *out = L'\0';
    return out;
}

}  // namespace CommonMain::Misc
