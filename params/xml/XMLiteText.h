// Small text helpers of the XMLite module that other subsystems use as well.
#pragma once

#include <cstddef>
#include <cstdint>

// Units before the terminating zero unit of a UTF-16 or UTF-32 text.
size_t __UTF16Strlen(const uint16_t* text);
size_t __UTF32Strlen(const wchar_t* text);

// Plain wide-string comparison as the C library's, for use as a comparator.
int _IntWcscmp(const wchar_t* a, const wchar_t* b);
