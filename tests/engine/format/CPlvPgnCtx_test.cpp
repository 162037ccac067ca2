// The pagination context: the page limit queries with and without the caller's page
// context, the kinds of page context, column kinds, text lists and shape lists.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "tests/engine/format/support/FormatFixture.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

class PgnCtxTest : public FormatFixture {
protected:
    void SetUp() override
    {
        FormatFixture::SetUp();
        Para(L"ab");
        formatter._InitSession(nullptr, &list);
        formatter.m_pageWidth = 6000;
        formatter.m_pageHeight = 8000;
        formatter.m_margins[1] = 500;
    }
    CPlvShapePlacement* Placement(bool local)
    {
        auto& object = *shapes.emplace_back(std::make_unique<CPlvGenShapeObject>());
        EXPECT_TRUE(object._InitCtrl(nullptr, nullptr));
        object._SetVertRelTo(PLVSO_VREL_PARA);
        object._SetFlowWithText(local);
        return object._PreparePlacement(0);
    }

    std::vector<std::unique_ptr<CPlvGenShapeObject>> shapes;
};

TEST_F(PgnCtxTest, SessionAndSectionBindTheList)
{
    list.m_mask = 0x112;
    formatter._InitSession(nullptr, &list);
    EXPECT_EQ(formatter._GetListFlags(), 0x112);
    EXPECT_TRUE(formatter._HasListFlag(PLVLIST_RESUMES));
    // A paragraph outside multi-column text takes the shared default definition.
    EXPECT_EQ(formatter._InitSection(list._GetHeadPara()), 1u);
    EXPECT_EQ(formatter.m_colDef, PlvGetDefaultColDef());
    EXPECT_EQ(formatter.m_colDefNode, nullptr);
    formatter._InitSession(nullptr, nullptr);
    EXPECT_EQ(formatter._GetListFlags(), 0);
    EXPECT_EQ(formatter.m_docOption, nullptr);
}

TEST_F(PgnCtxTest, LimitsWithoutAPageContextComeFromTheList)
{
    EXPECT_EQ(formatter._GetLimitSegmentWidth(), -1);
    EXPECT_FALSE(formatter._GetFixedLayout());
    EXPECT_EQ(formatter._GetHorzLimit(), 6000);
    // A position exactly at the page height is off the page.
    EXPECT_TRUE(formatter._CheckVertLimit(7999, false));
    EXPECT_FALSE(formatter._CheckVertLimit(8000, false));
    list.m_mask = 0x22;
    EXPECT_FALSE(formatter._MorePagePossible());
    list.m_mask = 0x32;
    EXPECT_TRUE(formatter._MorePagePossible());
    ASSERT_TRUE(formatter._InitPageSize());
    EXPECT_EQ(formatter._GetPageWidth(), 7200);
    EXPECT_EQ(formatter._GetPageMargin(1), 0);
}

TEST_F(PgnCtxTest, PageContextKindsAnswerFirst)
{
    // The base of the ten operations: the page through the formatter, the list's flags.
    CPlvUserPgnCtx base(nullptr, &list);
    base._SetValidateCtx(&formatter);
    formatter.m_userPgnCtx = &base;
    EXPECT_EQ(formatter._GetHorzLimit(), 6000);
    EXPECT_EQ(formatter._GetVertLimit(), 8000);
    EXPECT_FALSE(formatter._CheckVertLimit(8000, true));
    EXPECT_TRUE(base._CheckHorzLimit(6400, false));
    EXPECT_FALSE(base._CheckHorzLimit(6400, true));
    EXPECT_EQ(base._GetReserved(), -1);
    // The landed four answer as before.
    int32_t width = 0, height = 0, margins[4] = {9, 9, 9, 9};
    EXPECT_TRUE(base._GetPaperInfo(0, &width, &height, margins));
    EXPECT_EQ(width, 7200);
    EXPECT_EQ(margins[0], 0);
    list.m_mask = 0x32;
    EXPECT_TRUE(base._IsMorePagePossible(3));
    EXPECT_EQ(base._GetUserValue(), -1);
    EXPECT_FALSE(base._IsFixedLayout());

    const int16_t rectMargins[4] = {10, 20, 30, 40};
    CPlvRectPgnCtx rect(nullptr, &list, 3000, 4000, rectMargins, 2500, true);
    formatter.m_userPgnCtx = &rect;
    EXPECT_EQ(formatter._GetLimitSegmentWidth(), 2500);
    EXPECT_TRUE(formatter._GetFixedLayout());
    ASSERT_TRUE(formatter._InitPageSize());
    EXPECT_EQ(formatter._GetPageWidth(), 3000);
    EXPECT_EQ(formatter._GetPageHeight(), 4000);
    EXPECT_EQ(formatter._GetPageMargin(3), 40);

    CPlvNotePgnCtx note(nullptr, &list, 3000, 4000, rectMargins, 1000);
    formatter.m_userPgnCtx = &note;
    EXPECT_EQ(formatter._GetLimitSegmentWidth(), 1000);
    EXPECT_FALSE(formatter._GetFixedLayout());

    CPlvSomaNoteTextPgnCtx noteText(nullptr, &list, 2000, 1000);
    formatter.m_userPgnCtx = &noteText;
    ASSERT_TRUE(formatter._InitPageSize());
    EXPECT_EQ(formatter._GetPageWidth(), 2000);
    EXPECT_EQ(formatter._GetPageMargin(0), 0);
    EXPECT_EQ(formatter._GetLimitSegmentWidth(), -1);
    formatter.m_userPgnCtx = nullptr;
}

