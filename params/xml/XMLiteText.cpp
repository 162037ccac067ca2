/*
 * Measures zero-terminated text and compares wide strings; the wide versions pass straight to the
 * C library.
 */
#include "params/xml/XMLiteText.h"

#include <cwchar>

size_t __UTF16Strlen(const uint16_t* text)
{
    size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

size_t __UTF32Strlen(const wchar_t* text)
{
    return std::wcslen(text);
}

int _IntWcscmp(const wchar_t* a, const wchar_t* b)
{
    return std::wcscmp(a, b);
}
