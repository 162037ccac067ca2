#include <gtest/gtest.h>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "tests/engine/format/support/PagedList.h"

namespace {

class ShapesTest : public PagedFixture {
protected:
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

// A picture treated as a character stands on its line's baseline, below the line's top,
// at its own size, whether the text was laid out before it was put in or not.
TEST_F(ShapesTest, InlinePictureSitsOnTheBaseline)
{
    for (const bool laidOutBefore : {false, true}) {
        Texts({L"abcd efgh"});
        if (laidOutBefore) {
            ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
        }
        CPlvGenShapeObject* shape = Picture(5, 600, 400);
        shape->_SetTreatAsChar(true);
        list._ResetPagination(0);
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
        const CKwzLineSegBuf* seg = list._GetHeadPara()->_GetLineSeg(0);
        const CPlvShapePlacement* placement = First(shape);
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement->_GetPageShown(), 0);
        EXPECT_EQ(placement->_GetWidth(false), 600) << laidOutBefore;
        EXPECT_EQ(placement->_GetHeight(false), 400) << laidOutBefore;
        EXPECT_EQ(placement->_GetVertEnd(false), int64_t{seg->_GetVertPos()} + seg->_GetBaseLine());
        EXPECT_GE(placement->_GetVertPos(), seg->_GetVertPos());
        // It follows the five characters before it, and the rest of the line follows it.
        EXPECT_GE(placement->_GetHorzPos(), 500);
        EXPECT_GE(list._GetHeadPara()->_GetDxDtBuf(1, 5 + KWZ_CTRL_CHAR_UNITS), 500 + 600);
    }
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
    EXPECT_EQ(list._GetColDes(0)->_GetShapeHolder()._EnumObject(), nullptr);

    // At the top of the next column it is placed first, and joins the page's holder.
    formatter.m_textHeight = 0;
    ASSERT_TRUE(formatter._PlaceDeferredShapes(false));
    EXPECT_TRUE(First(shape)->_IsPlaced());
    EXPECT_EQ(First(shape)->_GetVertPos(), 0);
    EXPECT_EQ(formatter._GetColShapeList(1, 0)._GetCount(), 0);
    EXPECT_EQ(list._GetColDes(0)->_GetShapeHolder()._EnumObject(), First(shape));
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

// The objects a run places stay listed by their page's description, which counts a
// floating one in its content extent and width, until the page's layout is dropped.
TEST_F(ShapesTest, PlacedPictureStaysWithItsPageUntilDropped)
{
    Texts({L"abcd"});
    CPlvGenShapeObject* shape = Picture(0, 1000, 800);
    shape->_SetVertRelTo(0);
    shape->_SetHorzRelTo(0);
    shape->_SetVertOffset(3000);
    shape->_SetHorzOffset(1800);
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    const CPlvShapePlacement* placement = First(shape);
    ASSERT_TRUE(placement->_IsPlaced());
    const CPlvColDes* page = list._GetColDes(0);
    ASSERT_EQ(page->_GetShapeHolder()._EnumObject(), placement);
    // It reaches below the text and past the column's right edge.
    ASSERT_GT(placement->_GetVertEnd(false), page->__GetTextLen());
    ASSERT_GT(placement->_GetHorzEnd(false), list.m_width);
    EXPECT_EQ(list._GetContentExtent(0), placement->_GetVertEnd(false));
    EXPECT_EQ(list._GetContentWidth(0), placement->_GetHorzEnd(false));

    // Treated as a character it is in the text: the extent is the text's again.
    shape->_SetTreatAsChar(true);
    EXPECT_EQ(list._GetContentExtent(0), page->__GetTextLen());
    shape->_SetTreatAsChar(false);

    list._ResetPagination(0);
    EXPECT_FALSE(placement->_IsPlaced());
    EXPECT_EQ(placement->_GetHolder(), nullptr);
}

// A run restarting at a page drops the later pages' descriptions: the objects they
// listed forget those pages and are placed again by the run; earlier pages keep theirs.
TEST_F(ShapesTest, RestartAtAPageReplacesTheObjectsFromThere)
{
    Texts(std::vector<std::wstring>(60, L"abcd efgh"));
    list.m_height = 2000;
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_GE(list._GetColDesCount(), 3u);
    CKwzPara* later = list._GetColDes(2)->_GetColLayout(0, 0).m_start._GetPara()->_GetNext();
    CPlvGenShapeObject* early = Picture(0, 300, 300);
    CPlvGenShapeObject* late = Picture(0, 300, 300, later);
    list._ResetPagination(0);
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    const uint16_t latePage = First(late)->_GetPageShown();
    ASSERT_EQ(First(early)->_GetPageShown(), 0);
    ASSERT_GE(latePage, 2);
    ASSERT_EQ(First(late)->_GetHolder(), &list._GetColDes(latePage)->_GetShapeHolder());

    list._ResetPagination(1);
    EXPECT_EQ(First(early)->_GetHolder(), &list._GetColDes(0)->_GetShapeHolder());
    EXPECT_EQ(First(early)->_GetPageShown(), 0);
    EXPECT_FALSE(First(late)->_IsPlaced());
    EXPECT_EQ(First(late)->_GetHolder(), nullptr);

    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    EXPECT_EQ(First(late)->_GetPageShown(), latePage);
    EXPECT_EQ(First(late)->_GetHolder(), &list._GetColDes(latePage)->_GetShapeHolder());
    EXPECT_EQ(First(early)->_GetHolder(), &list._GetColDes(0)->_GetShapeHolder());
}

// A run that stops on a page it did not finish (its first line does not fit) drops that
// page's layout with it: the pictures anchored there, placed or waiting, are anchored
// again by the next run instead of being skipped as done.
TEST_F(ShapesTest, RunStoppedOnAnUnfinishedPageLeavesNoPictureAnchored)
{
    struct Case {
        const char* name;
        bool flowing;  // too tall for the short page, it waits for the next one
    };
    for (const Case& c : {Case{"placed on the page", false}, Case{"waiting for the next page", true}}) {
        Texts({L"abcd"});
        CPlvGenShapeObject* shape = c.flowing ? Flowing(0, 100, 100) : Picture(0, 5, 5);
        if (!c.flowing) {
            // Behind the text, so that the line does not move below it.
            shape->_SetVertRelTo(0);
            shape->_SetTextWrap(PLVSO_WRAP_BEHIND);
        }
        list.m_height = 50;
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE | PLVREQ_NO_FIT_STOPS), PLVPAGE_NO_FIT) << c.name;
        EXPECT_EQ(list._GetColDesCount(), 0u) << c.name;
        EXPECT_FALSE(shape->_IsProcessed()) << c.name;
        EXPECT_FALSE(First(shape)->_IsPlaced()) << c.name;
        EXPECT_EQ(First(shape)->_GetHolder(), nullptr) << c.name;

