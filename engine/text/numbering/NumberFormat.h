// The texts of level numbers in the number formats of numbered paragraphs and
// outline-numbered topics: decimal digits, Latin letters, Roman numerals, circled
// digits and circled letters.
#pragma once

#include <cstddef>
#include <cstdint>

// Number format codes, stored 16-bit in a level head; codes above 7 write decimal.
inline constexpr uint32_t PLV_NUMFMT_DIGIT = 0;
inline constexpr uint32_t PLV_NUMFMT_LATIN_CAPITAL = 1;
inline constexpr uint32_t PLV_NUMFMT_LATIN_SMALL = 2;
inline constexpr uint32_t PLV_NUMFMT_ROMAN_CAPITAL = 3;
inline constexpr uint32_t PLV_NUMFMT_ROMAN_SMALL = 4;
inline constexpr uint32_t PLV_NUMFMT_CIRCLED_DIGIT = 5;
inline constexpr uint32_t PLV_NUMFMT_CIRCLED_LATIN_CAPITAL = 6;
inline constexpr uint32_t PLV_NUMFMT_CIRCLED_LATIN_SMALL = 7;

namespace CommonMain::Misc {

// Every function writes a terminated text into out, which holds size characters. A
// text that does not fit leaves out empty (when size allows) and answers false; so do
// a null out and a size of 0.
class NumberFormat {
public:
    // Characters that always hold a single-mode number with a prefix and a suffix.
    static constexpr size_t kSingleSize = 16;

    // The text of value in the format. decoration, when given, adds its character at
    // index 1 as a prefix and at index 2 as a suffix where they are at least 32 (index
    // 0 is not used; characters past its end count as absent). Values below 1 write no
    // number except in format 0. multiple selects the growing forms: bijective letters
    // (Z, AA, AB), Roman numerals with one 'm' per thousand, circled decimal digits.
    static bool _MakeNumString(uint32_t format, int32_t value, wchar_t* out, size_t size, const wchar_t* decoration,
                               bool multiple);
    // Letters over the count characters that start at first. A value below 1 or a
    // count below 1 writes an empty text and answers false.
    static bool _MakeCharNum(wchar_t first, int32_t count, int32_t value, wchar_t* out, size_t size, bool multiple);
    // Roman numerals, capitals for format 3, else small letters. Single mode cycles
    // every 999 (1000 is written as i). A value below 1 writes an empty text and, in
    // single mode, answers false.
    static bool _MakeRomanNum(uint32_t format, int32_t value, wchar_t* out, size_t size, bool multiple);
    // The decimal digits of value as circled digits (0 as a circled capital O). A
    // value below 1 writes an empty text and answers false.
    static bool _MakeCircledDigitIncr(int32_t value, wchar_t* out, size_t size);
    // One decimal digit in Roman letters with the given one, five and ten letters;
    // answers the position of the written terminator. out holds at least 5 characters;
    // a digit outside 0 to 9 writes an empty text.
    static wchar_t* _MakeRomanDigit(int digit, wchar_t one, wchar_t five, wchar_t ten, wchar_t* out);
};

}  // namespace CommonMain::Misc
