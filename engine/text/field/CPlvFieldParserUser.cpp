// The user-info values of the settings registry, as fields and the document properties
// read them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/KwzConvert.h"
#include "params/registry/XMLRegistry.h"

namespace {

constexpr const wchar_t* kUserInfoKey = L"PLV\\UserInfo";
constexpr const wchar_t* kUserInfoNames[] = {
    L"$UserName",      L"$Company",       L"$Department",  L"$Position", L"$OfficeTelephone",
    L"$Fax",           L"$HomeTelephone", L"$Mobilephone", L"$UMS1",     L"$UMS2",
    L"$Homepage",      L"$Email1",        L"$Email2",      L"$Email3",   L"$OfficeZipcode",
    L"$OfficeAddress", L"$HomeZipcode",   L"$HomeAddress", L"$Etc"};
// Characters of a decoded value.
constexpr uint32_t kValueSize = 1024;
// Hexadecimal digits of one encoded character.
constexpr size_t kMaxDigits = 9;
constexpr uint32_t kLastCharacter = 0x10FFFF;

// The comparison is exact, so "$username" is not found.
bool IsUserInfoName(const wchar_t* name)
{
    for (const wchar_t* known : kUserInfoNames)
        if (std::wcscmp(known, name) == 0)
            return true;
    return false;
}

// The value 0 to 15 of a digit, or -1 for any other character. The zero that ends a string also
// gives -1, which is what stops the loops of PlvCopyHexDigits and PlvParseHex.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

bool CPlvFieldParser::_GetUserInfo(const wchar_t* name, CKwzStringW& out)
{
    if (name == nullptr || !IsUserInfoName(name))
        return true;
    CommonMain::XMLRegistry registry(kUserInfoKey, CommonMain::XMLRegistry::kSystem);
    std::wstring value;
    // Starts as an empty string, so a missing or empty registry value leaves out empty instead of
    // keeping its former text.
    wchar_t decoded[kValueSize] = {};
    if (registry.QueryString(name, value) && !value.empty())
        _DecodeUnicodeText(value.c_str(), decoded, kValueSize);
    out = decoded;
    return true;
}

uint32_t CPlvFieldParser::_DecodeUnicodeText(const wchar_t* source, wchar_t* out, uint32_t capacity)
{
    if (out == nullptr || capacity == 0)
        return 0;
    // Ended before anything is read, so a null source gives an empty text.
    out[0] = L'\0';
    if (source == nullptr)
        return 0;
    if (std::wcsncmp(source, L"U+", 2) != 0) {
        // wcsncpy writes no ending zero when the source fills the space, hence the explicit one
        // behind it.
        std::wcsncpy(out, source, capacity - 1);
        out[capacity - 1] = L'\0';
        return 0;
    }
    // The values are ASCII; any other character converts to bytes that end the decoding.
    // Only as much as capacity groups can take is converted.
    const size_t length = std::min(std::wcslen(source + 2), size_t{capacity} * (kMaxDigits + 2));
    // UTF-8 needs at most four bytes for a character; the extra byte keeps a zero at the end for
    // the loop below.
    std::string narrow(length * 4 + 1, '\0');
    if (length != 0)
        _IntWideCharToMultiByte(0, KWZ_CP_UTF8, source + 2, static_cast<int>(length), narrow.data(),
                                static_cast<int>(narrow.size()));
    uint32_t count = 0;
    // Each round takes one separator and its digits: for "U+\0041 42" the first moves p by 5 and
    // writes "A", the second writes "B", and the count is 2. The test on count keeps one place for
    // the ending zero. After nine digits a tenth is left at p and, being no separator, ends the
    // loop.
    for (const char* p = narrow.c_str(); count + 1 < capacity && (*p == '\\' || *p == ' ');) {
        char digits[kMaxDigits + 1];
        p += 1 + PlvCopyHexDigits(digits, p + 1, sizeof digits);
        const uint32_t value = PlvParseHex(digits);
        // A control character, no character or half of a surrogate pair ends the text.
        if (value == 0 || value > kLastCharacter || (value >= 0xD800 && value <= 0xDFFF))
            break;
        out[count++] = static_cast<wchar_t>(value);
    }
    out[count] = L'\0';
    return count;
}

size_t PlvCopyHexDigits(char* out, const char* source, size_t count)
{
    if (out == nullptr || count == 0)
        return 0;
    size_t copied = 0;
    // The bound leaves room for the zero: a count of 10 copies at most nine digits.
    for (; source != nullptr && copied + 1 < count && HexValue(source[copied]) >= 0; ++copied)
        out[copied] = source[copied];
    out[copied] = '\0';
    return copied;
}

uint32_t PlvParseHex(const char* text)
{
    // Wider than the result, so a value that passes 32 bits is noticed before it can wrap.
    uint64_t value = 0;
    for (; text != nullptr && HexValue(*text) >= 0; ++text) {
        value = value * 16 + static_cast<uint64_t>(HexValue(*text));
        if (value > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    // No digits at all also give 0, so a separator with nothing behind it ends the decoded text.
    // "41" gives 4 * 16 + 1 = 65.
    return value < 32 ? 0 : static_cast<uint32_t>(value);
}
