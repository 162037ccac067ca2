/*
 * Converts between signed 64-bit seconds since 1970, calendar fields, system time records with
 * 16-bit fields, and 64-bit file times. Breakdowns go through Local and Utc, which fill a record
 * owned by the caller and report failure as false; the getters turn that into their failure
 * answers. Composition from local fields ends in mktime and so depends on the time zone, whereas
 * KwzSystemTimeToFileTime works out UTC days by plain arithmetic. File times are cut to whole
 * seconds on the way in, so a fraction is kept only through the nanoseconds argument of
 * KwzFileTimeToTime.
 */
#include "foundation/CKwzTime.h"

#include <algorithm>
#include <cwchar>
#include <limits>

#include "foundation/KwzClock.h"

namespace {

bool Local(int64_t seconds, std::tm* out)
{
    const auto t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, out) != nullptr;
}

bool Utc(int64_t seconds, std::tm* out)
{
    const auto t = static_cast<std::time_t>(seconds);
    return gmtime_r(&t, out) != nullptr;
}

// The record holds the year in 16 bits, so a year outside 0 to 65535 is refused before time is
// touched. The C library counts years from 1900 and months from 0: tm_year 124 with tm_mon 0
// becomes year 2024, month 1.
bool ToSystemTime(const std::tm& tm, KwzSystemTime& time)
{
    const int64_t year = int64_t{tm.tm_year} + 1900;
    if (year < 0 || year > 0xFFFF)
        return false;
    time = KwzSystemTime{static_cast<uint16_t>(year),       static_cast<uint16_t>(tm.tm_mon + 1),
                         static_cast<uint16_t>(tm.tm_wday), static_cast<uint16_t>(tm.tm_mday),
                         static_cast<uint16_t>(tm.tm_hour), static_cast<uint16_t>(tm.tm_min),
                         static_cast<uint16_t>(tm.tm_sec),  0};
    return true;
}

CKwzStringW FormatTm(const std::tm* tm, const wchar_t* format)
{
    CKwzStringW text;
    if (tm == nullptr || format == nullptr)
        return text;
    wchar_t buffer[1024];
    // A result of 0 means empty output or text that does not fit with its terminator. The buffer's
    // contents cannot be relied on then, so it is not read and the text stays empty.
    if (std::wcsftime(buffer, 1024, format, tm) > 0)
        text = buffer;
    return text;
}

}  // namespace

CKwzTime::CKwzTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    // Fields may come from parsed text of any size: shift them without overflowing.
    const auto shifted = [](int value, int by) {
        // Only the lower end needs a limit because the shift is positive: 2024 becomes 124, while
        // the smallest int stays as it is.
        return static_cast<int>(std::max<int64_t>(int64_t{value} - by, std::numeric_limits<int>::min()));
    };
    std::tm tm{};
    tm.tm_year = shifted(year, 1900);
    tm.tm_mon = shifted(month, 1);
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = dst;
    m_seconds = static_cast<int64_t>(std::mktime(&tm));
}

CKwzTime::CKwzTime(const KwzSystemTime& time, int dst)
{
    if (time.wYear >= 1900)
        *this = CKwzTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, dst);
}

// Going through local fields and back is what lets dst take effect: a value that differs from the
// zone's own setting on that date can move the result, typically by an hour.
CKwzTime::CKwzTime(const _FILETIME& fileTime, int dst)
{
    std::tm tm{};
    KwzSystemTime local{};
    if (Local(KwzFileTimeToTime(fileTime), &tm) && ToSystemTime(tm, local))
        *this = CKwzTime(local, dst);
}

CKwzTime CKwzTime::GetCurrentTime()
{
    return CKwzTime(KwzClockNow());
}

int CKwzTime::GetYear() const
{
    std::tm tm{};
    // Far enough out, the year is one an int cannot hold: the conversion fails.
    return Local(m_seconds, &tm) && tm.tm_year <= std::numeric_limits<int>::max() - 1900 ? tm.tm_year + 1900 : 0;
}

int CKwzTime::GetMonth() const
{
    std::tm tm{};
    return Local(m_seconds, &tm) ? tm.tm_mon + 1 : 0;
}

int CKwzTime::GetDay() const
{
    std::tm tm{};
    return Local(m_seconds, &tm) ? tm.tm_mday : 0;
}

int CKwzTime::GetHour() const
{
    std::tm tm{};
    // Failure is -1 here because 0 is a valid hour; the same holds for minutes and seconds.
    return Local(m_seconds, &tm) ? tm.tm_hour : -1;
}

int CKwzTime::GetMinute() const
{
    std::tm tm{};
    return Local(m_seconds, &tm) ? tm.tm_min : -1;
}

int CKwzTime::GetSecond() const
{
    std::tm tm{};
    return Local(m_seconds, &tm) ? tm.tm_sec : -1;
}

