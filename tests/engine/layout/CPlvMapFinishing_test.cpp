#include <gtest/gtest.h>

#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvMapFinishing.h"
#include "engine/layout/PlvBoundaryOutline.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "tests/engine/layout/support/LayoutMap.h"

namespace {

// A map laid out by the real passes and then finished as the driver finishes a view.
class FinishingTest : public ::testing::Test, public LayoutMap {
protected:
    FinishingTest()
    {
        layout.m_nerve = &nerve;
        layout.m_viewIndex = 0;
        CPlvPageDef& page = sheet._GetPageDef();
        page._SetLeftMargin(0);
        page._SetRightMargin(0);
        page._SetTopMargin(0);
        page._SetBottomMargin(0);
        page._SetHeaderLen(0);
        page._SetFooterLen(0);
        page._SetLandscape(0);
    }
    void LayOut()
    {
        nerve._RebuildNeuronInfo();
        nerve._UpdateLink();
        layout._GrowthMappingView();
        layout._FinishMapping();
    }
    CKwzRect Shown() { return CPlvMapFinishing(layout)._GetMapExtent(0); }
    void SetContent(int32_t width, int32_t height)
    {
        sheet._GetPageDef()._SetPaperWidth(width);
        sheet._GetPageDef()._SetPaperHeight(height);
    }

    CPlvFormatter layout;
};

// Quarter steps of an A3 sheet's width and height.
constexpr int32_t kA3Width = 119055;
constexpr int32_t kA3Height = 84189;
constexpr int32_t kStepX = kA3Width / 2 / 2;

TEST_F(FinishingTest, ExtentHoldsEveryShownTopicWithHalfItsLine)
{
    CPlvNeuron* a = Placed(head, "A", 0, 0);
    CPlvNeuron* b = Placed(head, "B", 0, 0);
    LayOut();
    CKwzRect expected = head->_GetRect(0);
    for (CPlvNeuron* topic : {a, b}) {
        CKwzRect box = topic->_GetRect(0);
        box.OffsetRect(At(topic));
        expected.left = std::min(expected.left, box.left);
        expected.top = std::min(expected.top, box.top);
        expected.right = std::max(expected.right, box.right);
        expected.bottom = std::max(expected.bottom, box.bottom);
    }
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(nerve._GetNerveRealWidth(), expected.Width());
    EXPECT_EQ(nerve._GetNerveRealHorzOffset(), expected.left);
    EXPECT_EQ(nerve._GetNerveHorzOffset(), expected.left);
}

TEST_F(FinishingTest, HiddenCentralTopicHasAnEmptyExtent)
{
    Placed(head, "A", 0, 0);
    LayOut();
    head->_GetMappingData(0)->ShowDiagram(false);
    EXPECT_EQ(Shown(), CKwzRect(0, 0, 0, 0));
}

TEST_F(FinishingTest, CollapsedBranchAddsOnlyItsCollapseMark)
{
    head->_SetGrowthDir(PLVGROWTH_DIR_MAP_RIGHT);
    CPlvNeuron* a = Placed(head, "A", 0, 0);
    CPlvNeuron* a1 = Placed(a, "A1", 0, 0);
    Place(a1, 900000, 900000);
    a->_SetCollapse(true);
    LayOut();
    const CKwzPoint mark = a->_GetMappingData(0)->GetCollapsePt(1);
    const CKwzRect extent = Shown();
    EXPECT_EQ(extent.right, mark.x + 800);
    EXPECT_LT(extent.bottom, 900000);
}

TEST_F(FinishingTest, HiddenBoundaryDoesNotPullTheExtentToTheOrigin)
{
    // The whole map far from the origin: a hidden boundary answers an empty rectangle,
    // which must add nothing.
    head->_SetHorzLocalOffset(50000);
    head->_SetVertLocalOffset(40000);
    CPlvNeuron* a = Placed(head, "A", 0, 0);
    AddBoundary(a, PLVBOUNDARY_TYPE_RECTANGLE);
    layout.m_showHide = PLVSHOWHIDE_BOUNDARIES;
    SetContent(400000, 300000);
    LayOut();
    // The head's left edge and A's top (A stands out above the head) bound the map.
    EXPECT_EQ(nerve._GetNerveHorzOffset(), 50000);
    EXPECT_EQ(nerve._GetNerveVertOffset(), std::min<int64_t>(40000, a->_GetOffset(0).y));
    EXPECT_EQ(Shown().left, 50000);
    // The nerve keeps the size of the extent at the page fit.
    EXPECT_EQ(nerve._GetNerveWidth(), Shown().Width());
}

TEST_F(FinishingTest, HiddenRelationshipsAndBoundariesShowAgain)
{
    CPlvNeuron* a = Placed(head, "A", 0, 0);
    CPlvNeuron* b = Placed(head, "B", 0, 0);
    AddBoundary(a, PLVBOUNDARY_TYPE_RECTANGLE);
    std::vector<CPlvSoma*> lines;
    for (CPlvNeuron* from : {head, a}) {
        auto* relationship = new CPlvSomaRelationship;
        ASSERT_TRUE(relationship->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), from, nullptr, relationship);
        relationship->_SetEndNeuronUUID(b->_GetInstUUID());
        lines.push_back(relationship);
    }
    auto shown = [&](CPlvSoma* item) { return item->_GetMappingData(0)->IsShow(); };
    // The sheet hides them, the central topic's line included; then shows them again.
    layout.m_showHide = PLVSHOWHIDE_RELATIONSHIPS | PLVSHOWHIDE_BOUNDARIES;
    LayOut();
    EXPECT_FALSE(shown(lines[0]));
    EXPECT_FALSE(shown(lines[1]));
    EXPECT_FALSE(shown(PlvBoundaryItem(a)));
    layout.m_showHide = 0;
    LayOut();
    EXPECT_TRUE(shown(lines[0]));
    EXPECT_TRUE(shown(lines[1]));
    EXPECT_TRUE(shown(PlvBoundaryItem(a)));
    // A line from a topic in a collapsed branch stays hidden.
    CPlvNeuron* a1 = Placed(a, "A1", 0, 0);
    auto* inside = new CPlvSomaRelationship;
    ASSERT_TRUE(inside->_InitCtrl(Ctx(), nullptr));
    nerve._InsertSubSoma(Ctx(), a1, nullptr, inside);
    inside->_SetEndNeuronUUID(b->_GetInstUUID());
    a->_SetCollapse(true);
    LayOut();
    EXPECT_FALSE(shown(inside));
}

