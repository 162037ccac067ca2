#include "engine/text/field/CPlvTextParser.h"

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string_view>

#include "foundation/CKwzStringW.h"

namespace {

bool InSet(const wchar_t* set, wchar_t ch)
{
    if (set == nullptr || ch == L'\0')
        return false;
    for (; *set != L'\0'; ++set) {
        if (*set == ch)
            return true;
    }
    return false;
}

// A set as the token loop asks it for every character: ASCII members as bits,
// the set walked only for other characters and only when it holds some.
class CharSet {
public:
    explicit CharSet(const wchar_t* set) : m_set(set)
    {
        for (const wchar_t* p = set; p != nullptr && *p != L'\0'; ++p) {
            const auto code = static_cast<uint32_t>(*p);
            if (code < 64)
                m_low |= uint64_t{1} << code;
            else if (code < 128)
                m_high |= uint64_t{1} << (code - 64);
            else
                m_wide = true;
        }
    }
    bool Has(wchar_t ch) const
    {
        const auto code = static_cast<uint32_t>(ch);
        if (code < 64)
            return code != 0 && (m_low >> code & 1) != 0;
        if (code < 128)
            return (m_high >> (code - 64) & 1) != 0;
        return m_wide && InSet(m_set, ch);
    }

private:
    const wchar_t* m_set;
    uint64_t m_low = 0;
    uint64_t m_high = 0;
    bool m_wide = false;
};

}  // namespace

bool CPlvTextParser::_IsInSet(const wchar_t* set, wchar_t ch)
{
    return InSet(set, ch);
}

bool CPlvTextParser::_GetToken(int32_t& position, CKwzStringW& token, int32_t& indentation, std::wstring_view line,
                               const wchar_t* indentationSet, const wchar_t* delimiterSet)
{
    indentation = 0;
    const size_t length = line.size();
    if (position < 1 || static_cast<size_t>(position) > length + 1 || length >= INT32_MAX) {
        token.Empty();
        position = 0;
        return false;
    }
    const CharSet indentationChars(indentationSet);
    const CharSet delimiterChars(delimiterSet);
    // Indentation counts only before the token's first character; from there on, a
    // character of both sets is a delimiter and one of the indentation set is text.
    size_t start = static_cast<size_t>(position) - 1;
    for (; start < length && indentationChars.Has(line[start]); ++start)
        ++indentation;
    size_t end = start;
    while (end < length && !delimiterChars.Has(line[end]))
        ++end;
    // The token is copied whole into the string's own buffer, which it keeps from the
    // token before when it is large enough.
    const auto size = static_cast<long>(end - start);
    wchar_t* text = token.GetBufferSetLength(size);
    if (text == nullptr) {
        token.Empty();
        position = 0;
        return false;
    }
    std::wmemcpy(text, line.data() + start, static_cast<size_t>(size));
    if (end < length) {
        position = static_cast<int32_t>(end + 2);
        return true;
    }
    if (size == 0) {
        position = 0;
        return false;
    }
    position = static_cast<int32_t>(length + 1);
    return true;
}
