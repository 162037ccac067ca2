// Colours and dates as the foreign files write them.
#pragma once

#include <cstdint>

// The value of a hexadecimal digit of either case; -1 for any other character.
int PlvImportHexDigit(wchar_t c);

// A colour text as 0xAARRGGBB: eight hexadecimal digits are AARRGGBB (with their
// transparency); six digits, alone or after "#", are an opaque RRGGBB. False, argb
// untouched, for anything else.
bool PlvImportColorText(const wchar_t* text, uint32_t* argb);
// The engine's packed colour of an ARGB colour as text and fills take it: always opaque.
uint64_t PlvImportPackedColor(uint32_t argb);
// The time of a date text made of exactly six numbers (year, month, day, hour, minute,
// second) between characters of the separator set, as seconds since 1970 in local time;
// 0 for any other text.
int64_t PlvImportDateText(const wchar_t* text, const wchar_t* separators);
