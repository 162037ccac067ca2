/*
 * Turns due-date values into text and ranges, and text back into values. The sign decides the
 * path: a negative value is a preset whose low bits index the name table and the switch in
 * GetRange, any other is seconds handed to CKwzTime. The free functions go through one shared
 * CKwzDatePresets, whose stored range GetRange overwrites for each known preset. Preset ranges are
 * worked out from the current time at the call, so the same value gives other dates on another
 * day.
 */
#include "foundation/CKwzDatePresets.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "foundation/CKwzTime.h"
#include "foundation/KwzConvert.h"

namespace {

// Seconds in a day, the unit of the day and week ranges below.
constexpr int64_t kDay = 86400;

// The position is the preset index: the case numbers in GetRange and the values Parse returns
// depend on this order.
const wchar_t* const kPresetNames[KWZ_DATE_PRESET_COUNT] = {
    L"<None>",     L"Today",         L"Tomorrow",   L"This Week",
    L"Next Week",  L"Next Two Week", L"This Month", L"Through End of Month",
    L"Next Month",
};

// Clears the top bit: KWZ_DATE_PRESET + 3 gives 3. A negative value such as -1 gives a huge index,
// which the callers' bound checks turn away as unknown.
uint64_t PresetIndex(int64_t value)
{
    return static_cast<uint64_t>(value) & ~(uint64_t{1} << 63);
}

// Copies text with its terminator when it fits in length characters; otherwise writes
// an empty text (when there is room for one) and answers false.
bool CopyOut(const std::wstring& text, wchar_t* buffer, int length)
{
    if (buffer == nullptr || length <= 0)
        return false;
    // The terminator needs a place too: a text of 10 characters fits only from length 11 on.
    if (text.size() >= static_cast<size_t>(length)) {
        buffer[0] = L'\0';
        return false;
    }
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// Any style but 1 and 2 takes the locale's own format. An unknown kind gives null, on which
// FormatDate answers true and leaves the buffer untouched.
const wchar_t* DateFormat(int kind, int style)
{
    switch (kind) {
        case 0: return style == 1 ? L"%m/%d/%Y %p %I:%M:%S" : style == 2 ? L"%Y-%m-%d %p %I:%M:%S" : L"%x %X";
        case 1: return style == 1 ? L"%m/%d/%Y" : style == 2 ? L"%Y-%m-%d" : L"%x";
        case 2: return style == 1 || style == 2 ? L"%p %m/%d/%Y" : L"%X";
        default: return nullptr;
    }
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The letters of AM and PM count as group characters so that Parse receives a mark as one group;
// other characters separate groups. wcschr would also match the terminating null, but Parse stops
// before it.
bool IsGroupCharacter(wchar_t c)
{
    return IsDigit(c) || std::wcschr(L"apmAPM", c) != nullptr;
}

// The month-day text of a time, or its "%x" text.
std::wstring DayText(CKwzDatePresets& presets, int64_t seconds, bool monthDay)
{
    const CKwzTime time(seconds);
    if (!monthDay)
        return static_cast<const wchar_t*>(time.Format(L"%x"));
    KwzSystemTime record{};
    // Starts out empty, so a time that cannot be converted or a date whose year is not found
    // yields an empty text.
    wchar_t text[128] = {};
    if (time.GetAsSystemTime(record))
        presets.FormatMonthDay(record, text, 128);
    return text;
}

}  // namespace

CKwzDatePresets::CKwzDatePresets()
{
    for (int i = 0; i < KWZ_DATE_PRESET_COUNT; ++i)
        m_names[i] = kPresetNames[i];
}

// Only the index is looked at, so callers test KwzIsDatePreset first: a plain time of 3 seconds
// would also get a name.
const wchar_t* CKwzDatePresets::GetName(int64_t value) const
{
    const uint64_t index = PresetIndex(value);
    return index < KWZ_DATE_PRESET_COUNT ? static_cast<const wchar_t*>(m_names[index]) : nullptr;
}

void CKwzDatePresets::GetRange(int64_t value, int64_t& start, int64_t& end)
{
    const uint64_t index = PresetIndex(value);
    if (index < KWZ_DATE_PRESET_COUNT) {
        const CKwzTime now = CKwzTime::GetCurrentTime();
        const int year = now.GetYear();
        const int month = now.GetMonth();
        // The start of the current day, from which the day and week ranges are counted.
        const int64_t today = CKwzTime(year, month, now.GetDay(), 0, 0, 0, -1).GetTime();
        const int dayOfWeek = now.GetDayOfWeek();
        // In December, offset 1 asks for month 13, so this relies on CKwzTime carrying extra
        // months into the next year.
        const auto firstOfMonth = [&](int offset) { return CKwzTime(year, month + offset, 1, 0, 0, 0, -1).GetTime(); };
        switch (index) {
            // An end of 0 tells the formatting methods that there is no second date.
            case 0: m_rangeStart = m_rangeEnd = 0; break;
            case 1:
                m_rangeStart = today;
                // Ranges include their end, which therefore lies one second before the next
                // range's start.
                m_rangeEnd = today + kDay - 1;
                break;
            case 2:
                m_rangeStart = today + kDay;
                m_rangeEnd = m_rangeStart + kDay - 1;
                break;
            case 3:
                // The week begins on the day numbered 1: on day 4 it began 3 days ago, and the
                // next one starts in 8 - 4 = 4 days.
                m_rangeStart = today - (dayOfWeek - 1) * kDay;
                m_rangeEnd = m_rangeStart + 7 * kDay - 1;
                break;
            case 4:
            case 5:
                m_rangeStart = today + (8 - dayOfWeek) * kDay;
                m_rangeEnd = m_rangeStart + (index == 4 ? 7 : 14) * kDay - 1;
                break;
            case 6:
                m_rangeStart = firstOfMonth(0);
                m_rangeEnd = firstOfMonth(1) - 1;
                break;
            case 7:
                // Unlike preset 6, this leaves out the days of the month already past.
                m_rangeStart = today;
                m_rangeEnd = firstOfMonth(1) - 1;
                break;
            default:
                m_rangeStart = firstOfMonth(1);
                m_rangeEnd = firstOfMonth(2) - 1;
                break;
        }
    }
    start = m_rangeStart;
    end = m_rangeEnd;
}

bool CKwzDatePresets::FormatDate(int64_t value, wchar_t* buffer, int length, int kind, int style)
{
    // Tested first, because a negative value must not reach CKwzTime as seconds.
    if (KwzIsDatePreset(value)) {
        const wchar_t* name = GetName(value);
        return name != nullptr && CopyOut(name, buffer, length);
    }
    const wchar_t* format = DateFormat(kind, style);
    if (format == nullptr)
        return true;
    return CopyOut(static_cast<const wchar_t*>(CKwzTime(value).Format(format)), buffer, length);
}

bool CKwzDatePresets::FormatMonthDay(const KwzSystemTime& time, wchar_t* buffer, int length)
{
    // A year that has the record's day: a leap year for February 29.
    KwzSystemTime record = time;
    // Neither year can be mistaken for the rest of the date: 99 is no day or month, and 04 does
    // not occur in February 29.
    record.wYear = record.wMonth == 2 && record.wDay == 29 ? 2004 : 1999;
    const CKwzTime composed(record, -1);
    std::wstring text = static_cast<const wchar_t*>(composed.Format(L"%x"));
    const std::wstring longYear = static_cast<const wchar_t*>(composed.Format(L"%Y"));
    const std::wstring shortYear = static_cast<const wchar_t*>(composed.Format(L"%y"));
    // The long year is tried first, since "99" is also found inside "1999" and cutting it there
    // would leave "19".
    size_t at = longYear.empty() ? std::wstring::npos : text.find(longYear);
    size_t count = longYear.size();
    if (at == std::wstring::npos) {
        at = shortYear.empty() ? std::wstring::npos : text.find(shortYear);
        count = shortYear.size();
    }
    if (at == std::wstring::npos)
        return false;
    text.erase(at, count);
    // The separator that stood beside the year.
    if (!text.empty() && !IsDigit(text.back()))
        text.pop_back();
    // For locales that put the year first: "1999-12-25" has become "-12-25" and ends as "12-25".
    if (!text.empty() && !IsDigit(text.front()))
        text.erase(0, 1);
    return CopyOut(text, buffer, length);
}

bool CKwzDatePresets::FormatRange(int64_t value, wchar_t* buffer, int length, bool monthDay)
{
    std::wstring text;
    if (KwzIsDatePreset(value)) {
        int64_t start = 0;
        int64_t end = 0;
        GetRange(value, start, end);
        text = DayText(*this, start, monthDay);
        // The second date follows without a separator; KwzFormatDateText is the variant that puts
        // " - " between them.
        if (end != 0)
            text += DayText(*this, end, monthDay);
    } else {
        text = DayText(*this, value, monthDay);
    }
    return CopyOut(text, buffer, length);
}

int64_t CKwzDatePresets::Parse(const wchar_t* text) const
{
    if (text == nullptr)
        text = L"";
    // Names must match exactly, including case and the angle brackets: "Today" gives
    // KWZ_DATE_PRESET + 1, while "today" is read as a date.
    for (int i = 0; i < KWZ_DATE_PRESET_COUNT; ++i)
        if (std::wcscmp(text, m_names[i]) == 0)
            return KWZ_DATE_PRESET + i;

    // The order in which number groups are taken, which is also the order FormatDate writes for
    // kind 0, style 2. Fields that the text does not supply stay 0.
    enum { kYear, kMonth, kDayField, kHour, kMinute, kSecond, kFields };
    int fields[kFields] = {};
    int filled = 0;
    // 0: no mark; 1: "AM" and 2: "PM" seen before the hour.
    int meridiem = 0;
    std::wstring group;
    const auto endGroup = [&]() {
        if (group.empty())
            return;
        const bool am = group == L"am" || group == L"AM";
        const bool pm = group == L"pm" || group == L"PM";
        // A mark counts only when exactly year, month and day have been read: "2024-03-05 PM
        // 02:15:00" gives hour 14. Anywhere else it is treated like a number group and uses up a
        // field.
        if (filled == kHour && (am || pm)) {
            meridiem = pm ? 2 : 1;
        } else if (filled < kFields) {
            fields[filled++] = _IntWtoi(group.c_str());
        }
        group.clear();
    };
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (IsGroupCharacter(*p))
            group += *p;
        else
            endGroup();
    }
    // The last group has no separator behind it to end it.
    endGroup();
    // The hour after a mark is on the 12-hour clock: 12 AM is midnight, 12 PM noon.
    if (meridiem != 0 && fields[kHour] >= 0 && fields[kHour] <= 12)
        fields[kHour] = fields[kHour] % 12 + (meridiem == 2 ? 12 : 0);
    return CKwzTime(fields[kYear], fields[kMonth], fields[kDayField], fields[kHour], fields[kMinute], fields[kSecond],
                    -1)
        .GetTime();
}

CKwzDatePresets& KwzGetDatePresets()
{
    // Constructed once, even when several threads make the first call together.
    static CKwzDatePresets presets;
    return presets;
}

bool KwzFormatDate(int64_t value, wchar_t* buffer, int length, int kind, int style)
{
    return KwzGetDatePresets().FormatDate(value, buffer, length, kind, style);
}

// The composed time must be 0 or more, since the overload it is passed to reads a negative value
// as a preset.
bool KwzFormatDate(const KwzSystemTime& time, wchar_t* buffer, int length, int kind, int style)
{
    return KwzFormatDate(CKwzTime(time, -1).GetTime(), buffer, length, kind, style);
}

bool KwzFormatDueDate(int64_t value, wchar_t* buffer, int length, bool monthDay)
{
    return KwzGetDatePresets().FormatRange(value, buffer, length, monthDay);
}

bool KwzFormatDueDate(const KwzSystemTime& time, wchar_t* buffer, int length, bool monthDay)
{
    return KwzFormatDueDate(CKwzTime(time, -1).GetTime(), buffer, length, monthDay);
}

// Unlike FormatRange, this cuts a long text instead of refusing it.
bool KwzFormatDateText(int64_t value, wchar_t* buffer, int length, bool withoutYear)
{
    if (buffer == nullptr || length <= 0)
        return false;
    // Emptied before the preset is checked, so an unknown one leaves an empty text behind its
    // false.
    buffer[0] = L'\0';
    CKwzDatePresets& presets = KwzGetDatePresets();
    std::wstring text;
    if (KwzIsDatePreset(value)) {
        if (presets.GetName(value) == nullptr)
            return false;
        // Preset 0 leaves the text empty and still answers true.
        if (PresetIndex(value) != 0) {
            int64_t start = 0;
            int64_t end = 0;
            presets.GetRange(value, start, end);
            text = DayText(presets, start, withoutYear);
            const std::wstring last = end != 0 ? DayText(presets, end, withoutYear) : std::wstring();
            // Today and Tomorrow start and end on the same day, so both texts are equal and the
            // day is shown once.
            if (!last.empty() && last != text)
                text += L" - " + last;
        }
    } else {
        text = DayText(presets, value, withoutYear);
    }
    // With length 10, a text of 17 characters keeps its first 9, and the terminator goes into
    // buffer[9].
    const size_t count = std::min(text.size(), static_cast<size_t>(length) - 1);
    std::wmemcpy(buffer, text.c_str(), count);
    buffer[count] = L'\0';
    return true;
}
