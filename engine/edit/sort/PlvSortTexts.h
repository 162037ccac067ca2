// How sorts read texts: the code-unit order, the test for a number written in a text,
// and the normalised key that orders dates written in different forms.
#pragma once

#include <array>
#include <cstdint>

// Places of a date key.
inline constexpr int PLV_DATE_KEY_LENGTH = 29;
using PlvDateKey = std::array<wchar_t, PLV_DATE_KEY_LENGTH + 1>;

// Compares two texts unit by unit, an inline control (eight cells) being one unit of its
// control code unless controlsAsCells; the first differing code decides, then the
// shorter text comes first. -1, 0 or 1.
int PlvCompareCodeUnits(const wchar_t* a, uint32_t aLength, const wchar_t* b, uint32_t bLength,
                        bool controlsAsCells = false);

// Whether text (length cells, ending early at a string or paragraph end) is a number:
// blanks, one sign, then only digits, '.', ',' and trailing blanks. An empty or blank
// text counts as the number 0.
bool PlvIsNumberText(const wchar_t* text, uint32_t length);

// The key of a date text: year in places 1 to 4, month in 5 and 6, day in 7 and 8, read
// from the parts between '-', '.' and '/' in the order the part lengths suggest. With
// completeYears a two-digit year below pivot mod 100 (pivot 0 to 255) gets the century digits 20,
// any other two-digit year 19.
PlvDateKey PlvMakeDateKey(const wchar_t* text, uint32_t length, bool completeYears, uint32_t pivot);

// Compares two date keys as wide strings of at most 29 characters.
int PlvCompareDateKeys(const PlvDateKey& a, const PlvDateKey& b);
