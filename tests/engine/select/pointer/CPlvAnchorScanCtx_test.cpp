#include "engine/select/pointer/CPlvAnchorScanCtx.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/format/PlvPaginateTo.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/coldef/CPlvColDes2.h"
#include "tests/engine/select/support/ScanDoubles.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// "Hello big world" on two lines ("Hello " and "big world") at y 0 and 2000, and "x" at
// y 4000, in the one column of a top-level page placed at (0, 0).
class AnchorScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillList(list, &owner, L"Hello big world|x");
        ASSERT_TRUE(LayOutLines(list.Para(0), 0, {0, 6}));
        ASSERT_TRUE(LayOutLines(list.Para(1), 4000, {0}));
        list.Column().m_start._Set(list.Para(0), 0);
        list.Column().m_end._Set(list.Para(1), list.Para(1)->_GetCharCount() - 1);
    }
    // The anchor for a point at x 1050 (just inside the lines) and height y.
    CPlvListPos AnchorAt(int64_t y)
    {
        CPlvListPos pos;
        pos._Clear();
        EXPECT_TRUE(PlvListPosFindAnchorPos(pos, &list, 0, 1050, y)) << y;
        return pos;
    }

    ParaShapeEnv env;
    TestOwner owner;
    PagedList list;
    PlvListPaginator::Scoped paginator{&PaginateNothing};
};

TEST_F(AnchorScanTest, ALineAboveThePointBeatsANearerOneBelow)
{
    // 1900 below the first line's top, 100 above the second's.
    const CPlvListPos pos = AnchorAt(1900);
    EXPECT_EQ(pos._GetPara(), list.Para(0));
    EXPECT_EQ(pos._GetPos(), 0u) << "the first line anchors at the paragraph's first caret stop";
}

TEST_F(AnchorScanTest, ASecondLineAnchorsBehindItsFirstWord)
{
    // A first line would win by its own weight bit: the page starts at the second.
    list.Column().m_start._Set(list.Para(0), 6);
    const CPlvListPos pos = AnchorAt(2100);
    EXPECT_EQ(pos._GetPara(), list.Para(0));
    EXPECT_EQ(pos._GetPos(), 9u) << "after \"big\"";
    EXPECT_EQ(AnchorAt(4500)._GetPara(), list.Para(1));
}

TEST_F(AnchorScanTest, AWrappingObjectIsSearchedForAndGivenItsWrapBack)
{
    ScanMarker marker;
    marker.list = &list;
    CPlvGenShapeObject object;
    object._SetTextWrap(1);
    CPlvListPos pos;
    pos._Clear();
    ASSERT_TRUE(PlvListPosFindShapeAnchorPos(pos, &marker, &object, 0, 1050, 4500));
    EXPECT_EQ(pos._GetPara(), list.Para(1));
    EXPECT_EQ(object._GetTextWrap(), 1u);
    marker.list = nullptr;
    EXPECT_FALSE(PlvListPosFindShapeAnchorPos(pos, &marker, &object, 0, 1050, 4500));
}

// A page of two columns: the first empty, the second showing the text from the second
// line of the first paragraph on.
class TwoColumnList : public TestList {
public:
    uint32_t _GetColDesCount() const override { return 1; }
    CPlvColDes* _GetColDes(uint32_t n) const override { return n == 0 ? &des : nullptr; }
    mutable CPlvColDes2<PLVCOLLO> des;
};

TEST(PageText, AnEmptyFirstColumnFallsBackToTheTopmostLineUnlessForced)
{
    ParaShapeEnv env;
    PlvListPaginator::Scoped paginator(&PaginateNothing);
    TestOwner owner;
    TwoColumnList list;
    FillList(list, &owner, L"Hello big world|x");
    ASSERT_TRUE(LayOutLines(list.Para(0), 0, {0, 6}));
    ASSERT_TRUE(LayOutLines(list.Para(1), 4000, {0}));
    list.des._ResetLayout();
    ASSERT_TRUE(list.des._SetColCount(0, 2));
    list.des._GetColLayoutAt(0, 0).m_start._Set(list.Para(0), 0);
    list.des._GetColLayoutAt(0, 0).m_end._Set(list.Para(0), 0);
    list.des._GetColLayoutAt(0, 1).m_start._Set(list.Para(0), 6);
    list.des._GetColLayoutAt(0, 1).m_end._Set(list.Para(1), list.Para(1)->_GetCharCount() - 1);

    CPlvListPos pos(&list, list.Para(1), 0);
    ASSERT_TRUE(PlvListPosSetPageTextPos(pos, 0, true));
    EXPECT_EQ(pos._GetPara(), list.Para(0));
    EXPECT_EQ(pos._GetPos(), 0u) << "forced: the empty column's start";
    ASSERT_TRUE(PlvListPosSetPageTextPos(pos, 0, false));
    EXPECT_EQ(pos._GetPara(), list.Para(0));
    EXPECT_EQ(pos._GetPos(), 6u) << "the page's topmost line, in the second column";
}

