/*
 * Exercises a column descriptor whose division and column counts can change at run time. The tests
 * start from a fresh Page, resize it through _SetDivCount and _SetColCount, then read counts,
 * values and positions back. Resizing treats the two levels differently: a division record returns
 * with its old value, while a column layout returns reset.
 */
#include "engine/text/coldef/CPlvColDes2.h"

#include <gtest/gtest.h>

namespace {

// The extra member shows whether a layout slot was reset or carried over when it came back into
// use.
struct MarkedLayout : PLVCOLLO {
    int mark = 0;
};

using Page = CPlvColDes2<MarkedLayout>;

TEST(ColDes2, NewPageHasOneDivisionOfOneLayout)
{
    Page page;
    EXPECT_TRUE(page._HasDivisions());
    EXPECT_EQ(page._GetDivCount(), 1u);
    EXPECT_EQ(page._GetColCount(0), 1u);
    EXPECT_EQ(page._GetDivColDef(0), nullptr);
    EXPECT_EQ(page._GetDivValue(0), 0);
    EXPECT_FALSE(page._GetDivFlag(0));
}

TEST(ColDes2, CountsOutsideOneTo255AreRefused)
{
    Page page;
    for (const uint32_t count : {0u, 256u}) {
        EXPECT_FALSE(page._SetDivCount(count)) << count;
        EXPECT_FALSE(page._SetColCount(0, count)) << count;
    }
    EXPECT_EQ(page._GetDivCount(), 1u);
    EXPECT_EQ(page._GetColCount(0), 1u);
    EXPECT_TRUE(page._SetDivCount(255));
    // With 255 divisions the last index is 254, so both upper limits are reached at once.
    EXPECT_TRUE(page._SetColCount(254, 255));
    EXPECT_EQ(page._GetColCount(254), 255u);
}

TEST(ColDes2, ShrinkingKeepsDivisionsForReuse)
{
    Page page;
    ASSERT_TRUE(page._SetDivCount(3));
    page._SetDivValue(2, 40);
    ASSERT_TRUE(page._SetDivCount(1));
    EXPECT_EQ(page._GetDivCapacity(), 2u);
    ASSERT_TRUE(page._SetDivCount(3));
    EXPECT_EQ(page._GetDivValue(2), 40) << "the kept record comes back";
}

TEST(ColDes2, LayoutsPastTheCountAreTheLastAndComeBackFresh)
{
    Page page;
    ASSERT_TRUE(page._SetColCount(0, 3));
    page._GetColLayoutAt(0, 2).mark = 7;
    EXPECT_EQ(page._GetColLayoutAt(0, 5).mark, 7) << "layout 5 of 3 is layout 2";
    ASSERT_TRUE(page._SetColCount(0, 2));
    ASSERT_TRUE(page._SetColCount(0, 3));
    EXPECT_EQ(page._GetColLayoutAt(0, 2).mark, 0) << "a layout brought back into use starts afresh";
}

TEST(ColDes2, DivisionPositionsSumExtentsAndGaps)
{
    Page page;
    ASSERT_TRUE(page._SetDivCount(2));
    ASSERT_TRUE(page._SetColCount(0, 2));
    page._GetColLayoutAt(0, 0).m_nExtent = 300;
    page._GetColLayoutAt(0, 1).m_nExtent = 500;
    page._SetDivValue(0, 20);
    page._GetColLayoutAt(1, 0).m_nExtent = 100;
    // The larger extent counts, not the sum: 500 + 20 = 520, and the second division's 100 brings
    // the total to 620.
    EXPECT_EQ(page._GetDivPos(1), 520);
    EXPECT_EQ(page.__GetTextLen(), 620);
}

}  // namespace
