#include "engine/text/field/PlvFieldCode.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "foundation/CKwzDatePresets.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPlatform.h"
#include "params/XMLite.h"

namespace {

constexpr const wchar_t* kSeparators = L"?#|:;\\";

bool IsSeparator(wchar_t ch, const wchar_t* set)
{
    return ch != L'\0' && std::wcschr(set, ch) != nullptr;
}

// The text with every backslash that stands before a separator character dropped.
std::wstring Unescape(const std::wstring& text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && IsSeparator(text[i + 1], kSeparators))
            continue;
        out += text[i];
    }
    return out;
}

// The first ch at or after from that is not preceded by a backslash; npos when none.
size_t FindUnescaped(const std::wstring& text, wchar_t ch, size_t from = 0)
{
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == ch && (i == 0 || text[i - 1] != L'\\'))
            return i;
    }
    return std::wstring::npos;
}

std::wstring Number(const wchar_t* format, int value)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, format, value);
    return text;
}

const wchar_t* const kMonthNames[13] = {L"January",  L"February", L"March",  L"April",     L"May",
                                        L"June",     L"July",     L"August", L"September", L"October",
                                        L"November", L"December", L" "};
const wchar_t* const kMonthShort[13] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun", L"Jul",
                                        L"Aug", L"Sep", L"Oct", L"Nov", L"Dec", L"   "};
