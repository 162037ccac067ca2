// Points in time (seconds since 1970-01-01 00:00 UTC) and durations, both signed 64-bit,
// with their calendar and file-time forms.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>

#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"

// A duration in seconds.
class CKwzTimeSpan {
public:
    CKwzTimeSpan() = default;
    CKwzTimeSpan(int64_t seconds) : m_seconds(seconds) {}
    CKwzTimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds)
        : m_seconds(int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds)
    {
    }

    int64_t GetDays() const { return m_seconds / 86400; }
    int64_t GetTotalHours() const { return m_seconds / 3600; }
    int64_t GetTotalMinutes() const { return m_seconds / 60; }
    int64_t GetTotalSeconds() const { return m_seconds; }
    int64_t GetHours() const { return GetTotalHours() - GetDays() * 24; }
    int64_t GetMinutes() const { return GetTotalMinutes() - GetTotalHours() * 60; }
    int64_t GetSeconds() const { return GetTotalSeconds() - GetTotalMinutes() * 60; }
    int64_t GetTimeSpan() const { return m_seconds; }

    CKwzTimeSpan operator+(CKwzTimeSpan span) const { return CKwzTimeSpan(m_seconds + span.m_seconds); }
    CKwzTimeSpan operator-(CKwzTimeSpan span) const { return CKwzTimeSpan(m_seconds - span.m_seconds); }
    CKwzTimeSpan& operator+=(CKwzTimeSpan span)
    {
        m_seconds += span.m_seconds;
        return *this;
    }
    CKwzTimeSpan& operator-=(CKwzTimeSpan span)
    {
        m_seconds -= span.m_seconds;
        return *this;
    }
    auto operator<=>(const CKwzTimeSpan&) const = default;

private:
    int64_t m_seconds = 0;
};

// A point in time; calendar fields are read in the local zone unless the name says UTC.
class CKwzTime {
public:
    CKwzTime() = default;
    CKwzTime(int64_t seconds) : m_seconds(seconds) {}
    // Local-time composition; out-of-range fields are normalised (month 13 is January of
    // the next year). dst: 1 summer time, 0 standard time, -1 let the library decide.
    // The time is -1 when the composition fails.
    CKwzTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    // The record's date and time as local time; years before 1900 give the time 0.
    CKwzTime(const KwzSystemTime& time, int dst = -1);
    // The file time's local calendar fields composed again; stays 0 when they cannot be had.
    CKwzTime(const _FILETIME& fileTime, int dst = -1);

    static CKwzTime GetCurrentTime();

    int64_t GetTime() const { return m_seconds; }
    int GetYear() const;       // 0 when the local conversion fails
    int GetMonth() const;      // 1 to 12, 0 on failure
    int GetDay() const;        // 1 to 31, 0 on failure
    int GetHour() const;       // -1 on failure
    int GetMinute() const;     // -1 on failure
    int GetSecond() const;     // -1 on failure
    int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday, 0 on failure

    // The C library's breakdown copied into out; null for a null record or a failure.
    std::tm* GetLocalTm(std::tm* out) const;
    std::tm* GetGmtTm(std::tm* out) const;
    // Milliseconds are 0; false when the conversion fails.
    bool GetAsSystemTime(KwzSystemTime& time) const;
    bool GetAsUTCSystemTime(KwzSystemTime& time) const;

    // wcsftime of the local (UTC) breakdown, at most 1023 characters; empty for a null
    // format or a failed conversion.
    CKwzStringW Format(const wchar_t* format) const;
    CKwzStringW FormatGmt(const wchar_t* format) const;

    // True when the local fields of the time built from the file time lie in range.
    static bool IsValidFileTime(const _FILETIME& fileTime, int dst = -1);

    CKwzTime operator+(CKwzTimeSpan span) const { return CKwzTime(m_seconds + span.GetTimeSpan()); }
    CKwzTime operator-(CKwzTimeSpan span) const { return CKwzTime(m_seconds - span.GetTimeSpan()); }
    CKwzTime& operator+=(CKwzTimeSpan span)
    {
        m_seconds += span.GetTimeSpan();
        return *this;
    }
    CKwzTime& operator-=(CKwzTimeSpan span)
    {
        m_seconds -= span.GetTimeSpan();
        return *this;
    }
    CKwzTimeSpan operator-(CKwzTime other) const { return CKwzTimeSpan(m_seconds - other.m_seconds); }
    auto operator<=>(const CKwzTime&) const = default;

private:
    int64_t m_seconds = 0;
};

// Seconds of a file time since 1970, truncated toward zero; nanoseconds receives the
// remainder in nanoseconds when asked for.
int64_t KwzFileTimeToTime(const _FILETIME& fileTime, int64_t* nanoseconds = nullptr);
// The file time of seconds since 1970 (the full 64-bit range, no wrap at 2038).
_FILETIME KwzTimeToFileTime(int64_t seconds);
// UTC calendar record of the file time, milliseconds 0; all fields 0 when it cannot be
// broken down.
KwzSystemTime KwzFileTimeToSystemTime(const _FILETIME& fileTime);
// The file time of the record read as UTC (day of week and milliseconds ignored).
_FILETIME KwzSystemTimeToFileTime(const KwzSystemTime& time);
// Whole seconds compared: 0 equal, -1 when a is later, 1 when a is earlier.
int KwzCompareFileTime(const _FILETIME& a, const _FILETIME& b);
