// English hyphenation: the kit's levels become break marks (odd levels only), the text
// is mapped to the kit's letters, and the best point is picked from the marks.
#include "platform/hyphen/PlvHyphenate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hyphen/CPlvHyphenKit.h"

namespace {

std::vector<uint32_t> Text(const std::u32string& s)
{
    return {s.begin(), s.end()};
}

// The positions after which the marks allow a break.
std::vector<int32_t> Breaks(const std::vector<char>& marks)
{
    std::vector<int32_t> breaks;
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i] > '0' && marks[i] <= '9')
            breaks.push_back(static_cast<int32_t>(i));
    return breaks;
}

TEST(HyphenateTest, OnlyOddLevelsBecomeBreaks)
{
    CPlvHyphenKit& kit = CPlvHyphenKit::_English();
    ASSERT_TRUE(kit._IsReady());
    // Each of these words has even levels between its breaks (hyphe|nation, co|mputer,
    // fo|rmat, forma|tting): passed on as weights they would allow those breaks.
    const struct {
        std::u32string word;
        std::vector<int32_t> breaks;
    } cases[] = {
        {U"hyphenation", {1, 5}},       // hy-phen-ation
        {U"computer", {2}},             // com-puter
        {U"formatting", {2, 5}},        // for-mat-ting
        {U"information", {1, 4, 6}},    // in-for-ma-tion
        {U"paragraph", {3}},            // para-graph
        {U"HYPHENATION", {1, 5}},       // upper case is lowered for the kit
        {U"Hyph\u00C9nation", {1, 5}},  // an accented letter folds to its base letter
        {U"table", {1}},
        {U"cafe", {}},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> text = Text(c.word);
        const std::vector<char> marks = PlvHyphenMarks(kit, text.data(), static_cast<int32_t>(text.size()));
        ASSERT_EQ(marks.size(), text.size());
        EXPECT_EQ(Breaks(marks), c.breaks);
    }
}

TEST(HyphenateTest, RunsSplitAtFullStopsAndUnknownCharacters)
{
    CPlvHyphenKit& kit = CPlvHyphenKit::_English();
    for (char32_t split : {U'.', U'\u0416', U'\u00C6', U'7'}) {
        std::u32string s = U"computer";
        s += split;
        s += U"computer";
        const std::vector<uint32_t> text = Text(s);
        const std::vector<char> marks = PlvHyphenMarks(kit, text.data(), static_cast<int32_t>(text.size()));
        EXPECT_EQ(Breaks(marks), (std::vector<int32_t>{2, 11})) << static_cast<uint32_t>(split);
        EXPECT_EQ(marks[8], '.');
    }
}

TEST(HyphenateTest, PickTakesTheHeaviestAndThenTheLatestMark)
{
    const std::vector<char> marks = {'0', '1', '.', '3', '1', 'h', '-', 'c', 'd', 'x', '3', '0'};
    const struct {
        int32_t from, to, best;
    } cases[] = {
        {0, 11, 5},    // 'h' weighs 9
        {0, 4, 3},     // '3' beats the later '1'
        {6, 11, 10},   // '3' beats '-', 'c' and 'd'
        {6, 9, 8},     // equal weights: the latest
        {0, 0, -1},    // '0' allows nothing
        {2, 2, -1},    // nor does '.'
        {9, 9, -1},    // nor any other mark
        {-5, 100, 5},  // bounds beyond the marks are cut to them
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlvPickHyphen(marks, c.from, c.to), c.best) << c.from << ".." << c.to;

    const std::vector<uint32_t> text = Text(U"hyphenation");
    EXPECT_EQ(PlvHyphenate(1033, text.data(), 11, 0, 10), 5);
    EXPECT_EQ(PlvHyphenate(1033, text.data(), 11, 0, 4), 1);
    EXPECT_EQ(PlvHyphenate(1033, text.data(), 11, 2, 4), -1);
}

TEST(HyphenateTest, MissingPatternsTurnHyphenationOff)
{
    CPlvHyphenKit kit("/nonexistent/hyph_xx.dic");
    EXPECT_FALSE(kit._IsReady());
    const std::vector<uint32_t> text = Text(U"hyphenation");
    const std::vector<char> marks = PlvHyphenMarks(kit, text.data(), 11);
    EXPECT_EQ(std::string(marks.begin(), marks.end()), std::string(11, '.'));
    EXPECT_EQ(PlvPickHyphen(marks, 0, 10), -1);
}

TEST(HyphenateTest, AVeryLongWordIsMarked)
{
    std::u32string s;
    for (int i = 0; i < 1000; ++i)
        s += U"hyphenation";
    const std::vector<uint32_t> text = Text(s);
    const std::vector<char> marks =
        PlvHyphenMarks(CPlvHyphenKit::_English(), text.data(), static_cast<int32_t>(text.size()));
    ASSERT_EQ(marks.size(), text.size());
    EXPECT_GE(PlvPickHyphen(marks, 0, static_cast<int32_t>(marks.size()) - 1), 0);
}

}  // namespace