TEST_F(FinishingTest, PageGrowsAndShrinksInQuarterStepsOfA3)
{
    struct Case {
        int32_t content;
        int64_t right;
        int32_t width;
    };
    // Half the content is D; a part reaching past D grows by whole steps (a rest of
    // half a step or more takes one more), a part within a step of D grows by one, a part
    // wider than half an A3 with more than three steps of slack shrinks keeping two.
    const std::vector<Case> cases = {
        {100000, 50001, 100000 + kStepX},
        {100000, 50000 + kStepX * 6 / 10, 100000 + 2 * kStepX},
        {100000, 50000 - kStepX + 1, 100000 + kStepX},
        {100000, 10000, 100000},
        {400000, 60000, 400000 - 2 * kStepX},
    };
    for (const Case& c : cases) {
        SetContent(c.content, 80000);
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(CPlvMapFinishing(layout)._FitPageSize(&width, &height, CKwzRect(0, 0, c.right, 1000), 1));
        EXPECT_EQ(width, c.width) << c.right;
        EXPECT_EQ(height, 80000) << c.right;
    }
    // The part left of the origin counts on its own.
    SetContent(100000, 80000);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(CPlvMapFinishing(layout)._FitPageSize(&width, &height, CKwzRect(-50001, 0, 50001, 1000), 1));
    EXPECT_EQ(width, 100000 + 2 * kStepX);
}