const wchar_t* const kDayNames[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                     L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kDayShort[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
constexpr wchar_t kKoreanDays[] = L"\uC77C\uC6D4\uD654\uC218\uBAA9\uAE08\uD1A0";
constexpr wchar_t kJapaneseDays[] = L"\u65E5\u6708\u706B\u6C34\u6728\u91D1\u571F";
constexpr wchar_t kChineseDays[] = L"\u65E5\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D";

// The Japanese era year of a calendar year: the era's name and its year, "?" for an
// era's first year; empty before 1868 and from 9999 on.
std::wstring JapaneseEra(int year)
{
    struct Era {
        const wchar_t* name;
        int first;
    };
    static const Era kEras[] = {
        {L"\u660E\u6CBB", 1868}, {L"\u5927\u6B63", 1912}, {L"\u662D\u548C", 1926}, {L"\u5E73\u6210", 1989}};
    if (year < 1868 || year >= 9999)
        return {};
    const Era* era = &kEras[0];
    for (const Era& e : kEras) {
        if (e.first <= year)
            era = &e;
    }
    return std::wstring(era->name) + (year == era->first ? L"?" : Number(L"%d", year - era->first + 1));
}

// The Republic of China year of a calendar year.
std::wstring RocYear(int year)
{
    if (year < 1912)
        return L"\u6C11\u570B\u524D" + Number(L"%d", 1912 - year);
    return L"\u6C11\u570B" + (year == 1912 ? std::wstring(L"?") : Number(L"%d", year - 1911));
}

// The text of the custom date codes (up to a ";" or their end) for the time.
std::wstring FormatCustom(const wchar_t* codes, const KwzSystemTime& time, size_t limit)
{
    const int month = time.wMonth >= 1 && time.wMonth <= 12 ? time.wMonth : 13;
    const int day = time.wDayOfWeek <= 6 ? time.wDayOfWeek : 0;
    const bool pm = time.wHour >= 12;
    std::wstring out;
    bool twoDigits = false;
    for (const wchar_t* p = codes; *p != L'\0' && *p != L';' && out.size() < limit; ++p) {
        const bool wide = twoDigits;
        twoDigits = false;
        const wchar_t* numeric = wide ? L"%02d" : L"%d";
        switch (*p) {
            case L'!': out += Number(L"%02d", time.wYear % 100); break;
            case L'#': {
                const int last = time.wDay % 10;
                out += Number(last == 1 ? L"%dst" : last == 2 ? L"%dnd" : last == 3 ? L"%drd" : L"%dth", time.wDay);
                break;
            }
            case L'$': out += Number(numeric, time.wHour); break;
            case L'%':
            case L'5': out += Number(numeric, time.wMinute); break;
            case L'&': out += pm ? L"p.m." : L"a.m."; break;
            case L'(':
                if (p[1] == L'\0' || p[1] == L';')
                    out += pm ? L"pm" : L"am";
                else
                    out += L'(';
                break;
            case L'*': out += kMonthNames[month - 1]; break;
            case L'+': out += pm ? L"P.M." : L"A.M."; break;
            case L'0': twoDigits = true; break;
            case L'1': out += Number(L"%04d", time.wYear); break;
            case L'2': out += Number(numeric, month); break;
            case L'3': out += Number(numeric, time.wDay); break;
            case L'4': out += Number(numeric, time.wHour > 12 ? time.wHour - 12 : time.wHour); break;
            case L'6': out += kKoreanDays[day]; break;
            case L'7': out += pm ? L"\uC624\uD6C4" : L"\uC624\uC804"; break;
            case L'<': out += pm ? L"pm" : L"am"; break;
            case L'@': out += std::wstring(kMonthShort[month - 1]) + L"."; break;
            case L'^': out += std::wstring(kDayShort[day]) + L"."; break;
            case L'_': out += kDayNames[day]; break;
            case L'|': out += pm ? L"PM" : L"AM"; break;
            case L'\\':
                if (p[1] == L'\0')
                    return out.substr(0, limit);
                out += *++p;
                break;
            case L'~': {
                if (p[1] == L'\0')
                    break;
                wchar_t text[256] = {};
                switch (*++p) {
                    case L'!': out += JapaneseEra(time.wYear); break;
                    case L'1': out += RocYear(time.wYear); break;
                    case L'6': out += kJapaneseDays[day]; break;
                    case L'7': out += pm ? L"\u4E0B\u5348" : L"\u4E0A\u5348"; break;
                    case L'9': out += kChineseDays[day]; break;
                    // The platform's forms of the current date and time.
                    case L'D':
                        _IntGetDateFormat(1024, 2, nullptr, L"%A, %B %d, %Y", text, 256);
                        out += text;
                        break;
                    case L'd':
                        _IntGetDateFormat(1024, 1, nullptr, nullptr, text, 256);
                        out += text;
                        break;
                    case L'T':
                        _IntGetTimeFormat(1024, 0, nullptr, L"%H:%M:%S", text, 256);
                        out += text;
                        break;
                    case L't':
                        _IntGetTimeFormat(1024, 2, nullptr, L"%H:%M", text, 256);
                        out += text;
                        break;
                    default: break;
                }
                break;
            }
            default: out += *p; break;
        }
    }
    return out.substr(0, limit);
}

}  // namespace

void PlvParseFieldCode(const wchar_t* code, CKwzStringW& mainText, CKwzStringW& query, int32_t& number,
                       CKwzStringW& text)
{
    mainText.Empty();
    query.Empty();
    text.Empty();
    number = 0;
    std::wstring work = code != nullptr ? code : L"";
    work = work.substr(0, FindUnescaped(work, L';'));
    const size_t question = FindUnescaped(work, L'?');
    const size_t bar = FindUnescaped(work, L'|', question == std::wstring::npos ? 0 : question + 1);
    const std::wstring main = work.substr(0, std::min(question, bar));
    const std::wstring queryPart =
        question == std::wstring::npos
            ? std::wstring()
            : work.substr(question + 1, bar == std::wstring::npos ? bar : bar - question - 1);
    const std::wstring textPart = bar == std::wstring::npos ? std::wstring() : work.substr(bar + 1);
    mainText = Unescape(main).c_str();
    if (!queryPart.empty() && queryPart[0] == L'#')
        number = _IntWtoi(queryPart.c_str() + 1);
    else
        query = Unescape(queryPart).c_str();
    text = Unescape(textPart).c_str();
}

void PlvFormatFieldPath(CKwzStringW& out, const wchar_t* format, const wchar_t* path)
{
    if (format == nullptr)
        return;
    if (path == nullptr)
        path = L"";
    if (std::wcscmp(format, L"$P$F") == 0) {
        out = path;
        return;
    }
    if (format[0] != L'$')
        return;
    const size_t size = std::wcslen(path) + 1;
    std::vector<wchar_t> drive(size), dir(size), name(size), ext(size);
    _IntSplitPath(path, drive.data(), dir.data(), name.data(), ext.data());
    switch (format[1]) {
        case L'F': out = (std::wstring(name.data()) + ext.data()).c_str(); break;
        case L'P': out = (std::wstring(drive.data()) + dir.data()).c_str(); break;
        case L'o': break;
        case L'p': out = L"?"; break;
        default: out = L"{?}"; break;
    }
}

bool PlvParseStaticDate(const wchar_t* code, int& kind, int64_t& preset, KwzSystemTime& time)
{
    using CommonMain::XMLite::XMLNode;
    static const wchar_t* const kKinds[] = {L"DateAndTime", L"OnlyDate", L"OnlyTime"};
    static const wchar_t* const kPresets[KWZ_DATE_PRESET_COUNT] = {
        L"PresetNone",    L"PresetToday",     L"PresetTomorrow",           L"PresetThisWeek", L"PresetNextWeek",
        L"PresetTwoWeek", L"PresetThisMonth", L"PresetThroughtEndOfMonth", L"PresetNextMonth"};
    XMLNode node;
    CommonMain::XMLite::XMLParseSettings settings;
    if (code == nullptr || node.Load(code, settings) == nullptr)
        return false;
    if (const wchar_t* value = node.GetChildValue(L"Format")) {
        for (int i = 0; i < 3; ++i) {
            if (std::wcscmp(value, kKinds[i]) == 0)
                kind = i;
        }
    }
    if (const wchar_t* value = node.GetChildValue(L"TimePreset")) {
        for (int i = 0; i < KWZ_DATE_PRESET_COUNT; ++i) {
            if (std::wcscmp(value, kPresets[i]) == 0)
                preset = KWZ_DATE_PRESET + i;
        }
    }
    const struct {
        const wchar_t* name;
        uint16_t KwzSystemTime::*field;
    } kFields[] = {{L"Year", &KwzSystemTime::wYear},           {L"Month", &KwzSystemTime::wMonth},
                   {L"DayOfWeek", &KwzSystemTime::wDayOfWeek}, {L"Day", &KwzSystemTime::wDay},
                   {L"Hour", &KwzSystemTime::wHour},           {L"Minute", &KwzSystemTime::wMinute},
                   {L"Second", &KwzSystemTime::wSecond},       {L"Milliseconds", &KwzSystemTime::wMilliseconds}};
    for (const auto& field : kFields) {
        const wchar_t* value = node.GetChildValue(field.name);
        if (value == nullptr)
            return false;
        time.*field.field = static_cast<uint16_t>(_IntWtoi(value));
    }
    return true;
}

bool PlvFormatFieldDate(wchar_t* buffer, int capacity, const wchar_t* format, const KwzSystemTime& time)
{
    if (buffer == nullptr || capacity <= 0)
        return false;
    buffer[0] = L'\0';
    if (format == nullptr)
        return true;
    const auto limit = static_cast<size_t>(capacity - 1);
    if (format[0] == L':') {
        const std::wstring text = FormatCustom(format + 1, time, limit);
        std::wmemcpy(buffer, text.c_str(), text.size() + 1);
        return true;
    }
    if (format[0] == L'\0' || format[1] != L':')
        return true;
    std::wstring picture = std::wstring(format + 2).substr(0, 255);
    picture = picture.substr(0, picture.find(L';'));
    const wchar_t* pictureText = picture.empty() ? nullptr : picture.c_str();
    const uint32_t defaultForm = picture.empty() ? 0x80000000u : 0;
    std::vector<wchar_t> text(limit + 1);
    int length = 0;
    size_t skip = 0;
    switch (format[0]) {
        case L'D':
        case L'd':
            length = _IntGetDateFormat(1024, (format[0] == L'D' ? 2 : 1) | defaultForm, &time, pictureText, text.data(),
                                       capacity);
            break;
        case L'T':
        case L't':
            length = _IntGetTimeFormat(1024, (format[0] == L'T' ? 2 | 8 : 2) | defaultForm, &time, pictureText,
                                       text.data(), capacity);
            skip = format[0] == L'T' ? 5 : 0;
            break;
        default: return true;
    }
    if (length <= 0)
        return false;
    const std::wstring result = std::wstring(text.data()).substr(std::min(skip, std::wcslen(text.data())));
    std::wmemcpy(buffer, result.c_str(), result.size() + 1);
    return true;
}
