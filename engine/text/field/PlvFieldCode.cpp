/*
 * Reads the codes of fields and formats their dates and paths. PlvParseFieldCode splits a code
 * into main text, query or number, and shown text, honouring backslash escapes. PlvFormatFieldDate
 * sends a format to one of two small interpreters: FormatCustom for formats beginning with ":",
 * FormatLetter for a letter followed by ":"; both build on the same append helpers and on
 * DateParts, which makes month and weekday fit for the name tables. PlvFormatFieldPath and
 * PlvParseStaticDate work on their own, the latter reading an XML description into values its
 * caller has preset.
 */
#include "engine/text/field/PlvFieldCode.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/CKwzDatePresets.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPlatform.h"
#include "params/xml/XMLite.h"

namespace {

constexpr const wchar_t* kSeparators = L"?#|:;\\";

bool IsSeparator(wchar_t ch)
{
    // wcschr also finds the zero that ends the list, so a zero character has to be ruled out
    // first.
    return ch != L'\0' && std::wcschr(kSeparators, ch) != nullptr;
}

// A backslash before a separator character makes that character part of the value; the
// backslash itself is one of them, so "\\" stands for one backslash and a value may end
// in one (folder paths).
bool IsEscape(const std::wstring& text, size_t i)
{
    // "a\;b" has an escape at 1, while "a\b" has none and keeps its backslash. A backslash that
    // ends the text has nothing to protect and stands for itself.
    return text[i] == L'\\' && i + 1 < text.size() && IsSeparator(text[i + 1]);
}

// The text with its escape backslashes dropped.
std::wstring Unescape(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps onto the protected character, which is then copied without being tested itself. So
        // "\\;" gives "\;": the second backslash does not start another escape.
        if (IsEscape(text, i))
            ++i;
        out += text[i];
    }
    return out;
}

// The first unescaped ch at or after from, which must not be inside an escape; npos
// when none.
size_t FindUnescaped(const std::wstring& text, wchar_t ch, size_t from = 0)
{
    // Both characters of an escape are passed over at once: in "a\;b;c" the search for ";" skips
    // the one at 2 and answers 4.
    for (size_t i = from; i < text.size(); ++i) {
        if (IsEscape(text, i))
            ++i;
        else if (text[i] == ch)
            return i;
    }
    return std::wstring::npos;
}

// Appends the decimal digits of value (not negative), with zeros in front up to width.
void AppendNumber(std::wstring& out, int value, size_t width = 0)
{
    wchar_t digits[66];
    _IntItow(value, digits, 10);
    const size_t length = std::wcslen(digits);
    // The width is a minimum: 5 at width 2 gives "05", but 2025 at width 2 stays "2025".
    if (length < width)
        out.append(width - length, L'0');
    out.append(digits, length);
}

// The thirteenth entry is what an invalid month shows; the lookups use month - 1, so 13 reaches
// it.
const wchar_t* const kMonthNames[13] = {L"January",  L"February", L"March",  L"April",     L"May",
                                        L"June",     L"July",     L"August", L"September", L"October",
                                        L"November", L"December", L" "};
const wchar_t* const kMonthShort[13] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun", L"Jul",
                                        L"Aug", L"Sep", L"Oct", L"Nov", L"Dec", L"   "};
