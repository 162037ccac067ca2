#include <gtest/gtest.h>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "tests/engine/format/support/PagedList.h"

namespace {

class PageLoopTest : public PagedFixture {};

// Twelve lines of twenty characters in a column 2000 wide; the page holds a few.
std::vector<std::wstring> LongText()
{
    std::wstring text;
    for (int i = 0; i < 60; ++i)
        text += L"abcd ";
    return {text};
}

TEST_F(PageLoopTest, MultiPageRunFillsPagesInOrder)
{
    Texts(LongText());
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    const auto pages = Pages();
    ASSERT_GT(pages.size(), 1u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_GT(pages[i].extent, 0) << i;
        EXPECT_LE(pages[i].extent, list.m_height) << i;
        if (i > 0) {
            // Each page starts where the one before ended.
            EXPECT_EQ(pages[i].startPara, pages[i - 1].endPara) << i;
            EXPECT_EQ(pages[i].start, pages[i - 1].end) << i;
        }
    }
    EXPECT_EQ(pages.front().start, 0u);
    EXPECT_EQ(pages.back().end, list._GetHeadPara()->_GetCharCount());
    EXPECT_FALSE(list._HasInvalidPage());
}

TEST_F(PageLoopTest, WithoutMultiPageFlagTheListIsOnePage)
{
    Texts(LongText());
    ASSERT_EQ(Run(0), PLVPAGE_END);
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_FALSE(list._HasInvalidPage());
}

// A run resumed at page 1 takes up, as a carried shape, the next placement of a shape
// anchored on page 0 that is not yet placed in full; other shapes wait for their anchors.
TEST_F(PageLoopTest, ResumedRunCarriesShapesContinuedFromTheEarlierPage)
{
    Texts(LongText());
    CPlvGenShapeObject* shape = Picture(0, 600, 600);
    shape->_SetVertRelTo(PLVSO_VREL_PARA);
    shape->_SetFlowWithText(true);
    shape->_SetTextWrap(PLVSO_WRAP_SQUARE);
    LinkToMap();

    struct Case {
        const char* name;
        bool invalid;
        bool anchored;
        bool carried;
    };
    const Case cases[] = {
        {"placements marked invalid", true, true, true},
        {"placed in full", false, true, false},
        {"not anchored on an earlier page", true, false, false},
    };
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
    ASSERT_GT(list._GetColDesCount(), 1u);
    ASSERT_TRUE(shape->_IsProcessed());
    ASSERT_TRUE(shape->_IsPlacementPlaced(-1));
    const uint16_t anchor = shape->_GetPageAnchored();
    const uint16_t shown = shape->_GetPlacementAt(0)->_GetPageShown();
    for (const Case& c : cases) {
        shape->_SetHasInvalidPlacement(c.invalid);
        if (!c.anchored)
            shape->_SetPageAnchored(PLVPLACEMENT_NO_PAGE);
        ASSERT_TRUE(formatter._StartFormatting(1)) << c.name;
        EXPECT_EQ(formatter._HasListElements(0), c.carried) << c.name;
        if (c.carried) {
            CPlvPgnCtx::CPlvShapeList& carried = formatter._GetColShapeList(0, 0);
            ASSERT_EQ(carried._GetCount(), 1) << c.name;
            // The placement after the ones placed (a picture has one), for a new page.
            EXPECT_EQ(carried._Get(0)->_GetShapeObject(), shape) << c.name;
            EXPECT_EQ(carried._Get(0)->_GetPageShown(), PLVPLACEMENT_NO_PAGE) << c.name;
        }
        // Back to the state the whole run left.
        formatter._ResetShapeLists(0);
        shape->_SetHasInvalidPlacement(false);
        shape->_SetPageAnchored(anchor);
        shape->_GetPlacementAt(0)->_SetPageShown(shown);
        list._InvalidateParas(true);
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END) << c.name;
    }
}

// A formatter that stopped a list's run at its target with a picture waiting for the
// next page starts another list's run without it.
TEST_F(PageLoopTest, RunOfAnotherListStartsWithoutTheShapesLeftWaiting)
{
    Texts({L"abcd"});
    CPlvGenShapeObject* shape = Picture(0, 600, 800);
    shape->_SetVertRelTo(PLVSO_VREL_PARA);
    shape->_SetFlowWithText(true);
    shape->_SetTextWrap(PLVSO_WRAP_TOP_BOTTOM);
    shape->_SetVertOffset(500);
    list._UpdateParaInfo();
    list.m_height = 1000;
    // Page 0 done, the picture carried to page 1 when the target stops the run.
    ASSERT_EQ(Run(PLVREQ_MULTI_PAGE, 0), PLVPAGE_TARGET);
    ASSERT_TRUE(formatter._HasListElements(0));

    PagedList other;
    Fill(other, {L"efgh"});
    ASSERT_EQ(RunOn(other, PLVREQ_MULTI_PAGE), PLVPAGE_END);
    EXPECT_EQ(other._GetColDes(0)->_GetShapeHolder()._EnumObject(), nullptr);
    EXPECT_EQ(shape->_GetPlacementAt(0)->_GetHolder(), nullptr);
}

}  // namespace
