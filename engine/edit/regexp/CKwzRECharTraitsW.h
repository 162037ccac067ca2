// Character traits of the regular-expression engine over the platform's 32-bit wide
// characters: stepping, case folding, digits, comparisons and the table of backslash
// abbreviations that the parser expands.
#pragma once

#include <cstddef>

struct CKwzRECharTraitsW {
    using RECHARTYPE = wchar_t;

    static const wchar_t* Next(const wchar_t* p) { return p + 1; }
    // 4 bytes a character.
    static size_t ByteLen(const wchar_t* s);
    // Folds, in place, only 'A'-'Z' and the full-width letters U+FF21-U+FF3A to lower
    // case: other scripts compare exactly even in a search that ignores case.
    static wchar_t* Strlwr(wchar_t* s);
    static bool Isdigit(wchar_t c);
    static long Strtol(const wchar_t* s, wchar_t** end, int base);
    static int Strncmp(const wchar_t* a, const wchar_t* b, size_t n);
    // At most n characters, ASCII letters compared as upper case.
    static int Strnicmp(const wchar_t* a, const wchar_t* b, size_t n);
    // Classes are always programs of range pairs, never bit sets.
    static bool UseBitFieldForRange() { return false; }
    static const wchar_t* const* GetAbbrevs() { return s_szAbbrevs; }

    // Null-terminated list: the first character of each entry is the letter written
    // after a backslash, the rest the text it stands for, parsed as one element.
    static const wchar_t* const s_szAbbrevs[];
};
