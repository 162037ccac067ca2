#include <gtest/gtest.h>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "tests/engine/format/support/PagedList.h"

namespace {

class ShapesTest : public PagedFixture {
protected:
    // A picture anchored at the cell of the head paragraph, sized w × h.
    CPlvGenShapeObject* Picture(uint32_t index, int32_t w, int32_t h)
    {
        auto* shape = new CPlvGenShapeObject;
        EXPECT_TRUE(shape->_InitCtrl(nullptr, nullptr));
        shape->_SetWidth(w);
        shape->_SetHeight(h);
        EXPECT_TRUE(list._InsertCtrlEx(list._GetHeadPara(), index, shape));
        return shape;
    }
    // A picture that flows with its paragraph, text above and below it.
    CPlvGenShapeObject* Flowing(uint32_t index, int32_t w, int32_t h)
    {
        CPlvGenShapeObject* shape = Picture(index, w, h);
        shape->_SetVertRelTo(PLVSO_VREL_PARA);
        shape->_SetFlowWithText(true);
        shape->_SetTextWrap(PLVSO_WRAP_TOP_BOTTOM);
        return shape;
    }
    // The formatter at the top of page 0's first column, the text reaching height.
    void AtPage(int32_t height)
    {
        formatter._SetList(&list);
        formatter._SetNerve(&map.nerve);
        formatter.m_requestFlags = PLVREQ_MULTI_PAGE;
        ASSERT_TRUE(formatter._StartFormatting(0));
        ASSERT_TRUE(formatter._BeginPage(false));
        ASSERT_TRUE(formatter._BeginDivision());
        formatter._SetColumn(0u);
        formatter.m_textHeight = height;
    }
    static CPlvShapePlacement* First(CPlvShapeObject* shape) { return shape->_GetPlacementAt(0); }
};

// A picture treated as a character stands on its line's baseline, below the line's top.
TEST_F(ShapesTest, InlinePictureSitsOnTheBaseline)
{
    Texts({L"abcd efgh"});
    CPlvGenShapeObject* shape = Picture(5, 600, 400);
    shape->_SetTreatAsChar(true);
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    const CKwzLineSegBuf* seg = list._GetHeadPara()->_GetLineSeg(0);
    const CPlvShapePlacement* placement = First(shape);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->_GetPageShown(), 0);
    EXPECT_EQ(placement->_GetVertEnd(false), int64_t{seg->_GetVertPos()} + seg->_GetBaseLine());
    EXPECT_GE(placement->_GetVertPos(), seg->_GetVertPos());
    // It follows the five characters before it.
    EXPECT_GE(placement->_GetHorzPos(), 500);
}

// A picture on the baseline that grows makes its line break again at the next run,
// although the paragraph's text did not change.
TEST_F(ShapesTest, InlinePictureGrowingBreaksItsLineAgain)
{
    Texts({L"abcd efgh ijkl"});
    CPlvGenShapeObject* shape = Picture(5, 300, 300);
    shape->_SetTreatAsChar(true);
    list.m_width = 3000;
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    const uint32_t lines = list._GetHeadPara()->_GetLineCount();
    shape->_SetWidth(2500);
    list._ResetPagination(0);
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    EXPECT_GT(list._GetHeadPara()->_GetLineCount(), lines);
    EXPECT_EQ(First(shape)->_GetWidth(false), 2500);
}

// A picture flowing with its paragraph that would cross the page's bottom waits for the
// next page in the column's waiting list, and is placed there at the column's top.
TEST_F(ShapesTest, FlowingPictureCrossingTheBottomWaits)
{
    Texts({L"abcd"});
    CPlvGenShapeObject* shape = Flowing(0, 1000, 800);
    ASSERT_NO_FATAL_FAILURE(AtPage(4500));
    auto* para = static_cast<CPlvPara*>(list._GetHeadPara());
    ASSERT_EQ(formatter._PlaceLineShapes(para, 0, 1), 0);
    EXPECT_FALSE(First(shape)->_IsPlaced());
    EXPECT_EQ(formatter._GetColShapeList(1, 0)._GetCount(), 1);
    EXPECT_EQ(formatter.m_pageHolder._EnumObject(), nullptr);

    // At the top of the next column it is placed first, and joins the page's holder.
    formatter.m_textHeight = 0;
    ASSERT_TRUE(formatter._PlaceDeferredShapes(false));
    EXPECT_TRUE(First(shape)->_IsPlaced());
    EXPECT_EQ(First(shape)->_GetVertPos(), 0);
    EXPECT_EQ(formatter._GetColShapeList(1, 0)._GetCount(), 0);
    EXPECT_EQ(formatter.m_pageHolder._EnumObject(), First(shape));
}

// Of two colliding pictures flowing with one paragraph, the later-anchored one moves
// below the earlier, at least 4 below its top.
TEST_F(ShapesTest, CollidingLaterShapeMovesBelow)
{
    Texts({L"abcd"});
    CPlvGenShapeObject* later = Flowing(0, 1000, 800);
    CPlvGenShapeObject* earlier = Flowing(0, 1000, 800);
    ASSERT_NO_FATAL_FAILURE(AtPage(0));
    ASSERT_EQ(formatter._PlaceLineShapes(static_cast<CPlvPara*>(list._GetHeadPara()), 0, 1), 0);
    ASSERT_TRUE(First(later)->_IsPlaced());
    EXPECT_EQ(First(earlier)->_GetVertPos(), 0);
    EXPECT_GE(First(later)->_GetVertPos(), First(earlier)->_GetVertEnd(false));
}

// A page-relative picture that lands where the column's text already stands is laid out
// again with the page while the text is in the top three quarters, else it waits.
TEST_F(ShapesTest, ShapeBehindTheTextRerunsOrWaits)
{
    Texts({L"abcd"});
    CPlvGenShapeObject* shape = Picture(0, 1000, 800);
    shape->_SetVertRelTo(0);
    shape->_SetHorzRelTo(0);
    struct Case {
        int32_t text;
        int code;
    };
    for (const Case& c : {Case{3000, PLVPAGE_RERUN}, Case{4000, PLVPAGE_NEXT_PAGE}}) {
        ASSERT_NO_FATAL_FAILURE(AtPage(c.text));
        CPlvShapePlacement* placement = shape->_PreparePlacement(0);
        ASSERT_EQ(formatter._CalcShapePos(placement, false), 0);
        EXPECT_EQ(formatter._CheckShapeBehindText(placement, false), c.code) << c.text;
        // A kept shape (a deferred one placed again) is never sent on.
        EXPECT_EQ(formatter._CheckShapeBehindText(placement, true), 0);
    }
}

}  // namespace
