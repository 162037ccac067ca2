// Decimal numbers read from texts for the number comparison of sorts.
#include "engine/edit/sort/FloatStr.h"

#include <algorithm>
#include <iterator>

#include "params/KwzCtrlChar.h"

namespace {

// The platform's locale query answers no separators, so numbers are read with the point
// as the decimal separator and the comma as the thousands separator.
constexpr wchar_t kDecimalSeparator = L'.';
constexpr wchar_t kThousandsSeparator = L',';
constexpr wchar_t kParaEnd = 13;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

}  // namespace

// Places that _Parse leaves unfilled stay '0', so 5 and 5.00 compare as equal.
FloatStr::FloatStr() : m_sign(L'+'), m_fracCount(0), m_flags(0)
{
    std::fill(std::begin(m_digits), std::end(m_digits), L'0');
}

// Integer digits are gathered in a buffer first, because their places depend on how many there
// are; fraction digits go straight to theirs. Neither the digits nor m_fracCount is reset here, so
// the object must be freshly constructed. The text "1,234.5" fills places 36 to 39 with 1234 and
// place 40 with 5.
uint32_t FloatStr::_Parse(const wchar_t* text, uint32_t length)
{
    uint32_t at = 0;
    auto atEnd = [&] { return at >= length || text[at] == 0 || text[at] == kParaEnd; };
    // An inline control is passed as one unit of several cells; the cap keeps at within length
    // when the text ends inside one.
    auto step = [&] { at += std::min<uint32_t>(static_cast<uint32_t>(KwzCtrlCharUnits(text[at])), length - at); };

    while (!atEnd() && !IsDigit(text[at]) && text[at] != L'+' && text[at] != L'-')
        step();
    if (!atEnd() && (text[at] == L'+' || text[at] == L'-')) {
        m_sign = text[at];
        step();
    }
    wchar_t integer[kMaxDigits];
    int intCount = 0;
    bool inFraction = false;
    while (!atEnd()) {
        const wchar_t c = text[at];
        if (!inFraction) {
            if (IsDigit(c)) {
                // A 40th integer digit sets the error flag, the rest of the run is consumed and no
                // fraction is read.
                if (intCount == kMaxDigits) {
                    _SetError();
                    while (!atEnd() && IsDigit(text[at]))
                        step();
                    break;
                }
                integer[intCount++] = c;
            } else if (c == kDecimalSeparator) {
                inFraction = true;
            } else if (c != kThousandsSeparator) {
                break;
            }
        } else {
            if (!IsDigit(c))
                break;
            if (m_fracCount == kMaxDigits) {
                while (!atEnd() && IsDigit(text[at]))
                    step();
                break;
            }
            m_digits[kIntDigits + m_fracCount++] = c;
        }
        step();
    }
    std::copy(integer, integer + intCount, m_digits + kIntDigits - intCount);
    return at;
}

// Aligned digits let the first differing place decide: -2 and -1 differ at place 39, where the
// larger digit yields -1 under the minus sign.
int FloatStr::_Compare(const FloatStr& a, const FloatStr& b)
{
    if (a.m_sign != b.m_sign)
        return a.m_sign == L'+' ? 1 : -1;
    const int order = a.m_sign == L'+' ? 1 : -1;
    for (int place = 0; place < kIntDigits + kFracDigits; ++place) {
        if (a.m_digits[place] != b.m_digits[place])
            return a.m_digits[place] > b.m_digits[place] ? order : -order;
    }
    return 0;
}
