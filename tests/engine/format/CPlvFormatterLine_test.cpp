// Breaking paragraphs into lines: word wrap and trailing spaces, forced characters, the
// wrap modes, word-breaking options, soft hyphens and hyphenation, indents.
#include <gtest/gtest.h>

#include "engine/text/char/CPlvCharShape.h"
#include "tests/engine/format/support/FormatFixture.h"

namespace {

using Texts = std::vector<std::wstring>;

class FormatLineTest : public FormatFixture {};

// Characters measure 100 ('W' 200) and spaces 500.
TEST_F(FormatLineTest, WordWrap)
{
    const struct {
        const wchar_t* text;
        int32_t width;
        Texts lines;
    } cases[] = {
        {L"aaa bbb ccc", 700, {L"aaa ", L"bbb ", L"ccc"}},
        {L"aaa bbb ccc", 1100, {L"aaa bbb ", L"ccc"}},
        // After a full segment at most two spaces still go into the line.
        {L"aaa   bbb", 700, {L"aaa  ", L" ", L"bbb"}},
        // A word wider than the line breaks where it overflows: the first character of
        // a line is always taken.
        {L"aaaaaaaaaa", 450, {L"aaaa", L"aaaa", L"aa"}},
        {L"WWW", 150, {L"W", L"W", L"W"}},
        // A manual line break ends the line and stays on it.
        {L"aa\nbb", 5000, {L"aa<10>", L"bb"}},
        // Non-spacing marks take no room.
        {L"aaaa\u0301\u0301 b", 400, {L"aaaa\u0301\u0301 ", L"b"}},
        // The no-break space and the non-breaking hyphen join their words.
        {L"aa bb\u00A0cc", 1000, {L"aa ", L"bb\u00A0cc"}},
        {L"aa bb\u2011cc", 1000, {L"aa ", L"bb\u2011cc"}},
    };
    for (const auto& c : cases) {
        CPlvPara* para = Para(c.text);
        ASSERT_NO_FATAL_FAILURE(Break(para, c.width));
        EXPECT_EQ(Lines(para), c.lines) << c.text;
    }
}

TEST_F(FormatLineTest, WrapModes)
{
    CPlvPara* para = Para(L"aaa bbb ccc ddd");
    list._SetLineWrap(PLVWRAP_NONE);
    ASSERT_NO_FATAL_FAILURE(Break(para, 700));
    EXPECT_EQ(Lines(para), Texts({L"aaa bbb ccc ddd"}));

    // Automatic width: the segment grows with its text up to the caller's limit.
    para = Para(L"aaa bbb ccc ddd");
    list._SetLineWrap(PLVWRAP_AUTO);
    CPlvRectPgnCtx page(nullptr, &list, 7200, 7200, nullptr, 1100, false);
    formatter.m_userPgnCtx = &page;
    ASSERT_NO_FATAL_FAILURE(Break(para, 7200));
    EXPECT_EQ(Lines(para), Texts({L"aaa bbb ", L"ccc ddd"}));
    EXPECT_EQ(para->_GetLineSeg(0)->_GetHorzSize(), 1100);
    EXPECT_EQ(para->_GetLineSeg(1)->_GetHorzSize(), 1100);
    formatter.m_userPgnCtx = nullptr;
}

TEST_F(FormatLineTest, WordBreakingOptions)
{
    const struct {
        const wchar_t* text;
        uint32_t breakLatin;
        bool breakNonLatin;
        int32_t width;
        Texts lines;
        bool hyphenated;
    } cases[] = {
        {L"bb aaaaaa", 0, false, 1000, {L"bb ", L"aaaaaa"}, false},
        // Words may break anywhere.
        {L"bb aaaaaa", 2, false, 1000, {L"bb aaa", L"aaa"}, false},
        // A soft hyphen before the overflow breaks there, hyphenation on or off.
        {L"bb aa~aaaa", 0, false, 1000, {L"bb aa<24>", L"aaaa"}, true},
        {L"bb aa~aaaa", 1, false, 1000, {L"bb aa<24>", L"aaaa"}, true},
        // Hyphenation: the rightmost valid point that fits with the hyphen (hy-phen-ation).
        {L"hyphenation", 1, false, 800, {L"hyphen", L"ation"}, true},
        {L"hyphenation", 1, false, 650, {L"hy", L"phen", L"ation"}, true},
        {L"hyphenation", 0, false, 800, {L"hyphenat", L"ion"}, false},
        // Non-Latin runs keep together unless the paragraph lets them break.
        {L"aa \u4E00\u4E00\u4E00", 0, false, 900, {L"aa ", L"\u4E00\u4E00\u4E00"}, false},
        {L"aa \u4E00\u4E00\u4E00", 0, true, 900, {L"aa \u4E00\u4E00", L"\u4E00"}, false},
    };
    for (const auto& c : cases) {
        CPlvPara* para = Para(c.text);
        ASSERT_NO_FATAL_FAILURE(Shape(para, [&](CPlvParaShape& shape) {
            shape._SetBreakLatinWord(c.breakLatin);
            shape._SetBreakNonLatinWord(c.breakNonLatin ? 1 : 0);
        }));
        ASSERT_NO_FATAL_FAILURE(Break(para, c.width));
        EXPECT_EQ(Lines(para), c.lines) << c.text << " " << c.width;
        EXPECT_EQ(para->_GetLineSeg(0)->_GetHyphenated(), c.hyphenated) << c.text << " " << c.width;
    }
}

TEST_F(FormatLineTest, IndentsByLine)
{
    const struct {
        int32_t indentation;  // engine units
        bool first, later;
    } cases[] = {
        {1000, true, false},
        {-1000, false, true},
        {0, false, false},
    };
    for (const auto& c : cases) {
        CPlvPara* para = Para(L"aaa bbb ccc ddd");
        ASSERT_NO_FATAL_FAILURE(Shape(para, [&](CPlvParaShape& shape) {
            shape._SetIndentation(c.indentation * 2);
            shape._SetAlignType(1);
        }));
        ASSERT_NO_FATAL_FAILURE(Break(para, 2000));
        ASSERT_GE(para->_GetLineCount(), 2u);
        for (uint32_t line = 0; line < 2; ++line) {
            const bool indented = line == 0 ? c.first : c.later;
            const CPlvLineSegBuf* seg = para->_GetLineSeg(line);
            EXPECT_EQ(seg->_GetIndented(), indented) << c.indentation << " line " << line;
            EXPECT_EQ(seg->_GetTextOffset(), indented ? 1000 : 0) << c.indentation << " line " << line;
        }
        // The indent takes room from the line.
        EXPECT_EQ(Lines(para)[0], c.first ? L"aaa " : L"aaa bbb ccc ") << c.indentation;
    }
}

TEST_F(FormatLineTest, LineHeightsFollowTheCharactersOnEachLine)
{
    // "BBB" is twice as high: the estimate ends the first line before it, so only the
    // second line takes its height.
    CPlvPara* para = Para(L"aaa BBB");
    CPlvCharShape high;
    high._Init(0);
    high._SetHeight(2000);
    ASSERT_TRUE(para->_SetCharShape(4, 7, high));
    ASSERT_NO_FATAL_FAILURE(Shape(para, [](CPlvParaShape& shape) {
        shape._SetPrevSpacing(1200);  // 600 before the paragraph
        shape._SetAlignType(1);
    }));
    ASSERT_NO_FATAL_FAILURE(Break(para, 400));
    ASSERT_EQ(Lines(para), (Texts{L"aaa ", L"BBB"}));
    const CPlvLineSegBuf* first = para->_GetLineSeg(0);
    const CPlvLineSegBuf* second = para->_GetLineSeg(1);
    EXPECT_EQ(first->_GetVertSize(), 1000);
    EXPECT_EQ(first->_GetTextHeight(), 1000);
    EXPECT_EQ(first->_GetBaseLine(), 850);
    EXPECT_EQ(second->_GetVertSize(), 2000);
    EXPECT_EQ(second->_GetTextHeight(), 2000);
    // The space before the paragraph goes above its first line only.
    EXPECT_EQ(first->_GetVertPos(), 600);
}

TEST_F(FormatLineTest, NumberingTakesRoomOnTheFirstLineOnly)
{
    // The number "3." measures 200 and keeps 500 to the text: 700 in front of line 0;
    // the heading indents the paragraph automatically, so the later lines hang by as much
    // and line up with the text after the number.
    const int32_t numbering = ParaShapeEnv::NewNumbering(1);
    CPlvPara* para = Para(L"aaa bbb ccc");
    para->_SetLevInfo0(PLVLEVLINK{}, 3);
    ASSERT_NO_FATAL_FAILURE(Shape(para, [&](CPlvParaShape& shape) {
        shape._SetHeadingType(KWZ_HEADING_NUMBERING);
        shape._SetNumberingID(static_cast<uint32_t>(numbering));
        shape._SetAlignType(1);
    }));
    ASSERT_NO_FATAL_FAILURE(Break(para, 1500));
    ASSERT_EQ(Lines(para), (Texts{L"aaa ", L"bbb ", L"ccc"}));
    EXPECT_TRUE(para->_GetLineSeg(0)->_GetHeadingUsed());
    EXPECT_FALSE(para->_GetLineSeg(0)->_GetIndented());
    EXPECT_EQ(para->_GetLineSeg(0)->_GetTextOffset(), 700);
    EXPECT_FALSE(para->_GetLineSeg(1)->_GetHeadingUsed());
    EXPECT_TRUE(para->_GetLineSeg(1)->_GetIndented());
    EXPECT_EQ(para->_GetLineSeg(1)->_GetTextOffset(), 700);
}

TEST_F(FormatLineTest, LineCountNeverWraps)
{
    // A paragraph whose lines reach the 16-bit count: the line that would need a count
    // of 65,536 is refused and the paragraph keeps its count.
    CPlvPara* para = Para(L"aaa bbb");
    para->_SetInvalidPos(0);
    para->_SetLineCount(0xFFFF);
    formatter._InitSession(nullptr, &list);
    formatter._SetColumn(0, 400);
    EXPECT_FALSE(formatter._FormatLine(para, 0xFFFE, false));
    EXPECT_EQ(para->_GetLineCount(), 0xFFFFu);
    EXPECT_EQ(para->_GetLineSegCount(), 0u);
}

}  // namespace
