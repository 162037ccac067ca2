// Tabs and alignment: where the tab stops put the text after a tab, how justification,
// centring, right alignment, distribution and compression move the characters.
#include <gtest/gtest.h>

#include "engine/text/ctrl/CPlvTab.h"
#include "engine/text/para/CPlvTabDef.h"
#include "tests/engine/format/support/FormatFixture.h"

namespace {

class FormatAlignTest : public FormatFixture {
protected:
    // A tab definition of one stop of the type at the position (engine units).
    static uint32_t TabDef(int32_t position, uint8_t type)
    {
        CPlvTabDef tabDef;
        const KWZTABITEM item{position * 2, type, 0, 0};
        tabDef._SetTabItems(&item, 1);
        return static_cast<uint32_t>(GetPlvTabDefTbl()->_New(tabDef));
    }
    CPlvPara* Aligned(const wchar_t* text, uint32_t align, int32_t width)
    {
        CPlvPara* para = Para(text);
        Shape(para, [&](CPlvParaShape& shape) { shape._SetAlignType(align); });
        Break(para, width);
        return para;
    }
};

// Characters measure 100 and spaces 500; positions run from the segment's start.
TEST_F(FormatAlignTest, TabStopsPlaceTheTextAfterTheTab)
{
    // Cells: the tab takes 8, so "a\t123" has 'a' 0, the tab 1, '1' 9, '2' 10, '3' 11.
    const struct {
        const char* name;
        const wchar_t* text;
        int32_t stop;
        uint8_t type;
        int32_t width;
        uint32_t cell;
        int32_t end;  // where the cell's character ends
        uint8_t tabType;
    } cases[] = {
        {"left", L"a\tb", 1000, KWZ_TAB_LEFT, 5000, 9, 1100, 1},
        // A right tab ends the number at the stop.
        {"right", L"a\t123", 3000, KWZ_TAB_RIGHT, 5000, 11, 3000, 2},
        // A centre tab centres the text on the stop.
        {"centre", L"\tab", 2000, KWZ_TAB_CENTER, 5000, 9, 2100, 3},
        // A decimal tab puts the full stop at the stop.
        {"decimal", L"\t12.5", 3000, KWZ_TAB_DECIMAL, 5000, 9, 3000, 4},
        // Without a full stop the number ends at a decimal stop.
        {"decimal without a stop", L"\t125", 3000, KWZ_TAB_DECIMAL, 5000, 10, 3000, 4},
        // A tab that would pass the line's end keeps only the room left.
        {"shortened", L"a\t1", 3000, KWZ_TAB_RIGHT, 2000, 9, 2000, 2},
    };
    for (const auto& c : cases) {
        CPlvPara* para = Para(c.text);
        const uint32_t tabDef = TabDef(c.stop, c.type);
        ASSERT_NO_FATAL_FAILURE(Shape(para, [&](CPlvParaShape& shape) {
            shape._SetTabDefID(tabDef);
            shape._SetAlignType(1);
        }));
        ASSERT_NO_FATAL_FAILURE(Break(para, c.width));
        EXPECT_EQ(At(para, c.cell).second, c.end) << c.name;
        const uint32_t tabCell = c.text[0] == L'\t' ? 0 : 1;
        EXPECT_EQ(static_cast<const CPlvTab*>(para->_GetCtrlCh(tabCell))->_GetType(), c.tabType) << c.name;
    }
}

TEST_F(FormatAlignTest, JustificationWidensSpacesExceptAtParagraphLineEnds)
{
    // "aa bb " fills 900 of 1500: its one space in range takes the 600 left.
    CPlvPara* para = Aligned(L"aa bb cc dd", 0, 1500);
    ASSERT_EQ(Lines(para), (std::vector<std::wstring>{L"aa bb ", L"cc dd"}));
    EXPECT_EQ(At(para, 2).second, 200 + 500 + 600);
    EXPECT_EQ(At(para, 4).second, 1500);
    // The paragraph's last line is not stretched...
    EXPECT_EQ(At(para, 10).second, 900);
    // ... nor a line that ends in a manual line break.
    para = Aligned(L"aa bb\ncc", 0, 5000);
    EXPECT_EQ(At(para, 4).second, 900);
}

TEST_F(FormatAlignTest, RightCentreAndDistributedAlignment)
{
    CPlvPara* para = Aligned(L"aaa", 2, 1000);
    EXPECT_EQ(para->_GetLineSeg(0)->_GetTextOffset(), 700);
    // Half the slack, rounded toward zero.
    para = Aligned(L"aaa", 3, 1001);
    EXPECT_EQ(para->_GetLineSeg(0)->_GetTextOffset(), 350);
    EXPECT_EQ(At(para, 2).second, 300);
    // Distribution spreads the 1100 left over the space and the three gaps alike.
    para = Aligned(L"aa bb", 4, 2000);
    EXPECT_EQ(para->_GetLineSeg(0)->_GetTextOffset(), 0);
    const int32_t expected[] = {375, 750, 1525, 1900, 2000};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(At(para, i).second, expected[i]) << i;
}

TEST_F(FormatAlignTest, OverfullLineShrinksSpacesThenGaps)
{
    // Never wrapping, 1800 of text in 1000: each space gives at most a fifth of the
    // smallest space (100), the 600 left comes from the seven gaps (85 each).
    list._SetLineWrap(PLVWRAP_NONE);
    CPlvPara* para = Aligned(L"aaaa bb cc", 0, 1000);
    ASSERT_EQ(para->_GetLineCount(), 1u);
    EXPECT_EQ(At(para, 4).second - At(para, 3).second, 400);
    EXPECT_EQ(At(para, 9).second, 1800 - 2 * 100 - 7 * 85);
    // Without spaces only the gaps shrink.
    para = Aligned(L"aaaaaaaaaaa", 0, 1000);
    EXPECT_EQ(At(para, 10).second, 1100 - 10 * 10);
}

}  // namespace
