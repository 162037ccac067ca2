/*
 * Builds caption text: ReplaceStringArg fills a format, and UniStrToHexStr encodes text as
 * hexadecimal digits after AppendUnits has split it into UTF-16 units.
 */
#include "engine/text/ctrl/StringUtil.h"

#include <cstdint>
#include <vector>

namespace CommonMain::Util::StringUtil {

namespace {
void AppendUnits(std::vector<uint16_t>& units, wchar_t ch)
{
    const auto code = static_cast<uint32_t>(ch);
    // The cast turns a negative wchar_t into a large value, which therefore ends as U+FFFD too.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        units.push_back(0xFFFD);
    } else if (code > 0xFFFF) {
        // The 20 bits left are split in halves: U+1F600 leaves 0xF600, which gives 0xD83D and
        // 0xDE00.
        const uint32_t v = code - 0x10000;
        units.push_back(static_cast<uint16_t>(0xD800 + (v >> 10)));
        units.push_back(static_cast<uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
        units.push_back(static_cast<uint16_t>(code));
    }
}
}  // namespace

int UniStrToHexStr(const wchar_t* text, wchar_t* buffer, int capacity)
{
    if (buffer == nullptr || capacity < 1)
        return 0;
    std::vector<uint16_t> units;
    for (const wchar_t* p = text; p != nullptr && *p != L'\0'; ++p)
        AppendUnits(units, *p);
    // Checked before anything is written, so no partial text is left: "AB" needs 11 characters and
    // gives "U+00410042", length 10.
    if (static_cast<size_t>(capacity) < 4 * units.size() + 3) {
        buffer[0] = L'\0';
        return 0;
    }
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    int n = 0;
    buffer[n++] = L'U';
    buffer[n++] = L'+';
    for (uint16_t unit : units) {
        for (int shift = 12; shift >= 0; shift -= 4)
            buffer[n++] = kDigits[(unit >> shift) & 0xF];
    }
    buffer[n] = L'\0';
    return n;
}

std::wstring ReplaceStringArg(const wchar_t* format, const wchar_t* arg)
{
    std::wstring text = format != nullptr ? format : L"";
    const size_t at = text.find(L"%s");
    // The inserted text is not searched again, so a "%s" inside arg stays as it is.
    if (at != std::wstring::npos)
        text.replace(at, 2, arg != nullptr ? arg : L"");
    return text;
}

}  // namespace CommonMain::Util::StringUtil
