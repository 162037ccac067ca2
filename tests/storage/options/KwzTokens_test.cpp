/*
 * Checks the token helpers through two tests: a table of whole-string splits, gathered into
 * vectors by a small wrapper, and a trace of how a caller's cursor, remaining count and token
 * length change from call to call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/options/KwzTokens.h"

namespace {

std::vector<std::wstring> Split(const wchar_t* text, int length, bool skipLeading, int maximum = 16)
{
    const wchar_t* starts[16];
    int lengths[16];
    // The arrays hold 16 entries, so maximum must not exceed 16.
    const int count = KwzSplitTokens(text, length, L",;", starts, lengths, maximum, skipLeading);
    std::vector<std::wstring> tokens;
    for (int i = 0; i < count; ++i)
        tokens.emplace_back(starts[i], lengths[i]);
    return tokens;
}

}  // namespace

TEST(KwzTokens, SplitTable)
{
    using V = std::vector<std::wstring>;
    EXPECT_EQ(Split(L"a,b;;c", 100, false), (V{L"a", L"b", L"", L"c"}));
    EXPECT_EQ(Split(L";;a,,b", 100, true), (V{L"a", L"b"}));
    // Length 5 covers only "abc,d", so the second token is cut short; the lengths of 100 rely on
    // the terminator.
    EXPECT_EQ(Split(L"abc,def", 5, false), (V{L"abc", L"d"}));
    EXPECT_EQ(Split(L"a,b,c", 100, false, 2), (V{L"a", L"b"}));
    EXPECT_EQ(Split(L"", 100, false), V{});
    EXPECT_EQ(Split(L"a,", 100, false), (V{L"a"}));
}

TEST(KwzTokens, NextTokenMovesTheCursorAndCountsWhatItScanned)
{
    const wchar_t* text = L"  ab cd";
    const wchar_t* cursor = text;
    int remaining = 100;
    int length = -1;
    const wchar_t* token = KwzNextToken(&cursor, &remaining, L" ", &length, true);
    EXPECT_EQ(token, text + 2);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(cursor, text + 5);
    // Two spaces, two letters and the separator after them make 5, so 100 drops to 95.
    EXPECT_EQ(remaining, 95);
    EXPECT_EQ(KwzNextTokenAll(&cursor, L" ", &length), text + 5);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(KwzNextTokenAll(&cursor, L" ", &length), nullptr);
    const wchar_t* set = L"xyz";
    EXPECT_EQ(KwzWcschr(set, L'y'), set + 1);
    EXPECT_EQ(KwzWcschr(L"xyz", L'\0'), nullptr);
    EXPECT_EQ(KwzWcschr(L"xyz", L'q'), nullptr);
}