        list.m_height = 5000;
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END) << c.name;
        EXPECT_TRUE(First(shape)->_IsPlaced()) << c.name;
        EXPECT_EQ(First(shape)->_GetPageShown(), 0) << c.name;
        EXPECT_EQ(First(shape)->_GetHolder(), &list._GetColDes(0)->_GetShapeHolder()) << c.name;
    }
}

// A picture deleted from the text leaves its page's description at once: dropping the
// page afterwards and laying the list out again touch only live objects (under ASan a
// stale placement would be read after it was freed).
TEST_F(ShapesTest, DeletedPictureLeavesItsPage)
{
    Texts({L"abcd"});
    CPlvGenShapeObject* kept = Picture(0, 400, 400);
    kept->_SetVertRelTo(0);
    kept->_SetVertOffset(1000);
    CPlvGenShapeObject* deleted = Picture(0, 1000, 800);
    deleted->_SetVertRelTo(0);
    deleted->_SetVertOffset(3000);
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_TRUE(First(deleted)->_IsPlaced());
    const int32_t tall = list._GetContentExtent(0);

    list._DeleteTextBuf(list._GetHeadPara(), 0, KWZ_CTRL_CHAR_UNITS);
    const CPlvShapeHolder& holder = list._GetColDes(0)->_GetShapeHolder();
    EXPECT_EQ(holder._EnumObject(), First(kept));
    EXPECT_EQ(First(kept)->_GetNext(), nullptr);
    EXPECT_LT(list._GetContentExtent(0), tall);

    list._ResetPagination(0);
    EXPECT_FALSE(First(kept)->_IsPlaced());
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    EXPECT_EQ(list._GetColDes(0)->_GetShapeHolder()._EnumObject(), First(kept));
}

// A change before a floating picture that stands on an earlier page than the changed
// line is laid out again from the picture's page, since the text it wraps there may move.
TEST_F(ShapesTest, ChangeBeforeAFloatingPictureRestartsAtItsPage)
{
    Texts(std::vector<std::wstring>(60, L"abcd efgh"));
    list.m_height = 2000;
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_GE(list._GetColDesCount(), 3u);
    // A paragraph in the middle of page 2.
    CKwzPara* para = list._GetColDes(2)->_GetColLayout(0, 0).m_start._GetPara()->_GetNext()->_GetNext();
    CPlvGenShapeObject* shape = Picture(2, 400, 400, para);
    shape->_SetVertRelTo(0);
    list._ResetPagination(0);
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    // Placed on its anchor's page or later, it does not move the answer.
    const int32_t anchorPage = list._FindColDesIndex(para, 0, false);
    ASSERT_GE(anchorPage, 2);
    ASSERT_GE(shape->_GetShownPage(), anchorPage);
    EXPECT_EQ(list._FindColDesIndex(para, 0, true), anchorPage);

    // Shown on page 1 (as when its anchor's line moved on after it was placed).
    shape->_GetPlacementAt(0)->_SetPageShown(1);
    ASSERT_EQ(shape->_GetShownPage(), 1);
    EXPECT_EQ(list._FindColDesIndex(para, 0, true), 1);
    EXPECT_EQ(list._FindColDesIndex(para, 0, false), anchorPage);
    // An object treated as a character and one text does not flow around do not count.
    shape->_SetTreatAsChar(true);
    EXPECT_EQ(list._FindColDesIndex(para, 0, true), anchorPage);
    shape->_SetTreatAsChar(false);
    shape->_SetTextWrap(PLVSO_WRAP_BEHIND);
    EXPECT_EQ(list._FindColDesIndex(para, 0, true), anchorPage);
}

}  // namespace
