// Due-date values: a time (seconds since 1970, 0 or more) or, with the top bit set, one
// of nine named presets that stand for a range relative to the current day. The value
// KWZ_DATE_PRESET itself (preset 0, "<None>") means that no date is set.
#pragma once

#include <cstdint>
#include <limits>

#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"

inline constexpr int64_t KWZ_DATE_PRESET = std::numeric_limits<int64_t>::min();  // 0x8000000000000000
inline constexpr int KWZ_DATE_PRESET_COUNT = 9;

inline constexpr bool KwzIsDatePreset(int64_t value)
{
    return value < 0;
}

// The one process-wide holder of the preset names and the last range computed.
class CKwzDatePresets {
public:
    CKwzDatePresets();

    // The name of a preset value with index 8 or less; null otherwise.
    const wchar_t* GetName(int64_t value) const;
    // Computes, stores and answers the range of a preset; an index above 8 answers the
    // range stored before.
    void GetRange(int64_t value, int64_t& start, int64_t& end);
    // The preset's name, or the time's local text in the format of kind and style, into
    // buffer of length characters. False for a preset index above 8, and (with an
    // empty text written) when the text does not fit.
    bool FormatDate(int64_t value, wchar_t* buffer, int length, int kind, int style);
    // The locale's short date of the record without its year; false when nothing was
    // written.
    bool FormatMonthDay(const KwzSystemTime& time, wchar_t* buffer, int length);
    // The date, or a preset's start and end dates one behind the other; with monthDay
    // without the years. False (with an empty text) only when the text does not fit.
    bool FormatRange(int64_t value, wchar_t* buffer, int length, bool monthDay);
    // A preset's name gives its value; other text is read as year, month, day, hour,
    // minute and second (an "AM" or "PM" before the hour reads it on the 12-hour clock).
    int64_t Parse(const wchar_t* text) const;

private:
    CKwzStringW m_names[KWZ_DATE_PRESET_COUNT];
    int64_t m_rangeStart = 0;
    int64_t m_rangeEnd = 0;
};

// The instance, built on first use.
CKwzDatePresets& KwzGetDatePresets();

// FormatDate and FormatRange of the instance; a calendar record is first composed into
// a local time.
bool KwzFormatDate(int64_t value, wchar_t* buffer, int length, int kind, int style);
bool KwzFormatDate(const KwzSystemTime& time, wchar_t* buffer, int length, int kind, int style);
bool KwzFormatDueDate(int64_t value, wchar_t* buffer, int length, bool monthDay);
bool KwzFormatDueDate(const KwzSystemTime& time, wchar_t* buffer, int length, bool monthDay);
// The display text of a date: a time as the locale's "%x" (without the year and its
// separator when asked); a preset as the day it stands for today, or its first and last
// days joined by " - "; nothing for "<None>". The text is cut to length - 1 characters
// and always terminated. False for a null buffer, a length below 1 or an unknown preset
// (with an empty text when there is a buffer).
bool KwzFormatDateText(int64_t value, wchar_t* buffer, int length, bool withoutYear);
