// Reading field codes and producing what the date and path fields show.
//
// A code is written in the object path form: the main text (a path, a date format),
// then optionally "?" and a query or "?#" and a number, then optionally "|" and a text,
// all ended by the first ";" (further ";"-separated parts belong to the field kinds).
// A separator ("?#|:;" or the backslash) that is part of a value is escaped with a
// backslash, so "\\" is one backslash; every other backslash stands for itself.
//
// A date format is either a letter form (D, d, T or t, a colon and an optional
// picture) or a custom form, a colon followed by codes (PlvFormatFieldDate).
// A static-date code is one small XML element whose children hold the format kind, the
// preset and the calendar fields.
#pragma once

#include <cstdint>
#include <string>

class CKwzStringW;
struct KwzSystemTime;

// Splits a code into its main text, query, number (after "?#") and text; parts that
// are missing come out empty (the number 0). Only what precedes the first unescaped
// ";" is read.
void PlvParseFieldCode(const wchar_t* code, CKwzStringW& mainText, CKwzStringW& query, int32_t& number,
                       CKwzStringW& text);

// What a path field shows for the path: "$P$F" the whole path, "$F" the file name with
// its extension, "$P" the drive and folder, "$p" the default printer ("?": the platform
// names none), "$o" and formats not starting with "$" leave out as it is, any other
// "$" form gives "{?}".
void PlvFormatFieldPath(CKwzStringW& out, const wchar_t* format, const wchar_t* path);

// Reads a static-date code: "Format" gives the kind (0 date and time, 1 date only,
// 2 time only), "TimePreset" the preset (KWZ_DATE_PRESET plus 0 to 8), then the
// calendar fields. Values not given leave the outputs as they were; false when the
// text is no XML element or a calendar field is missing (those before it are stored).
bool PlvParseStaticDate(const wchar_t* code, int& kind, int64_t& preset, KwzSystemTime& time);

// Writes the time in the date format into buffer (capacity characters with the
// terminator); false only for no buffer. The letter forms without a picture are our
// own, with no locale: D "Sunday, December 14, 2025", d "2025-12-14", T "14:05" and
// t "2:05 PM"; a picture knows %a %A %b %B %d %H %I %m %M %p %S %y %Y and %%, and
// writes every other character as it stands.
bool PlvFormatFieldDate(wchar_t* buffer, int capacity, const wchar_t* format, const KwzSystemTime& time);

// The Japanese era year of a date: the era's name, then its year, the first year
// written with the first-year character. Empty before 1868 and from 9999 on.
std::wstring PlvFormatJapaneseEra(int year, int month, int day);
// The Republic of China year: "before the Republic" and the years back for a year
// before 1912, else the Republic's year, its first written with the first-year
// character.
std::wstring PlvFormatRocYear(int year);