const wchar_t* const kDayNames[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                     L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kDayShort[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
// One character for each day, Sunday first, so the weekday is the index; the two strings below
// keep the same order.
constexpr wchar_t kKoreanDays[] = L"\uC77C\uC6D4\uD654\uC218\uBAA9\uAE08\uD1A0";
constexpr wchar_t kJapaneseDays[] = L"\u65E5\u6708\u706B\u6C34\u6728\u91D1\u571F";
constexpr wchar_t kChineseDays[] = L"\u65E5\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D";
// Written for the first year of an era or of the Republic.
constexpr wchar_t kFirstYear = L'\u5143';

// The time record's fields as the names read them: a month outside 1-12 is the
// thirteenth (invalid) month, a day of the week above 6 is Sunday.
struct DateParts {
    explicit DateParts(const KwzSystemTime& time)
        : month(time.wMonth >= 1 && time.wMonth <= 12 ? time.wMonth : 13),
          weekday(time.wDayOfWeek <= 6 ? time.wDayOfWeek : 0),
          pm(time.wHour >= 12)
    {
    }
    // From 1 to 13, so month - 1 stays inside the thirteen-entry tables.
    int month;
    int weekday;
    bool pm;
};

// The long date, "Sunday, December 14, 2025".
void AppendLongDate(std::wstring& out, const KwzSystemTime& time)
{
    const DateParts parts(time);
    out += kDayNames[parts.weekday];
    out += L", ";
    out += kMonthNames[parts.month - 1];
    out += L' ';
    AppendNumber(out, time.wDay);
    out += L", ";
    AppendNumber(out, time.wYear);
}

// The short date, "2025-12-14".
void AppendShortDate(std::wstring& out, const KwzSystemTime& time)
{
    AppendNumber(out, time.wYear, 4);
    out += L'-';
    // Takes the checked month, so a record with month 0 is written with "13" here.
    AppendNumber(out, DateParts(time).month, 2);
    out += L'-';
    AppendNumber(out, time.wDay, 2);
}

// The 24-hour time, "14:05" or with seconds "14:05:09".
void AppendTime24(std::wstring& out, const KwzSystemTime& time, bool seconds)
{
    AppendNumber(out, time.wHour, 2);
    out += L':';
    AppendNumber(out, time.wMinute, 2);
    if (seconds) {
        out += L':';
        AppendNumber(out, time.wSecond, 2);
    }
}

// The hour on the 12-hour clock of a picture or the short time: 1 to 12.
int Hour12(const KwzSystemTime& time)
{
    // Hours 0 and 12 both give 12, and 14 gives 2.
    return time.wHour % 12 == 0 ? 12 : time.wHour % 12;
}

// The 12-hour time without seconds, "2:05 PM".
void AppendTime12(std::wstring& out, const KwzSystemTime& time)
{
    AppendNumber(out, Hour12(time));
    out += L':';
    AppendNumber(out, time.wMinute, 2);
    out += DateParts(time).pm ? L" PM" : L" AM";
}

// A letter form's picture read with the conversions of our own tables. The picture is
// the document's text: every other character, an unknown conversion included, is
// written as it stands, so no text of a document ever reaches a C-library format.
void AppendPicture(std::wstring& out, const std::wstring& picture, const KwzSystemTime& time)
{
    const DateParts parts(time);
    for (size_t i = 0; i < picture.size(); ++i) {
        // A "%" at the very end has no conversion letter and is written like any other character.
        if (picture[i] != L'%' || i + 1 == picture.size()) {
            out += picture[i];
            continue;
        }
        // Moves on to the conversion letter, so the second "%" of "%%" is used up here and cannot
        // begin another conversion. With 14:05, "%H:%M" gives "14:05" and "%I" gives "02".
        switch (picture[++i]) {
            case L'a': out += kDayShort[parts.weekday]; break;
            case L'A': out += kDayNames[parts.weekday]; break;
            case L'b': out += kMonthShort[parts.month - 1]; break;
            case L'B': out += kMonthNames[parts.month - 1]; break;
            case L'd': AppendNumber(out, time.wDay, 2); break;
            case L'H': AppendNumber(out, time.wHour, 2); break;
            case L'I': AppendNumber(out, Hour12(time), 2); break;
            case L'm': AppendNumber(out, parts.month, 2); break;
            case L'M': AppendNumber(out, time.wMinute, 2); break;
            case L'p': out += parts.pm ? L"PM" : L"AM"; break;
            case L'S': AppendNumber(out, time.wSecond, 2); break;
            case L'y': AppendNumber(out, time.wYear % 100, 2); break;
            case L'Y': AppendNumber(out, time.wYear); break;
            case L'%': out += L'%'; break;
            default:
                out += L'%';
                out += picture[i];
                break;
        }
    }
}

// The day with its English ordinal suffix: 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th, 21st.
void AppendOrdinal(std::wstring& out, int day)
{
    const int last = day % 10;
    AppendNumber(out, day);
    // Decided by the last two digits before the last one counts: 12 gets "th" although it ends in
    // 2, while 22 gets "nd".
    if (day % 100 >= 11 && day % 100 <= 13)
        out += L"th";
    else
        out += last == 1 ? L"st" : last == 2 ? L"nd" : last == 3 ? L"rd" : L"th";
}

// The text of the custom date codes (up to a ";" or their end) for the time.
std::wstring FormatCustom(const wchar_t* codes, const KwzSystemTime& time, size_t limit)
{
    const DateParts parts(time);
    const int month = parts.month;
    const int day = parts.weekday;
    const bool pm = parts.pm;
    std::wstring out;
    out.reserve(64);
    // Set by the code "0" and valid for the next character alone. On 5 March 2025 "1-02-03" gives
    // "2025-03-05", while "1-2-3" gives "2025-3-5".
    bool twoDigits = false;
    for (const wchar_t* p = codes; *p != L'\0' && *p != L';' && out.size() < limit; ++p) {
        // Read and cleared before the switch, so the request for two digits lapses even when the
        // next code writes no number.
        const bool wide = twoDigits;
        twoDigits = false;
        const size_t numeric = wide ? 2 : 0;
        switch (*p) {
            case L'!': AppendNumber(out, time.wYear % 100, 2); break;
            case L'#': AppendOrdinal(out, time.wDay); break;
            case L'$': AppendNumber(out, time.wHour, numeric); break;
            case L'%':
            case L'5': AppendNumber(out, time.wMinute, numeric); break;
            case L'&': out += pm ? L"p.m." : L"a.m."; break;
            case L'(':
                // Stands for am or pm as the last code before the end or a ";"; anywhere else it
                // is an ordinary parenthesis.
                if (p[1] == L'\0' || p[1] == L';')
                    out += pm ? L"pm" : L"am";
                else
                    out += L'(';
                break;
            case L'*': out += kMonthNames[month - 1]; break;
            case L'+': out += pm ? L"P.M." : L"A.M."; break;
            case L'0': twoDigits = true; break;
            case L'1': AppendNumber(out, time.wYear, 4); break;
            case L'2': AppendNumber(out, month, numeric); break;
            case L'3': AppendNumber(out, time.wDay, numeric); break;
            // Differs from Hour12 at midnight: hour 0 is written as 0 here. 12 stays 12 and 14
            // becomes 2.
            case L'4': AppendNumber(out, time.wHour > 12 ? time.wHour - 12 : time.wHour, numeric); break;
            case L'6': out += kKoreanDays[day]; break;
            case L'7': out += pm ? L"\uC624\uD6C4" : L"\uC624\uC804"; break;
            case L'<': out += pm ? L"pm" : L"am"; break;
            case L'@': out.append(kMonthShort[month - 1]).append(L"."); break;
            case L'^': out.append(kDayShort[day]).append(L"."); break;
            case L'_': out += kDayNames[day]; break;
            case L'|': out += pm ? L"PM" : L"AM"; break;
            case L'\\':
                // A backslash as the last character writes nothing. This way out skips the cut
                // below the loop, so it makes its own.
                if (p[1] == L'\0') {
                    out.resize(std::min(out.size(), limit));
                    return out;
                }
                // The next character is taken as it stands, so "\;" writes a semicolon instead of
                // ending the codes.
                out += *++p;
                break;
            case L'~': {
                if (p[1] == L'\0')
                    break;
                // The second character is consumed even when it is not listed, in which case the
                // pair writes nothing.
                switch (*++p) {
                    case L'!': out += PlvFormatJapaneseEra(time.wYear, time.wMonth, time.wDay); break;
                    case L'1': out += PlvFormatRocYear(time.wYear); break;
                    case L'6': out += kJapaneseDays[day]; break;
                    case L'7': out += pm ? L"\u4E0B\u5348" : L"\u4E0A\u5348"; break;
                    case L'9': out += kChineseDays[day]; break;
                    case L'D': AppendLongDate(out, time); break;
                    case L'd': AppendShortDate(out, time); break;
                    case L'T': AppendTime24(out, time, true); break;
                    case L't': AppendTime24(out, time, false); break;
                    default: break;
                }
                break;
            }
            default: out += *p; break;
        }
    }
    // The loop tests the limit before each code, and one code may add many characters, so the text
    // can have run past it. The minimum keeps resize from padding a shorter text with zeros.
    out.resize(std::min(out.size(), limit));
    return out;
}

// A letter form: D long date, d short date, T 24-hour time, t 12-hour time, or the
// picture when there is one; nothing for another letter.
std::wstring FormatLetter(wchar_t letter, const std::wstring& picture, const KwzSystemTime& time)
{
    // Checked before the picture, so an unlisted letter gives nothing even with a picture behind
    // it.
    if (letter != L'D' && letter != L'd' && letter != L'T' && letter != L't')
        return {};
    std::wstring out;
    // A picture makes the four letters equal; they differ just when it is empty.
    if (!picture.empty())
        AppendPicture(out, picture, time);
    else if (letter == L'D')
        AppendLongDate(out, time);
    else if (letter == L'd')
        AppendShortDate(out, time);
    else if (letter == L'T')
        AppendTime24(out, time, false);
    else
        AppendTime12(out, time);
    return out;
}

}  // namespace

std::wstring PlvFormatJapaneseEra(int year, int month, int day)
{
    struct Era {
        const wchar_t* name;
        int year;
        int month;
        int day;
    };
    // Each era from its first day; the first counts from the start of 1868.
    static const Era kEras[] = {{L"\u660E\u6CBB", 1868, 1, 1},
                                {L"\u5927\u6B63", 1912, 7, 30},
                                {L"\u662D\u548C", 1926, 12, 25},
                                {L"\u5E73\u6210", 1989, 1, 8},
                                {L"\u4EE4\u548C", 2019, 5, 1}};
    // Years outside the range give an empty text, so the code that asked for the era adds nothing.
    if (year < 1868 || year >= 9999)
        return {};
    // Tuples compare year first, then month, then day, which is the order of the calendar.
    const auto date = std::tuple(year, month, day);
    const Era* era = &kEras[0];
    // The last era that began on or before the date wins, so the table must stay in ascending
    // order. 30 April 2019 lies before (2019, 5, 1) and remains in the era of 1989, as year 2019 -
    // 1989 + 1 = 31; the next day is the first year of the following era.
    for (const Era& e : kEras) {
        if (std::tuple(e.year, e.month, e.day) <= date)
            era = &e;
    }
    std::wstring out = era->name;
    if (year == era->year)
        out += kFirstYear;
    else
        AppendNumber(out, year - era->year + 1);
    return out;
}

// Counts from 1912 as year one, and there is no year zero: 2025 gives 114, 1912 the first-year
// character, and 1911 gives 1 behind the mark for years before the Republic.
std::wstring PlvFormatRocYear(int year)
{
    std::wstring out = L"\u6C11\u570B";
    if (year < 1912) {
        out += L"\u524D";
        AppendNumber(out, 1912 - year);
    } else if (year == 1912) {
        out += kFirstYear;
    } else {
        AppendNumber(out, year - 1911);
    }
    return out;
}

void PlvParseFieldCode(const wchar_t* code, CKwzStringW& mainText, CKwzStringW& query, int32_t& number,
                       CKwzStringW& text)
{
    // The outputs are emptied before the code is copied, so code must not point into one of them.
    mainText.Empty();
    query.Empty();
    text.Empty();
    number = 0;
    std::wstring work = code != nullptr ? code : L"";
    // What follows the first unescaped ";" is dropped; without one, npos keeps the whole text.
    work = work.substr(0, FindUnescaped(work, L';'));
    const size_t question = FindUnescaped(work, L'?');
    // With a "?" present, a "|" counts only behind it: "a|b?c|d" gives main text "a|b", query "c"
    // and text "d", while "a|b" gives main text "a" and text "b".
    const size_t bar = FindUnescaped(work, L'|', question == std::wstring::npos ? 0 : question + 1);
    // npos is the largest size_t, so the minimum picks whichever separator exists, or the whole
    // text when neither does.
    const std::wstring main = work.substr(0, std::min(question, bar));
    const std::wstring queryPart =
        question == std::wstring::npos
            ? std::wstring()
            : work.substr(question + 1, bar == std::wstring::npos ? bar : bar - question - 1);
    const std::wstring textPart = bar == std::wstring::npos ? std::wstring() : work.substr(bar + 1);
    mainText = Unescape(main).c_str();
    // Tested while the escapes are still in place: "?#12" sets number to 12 and leaves query
    // empty, whereas "?\#12" gives the query "#12".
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
    // Must come before the switch, which looks at one letter and would take "$P$F" for the
    // directory alone.
    if (std::wcscmp(format, L"$P$F") == 0) {
        out = path;
        return;
    }
    // A format without a leading "$" leaves out as the caller passed it.
    if (format[0] != L'$')
        return;
    const size_t size = std::wcslen(path) + 1;
    // No part can be longer than the path it comes from, so each buffer gets the path's full
    // length and a zero.
    std::vector<wchar_t> drive(size), dir(size), name(size), ext(size);
    _IntSplitPath(path, drive.data(), dir.data(), name.data(), ext.data());
    switch (format[1]) {
        case L'F': out = (std::wstring(name.data()) + ext.data()).c_str(); break;
        case L'P': out = (std::wstring(drive.data()) + dir.data()).c_str(); break;
        // Leaves out unchanged, unlike an unknown letter, which replaces it.
        case L'o': break;
        case L'p': out = L"?"; break;
        default: out = L"{?}"; break;
    }
}

bool PlvParseStaticDate(const wchar_t* code, int& kind, int64_t& preset, KwzSystemTime& time)
{
    using CommonMain::XMLite::XMLNode;
    // The index of a word is the kind answered, so "OnlyDate" gives 1.
    static const wchar_t* const kKinds[] = {L"DateAndTime", L"OnlyDate", L"OnlyTime"};
    static const wchar_t* const kPresets[KWZ_DATE_PRESET_COUNT] = {
        L"PresetNone",    L"PresetToday",     L"PresetTomorrow",           L"PresetThisWeek", L"PresetNextWeek",
        L"PresetTwoWeek", L"PresetThisMonth", L"PresetThroughtEndOfMonth", L"PresetNextMonth"};
    XMLNode node;
    CommonMain::XMLite::XMLParseSettings settings;
    if (code == nullptr || node.Load(code, settings) == nullptr)
        return false;
    if (const wchar_t* value = node.GetChildValue(L"Format")) {
        // A word that is not listed leaves kind at the caller's value; the preset loop below
        // treats its word the same way.
        for (int i = 0; i < 3; ++i) {
            if (std::wcscmp(value, kKinds[i]) == 0)
                kind = i;
        }
    }
    if (const wchar_t* value = node.GetChildValue(L"TimePreset")) {
        for (int i = 0; i < KWZ_DATE_PRESET_COUNT; ++i) {
            // The position in kPresets is the distance from KWZ_DATE_PRESET: "PresetTomorrow"
            // gives KWZ_DATE_PRESET + 2. The table must therefore keep the order of the preset
            // values.
            if (std::wcscmp(value, kPresets[i]) == 0)
                preset = KWZ_DATE_PRESET + i;
        }
    }
    // Pairs each child's name with the member it fills, so one loop serves all eight.
    const struct {
        const wchar_t* name;
        uint16_t KwzSystemTime::*field;
    } kFields[] = {{L"Year", &KwzSystemTime::wYear},           {L"Month", &KwzSystemTime::wMonth},
                   {L"DayOfWeek", &KwzSystemTime::wDayOfWeek}, {L"Day", &KwzSystemTime::wDay},
                   {L"Hour", &KwzSystemTime::wHour},           {L"Minute", &KwzSystemTime::wMinute},
                   {L"Second", &KwzSystemTime::wSecond},       {L"Milliseconds", &KwzSystemTime::wMilliseconds}};
    for (const auto& field : kFields) {
        const wchar_t* value = node.GetChildValue(field.name);
        // The first missing field ends the read with false, but kind, preset and the fields before
        // it are already written; CPlvFieldStaticDate uses them despite the answer.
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
    // Every way out from here on leaves a valid text, empty when the format is null or has neither
    // form.
    buffer[0] = L'\0';
    if (format == nullptr)
        return true;
    // The characters that fit beside the ending zero; both branches cut their text to this before
    // copying size + 1 characters.
    const auto limit = static_cast<size_t>(capacity - 1);
    if (format[0] == L':') {
        const std::wstring text = FormatCustom(format + 1, time, limit);
        std::wmemcpy(buffer, text.c_str(), text.size() + 1);
        return true;
    }
    // The first test keeps format[1] from being read behind the end of an empty format.
    if (format[0] == L'\0' || format[1] != L':')
        return true;
    std::wstring picture = std::wstring(format + 2).substr(0, 255);
    // "d:%d.%m.%Y;x" leaves the picture "%d.%m.%Y", which gives "14.12.2025" for 14 December 2025.
    // Without a ";" find answers npos and the picture stays whole.
    picture = picture.substr(0, picture.find(L';'));
    const std::wstring text = FormatLetter(format[0], picture, time).substr(0, limit);
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}
