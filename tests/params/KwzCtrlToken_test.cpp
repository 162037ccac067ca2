/*
 * Checks the splitting of text in which a control character and its seven units of data form one
 * piece of eight, so that a delimiter inside the data does not count. Control() builds such
 * pieces, and SplitAll() runs the whole-text splitter and turns its pointers into offsets the
 * tables can state. The KwzNextCtrlToken tests move a cursor by hand and follow it and the
 * remaining count from call to call. The rest covers where reading must stop: at the terminator,
 * at the count, or inside a control cut short.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/KwzCtrlToken.h"

namespace {

// A control character with seven units of data; the data holds a "-" that must not
// split the text.
std::wstring Control(wchar_t code)
{
    // One unit of code and seven of data, the dash being the second of those. Offsets in the tests
    // count eight units for each call.
    return std::wstring(1, code) + L"\x41-\x43\x44\x45\x46\x47";
}

struct Split {
    std::vector<int> offsets;
    std::vector<int> lengths;
};

Split SplitAll(const std::wstring& text, int length, const wchar_t* delimiters, int maximum, bool skipEmpty)
{
    // There is room for eight tokens, so a maximum above 8 must not be passed.
    std::vector<const wchar_t*> starts(8);
    std::vector<int> lengths(8);
    const int n =
        SplitCtrlTextTokens(text.c_str(), length, delimiters, starts.data(), lengths.data(), maximum, skipEmpty);
    Split out;
    for (int i = 0; i < n; ++i) {
        // The tokens are pointers into the caller's text, so they are turned into offsets while
        // that text is alive.
        out.offsets.push_back(static_cast<int>(starts[i] - text.c_str()));
        out.lengths.push_back(lengths[i]);
    }
    return out;
}

TEST(SplitCtrlTextTokens, StepsOverControlsAsOnePiece)
{
    struct Case {
        const char* name;
        std::wstring text;
        int length;
        bool skipEmpty;
        int maximum;
        std::vector<int> offsets;
        std::vector<int> lengths;
    };
    const std::wstring field = Control(L'\x03');
    // In the second row the token is 1 + 8 = 9 units, the dash is unit 9 and the next token starts
    // at 10. Reaching the maximum drops the rest: "3" is not joined to the last token. A
    // terminator ends the text before the count of 5 does. The line feed and code 24 are single
    // units, where codes 11 and 23 take eight.
    const Case cases[] = {
        {"date", L"12-05-2024", 10, false, 8, {0, 3, 6}, {2, 2, 4}},
        {"control in token", L"a" + field + L"-b", 11, true, 8, {0, 10}, {9, 1}},
        {"empty token kept", L"a--b", 4, false, 8, {0, 2, 3}, {1, 0, 1}},
        {"empty token skipped", L"a--b", 4, true, 8, {0, 3}, {1, 1}},
        {"maximum", L"1-2-3", 5, false, 2, {0, 2}, {1, 1}},
        {"zero length", L"1-2", 0, false, 8, {}, {}},
        {"empty text", L"", 5, false, 8, {}, {}},
        {"line feed is one unit", L"a\nb-c", 5, false, 8, {0, 4}, {3, 1}},
        {"length ends the text", L"ab-cd", 4, false, 8, {0, 3}, {2, 1}},
        {"control 11", L"x" + Control(L'\x0B') + L"-y", 11, false, 8, {0, 10}, {9, 1}},
        {"control 23", Control(L'\x17') + L"-y", 10, false, 8, {0, 9}, {8, 1}},
        {"code 24 is plain", L"\x18-y", 3, false, 8, {0, 2}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Split got = SplitAll(c.text, c.length, L"-", c.maximum, c.skipEmpty);
        EXPECT_EQ(got.offsets, c.offsets);
        EXPECT_EQ(got.lengths, c.lengths);
    }
}

TEST(SplitCtrlTextTokens, AControlListedAsDelimiterSplitsWithItsEightUnits)
{
    const std::wstring text = L"ab" + Control(L'\x09') + L"cd";
    const Split got = SplitAll(text, static_cast<int>(text.size()), L"\x09", 8, false);
    // The second piece starts at 2 + 8 = 10. Stepping over the code alone would start it at 3,
    // within the control's data.
    EXPECT_EQ(got.offsets, (std::vector<int>{0, 10}));
    EXPECT_EQ(got.lengths, (std::vector<int>{2, 2}));
}

TEST(KwzNextCtrlToken, SkipsLeadingDelimitersAndMovesTheCursor)
{
    const std::wstring text = L"--ab" + Control(L'\x01') + L"-c";
    const wchar_t* cursor = text.c_str();
    // With -1, as with a null pointer in the later calls, no count limits the reading and the
    // terminator ends it.
    int remaining = -1;
    int length = 0;
    const wchar_t* token = KwzNextCtrlToken(&cursor, &remaining, L"-", &length);
    EXPECT_EQ(token, text.c_str() + 2);
    // The two leading dashes are skipped, then come 2 + 8 units. The dash at 12 ends the token and
    // is stepped over, which leaves the cursor at 13.
    EXPECT_EQ(length, 10);
    EXPECT_EQ(cursor, text.c_str() + 13);
    token = KwzNextCtrlToken(&cursor, nullptr, L"-", &length);
    EXPECT_EQ(token, text.c_str() + 13);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(KwzNextCtrlToken(&cursor, nullptr, L"-", &length), nullptr);

    const wchar_t* none = nullptr;
    EXPECT_EQ(KwzNextCtrlToken(&none, nullptr, L"-", &length), nullptr);
}

TEST(KwzNextCtrlToken, AControlCutShortNeverStepsPastTheText)
{
    // A control in the last units of a broken text, and one cut by the count.
    const std::wstring text = L"ab\x05x";
    // The control at unit 2 would reach to unit 10, but the text ends at 4. The token must stop
    // there with the cursor on the terminator.
    const wchar_t* cursor = text.c_str();
    int length = 0;
    EXPECT_EQ(KwzNextCtrlToken(&cursor, nullptr, L"-", &length), text.c_str());
    EXPECT_EQ(length, 4);
    EXPECT_EQ(cursor, text.c_str() + 4);

    const std::wstring longer = L"a" + Control(L'\x05');
    cursor = longer.c_str();
    // Here the text is whole and the count cuts the control after three of its eight units; the
    // cursor stops with the count.
    int remaining = 4;
    EXPECT_EQ(KwzNextCtrlToken(&cursor, &remaining, L"-", &length), longer.c_str());
    EXPECT_EQ(length, 4);
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(cursor, longer.c_str() + 4);
}

TEST(SplitCtrlTextTokens, ReadsNothingPastAnUnterminatedText)
{
    // A paragraph's pieces are followed by more cells, not a terminator; the heap buffer
    // holds exactly the counted units, so a read past them is caught by the sanitizers.
    const std::wstring source = L"ab-cd";
    std::vector<wchar_t> cells(source.begin(), source.end());
    std::vector<const wchar_t*> starts(4);
    std::vector<int> lengths(4);
    const int n = SplitCtrlTextTokens(cells.data(), static_cast<int>(cells.size()), L"-", starts.data(), lengths.data(),
                                      4, false);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(starts[1], cells.data() + 3);
    EXPECT_EQ(lengths[1], 2);

    const wchar_t* cursor = cells.data();
    int remaining = static_cast<int>(cells.size());
    int length = 0;
    // The first call uses "ab" and its dash, 3 of the 5 units, and the second the other 2. The
    // third must return null on the count of 0 without reading the cursor, which then points just
    // past the buffer.
    while (KwzNextCtrlToken(&cursor, &remaining, L"-", &length)) {
    }
    EXPECT_EQ(remaining, 0);
}

}  // namespace
