/*
 * Checks how values become number text in each list format, in a single mode that wraps round and
 * a multiple mode that grows longer. Most cases go through _MakeNumString, which picks the format
 * and adds the decoration; the last tests call its helpers directly. A shared rule is tested
 * throughout: when a text cannot be made or does not fit, the call returns false and leaves an
 * empty string. Buffers therefore start with a question mark, so that an untouched buffer is told
 * from an emptied one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/numbering/NumberFormat.h"

using CommonMain::Misc::NumberFormat;

namespace {

// The result of the call is dropped, so a failure shows up here as an empty string.
std::wstring Num(uint32_t format, int32_t value, bool multiple = false, const wchar_t* decoration = nullptr)
{
    wchar_t out[64] = {L'?'};
    NumberFormat::_MakeNumString(format, value, out, 64, decoration, multiple);
    return out;
}

}  // namespace

// Letters and circled signs wrap after their last sign, so 27 is A again. Roman numbers wrap after
// 999: 1994 - 999 = 995, which is cmxcv. Below 1 only format 0 still writes a number.
TEST(NumberFormat, EveryFormatInSingleMode)
{
    const struct {
        uint32_t format;
        int32_t value;
        std::wstring text;
    } cases[] = {
        {0, 0, L"0"},
        {0, -3, L"-3"},
        {0, 2147483647, L"2147483647"},
        {9, 12, L"12"},
        {9, 0, L""},
        {1, 1, L"A"},
        {1, 26, L"Z"},
        {1, 27, L"A"},
        {2, 3, L"c"},
        {4, 4, L"iv"},
        {4, 9, L"ix"},
        {4, 14, L"xiv"},
        {4, 40, L"xl"},
        {4, 90, L"xc"},
        {4, 400, L"cd"},
        {4, 944, L"cmxliv"},
        {4, 999, L"cmxcix"},
        {4, 1000, L"i"},
        {4, 1994, L"cmxcv"},
        {4, 1998, L"cmxcix"},
        {3, 1994, L"CMXCV"},
        {5, 1, L"\x2460"},
        {5, 20, L"\x2473"},
        {5, 21, L"\x2460"},
        {6, 1, L"\x24B6"},
        {6, 27, L"\x24B6"},
        {7, 26, L"\x24E9"},
        {3, 999, L"CMXCIX"},
        {1, 0, L""},
        {3, -5, L""},
        {5, -2147483647 - 1, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Num(c.format, c.value), c.text) << c.format << " " << c.value;
}

// Letters count A to Z, AA, AB and so on, with no zero: 703 = 26 * 26 + 26 + 1 gives AAA. Format 5
// writes decimal digits one by one, with the circled letter O for zero, so 105 takes three signs.
TEST(NumberFormat, MultipleModeGrows)
{
    const struct {
        uint32_t format;
        int32_t value;
        std::wstring text;
    } cases[] = {
        {1, 26, L"Z"},
        {1, 27, L"AA"},
        {1, 52, L"AZ"},
        {1, 53, L"BA"},
        {1, 702, L"ZZ"},
        {1, 703, L"AAA"},
        {2, 28, L"ab"},
        {4, 1994, L"mcmxciv"},
        {4, 2000, L"mm"},
        {3, 3999, L"MMMCMXCIX"},
        {5, 10, L"\x2460\x24C4"},
        {5, 105, L"\x2460\x24C4\x2464"},
        {7, 27, L"\x24D0\x24D0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Num(c.format, c.value, true), c.text) << c.format << " " << c.value;
}

TEST(NumberFormat, DecorationAddsPrefixAndSuffix)
{
    // The first decoration character is not printed; the second is the prefix and the third the
    // suffix. In the next case \x1F in the suffix place means no suffix.
    EXPECT_EQ(Num(2, 3, false, L"x()"), L"(c)");
    EXPECT_EQ(Num(2, 3, false, L"x(\x1F"), L"(c");
    // Characters past the end of a short decoration count as absent.
    EXPECT_EQ(Num(2, 3, false, L"x"), L"c");
    EXPECT_EQ(Num(2, 3, false, L""), L"c");
    // A value below 1 keeps the decoration around no number.
    EXPECT_EQ(Num(1, 0, false, L"x[]"), L"[]");
}

TEST(NumberFormat, TextsThatDoNotFitLeaveAnEmptyBuffer)
{
    wchar_t small[4] = {L'?', L'?', L'?', L'?'};
    EXPECT_FALSE(NumberFormat::_MakeNumString(0, -1000, small, 4, nullptr, false));
    EXPECT_EQ(small[0], L'\0');
    // Exactly fits: three characters and the terminator fill the four cells.
    EXPECT_TRUE(NumberFormat::_MakeNumString(0, -99, small, 4, nullptr, false));
    EXPECT_EQ(std::wstring(small), L"-99");

    // Multiple-mode Roman numerals write one letter per thousand: the largest value
    // needs far more than a fixed buffer.
    wchar_t out[32] = {L'?'};
    EXPECT_FALSE(NumberFormat::_MakeRomanNum(4, 2147483647, out, 32, true));
    EXPECT_EQ(out[0], L'\0');
    EXPECT_FALSE(NumberFormat::_MakeNumString(4, 2147483647, out, 32, nullptr, true));
    EXPECT_EQ(out[0], L'\0');
    // Room for 2147483 letters m, the seven letters of dcxlvii (647) and the terminator, with some
    // to spare.
    std::wstring large(2147483 + 16, L'?');
    EXPECT_TRUE(NumberFormat::_MakeRomanNum(4, 2147483647, large.data(), large.size(), true));
    EXPECT_EQ(std::wstring(large.c_str()), std::wstring(2147483, L'm') + L"dcxlvii");

    EXPECT_FALSE(NumberFormat::_MakeNumString(0, 1, nullptr, 10, nullptr, false));
    EXPECT_FALSE(NumberFormat::_MakeNumString(0, 1, out, 0, nullptr, false));
}

TEST(NumberFormat, HelpersRefuseValuesBelowOne)
{
    wchar_t out[16] = {L'?'};
    EXPECT_FALSE(NumberFormat::_MakeCharNum(L'A', 26, 0, out, 16, true));
    EXPECT_EQ(out[0], L'\0');
    out[0] = L'?';
    // Here the value is valid but the alphabet has no letters, which would leave nothing to divide
    // by.
    EXPECT_FALSE(NumberFormat::_MakeCharNum(L'A', 0, 5, out, 16, false));
    EXPECT_EQ(out[0], L'\0');
    out[0] = L'?';
    EXPECT_FALSE(NumberFormat::_MakeCircledDigitIncr(-4, out, 16));
    EXPECT_EQ(out[0], L'\0');
    out[0] = L'?';
    EXPECT_FALSE(NumberFormat::_MakeRomanNum(3, 0, out, 16, false));
    EXPECT_EQ(out[0], L'\0');
}

TEST(NumberFormat, RomanDigitsChainAtTheirTerminator)
{
    wchar_t out[16];
    // Returns a pointer to the terminator it wrote, so the next digit overwrites it and continues
    // the number: 94 is xc followed by iv.
    wchar_t* end = NumberFormat::_MakeRomanDigit(9, L'x', L'l', L'c', out);
    end = NumberFormat::_MakeRomanDigit(4, L'i', L'v', L'x', end);
    EXPECT_EQ(std::wstring(out), L"xciv");
    EXPECT_EQ(end, out + 4);
    // A replaced letter is not replaced again ("ix" with one = x, ten = c).
    NumberFormat::_MakeRomanDigit(9, L'x', L'l', L'c', out);
    EXPECT_EQ(std::wstring(out), L"xc");
    // 12 is no decimal digit: nothing is written but the terminator, and the returned pointer has
    // not moved.
    EXPECT_EQ(NumberFormat::_MakeRomanDigit(12, L'i', L'v', L'x', out), out);
    EXPECT_EQ(out[0], L'\0');
}
