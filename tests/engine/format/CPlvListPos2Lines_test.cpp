// The caret against lines the formatter broke: the stop under a horizontal position and
// the caret's horizontal position. Characters are 100 wide; the column starts at 0.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "tests/engine/format/support/FormatFixture.h"

namespace {

class CaretLineTest : public FormatFixture {
protected:
    // The hit's answer, index and char end as "answer index" with "e" for char end.
    std::string Hit(CPlvPara* para, uint32_t line, int32_t x)
    {
        CPlvListPos2 pos;
        pos._Set(&list, para, 0);
        const int answer = pos._HitTestLine(nullptr, line, x, false);
        return std::to_string(answer) + " " + std::to_string(pos._GetPos()) + (pos._GetCharEnd() ? "e" : "");
    }
};

TEST_F(CaretLineTest, HitLandsOnTheNearerEdgeOfTheCell)
{
    CPlvPara* para = Para(L"abcdefghijklmn");
    Break(para, 10000);
    const struct {
        int32_t x;
        const char* hit;
    } cases[] = {
        {1049, "0 10"},                  // left half of the cell at 1000
        {1050, "0 11"},                  // its middle goes to the next cell
        {0, "0 0"},      {-10, "-1 0"},  // left of the text
        {99999, "1 14"},                 // beyond the last cell of the last line: no char end
        {1399, "0 14"},                  // right half of the last cell
    };
    for (const auto& row : cases)
        EXPECT_EQ(Hit(para, 0, row.x), row.hit) << row.x;
}

TEST_F(CaretLineTest, HitBeyondALineEndShowsTheCaretThere)
{
    // Lines "abcd ", "efgh ", "ijkl".
    CPlvPara* para = Para(L"abcd efgh ijkl");
    Break(para, 1000);
    ASSERT_EQ(Lines(para).size(), 3u);
    EXPECT_EQ(Hit(para, 0, 99999), "1 5e");
    EXPECT_EQ(Hit(para, 1, 99999), "1 10e");
    EXPECT_EQ(Hit(para, 2, 99999), "1 14") << "the paragraph's last line keeps no char end";

    // After a line break the caret stays before the break, on its line.
    CPlvPara* broken = Para(L"ab\ncd");
    Break(broken, 10000);
    ASSERT_EQ(Lines(broken).size(), 2u);
    EXPECT_EQ(Hit(broken, 0, 99999), "1 2");
}

TEST_F(CaretLineTest, CaretPositionIsTheCellsLeftEdgeOrWithCharEndTheRightEdgeBefore)
{
    CPlvPara* para = Para(L"abcd efgh ijkl");
    Break(para, 1000);
    const uint32_t second = para->_GetLineStart(1);
    CPlvListPos2 pos;
    pos._Set(&list, para, 3);
    EXPECT_EQ(pos._GetCaretHorzPos(), 300);
    pos._Set(&list, para, second);
    EXPECT_EQ(pos._GetCaretHorzPos(), 0) << "the start of the second line";
    pos._SetCharEnd(true);
    // The first line's last cell, a space, stretches to 500 at the line's end.
    EXPECT_EQ(pos._GetCaretHorzPos(), 900) << "the end of the first";
    // The hit and the caret position agree on every stop of the line.
    for (uint32_t index = 0; index < second; ++index) {
        CPlvListPos2 at;
        at._Set(&list, para, index);
        CPlvListPos2 back;
        back._Set(&list, para, 0);
        back._HitTestLine(nullptr, 0, at._GetCaretHorzPos(), false);
        EXPECT_EQ(back._GetPos(), index);
    }
}

// At the end of a hyphenated line the caret stands after the last character, whichever
// of the two lines was aligned last, and the hyphen takes nothing of the next line's first
// cell.
TEST_F(CaretLineTest, CaretAtAHyphenatedLineEndFollowsTheLastCharacter)
{
    CPlvPara* para = Para(L"hyphenation");
    ASSERT_NO_FATAL_FAILURE(Shape(para, [](CPlvParaShape& shape) { shape._SetBreakLatinWord(1); }));
    Break(para, 800);
    ASSERT_EQ(Lines(para), (std::vector<std::wstring>{L"hyphen", L"ation"}));
    ASSERT_TRUE(para->_GetLineSeg(0)->_GetHyphenated());
    CPlvListPos2 pos;
    pos._Set(&list, para, 6);
    for (const char* aligned : {"both lines", "the hyphenated line again"}) {
        pos._SetCharEnd(true);
        EXPECT_EQ(pos._GetCaretHorzPos(), 600) << aligned;
        pos._SetCharEnd(false);
        EXPECT_EQ(pos._GetCaretHorzPos(), 0) << aligned << ": the next line's start";
        EXPECT_EQ(At(para, 6), std::make_pair(100, 100)) << aligned << ": the next line's first cell";
        int32_t offset = 0;
        ASSERT_TRUE(formatter._AlignSegment(&list, para, para->_GetLineSeg(0), &offset));
    }
}

}  // namespace