TEST_F(FinishingTest, EmptyMapTakesA3)
{
    SetContent(100000, 80000);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(CPlvMapFinishing(layout)._FitPageSize(&width, &height, CKwzRect(0, 0, 0, 0), 0));
    EXPECT_EQ(width, kA3Width);
    EXPECT_EQ(height, kA3Height);
    // A page without content width is not fitted.
    SetContent(0, 80000);
    EXPECT_FALSE(CPlvMapFinishing(layout)._FitPageSize(&width, &height, CKwzRect(0, 0, 0, 0), 0));
}

TEST_F(FinishingTest, PageIsRefittedOnlyWhenTheExtentChangesSize)
{
    Placed(head, "A", 0, 0);
    SetContent(100000, 80000);
    LayOut();
    EXPECT_EQ(sheet._GetPageDef()._GetPaperWidth(), 100000);
    // A user's paper change stays while the map keeps its size.
    sheet._GetPageDef()._SetPaperWidth(123456);
    LayOut();
    EXPECT_EQ(sheet._GetPageDef()._GetPaperWidth(), 123456);
}

TEST_F(FinishingTest, TouchMappedCalloutKeepsItsViewPosition)
{
    CPlvNeuron* a = Placed(head, "A", 0, 0);
    CPlvNeuron* callout = Placed(a, "K", 0, 0, 1000, 500, PLVNEURON_KIND_CALLOUT);
    LayOut();
    callout->_SetHorzLocalOffset(7000);
    callout->_SetVertLocalOffset(-3000);
    callout->_SetFlagsTemporary(static_cast<uint16_t>(callout->_GetFlagsTemporary() | PLVNEURON_TMP_TOUCH_MAPPING));
    const CKwzPoint placed = At(callout);
    layout._ResolveTouchMapping();
    EXPECT_FALSE(callout->_GetTouchMapping());
    EXPECT_EQ(callout->_GetHorzLocalOffset(), 7000 - placed.x);
    EXPECT_EQ(callout->_GetVertLocalOffset(), -3000 - placed.y);
    // Drawn at its layout offset plus the new local offset: where the touch put it.
    EXPECT_EQ(callout->_GetOffset(0), CKwzPoint(7000, -3000));
}

TEST_F(FinishingTest, TouchSnappingKeepsTheGapOfTwoSiblings)
{
    struct Case {
        const char* name;
        int dragged;
        uint8_t mode;
        int32_t local;
        int32_t snapped;
    };
    // Three children 1000 high stacked without gaps (at -500, 500 and 1500): the dragged
    // one snaps back to the gap its two neighbours keep; without two neighbours it stays.
    // The neighbours are the siblings at the places the mode names, never the dragged
    // topic itself or one sibling twice: a first child centred between itself and the
    // next would move halfway onto it, and a second child "keeping the gap" of its
    // one preceding sibling taken twice would land on that sibling.
    const std::vector<Case> cases = {
        {"between its neighbours", 1, 2, 700, 0},          {"before the next two", 0, 1, 300, 0},
        {"after the previous two", 2, 3, 400, 0},          {"no second one after it", 2, 1, 400, 400},
        {"first child, no one before it", 0, 2, 300, 300}, {"one sibling before it", 1, 3, 300, 300},
    };
    for (const Case& c : cases) {
        head->_SetGrowthDir(PLVGROWTH_DIR_MAP_RIGHT);
        std::vector<CPlvNeuron*> children;
        for (int i = 0; i < 3; ++i)
            children.push_back(Placed(head, "C" + std::to_string(names.size()), 0, 0));
        LayOut();
        CPlvNeuron* dragged = children[static_cast<std::size_t>(c.dragged)];
        dragged->_SetVertLocalOffset(c.local);
        dragged->_SetTouchSnapping(c.mode);
        layout._ResolveTouchSnapping();
        EXPECT_EQ(dragged->_GetVertLocalOffset(), c.snapped) << c.name;
        EXPECT_EQ(dragged->_GetTouchSnapping(), 0) << c.name;
        for (CPlvNeuron* child : children)
            ASSERT_TRUE(TheTree()._DeleteNode(Ctx(), child, 1));
    }
}

}  // namespace
