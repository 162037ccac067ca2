// Wide formatted output: the foundation's own printf engine and the thin wrappers
// around the C library's wide formatter.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// Characters (with the terminator) that the C-library family ever writes.
inline constexpr size_t KWZ_SWPRINTF_LIMIT = 1024;

// The foundation's own engine. Writes at most size - 1 characters and a terminator
// into buffer; the buffer holds a terminated string at every moment. Answers the
// characters written without the terminator, or -1 when the text did not fit in
// size characters or its count would pass 2147483647 (what was written stays,
// terminated). Conversion rules differ from the C library's: "%s" takes a wide
// string and prints "<NULL>" for a null pointer, "l" means 64 bits, an unknown
// conversion letter prints itself ("%I64d" prints "I64d"), the decimal point is
// always ".".
int _IntWsprintf(wchar_t* buffer, size_t size, const wchar_t* format, ...);
int _IntWvsprintf(wchar_t* buffer, size_t size, const wchar_t* format, va_list args);

// The C library's vswprintf with a limit of KWZ_SWPRINTF_LIMIT characters including
// the terminator; buffer must hold that many. _IntSwprintf first rewrites every
// exact "%s" to "%ls" and "%c" to "%lc", so those take wide arguments; _IntVswprintf
// passes the format unchanged. Answers vswprintf's result (negative when the text
// with its terminator does not fit).
int _IntSwprintf(wchar_t* buffer, const wchar_t* format, ...);
int _IntVswprintf(wchar_t* buffer, const wchar_t* format, va_list args);

// The rewriting step of _IntSwprintf: "%s" becomes "%ls" and "%c" becomes "%lc",
// scanning from the left and resuming behind each inserted text. A null format
// gives the empty text.
std::wstring KwzWidenStringConversions(const wchar_t* format);
