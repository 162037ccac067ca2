// The user-info values of the settings registry, as fields and the document properties
// read them.
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>

#include "engine/text/field/CPlvFieldParser.h"
#include "params/XMLRegistry.h"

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
constexpr int kMaxDigits = 9;
constexpr uint64_t kLastCharacter = 0x10FFFF;

bool IsUserInfoName(const wchar_t* name)
{
    for (const wchar_t* known : kUserInfoNames)
        if (std::wcscmp(known, name) == 0)
            return true;
    return false;
}

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

}  // namespace

bool CPlvFieldParser::_GetUserInfo(const wchar_t* name, CKwzStringW& out)
{
    if (name == nullptr || !IsUserInfoName(name))
        return true;
    CommonMain::XMLRegistry registry(kUserInfoKey, CommonMain::XMLRegistry::kSystem);
    std::wstring value;
    wchar_t decoded[kValueSize + 1] = {};
    if (registry.QueryString(name, value) && !value.empty())
        _DecodeUnicodeText(value.c_str(), decoded, kValueSize);
    out = decoded;
    return true;
}

uint32_t CPlvFieldParser::_DecodeUnicodeText(const wchar_t* source, wchar_t* out, uint32_t length)
{
    if (out == nullptr)
        return 0;
    out[0] = L'\0';
    if (source == nullptr)
        return 0;
    if (std::wcsncmp(source, L"U+", 2) != 0) {
        std::wcsncpy(out, source, length);
        out[length] = L'\0';
        return 0;
    }
    uint32_t count = 0;
    for (const wchar_t* p = source + 2; count < length && (*p == L'\\' || *p == L' ');) {
        ++p;
        uint64_t value = 0;
        for (int digits = 0; digits < kMaxDigits && HexValue(*p) >= 0; ++digits, ++p)
            value = value * 16 + static_cast<uint64_t>(HexValue(*p));
        // A control character or no character at all ends the text.
        if (value < 32 || value > kLastCharacter)
            break;
        out[count++] = static_cast<wchar_t>(value);
    }
    out[count] = L'\0';
    return count;
}
