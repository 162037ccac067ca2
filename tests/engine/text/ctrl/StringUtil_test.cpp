/*
 * Checks two string helpers: one writes text as U+ and hex digits into a buffer of limited size,
 * the other puts a string in place of the first %s of a format.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/ctrl/StringUtil.h"

using CommonMain::Util::StringUtil::ReplaceStringArg;
using CommonMain::Util::StringUtil::UniStrToHexStr;

TEST(StringUtil, UniStrToHexStrWritesFourDigitsPerUnit)
{
    // The capacity counts the terminator: ab needs 2 + 2 * 4 + 1 = 11, and one less gives an empty
    // string with length 0, not a cut one. U+1F600 takes two units, D800 + 3D and DC00 + 200, and
    // so needs 11 as well.
    const struct {
        const wchar_t* text;
        int capacity;
        std::wstring out;
        int length;
    } cases[] = {
        {L"ab", 11, L"U+00610062", 10},
        {L"ab", 10, L"", 0},
        {L"ab", 1, L"", 0},
        {L"", 3, L"U+", 2},
        {nullptr, 3, L"U+", 2},
        {L"\xFFFF", 7, L"U+ffff", 6},
        // Above U+FFFF: a surrogate pair, so every character still reads as four digits.
        {L"\x1F600", 11, L"U+d83dde00", 10},
        {L"\x1F600", 10, L"", 0},
        {L"a\x10FFFF", 15, L"U+0061dbffdfff", 14},
        // Values that are no character become the replacement character.
        {L"\x110000", 7, L"U+fffd", 6},
        {L"\xD800", 7, L"U+fffd", 6},
    };
    for (const auto& c : cases) {
        wchar_t buffer[32];
        // The # occurs in no result, so it shows where writing stopped.
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(UniStrToHexStr(c.text, buffer, c.capacity), c.length) << c.out.c_str();
        EXPECT_EQ(std::wstring(buffer), c.out);
        // Nothing is written past the capacity.
        EXPECT_EQ(buffer[c.capacity], L'#') << c.out.c_str();
    }
    EXPECT_EQ(UniStrToHexStr(L"a", nullptr, 10), 0);
}

TEST(StringUtil, ReplaceStringArgSubstitutesOnlyTheFirstString)
{
    EXPECT_EQ(ReplaceStringArg(L"Modify %s(&M)...", L"Date"), L"Modify Date(&M)...");
    EXPECT_EQ(ReplaceStringArg(L"%s and %s %d", L"x"), L"x and %s %d");
    EXPECT_EQ(ReplaceStringArg(L"no argument", L"x"), L"no argument");
    EXPECT_EQ(ReplaceStringArg(nullptr, L"x"), L"");
    EXPECT_EQ(ReplaceStringArg(L"[%s]", nullptr), L"[]");
}
