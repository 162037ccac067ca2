// The free extents of a line's band: the column less the paragraph's margins, cut
// around floating shapes, the band moved below obstacles that leave no room, and lines
// moved instead of broken again when their extents stay.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "tests/engine/format/support/FormatFixture.h"

namespace {

using Extents = std::vector<std::pair<int32_t, int32_t>>;

class FormatSegmentsTest : public FormatFixture {
protected:
    void TearDown() override { holder._Reset(); }

    // A floating picture at [left, right) x [top, bottom) with the wrap and text flow.
    void Picture(int32_t left, int32_t right, int32_t top, int32_t bottom, uint32_t wrap, uint32_t flow)
    {
        auto& object = *shapes.emplace_back(std::make_unique<CPlvGenShapeObject>());
        EXPECT_TRUE(object._InitCtrl(nullptr, nullptr));
        object._SetTextWrap(wrap);
        object._SetTextFlow(flow);
        CPlvShapePlacement* placement = object._PreparePlacement(0);
        placement->_SetHorzPos(left);
        placement->_SetVertPos(top);
        placement->_SetSizeX(right - left);
        placement->_SetSizeY(bottom - top);
        holder._InsertByZOrder(placement);
        formatter.m_shapeHolder = &holder;
    }
    // The extents of line 0 of a paragraph of the shape in the column [begin, end).
    Extents Segments(CPlvPara* para, int32_t begin, int32_t end, int32_t height = 1000)
    {
        formatter._InitSession(nullptr, &list);
        formatter._SetColumn(begin, end);
        formatter.m_textHeight = 0;
        formatter.m_nextObstacleEnd = -1;
        EXPECT_TRUE(formatter._CalcLineSegments(para, 0, height));
        Extents extents;
        for (int32_t i = 0; i < formatter.m_segTbl._GetCount(); ++i)
            extents.emplace_back(formatter.m_segTbl._Get(i).m_start, formatter.m_segTbl._Get(i).m_end);
        return extents;
    }

    CPlvShapeHolder holder;
    std::vector<std::unique_ptr<CPlvGenShapeObject>> shapes;
};

TEST_F(FormatSegmentsTest, ColumnLessMargins)
{
    CPlvPara* para = Para(L"a");
    EXPECT_EQ(Segments(para, 1000, 11000), (Extents{{0, 10000}}));
    // Margins of 500 and 700 (stored as twice the length).
    ASSERT_NO_FATAL_FAILURE(Shape(para, [](CPlvParaShape& shape) {
        shape._SetLeftMargin(1000);
        shape._SetRightMargin(1400);
    }));
    EXPECT_EQ(Segments(para, 1000, 11000), (Extents{{500, 9300}}));
    // A column narrower than 300 still gives a line 300 wide.
    EXPECT_EQ(Segments(para, 1000, 2100), (Extents{{500, 800}}));
}

TEST_F(FormatSegmentsTest, PicturesCutTheBand)
{
    CPlvPara* para = Para(L"a");
    // Both sides: two extents; the larger side: only the wider part.
    Picture(3000, 5000, 0, 2000, 0, 0);
    EXPECT_EQ(Segments(para, 0, 10000), (Extents{{0, 3000}, {5000, 10000}}));
    shapes.back()->_SetTextFlow(3);
    EXPECT_EQ(Segments(para, 0, 10000), (Extents{{5000, 10000}}));
    EXPECT_EQ(formatter.m_nextObstacleEnd, 2000);
    EXPECT_EQ(formatter.m_lineStatus, PLVLINE_CUT);
    // Packing drops what is left narrower than 1440 beside a wider extent.
    shapes.back()->_SetTextFlow(0);
    shapes.back()->_GetPlacementAt(0)->_SetHorzPos(1000);
    shapes.back()->_GetPlacementAt(0)->_SetSizeX(4000);
    EXPECT_EQ(Segments(para, 0, 10000), (Extents{{5000, 10000}}));
}

TEST_F(FormatSegmentsTest, BlockedBandMovesBelowTheObstacleThatEndsHighest)
{
    CPlvPara* para = Para(L"a");
    // Two pictures across the whole column, ending at 1500 and 2500: the line first tries
    // below the one that ends higher, where the other still blocks it.
    Picture(0, 10000, 0, 2500, 1, 0);
    Picture(0, 10000, 0, 1500, 1, 0);
    EXPECT_EQ(Segments(para, 0, 10000), (Extents{{0, 10000}}));
    EXPECT_EQ(formatter.m_textHeight, 2500);
    EXPECT_EQ(formatter.m_nextObstacleEnd, -1);
}

TEST_F(FormatSegmentsTest, NarrowColumnBesideAPictureFinishes)
{
    // A column narrower than an extent that can hold text, and a wrapping picture on
    // the page that names no end for the band: the line takes an extent of width 0
    // instead of trying the same band again for ever.
    CPlvPara* para = Para(L"abc");
    Picture(5000, 8000, 0, 3000, 0, 0);
    EXPECT_EQ(Segments(para, 0, 1000), (Extents{{0, 0}}));
    EXPECT_EQ(formatter.m_lineStatus, PLVLINE_CUT);
    EXPECT_EQ(formatter.m_nextObstacleEnd, -1);
    // Breaking the paragraph ends, a character a line.
    ASSERT_NO_FATAL_FAILURE(Break(para, 1000));
    EXPECT_EQ(Lines(para), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST_F(FormatSegmentsTest, UnchangedLinesMoveChangedLinesBreakAgain)
{
    CPlvPara* para = Para(L"aaa bbb");
    ASSERT_NO_FATAL_FAILURE(Break(para, 10000));
    ASSERT_EQ(para->_GetLineSeg(0)->_GetVertPos(), 0);
    // The column's text moved down: same extents, new vertical position.
    formatter.m_textHeight = 4000;
    EXPECT_EQ(formatter._RepositionLine(para, 0), 0);
    EXPECT_EQ(para->_GetLineSeg(0)->_GetVertPos(), 4000);
    // A picture now cuts the band: the line must be broken again.
    Picture(3000, 5000, 0, 9000, 0, 0);
    formatter.m_textHeight = 0;
    EXPECT_EQ(formatter._RepositionLine(para, 0), 1);
}

}  // namespace