int CKwzTime::GetDayOfWeek() const
{
    std::tm tm{};
    return Local(m_seconds, &tm) ? tm.tm_wday + 1 : 0;
}

std::tm* CKwzTime::GetLocalTm(std::tm* out) const
{
    return out != nullptr && Local(m_seconds, out) ? out : nullptr;
}

std::tm* CKwzTime::GetGmtTm(std::tm* out) const
{
    return out != nullptr && Utc(m_seconds, out) ? out : nullptr;
}

bool CKwzTime::GetAsSystemTime(KwzSystemTime& time) const
{
    std::tm tm{};
    return Local(m_seconds, &tm) && ToSystemTime(tm, time);
}

bool CKwzTime::GetAsUTCSystemTime(KwzSystemTime& time) const
{
    std::tm tm{};
    return Utc(m_seconds, &tm) && ToSystemTime(tm, time);
}

CKwzStringW CKwzTime::Format(const wchar_t* format) const
{
    std::tm tm{};
    // A failed breakdown arrives as a null pointer, which FormatTm answers with empty text.
    return FormatTm(GetLocalTm(&tm), format);
}

CKwzStringW CKwzTime::FormatGmt(const wchar_t* format) const
{
    std::tm tm{};
    return FormatTm(GetGmtTm(&tm), format);
}

bool CKwzTime::IsValidFileTime(const _FILETIME& fileTime, int dst)
{
    std::tm tm{};
    if (CKwzTime(fileTime, dst).GetLocalTm(&tm) == nullptr)
        return false;
    return tm.tm_year >= 0 && tm.tm_mon >= 0 && tm.tm_mon <= 11 && tm.tm_mday >= 1 && tm.tm_mday <= 31 &&
           tm.tm_hour >= 0 && tm.tm_hour <= 23 && tm.tm_min >= 0 && tm.tm_min <= 59 && tm.tm_sec >= 0 &&
           tm.tm_sec <= 59;
}

int64_t KwzFileTimeToTime(const _FILETIME& fileTime, int64_t* nanoseconds)
{
    // Wide arithmetic: a file time read from a document may be any 64-bit value.
    const __int128 units = __int128{KwzFileTimeValue(fileTime)} - KWZ_FILETIME_UNIX_EPOCH;
    // The remainder takes the sign of units: 1.5 seconds before 1970 gives -1 second and
    // -500000000 nanoseconds.
    if (nanoseconds != nullptr)
        *nanoseconds = static_cast<int64_t>(units % KWZ_FILETIME_UNITS_PER_SECOND * 100);
    return static_cast<int64_t>(units / KWZ_FILETIME_UNITS_PER_SECOND);
}

_FILETIME KwzTimeToFileTime(int64_t seconds)
{
    // Times beyond what a file time can hold stop at its ends instead of wrapping.
    const __int128 units = __int128{seconds} * KWZ_FILETIME_UNITS_PER_SECOND + KWZ_FILETIME_UNIX_EPOCH;
    const __int128 clamped =
        std::clamp<__int128>(units, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    return KwzMakeFileTime(static_cast<int64_t>(clamped));
}

KwzSystemTime KwzFileTimeToSystemTime(const _FILETIME& fileTime)
{
    KwzSystemTime time{};
    std::tm tm{};
    if (!Utc(KwzFileTimeToTime(fileTime), &tm) || !ToSystemTime(tm, time))
        time = KwzSystemTime{};
    return time;
}

_FILETIME KwzSystemTimeToFileTime(const KwzSystemTime& time)
{
    // March counts as month 1 so that the leap day ends the counted year.
    int64_t m = int64_t{time.wMonth} - 2;
    int64_t y = time.wYear;
    // January and February become months 11 and 12 of the year before, which puts a leap day at
    // the very end of its counted year.
    if (m <= 0) {
        m += 12;
        y -= 1;
    }
    // The quotients by 4, 100 and 400 count leap days, 367 * m / 12 supplies the days of the
    // preceding months, and 719499 makes 1970-01-01 day 0. For that date m is 11 and y is 1969:
    // 492 - 19 + 4 + 336 + 1 + 718685 - 719499 = 0.
    const int64_t days = y / 4 - y / 100 + y / 400 + 367 * m / 12 + time.wDay + 365 * y - 719499;
    const int64_t seconds = ((days * 24 + time.wHour) * 60 + time.wMinute) * 60 + time.wSecond;
    return KwzTimeToFileTime(seconds);
}

int KwzCompareFileTime(const _FILETIME& a, const _FILETIME& b)
{
    // Both sides are truncated first, so times within the same second compare equal, and so do 0.4
    // seconds before and 0.4 seconds after 1970, which both become 0.
    const int64_t left = KwzFileTimeToTime(a);
    const int64_t right = KwzFileTimeToTime(b);
    if (left == right)
        return 0;
    return left > right ? -1 : 1;
}
