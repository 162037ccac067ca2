/*
 * Checks the text side of sorting: building and comparing date keys, deciding whether a text is a
 * number, and parsing numbers into digit strings that are compared without converting them to a
 * numeric type. The functions take a pointer and a length, and several cases give a length shorter
 * than the text to show that reading stops there. Controls inside the text occupy eight cells and
 * are stepped over as a unit.
 */
#include "engine/edit/sort/PlvSortTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/edit/sort/FloatStr.h"

namespace {

std::wstring DateKey(const std::wstring& text, bool complete = false, uint32_t pivot = 0)
{
    const PlvDateKey key = PlvMakeDateKey(text.data(), static_cast<uint32_t>(text.size()), complete, pivot);
    // Reads up to the first null, so this also relies on the key being terminated, even when all
    // 29 places are filled.
    return std::wstring(key.data());
}

std::wstring Zeros(size_t count)
{
    return std::wstring(count, L'0');
}

TEST(PlvSortTextsTest, DateKeys)
{
    // In the usual form the year has four places, month and day two each, and zeros fill the key
    // to 29: "2023-1-5" gives 2023, 01, 05 and 21 zeros. A short year is padded with blanks on the
    // left. A single part longer than four characters ends the key without the zeros.
    const struct {
        const char* name;
        std::wstring text;
        std::wstring key;
    } cases[] = {
        {"year first, one-digit month and day", L"2023-1-5", L"20230105" + Zeros(21)},
        {"year last: month and day keep their order", L"12/25/2023", L"20231225" + Zeros(21)},
        {"day first stays first", L"25.12.2023", L"20232512" + Zeros(21)},
        {"runs of separators merge", L"2022//12..31", L"20221231" + Zeros(21)},
        {"one-digit month and day before a short year", L"5.1.23", L"  230501" + Zeros(21)},
        {"two two-digit parts after a long one", L"123-1-2", L" 1230102" + Zeros(21)},
        {"two parts: year and month", L"2023-05", L"20230500" + Zeros(21)},
        {"one part: a year", L"1999", L"1999" + Zeros(25)},
        {"one short part right-aligned", L"87", L"  87" + Zeros(25)},
        {"one long part ends the key", L"yesterday", L"yesterday"},
        {"long part cut at the key's end", std::wstring(40, L'9'), std::wstring(29, L'9')},
        {"compact form with century", L"200101-1234567-89", L"19200101-1234567-89" + Zeros(10)},
        {"compact form without century", L"abc-defg-hij", L"  abc-defg-hij" + Zeros(15)},
        {"part longer than its places runs on", L"2023-123-4", L"20231234" + Zeros(21)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateKey(c.text), c.key) << c.name;
}

TEST(PlvSortTextsTest, TwoDigitYearCompletion)
{
    // Completed around the pivot, not with the pivot's hundreds as the century (which
    // made '23' the year 123, before every four-digit year).
    EXPECT_EQ(DateKey(L"23-1-1", true, 50), L"20230101" + Zeros(21));
    // 75 is not below the pivot 50, so it falls in the 1900s, while 23 above falls in the 2000s.
    EXPECT_EQ(DateKey(L"75-1-1", true, 50), L"19750101" + Zeros(21));
    // Pivots over 100 work by their last two digits: with 180 the limit is 80 and 75 becomes 2075,
    // with 170 the limit is 70 and 75 becomes 1975.
    EXPECT_EQ(DateKey(L"75-1-1", true, 180), L"20750101" + Zeros(21));
    EXPECT_EQ(DateKey(L"75-1-1", true, 170), L"19750101" + Zeros(21));
    EXPECT_EQ(DateKey(L"1999-1-1", true, 50), L"19990101" + Zeros(21));
    // Two characters alone are not enough for completion: these are no digits, so they are only
    // right-aligned.
    EXPECT_EQ(DateKey(L"xy", true, 50), L"  xy" + Zeros(25));
}

TEST(PlvSortTextsTest, DateKeyCompareStopsAtTheKeyEnd)
{
    const PlvDateKey shortKey = PlvMakeDateKey(L"yesterday", 9, false, 0);
    const PlvDateKey longer = PlvMakeDateKey(L"yesterdays", 10, false, 0);
    // Neither key is filled with zeros, so the shorter one ends where the longer has its tenth
    // character, and the end sorts first.
    EXPECT_LT(PlvCompareDateKeys(shortKey, longer), 0);
    EXPECT_EQ(PlvCompareDateKeys(shortKey, shortKey), 0);
}

// A control's cells belong to its part; one cut short at the end stays within the text.
TEST(PlvSortTextsTest, DateKeyControlIsNoSeparator)
{
    // Cells 1 to 8 are one control, opened and closed by the code 3. The hyphens inside must not
    // split the text, so all ten cells form a single part.
    const wchar_t text[] = {L'2', 3, L'-', L'-', L'-', L'-', L'-', L'-', 3, L'1'};
    const PlvDateKey key = PlvMakeDateKey(text, 10, false, 0);
    EXPECT_EQ(std::wstring(key.data(), 10), std::wstring(text, 10));
    const PlvDateKey cut = PlvMakeDateKey(text, 3, false, 0);
    // With length 3 the control is cut after two of its cells. The part is then three cells long
    // and gets one blank in front to fill the four year places.
    EXPECT_EQ(std::wstring(cut.data(), 4), (std::wstring{L' ', L'2', 3, L'-'}));
}

TEST(PlvSortTextsTest, NumberTexts)
{
    // Empty text, blanks and a lone sign count as numbers, and blanks may stand around a number
    // but not inside it. A carriage return ends the check, so the letter after it does no harm.
    // The ideographic space is a literal of its own because the 7 would otherwise be read as part
    // of the hex escape.
    const struct {
        std::wstring text;
        bool number;
    } cases[] = {
        {L"", true},
        {L"  ", true},
        {L"+", true},
        {L"12 ", true},
        {L" -1,000.5", true},
        {L"\x3000"
         L"7",
         true},
        {L"12 ab", false},
        {L"1 2", false},
        {L"a1", false},
        {L"- 3", false},
        {L"3-", false},
        {L"1.2.3", true},
        {L"5\r9x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlvIsNumberText(c.text.data(), static_cast<uint32_t>(c.text.size())), c.number)
            << "'" << std::string(c.text.begin(), c.text.end()) << "'";
    // The length of 2 ends the text before the letter.
    EXPECT_TRUE(PlvIsNumberText(L"12x", 2));
}

FloatStr Parsed(const std::wstring& text)
{
    FloatStr value;
    value._Parse(text.data(), static_cast<uint32_t>(text.size()));
    return value;
}

TEST(PlvSortTextsTest, FloatStrOrder)
{
    // Commas and surplus zeros do not change the value, and reading ends at a letter after the
    // digits or at a second point. The sign is compared as well as the digits, which puts "-0"
    // before "0", while empty text equals "+0".
    const struct {
        std::wstring a;
        std::wstring b;
        int order;
    } cases[] = {
        {L"2.5", L"9", -1},     {L"10", L"9", 1},     {L"-3", L"+2", -1},    {L"1,000", L"1000", 0},
        {L"007.50", L"7.5", 0}, {L"-0", L"0", -1},    {L"-10", L"-9", -1},   {L"0.05", L"0.5", -1},
        {L"x 12", L"12", 0},    {L"12abc", L"12", 0}, {L"1.2.3", L"1.2", 0}, {L"", L"+0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatStr::_Compare(Parsed(c.a), Parsed(c.b)), c.order)
            << std::string(c.a.begin(), c.a.end()) << " vs " << std::string(c.b.begin(), c.b.end());
    }
}

TEST(PlvSortTextsTest, FloatStrDigitLimits)
{
    // Too many integer digits are an error, whereas surplus fraction digits are dropped quietly,
    // as the second value shows.
    const FloatStr big = Parsed(std::wstring(45, L'9') + L".5");
    EXPECT_TRUE(big.IsError());
    EXPECT_EQ(big._GetDigit(0), L'0');
    EXPECT_EQ(big._GetDigit(1), L'9');
    // The first fraction place still holds 0, so the 5 after the point was not taken in.
    EXPECT_EQ(big._GetDigit(FloatStr::kIntDigits), L'0');  // reading stopped at the error
    const FloatStr fine = Parsed(L"0." + std::wstring(45, L'1') + L"7");
    EXPECT_FALSE(fine.IsError());
    EXPECT_EQ(fine._GetFracCount(), static_cast<uint32_t>(FloatStr::kMaxDigits));
    // Both numbers have 39 digits, too many for a 64-bit integer, and the first digit decides: 9
    // against 1.
    EXPECT_EQ(FloatStr::_Compare(Parsed(std::wstring(39, L'9')), Parsed(L"1" + std::wstring(38, L'0'))), 1);
}

// A control counts its eight cells: digits among its data cells are not read, and one
// cut short by the length stays within it.
TEST(PlvSortTextsTest, FloatStrStepsOverControls)
{
    const wchar_t text[] = {3, L'5', L'5', L'5', L'5', L'5', L'5', 3, L'4', L'2'};
    FloatStr value;
    // The return value is the number of cells consumed: eight for the control and two for the
    // digits 4 and 2.
    EXPECT_EQ(value._Parse(text, 10), 10u);
    EXPECT_EQ(FloatStr::_Compare(value, Parsed(L"42")), 0);
    FloatStr cut;
    // The control would reach to cell 8, but the count returned must stay at the given length of
    // 3. No digit was read, so the value equals a default one.
    EXPECT_EQ(cut._Parse(text, 3), 3u);
    EXPECT_EQ(FloatStr::_Compare(cut, FloatStr()), 0);
}

}  // namespace