TEST_F(PgnCtxTest, BranchContainerPages)
{
    // The root container's page has no bounds.
    TopicMap map;
    formatter.m_nerve = &map.nerve;
    ASSERT_TRUE(formatter._InitNervePageSize());
    EXPECT_EQ(formatter._GetPageWidth(), INT32_MAX);
    EXPECT_EQ(formatter._GetPageHeight(), INT32_MAX);
    EXPECT_EQ(formatter._GetPageMargin(2), 0);
    formatter.m_nerve = nullptr;
    // Another container takes the caller's page.
    CPlvRectPgnCtx rect(nullptr, &list, 3000, 4000, nullptr, -1, false);
    formatter.m_userPgnCtx = &rect;
    ASSERT_TRUE(formatter._InitNervePageSize());
    EXPECT_EQ(formatter._GetPageWidth(), 3000);
    formatter.m_userPgnCtx = nullptr;
}

TEST_F(PgnCtxTest, ColumnHeightReachesBelowFlowingShapes)
{
    formatter._SetColumn(0, 5000);
    formatter.m_divisionTop = 1000;
    EXPECT_EQ(formatter._GetShapeTextLen(2000), 2000);
    // A shape flowing with its paragraph, wrapping above and below, down to 6000.
    CPlvShapeHolder holder;
    CPlvShapePlacement* placement = Placement(true);
    shapes.back()->_SetTextWrap(PLVSO_WRAP_TOP_BOTTOM);
    placement->_SetHorzPos(1000);
    placement->_SetVertPos(4000);
    placement->_SetSizeX(1000);
    placement->_SetSizeY(2000);
    holder._InsertByZOrder(placement);
    formatter.m_shapeHolder = &holder;
    EXPECT_EQ(formatter._GetShapeTextLen(2000), 5000);
    EXPECT_EQ(formatter._GetShapeTextLen(5500), 5500);
    // Beside the column it does not count.
    formatter._SetColumn(6000, 9000);
    EXPECT_EQ(formatter._GetShapeTextLen(2000), 2000);
    formatter.m_shapeHolder = nullptr;
    holder._Reset();
}

TEST_F(PgnCtxTest, ColumnKinds)
{
    CPlvColDef def;
    def._SetnCols(2);
    def._SetType(0);
    formatter.m_colDef = &def;
    formatter.m_colCount = 2;
    EXPECT_TRUE(formatter._IsColType(0));
    EXPECT_FALSE(formatter._IsColType(1));
    // Balancing makes a newspaper definition of several columns a balanced one.
    formatter.m_forcedBalance = 1;
    EXPECT_TRUE(formatter._IsColType(1));
    EXPECT_FALSE(formatter._IsColType(0));
    // One column is newspaper whatever kind it names, and never parallel.
    def._SetnCols(1);
    def._SetType(2);
    EXPECT_TRUE(formatter._IsColType(0));
    EXPECT_FALSE(formatter._IsColType(2));
    formatter.m_forcedBalance = 0;
    formatter.m_colCount = 1;
    EXPECT_TRUE(formatter._IsLastColP());
    formatter.m_colDef = nullptr;
}

TEST_F(PgnCtxTest, TextListsAndShapeLists)
{
    // Every array takes the column count, held at the definition's limit.
    ASSERT_TRUE(formatter._SetListCount(1000));
    EXPECT_EQ(formatter._GetListCount(), PLVCOLDEF_MAX_COUNT);
    ASSERT_TRUE(formatter._SetListCount(2));

    CKwzPara* para = list._GetHeadPara();
    formatter._SetTextList(1, para, 0, -1);
    EXPECT_FALSE(formatter._IsTextFinished(1));
    formatter._SetTextList(1, para, para->_GetCharCount(), -1);
    EXPECT_TRUE(formatter._IsTextFinished(1));
    // A column with no text of its own counts as finished.
    formatter._SetTextList(0, para, PLVTEXTLIST_PREV_END, 0);
    EXPECT_TRUE(formatter._IsTextFinished(0));
    formatter._CopyTextList(1);
    EXPECT_EQ(formatter._GetTextList(0, 0)->_GetPos(), para->_GetCharCount());

    // Local shapes go to the column, others to the page.
    CPlvShapePlacement* local = Placement(true);
    CPlvShapePlacement* floating = Placement(false);
    ASSERT_TRUE(formatter._AddShape(1, local, -1));
    ASSERT_TRUE(formatter._AddShape(1, floating, -1));
    EXPECT_TRUE(formatter._HasShapeList(1));
    EXPECT_TRUE(formatter._HasPageShapeList(1));
    EXPECT_FALSE(formatter._HasListElements(0));
    // Copying kind 1 into kind 0 and emptying leaves kind 1 empty, its storage kept.
    ASSERT_TRUE(formatter._CopyShapeLists(1, true, true));
    EXPECT_FALSE(formatter._HasListElements(1));
    EXPECT_EQ(formatter._GetColShapeList(1, 0)._GetCapacity(), 1u);
    EXPECT_EQ(formatter._GetColShapeList(0, 0)._Get(0), local);
    EXPECT_EQ(formatter._GetPageShapeList(0)._Get(0), floating);
    // The temporary list takes the page list, which is emptied.
    ASSERT_TRUE(formatter._CopyToTempShapeList(0, true));
    EXPECT_FALSE(formatter._HasPageShapeList(0));
    EXPECT_EQ(formatter._RemoveTempShapeList(), floating);
    EXPECT_EQ(formatter._RemoveTempShapeList(), nullptr);
    // Invalidating makes the shapes forget the page and empties the lists.
    local->_SetPageShown(3);
    formatter._InvalidateShapeLists(0, 2);
    EXPECT_FALSE(formatter._HasShapeList(0));
    EXPECT_FALSE(local->_IsPlaced());
}

}  // namespace
