// The page-layout table: the first band and its flags, the page-less form, bands added
// below, a failed layout, the page under a position and the table cut by invalidation.
#include <gtest/gtest.h>

#include "engine/text/list/PLVPGLO.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

class ViewLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(view, nullptr);
        // The expectations below are worked out from this page, so its width of 60000 and its
        // margins of 1000 on the left and 1500 at the top are pinned here first.
        ASSERT_TRUE(world.sheet->_GetPageDef()._GetPageLayout(1, &page, false));
        ASSERT_EQ(page.m_nPaperWidth, 60000);
        ASSERT_EQ(page.m_margins[0], 1000);
        ASSERT_EQ(page.m_margins[2], 1500);
    }

    ViewWorld world;
    // Made right after world, on which it depends; the set-up checks that it exists.
    CPlvView* view = world.NewView(1);
    PLVPGLO page;
};

TEST_F(ViewLayoutTest, FirstPageIsTheWholeBandAtTheOrigin)
{
    const PLVVIEWLAYOUT* entry = view->_GetViewLayout(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->flags, 0xFu);
    EXPECT_EQ(entry->x, 0);
    EXPECT_EQ(entry->y, 0);
    EXPECT_EQ(entry->width, page.m_nPaperWidth);
    EXPECT_EQ(entry->height, page.m_nPaperHeight);
    // The content starts inside the paper by the left and the top margin, here at 1000 and 1500,
    // while the entry itself covers the whole paper.
    EXPECT_EQ(entry->contentX, page.m_margins[0]);
    EXPECT_EQ(entry->contentY, page.m_margins[2]);
    EXPECT_EQ(view->_GetViewSize().cx, page.m_nPaperWidth);
    EXPECT_EQ(view->_GetViewSize().cy, page.m_nPaperHeight);
    EXPECT_EQ(view->_GetPlvViewHandle()->_GetScrollWidth(), static_cast<uint32_t>(page.m_nPaperWidth));
}

TEST_F(ViewLayoutTest, PagelessPageStartsAfterTheLeftGapWithoutMargins)
{
    // The flag goes in before the invalidation, so that the layout run by the next request already
    // sees it.
    view->_SetViewFlag(PLVVIEW_FLAG_PAGELESS);
    view->_InvalidateLayout(0, true);
    const PLVVIEWLAYOUT* entry = view->_GetViewLayout(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->x, 1417);
    // Without margins the page is as large as the content area, not the paper, and its content
    // begins at the same 1417 as the page itself.
    EXPECT_EQ(entry->width, page.m_nContentWidth);
    EXPECT_EQ(entry->height, page.m_nContentHeight);
    EXPECT_EQ(entry->contentX, 1417);
    EXPECT_EQ(entry->contentY, 0);
}

TEST_F(ViewLayoutTest, APageAskedPastTheTableGetsABandBelow)
{
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    // Copied by value, because asking for page 1 below adds to the table and may move the entries
    // a pointer refers to.
    const PLVVIEWLAYOUT first = *view->_GetViewLayout(0);
    const PLVVIEWLAYOUT* second = view->_GetViewLayout(1);
    ASSERT_NE(second, nullptr);
    // The first band starts at 0, so its height is also the place where the second one begins.
    EXPECT_EQ(second->bandTop, first.bandHeight);
    EXPECT_EQ(second->y, first.bandHeight);
    EXPECT_EQ(second->flags & PLVVIEWLAYOUT_FIRST_BAND, 0u);
    EXPECT_EQ(view->_GetLayoutTable().GetSize(), 2);
}

TEST_F(ViewLayoutTest, FailedLayoutAnswersNoPageAndTheFailureWidth)
{
    // The table is cut first; otherwise the entry from the earlier layout could be answered
    // without a new run.
    view->_InvalidateLayout(0, true);
    ViewWorld::LayoutWorks() = false;
    EXPECT_EQ(view->_GetViewLayout(0), nullptr);
    EXPECT_EQ(view->_GetPlvViewHandle()->_GetScrollWidth(), PLVVIEW_FAILED_SCROLL_WIDTH);
    int32_t index = -1;
    int64_t y = 0;
    // The x position may be left out by passing null.
    EXPECT_FALSE(view->_FindViewLayout(index, nullptr, &y));
    EXPECT_EQ(view->GetTopPageIndex(), 0);
}

TEST_F(ViewLayoutTest, PageUnderAPositionIsFoundAndAboveTheFirstBandIsPageZero)
{
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    int32_t index = -1;
    int64_t x = 100;
    int64_t y = 200;
    ASSERT_TRUE(view->_FindViewLayout(index, &x, &y));
    EXPECT_EQ(index, 0);
    // The position comes back relative to the content, not the page, and may be negative: x is 100
    // - 1000 = -900 and y is 200 - 1500 = -1300.
    EXPECT_EQ(x, 100 - page.m_margins[0]);
    EXPECT_EQ(y, 200 - page.m_margins[2]);

    view->_SetViewPos(0, -50000);
    EXPECT_EQ(view->GetTopPageIndex(), 0);
}

TEST_F(ViewLayoutTest, InvalidationCutsTheTableAndTheNextRequestLaysOutAgain)
{
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    world.Root()->_SetInvalidMap(0);
    // The table is emptied even though the call answers false, so the answer does not tell whether
    // pages were cut.
    EXPECT_FALSE(view->_InvalidateLayout(0, false));
    EXPECT_EQ(view->_GetLayoutTable().GetSize(), 0);
    // The counter belongs to the class and not to this world, and earlier layouts have already
    // raised it, so only the difference counts.
    const int runs = ViewWorld::LayoutRuns();
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    EXPECT_EQ(ViewWorld::LayoutRuns(), runs + 1);
}

TEST_F(ViewLayoutTest, AMapLaidOutForTheViewUpdatesTheWindowOnceAtTheNextPage)
{
    // The mark waits until a page is asked for. The first request uses it up, so the second one
    // adds no further update for window 1.
    view->_SetMapUpdated();
    view->_InvalidateLayout(0, true);
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    ASSERT_NE(view->_GetViewLayout(1), nullptr);
    const auto updates = world.host.Of(PLV_FRAMEAPI_UPDATE_UI);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].window, 1);
}

TEST_F(ViewLayoutTest, PagePositionsRoundTripThroughPixels)
{
    ASSERT_NE(view->_GetViewLayout(0), nullptr);
    tagPOINT point{132, 66};
    // Both conversions write into the point they are given, so the second starts from the result
    // of the first, and any rounding loss would show as another pixel.
    ASSERT_TRUE(view->PixelToPagePos(point));
    ASSERT_TRUE(view->PagePosToPixel(point));
    EXPECT_EQ(point.x, 132);
    EXPECT_EQ(point.y, 66);
}

}  // namespace
