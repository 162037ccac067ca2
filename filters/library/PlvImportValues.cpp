/*
 * Turns colour and date texts into numbers by strict parsing: a text is taken whole or refused,
 * with no partial result.
 */
#include "filters/library/PlvImportValues.h"

#include <cwchar>
#include <string>
#include <vector>

#include "foundation/CKwzTime.h"

namespace {

// The packed form of an opaque ARGB colour.
constexpr uint64_t kPackedARGB = 0x00FF0000FF000000ull;
constexpr uint32_t kOpaque = 0xFF000000u;
// No date field has more digits than a year may.
constexpr size_t kMaxDigits = 9;

}  // namespace

int PlvImportHexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

bool PlvImportColorText(const wchar_t* text, uint32_t* argb)
{
    if (text == nullptr || argb == nullptr)
        return false;
    // The "#" is skipped before the length is measured, so it counts toward neither six nor eight
    // digits.
    if (*text == L'#')
        ++text;
    const size_t length = std::wcslen(text);
    if (length != 6 && length != 8)
        return false;
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i) {
        const int digit = PlvImportHexDigit(text[i]);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    *argb = length == 6 ? (kOpaque | value) : value;
    return true;
}

uint64_t PlvImportPackedColor(uint32_t argb)
{
    // The colour's own alpha is masked off and replaced: 0x80FF0000 becomes 0x00FF0000FFFF0000.
    return kPackedARGB | kOpaque | (argb & 0x00FFFFFFu);
}

int64_t PlvImportDateText(const wchar_t* text, const wchar_t* separators)
{
    if (text == nullptr || separators == nullptr)
        return 0;
    std::vector<int> numbers;
    std::wstring digits;
    for (const wchar_t* p = text;; ++p) {
        const bool end = *p == L'\0';
        if (end || std::wcschr(separators, *p) != nullptr) {
            // Empty digits mean neighbouring, leading or trailing separators, which add no number.
            if (!digits.empty()) {
                numbers.push_back(std::stoi(digits));
                digits.clear();
            }
            if (end)
                break;
            continue;
        }
        // Nine digits at most keep the value at 999999999 or below, which fits an int, so
        // std::stoi cannot throw for range.
        if (*p < L'0' || *p > L'9' || digits.size() == kMaxDigits)
            return 0;
        digits.push_back(*p);
    }
    // The count is checked before the fixed indexes below are used.
    if (numbers.size() != 6)
        return 0;
    const CKwzTime time(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
    return time.GetTime();
}
