/*
 * Checks the four points of the line that joins a child to its parent, and the two points of a
 * parent's collapse button. A test sets anchors, catalogs or sides on the topics, calculates the
 * points for one child or for all of them, and reads them back from the topic's mapping data.
 * Spreading moves starts that were stored earlier, so it has to follow the calculation. When an
 * out array is passed, the points go there and the stored ones stay as they were, which lets
 * several tests compare a stored line with a freshly calculated one.
 */
#include <gtest/gtest.h>

#include "tests/engine/layout/support/LayoutMap.h"

namespace {

class FiberTest : public ::testing::Test, public LayoutMap {
protected:
    // The central topic takes the direction of the context it is laid out in.
    FiberTest() { head->_SetGrowthDir(0); }

    CPlvGrowthMappingCtx Context(uint32_t direction, uint32_t flags = 0)
    {
        CPlvGrowthMappingCtx ctx(flags);
        ctx._SetGrowthMappingCtx(direction, PlvGrowthSide(direction), direction, Node(head), nullptr, 0, 1, 1, nullptr);
        return ctx;
    }
    static CKwzPoint Fiber(CPlvNeuron* topic, int index) { return topic->_GetMappingData(0)->GetFiberPt(index); }
    static CKwzPoint Collapse(CPlvNeuron* topic, int index) { return topic->_GetMappingData(0)->GetCollapsePt(index); }
    // The call fills both dimensions, but the expected stub lengths depend on the width alone.
    int64_t OutsetWidth(uint32_t side)
    {
        int64_t width = 0;
        int64_t height = 0;
        head->_GetShapeOutset(&width, &height, side);
        return width;
    }
};

TEST_F(FiberTest, CollapsePointsAgreeAcrossMapTreeAndClass)
{
    // The button needs an ordinary child; a parent with nothing but callouts gets none, as the
    // next test shows.
    Placed(head, "A", 8000, 0);
    formatter._CalcCollapsePts(Context(0x102), Node(head));
    // Copied because each later calculation overwrites the points stored on the central topic.
    const CKwzPoint map[2] = {Collapse(head, 0), Collapse(head, 1)};
    EXPECT_EQ(map[0], map[1]);
    EXPECT_EQ(map[0].y, head->_GetCollapseDepth(0) + 600);
    for (uint32_t direction : {0x202u, 0x302u}) {
        formatter._CalcCollapsePts(Context(direction), Node(head));
        EXPECT_EQ(Collapse(head, 0), map[0]) << std::hex << direction;
        EXPECT_EQ(Collapse(head, 1), map[1]) << std::hex << direction;
    }
    // An org chart's button hangs below the box: its two points differ by the stub.
    formatter._CalcCollapsePts(Context(0x405), Node(head));
    EXPECT_EQ(Collapse(head, 1).x, Collapse(head, 0).x);
    // The x is shared and the second point lies 1000 lower, so this stub is vertical.
    EXPECT_EQ(Collapse(head, 1).y - Collapse(head, 0).y, 1000);
}

TEST_F(FiberTest, OnlyCalloutChildrenGetNoCollapseButton)
{
    Placed(head, "K", 0, -3000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    // A marker no calculation would be expected to produce. Finding it intact shows that the pass
    // skipped the topic and did not store a default.
    head->_GetMappingData(0)->SetCollapsePt(0, CKwzPoint(1, 2));
    formatter._CalcCollapsePts(Context(0x102), Node(head));
    EXPECT_EQ(Collapse(head, 0), CKwzPoint(1, 2));
}

TEST_F(FiberTest, LongStubStyleFromACentredParent)
{
    // With this anchor the line starts at the centre of the parent's box, not on its edge, as the
    // first check on point 0 shows.
    head->_SetFiberAnchor(1);
    CPlvNeuron* a = Placed(head, "A", 8000, 500);
    CPlvNeuron* b = Placed(head, "B", 8000, 3000);
    a->_SetFiberCatalog(2);
    const CPlvGrowthMappingCtx ctx = Context(0x102);
    ASSERT_TRUE(formatter._CalcFiberPts(ctx, a, head, nullptr, -1));
    ASSERT_TRUE(formatter._CalcFiberPts(ctx, b, head, nullptr, -1));
    const CKwzRect box = head->_GetNeuronBoundRect_Lock(0);
    EXPECT_EQ(Fiber(a, 0), CKwzPoint(box.Width() / 2, box.Height() / 2));
    // The first segment is the stub plus the shape's outset on side 2. Catalog 2 makes the stub
    // 2700, while B, left at its default, gets a stub of 1.
    EXPECT_EQ(Fiber(a, 1).x - Fiber(a, 0).x, 2700 + OutsetWidth(2));
    EXPECT_EQ(Fiber(b, 1).x - Fiber(b, 0).x, 1 + OutsetWidth(2));
    // The line turns one unit past the end of the stub and is by then already at the height of its
    // last point.
    EXPECT_EQ(Fiber(a, 2), CKwzPoint(Fiber(a, 1).x + 1, Fiber(a, 3).y));
}

TEST_F(FiberTest, UnderlineParentStartsAtTheBottomCorner)
{
    CPlvNeuron* a = Placed(head, "A", 8000, 500);
    const CKwzRect box = head->_GetNeuronBoundRect_Lock(0);
    // The parent's catalog decides where the line leaves: 0 gives the bottom corner, and 2, set
    // below, gives the middle of the side. Each call replaces the points stored on the child, so
    // the checks must come straight after their own call.
    head->_SetNeuronCatalog(0);
    formatter._CalcFiberPts(Context(0x102), a, head, nullptr, -1);
    EXPECT_EQ(Fiber(a, 0), CKwzPoint(box.right, box.bottom));
    head->_SetNeuronCatalog(2);
    formatter._CalcFiberPts(Context(0x102), a, head, nullptr, -1);
    EXPECT_EQ(Fiber(a, 0), CKwzPoint(box.right, box.top + box.Height() / 2));
    // Growing left, the line leaves the left side.
    formatter._CalcFiberPts(Context(0x101), a, head, nullptr, -1);
    EXPECT_EQ(Fiber(a, 0).x, box.left);
    EXPECT_LT(Fiber(a, 1).x, Fiber(a, 0).x);
}

TEST_F(FiberTest, TreeChildAboveTheBranchStartTurnsOneUnitBelow)
{
    // Far above the central topic, so the turn cannot simply go down to the child's height. The
    // pass keeps it one unit below and one to the right of point 1.
    CPlvNeuron* a = Placed(head, "A", 3000, -5000);
    formatter._CalcFiberPts(Context(0x202), a, head, nullptr, -1);
    EXPECT_EQ(Fiber(a, 2).y, Fiber(a, 1).y + 1);
    EXPECT_EQ(Fiber(a, 2).x, Fiber(a, 1).x + 1);
}

TEST_F(FiberTest, NoLinesForCalloutsFloatingTopicsOrAPrepareRun)
{
    CPlvNeuron* callout = Placed(head, "K", 0, -3000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* floating = Placed(head, "F", 0, 3000, 1000, 500, PLVNEURON_KIND_FLOATING);
    CPlvNeuron* a = Placed(head, "A", 8000, 500);
    EXPECT_FALSE(formatter._CalcFiberPts(Context(0x102), callout, head, nullptr, -1));
    EXPECT_FALSE(formatter._CalcFiberPts(Context(0x102), floating, head, nullptr, -1));
    // The same child and parent give a line in a layout run; the prepare flag alone makes the call
    // refuse.
    EXPECT_FALSE(formatter._CalcFiberPts(Context(0x102, PLVGROWTH_PREPARE), a, head, nullptr, -1));
    CKwzPoint out[4];
    EXPECT_TRUE(formatter._CalcFiberPts(Context(0x102), a, nullptr, out, -1));
    // Still at its initial zero for two reasons: the refused prepare run stored nothing, and the
    // successful call wrote to `out`. That call also shows that a null parent is accepted.
    EXPECT_EQ(Fiber(a, 0), CKwzPoint(0, 0));
    EXPECT_NE(out[0], CKwzPoint(0, 0));
}

TEST_F(FiberTest, SingleChildOfASpreadAnchorDoesNotSpread)
{
    head->_SetFiberAnchor(2);
    head->_SetMappingGrowthSide(2);
    CPlvNeuron* a = Placed(head, "A", 8000, 500);
    formatter._CalcChildFiberPts(Context(0x102), Node(head));
    CKwzPoint alone[4];
    // Goes to an array, so the points stored by the child pass survive for the comparison. They
    // match because a single child leaves nothing to spread.
    formatter._CalcFiberPts(Context(0x102), a, head, alone, -1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Fiber(a, i), alone[i]) << i;

    // Three children spread their starts across half the box.
    CPlvNeuron* b = Placed(head, "B", 8000, 3000);
    Placed(head, "C", 8000, 6000);
    formatter._CalcChildFiberPts(Context(0x102), Node(head));
    CKwzPoint plain[4];
    formatter._CalcFiberPts(Context(0x102), b, head, plain, -1);
    // B is the middle one of the three and still moves, so the spread is not centred on it. Point
    // 0, on the parent, stays put.
    EXPECT_NE(Fiber(b, 1), plain[1]);
    EXPECT_EQ(Fiber(b, 0), plain[0]);
}

TEST_F(FiberTest, SplitSpreadWithEveryChildOnTheNearSide)
{
    head->_SetFiberAnchor(2);
    head->_SetMappingGrowthSide(0);
    std::vector<CPlvNeuron*> children;
    for (const char* name : {"A", "B", "C"}) {
        children.push_back(Placed(head, name, -8000, 0));
        children.back()->_SetMappingGrowthSide(1);
    }
    // Stores the unspread lines first, because the spread shifts the points it finds on the
    // children.
    for (CPlvNeuron* child : children)
        formatter._CalcFiberPts(Context(0x100), child, head, nullptr, 1);
    const CKwzPoint before = Fiber(children[0], 1);
    formatter._SpreadFiberStarts(Context(0x100), Node(head));
    // Half the box over two steps, twice for the first child, toward the near side.
    const int64_t step = (head->_GetNeuronBoundRect_Lock(0).Width() / 2) / 2;
    EXPECT_EQ(Fiber(children[0], 1), CKwzPoint(before.x - 2 * step, before.y));
}

TEST_F(FiberTest, ChildOnNoSideTakesTheIndexBeforeIt)
{
    head->_SetFiberAnchor(2);
    head->_SetMappingGrowthSide(0);
    CPlvNeuron* first = Placed(head, "A", 8000, 0);
    CPlvNeuron* second = Placed(head, "B", 8000, 3000);
    // 255 is neither near side 1 nor far side 2, so the first child belongs to no side and its
    // start must stay where the calculation put it.
    first->_SetMappingGrowthSide(255);
    second->_SetMappingGrowthSide(2);
    for (CPlvNeuron* child : {first, second})
        formatter._CalcFiberPts(Context(0x100), child, head, nullptr, 2);
    const CKwzPoint before = Fiber(first, 1);
    formatter._SpreadFiberStarts(Context(0x100), Node(head));
    EXPECT_EQ(Fiber(first, 1), before);
}

TEST_F(FiberTest, SplitSideOffsetCrossesToTheOtherSide)
{
    CPlvNeuron* a = Placed(head, "A", 8000, 0);
    a->_SetSpacing(500, 0);
    CPlvGrowthMappingCtx ctx = Context(0x100);
    // Replaces the side that Context derived from the direction, so that the two queries below can
    // ask for a different side and for the same one.
    ctx.m_outerSide = 2;
    int32_t value = -1;
    formatter._GetSplitSideOffset(ctx, 0, a, CKwzRect(0, 0, 4000, 2000), &value);
    // Crossing over costs the width of the rectangle plus twice the spacing and a fixed 1500: 4000
    // + 2 * 2000 = 8000. The height of 2000 plays no part.
    EXPECT_EQ(value, 4000 + 2 * (500 + 1500));
    formatter._GetSplitSideOffset(ctx, 2, a, CKwzRect(0, 0, 4000, 2000), &value);
    // Asking for the outer side itself needs no crossing. The previous answer was 8000, so the
    // zero was really written.
    EXPECT_EQ(value, 0);
}

}  // namespace