TEST(AnchorWeight, TheBitsRankTheCandidates)
{
    // A top-level line below the point outweighs a nested one above it, which outweighs
    // a nested one below it; among lines of one kind a first line wins a tie of the rest.
    const uint8_t topBelow = CPlvAnchorScanCtx::_GetWeight(true, false, 10, -10, nullptr, 1);
    const uint8_t nestedAbove = CPlvAnchorScanCtx::_GetWeight(false, false, 10, 10, nullptr, 0);
    const uint8_t nestedBelow = CPlvAnchorScanCtx::_GetWeight(false, false, 10, -10, nullptr, 0);
    EXPECT_GT(topBelow, nestedAbove);
    EXPECT_GT(nestedAbove, nestedBelow);
    EXPECT_EQ(CPlvAnchorScanCtx::_GetWeight(true, false, 0, 0, nullptr, 0), 0x3E);
    EXPECT_EQ(CPlvAnchorScanCtx::_GetWeight(false, true, -1, -1, nullptr, 3), 0);
}

TEST(AnchorAllowed, ListsInheritFromTheListHoldingTheirOwner)
{
    TestList top(KWZ_LISTABLE_TOPLEVEL);
    TestList plain(0);
    TestList host(PLVLISTABLE_ANCHORHOST);
    TestOwner inTop;
    inTop.m_anchorList = &top;
    TestOwner inPlain;
    inPlain.m_anchorList = &plain;
    host._Init(nullptr, &inTop);
    EXPECT_TRUE(CPlvAnchorScanCtx::_IsAnchorAllowed(&top));
    EXPECT_FALSE(CPlvAnchorScanCtx::_IsAnchorAllowed(&plain));
    EXPECT_TRUE(CPlvAnchorScanCtx::_IsAnchorAllowed(&host));
    host._SetParentCtrl(&inPlain);
    EXPECT_FALSE(CPlvAnchorScanCtx::_IsAnchorAllowed(&host));
    EXPECT_FALSE(CPlvAnchorScanCtx::_IsAnchorAllowed(nullptr));
}

TEST(AnchorAllowed, AnOwnerCycleEnds)
{
    // Two host lists each held by a control standing in the other: a damaged document.
    TestList first(PLVLISTABLE_ANCHORHOST);
    TestList second(PLVLISTABLE_ANCHORHOST);
    TestOwner inFirst;
    TestOwner inSecond;
    inFirst.m_anchorList = &first;
    inSecond.m_anchorList = &second;
    first._Init(nullptr, &inSecond);
    second._Init(nullptr, &inFirst);
    EXPECT_FALSE(CPlvAnchorScanCtx::_IsAnchorAllowed(&first));
}

TEST_F(AnchorScanTest, PageTextFallsBackToTheTopmostLineUnlessForced)
{
    // The column starts at the end of the first paragraph.
    const uint32_t end = list.Para(0)->_GetCharCount();
    list.Column().m_start._Set(list.Para(0), end);
    CPlvListPos pos(&list, list.Para(1), 0);
    ASSERT_TRUE(PlvListPosSetPageTextPos(pos, 0, true));
    EXPECT_EQ(pos._GetPara(), list.Para(0));
    EXPECT_EQ(pos._GetPos(), end);
    ASSERT_TRUE(PlvListPosSetPageTextPos(pos, 0, false));
    EXPECT_EQ(pos._GetPara(), list.Para(0));
    EXPECT_EQ(pos._GetPos(), 6u) << "the top line of the column's lines";

    // A column starting inside a paragraph is taken as it is.
    list.Column().m_start._Set(list.Para(1), 0);
    ASSERT_TRUE(PlvListPosSetPageTextPos(pos, 0, false));
    EXPECT_EQ(pos._GetPara(), list.Para(1));
    EXPECT_FALSE(PlvListPosSetPageTextPos(pos, 1, false)) << "no second page";
}

}  // namespace
