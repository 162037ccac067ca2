/*
 * Checks the heights and the paragraph spacing that the line grid works out for one line of a
 * paragraph. The fixture makes a list of two paragraphs and writes their line records by hand, so
 * the expected numbers follow from known input. A test that needs paragraph spacing sets it in the
 * shape first and has the lines written again before it asks the grid.
 */
#include "engine/model/richtext/CPlvParaLineGrid.h"

#include <gtest/gtest.h>

#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A list of two paragraphs, each laid out as three lines of text height 1000 (with
// 100 of number head above and 50 below) and line spacing 200.
class ParaLineGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list._Init(nullptr, &owner);
        ASSERT_NE(list._NewParaAfter(nullptr, list._GetHeadPara(), 1, 0, 1, 0), nullptr);
        for (uint32_t n = 0; n < 2; ++n)
            ASSERT_NO_FATAL_FAILURE(LayOut(list.Para(n)));
    }

    static void LayOut(CPlvPara* para)
    {
        ASSERT_TRUE(para->_ALIGNDATABUF::_SetBufSize(para->_GetCharCount(), 3));
        for (uint32_t line = 0; line < 3; ++line) {
            CPlvLineSegBuf* seg = para->_GetLineSegBuf(line);
            seg->_SetTextHeight(1000);
            seg->_SetSpacing(200);
            seg->_SetExtendUpper(100);
            seg->_SetExtendLower(50);
            seg->_SetLineBegin(true);
            seg->_SetLineEnd(true);
        }
        para->_SetLineCount(3);
        para->_SetInvalidPos(KWZ_LAYOUT_COMPLETE);
    }

    // Space before and after in length units (stored as URC values).
    void SetSpacing(uint32_t n, int32_t before, int32_t after)
    {
        CPlvParaShape shape;
        shape._SetPrevSpacing(before * 2);
        shape._SetNextSpacing(after * 2);
        ASSERT_TRUE(list.Para(n)->_SetParaShape(shape));
        // The lines are written again after the shape, so _Calc meets a finished layout whatever
        // the new shape did to the old one.
        ASSERT_NO_FATAL_FAILURE(LayOut(list.Para(n)));
    }

    ParaShapeEnv env;
    TestOwner owner;
    TestList list;
};

TEST_F(ParaLineGridTest, HeightsIncludeTheHeadExtensionAndTheSpacing)
{
    ASSERT_NO_FATAL_FAILURE(SetSpacing(0, 300, 400));
    CPlvParaLineGrid grid;
    ASSERT_TRUE(grid._Calc(&list, list.Para(0), 1));
    // 1000 of text, 100 above and 50 below make 1150; the spacing of 200 brings it to 1350.
    EXPECT_EQ(grid.GetHeight(), 1150);
    EXPECT_EQ(grid.GetHeightSp(), 1350);
    EXPECT_EQ(grid.GetLineMgn(), 0);
    // A middle line has no paragraph spacing.
    EXPECT_EQ(grid.GetPrevSp(), 0);
    EXPECT_EQ(grid.GetNextSp(), 0);

    ASSERT_TRUE(grid._Calc(&list, list.Para(0), 0));
    EXPECT_EQ(grid.GetPrevSp(), 300);  // the list's first paragraph keeps its space
    EXPECT_EQ(grid.GetNextSp(), 0);
    ASSERT_TRUE(grid._Calc(&list, list.Para(0), 2));
    EXPECT_EQ(grid.GetPrevSp(), 0);
    EXPECT_EQ(grid.GetNextSp(), 400);
}

TEST_F(ParaLineGridTest, SpaceBeforeGivesWayToTheSpaceAfterAbove)
{
    // The expected space is what remains of before once aboveAfter is taken off, but not less than
    // 0: 300 after 100 leaves 200, and 300 after 500 leaves 0.
    const struct {
        int32_t aboveAfter, before, expected;
    } cases[] = {{500, 300, 0}, {100, 300, 200}, {0, 300, 300}, {300, 300, 0}, {500, 0, 0}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(SetSpacing(0, 0, c.aboveAfter));
        ASSERT_NO_FATAL_FAILURE(SetSpacing(1, c.before, 0));
        CPlvParaLineGrid grid;
        ASSERT_TRUE(grid._Calc(&list, list.Para(1), 0));
        EXPECT_EQ(grid.GetPrevSp(), c.expected) << c.aboveAfter << " above, " << c.before << " before";
    }
}

TEST_F(ParaLineGridTest, ALineThatIsNotLaidOutIsRefused)
{
    CPlvParaLineGrid grid;
    ASSERT_TRUE(grid._Calc(&list, list.Para(0), 0));
    // Lines are numbered 0 to 2, so 3 is the first one past the end. The failed call must also
    // wipe the heights that the good call left in the same grid.
    EXPECT_FALSE(grid._Calc(&list, list.Para(0), 3));
    EXPECT_EQ(grid.GetHeight(), 0);
    EXPECT_EQ(grid.GetHeightSp(), 0);
    EXPECT_FALSE(grid._Calc(&list, nullptr, 0));
}

}  // namespace
