/*
 * Checks how the formatter shifts, counts and measures branches of a map whose topics the test
 * puts in place by hand, without a layout pass. Placed gives a topic its position and SetPoints
 * its fiber, collapse and tail points, so an expected value is a known start plus the shift of the
 * fixture. The tests vary the mask, the stop topic or the formatter's m_showHide, then read
 * positions through At and points through the mapping data of view 0. The last one runs the same
 * kind of work over a very deep chain on a small stack.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"
#include "tests/engine/layout/support/LayoutMap.h"
#include "tests/support/PlvSmallStack.h"

namespace {

class ShiftTest : public ::testing::Test, public LayoutMap {
protected:
    // Spreads the points by one unit so that a mixed-up index shows. With base 10 the fiber points
    // run from (10, 10) to (13, 10), and the two collapse points are (10, 10) and (10, 11).
    static void SetPoints(CPlvNeuron* topic, int64_t base)
    {
        PLVMAPPINGDATANEURON* result = topic->_GetMappingData(0);
        const CKwzPoint points[4] = {{base, base}, {base + 1, base}, {base + 2, base}, {base + 3, base}};
        result->SetFiberPt(points);
        result->SetCollapsePt(0, CKwzPoint(base, base));
        result->SetCollapsePt(1, CKwzPoint(base, base + 1));
        result->SetCalloutTailPt(CKwzPoint(base, base));
    }
    static CKwzPoint Fiber(CPlvNeuron* topic, int index) { return topic->_GetMappingData(0)->GetFiberPt(index); }
    // The nerve receives the item as a raw pointer that the tests never delete; the returned
    // pointer only serves to reach the item's mapping data.
    CPlvSomaBoundary* AddBoundary(CPlvNeuron* topic, uint32_t type)
    {
        auto* boundary = new CPlvSomaBoundary();
        boundary->_SetBoundary(type);
        nerve._InsertSubSoma(Ctx(), topic, nullptr, boundary);
        return boundary;
    }

    // The two parts differ in size and sign, so swapped axes or a lost sign would show in the
    // expected values.
    const CKwzPoint shift{100, -50};
};

TEST_F(ShiftTest, ZeroShiftMovesNothing)
{
    CPlvNeuron* a = Placed(head, "A", 5000, 0);
    CPlvNeuron* callout = Placed(a, "K", 5000, -2000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    SetPoints(callout, 10);
    formatter._ShiftNeuronBranch(CKwzPoint(0, 0), Node(a), 0x07);
    formatter._ShiftCalloutChain(CKwzPoint(0, 0), Node(callout), true);
    EXPECT_EQ(At(a), CKwzPoint(5000, 0));
    EXPECT_EQ(At(callout), CKwzPoint(5000, -2000));
    EXPECT_EQ(callout->_GetMappingData(0)->GetCalloutTailPt(), CKwzPoint(10, 10));
}

TEST_F(ShiftTest, BranchMovesWithItsPoints)
{
    CPlvNeuron* a = Placed(head, "A", 5000, 0);
    CPlvNeuron* callout = Placed(a, "K", 5000, -2000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* a1 = Placed(a, "A1", 9000, 0);
    CPlvNeuron* a11 = Placed(a1, "A11", 13000, 0);
    CPlvSomaBoundary* boundary = AddBoundary(a1, 3);
    auto* outline = dynamic_cast<PLVMAPPINGDATABOUNDARY*>(boundary->_GetMappingData(0));
    ASSERT_NE(outline, nullptr);
    // GetBoundaryPt hands out a reference, so this writes the outline itself. After the shift (1,
    // 2) must read (101, -48).
    outline->GetBoundaryPt() = {CKwzPoint(1, 2), CKwzPoint(3, 4)};
    for (CPlvNeuron* topic : {a, callout, a1, a11})
        SetPoints(topic, 10);

    formatter._ShiftNeuronBranch(shift, Node(a), 0x07);
    EXPECT_EQ(At(a), CKwzPoint(5100, -50));
    EXPECT_EQ(At(callout), CKwzPoint(5100, -2050));
    EXPECT_EQ(At(a11), CKwzPoint(13100, -50));
    // Fiber point 0 starts at (10, 10) and point 3 at (13, 10); adding (100, -50) gives (110, -40)
    // and (113, -40).
    EXPECT_EQ(Fiber(a11, 0), CKwzPoint(110, -40));
    EXPECT_EQ(Fiber(a11, 3), CKwzPoint(113, -40));
    // The callout's tail and the collapse points of the topics with children follow;
    // a topic without children keeps its collapse points.
    EXPECT_EQ(callout->_GetMappingData(0)->GetCalloutTailPt(), CKwzPoint(110, -40));
    EXPECT_EQ(a1->_GetMappingData(0)->GetCollapsePt(1), CKwzPoint(110, -39));
    EXPECT_EQ(a11->_GetMappingData(0)->GetCollapsePt(1), CKwzPoint(10, 11));
    EXPECT_EQ(outline->GetBoundaryPt(), (std::vector<CKwzPoint>{{101, -48}, {103, -46}}));
}

// The order of the children is what counts here: floating, callout, plain topic, callout. The
// first callout stays because it follows the floating topic directly, while the plain topic goes
// from (300, 300) to (400, 250).
TEST_F(ShiftTest, LeadingCalloutAfterAFloatingTopicIsSkipped)
{
    CPlvNeuron* floating = Placed(head, "F", 100, 100, 1000, 500, PLVNEURON_KIND_FLOATING);
    CPlvNeuron* callout = Placed(head, "K", 200, 200, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* a = Placed(head, "A", 300, 300);
    CPlvNeuron* second = Placed(head, "K2", 400, 400, 1000, 500, PLVNEURON_KIND_CALLOUT);
    formatter._ShiftChildNeurons(shift, Node(head), nullptr, 0, 0x22, nullptr, 0);
    EXPECT_EQ(At(floating), CKwzPoint(100, 100));
    EXPECT_EQ(At(callout), CKwzPoint(200, 200));
    EXPECT_EQ(At(a), CKwzPoint(400, 250));
    // The skip ended at the topic: a later callout moves.
    EXPECT_EQ(At(second), CKwzPoint(500, 350));
}

TEST_F(ShiftTest, DirectChildrenMoveOnlyTheirEndPoints)
{
    CPlvNeuron* a = Placed(head, "A", 5000, 0);
    CPlvNeuron* a1 = Placed(a, "A1", 9000, 0);
    SetPoints(a, 10);
    SetPoints(a1, 10);
    // With 0x47 the direct child keeps fiber points 0 and 1 while point 2 goes from (12, 10) to
    // (112, -40). The grandchild is a level deeper and has its points moved from the first to the
    // last.
    formatter._ShiftChildNeurons(shift, Node(head), nullptr, 0, 0x47, nullptr, 0);
    EXPECT_EQ(Fiber(a, 0), CKwzPoint(10, 10));
    EXPECT_EQ(Fiber(a, 1), CKwzPoint(11, 10));
    EXPECT_EQ(Fiber(a, 2), CKwzPoint(112, -40));
    EXPECT_EQ(Fiber(a1, 0), CKwzPoint(110, -40));
    EXPECT_EQ(Fiber(a1, 3), CKwzPoint(113, -40));
}

// The mask 0x07 carries a callout along in BranchMovesWithItsPoints; here m_showHide hides
// callouts, and that wins over the mask.
TEST_F(ShiftTest, HiddenCalloutsStayEvenWhenAsked)
{
    CPlvNeuron* callout = Placed(head, "K", 200, 200, 1000, 500, PLVNEURON_KIND_CALLOUT);
    formatter.m_showHide = PLVSHOWHIDE_CALLOUTS;
    formatter._ShiftChildNeurons(shift, Node(head), nullptr, 0, 0x07, nullptr, 0);
    EXPECT_EQ(At(callout), CKwzPoint(200, 200));
}

TEST_F(ShiftTest, CalloutChainNeverMovesTheCentralTopic)
{
    CPlvNeuron* k1 = Placed(head, "K1", 0, -3000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* k2 = Placed(k1, "K2", 0, -5000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* a = Placed(head, "A", 5000, 0);
    CPlvNeuron* ka = Placed(a, "KA", 5000, -2000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    nerve._RebuildNeuronInfo();
    // The walk goes from K2 up through K1, which moves from (0, -3000) to (100, -3050), and stops
    // at the central topic. A is no part of this chain and stays.
    formatter._ShiftCalloutChain(shift, Node(k2), true);
    EXPECT_EQ(At(head), CKwzPoint(0, 0));
    EXPECT_EQ(At(k1), CKwzPoint(100, -3050));
    EXPECT_EQ(At(a), CKwzPoint(5000, 0));
    // A chain that ends at a topic moves that topic's branch.
    formatter._ShiftCalloutChain(shift, Node(ka), false);
    EXPECT_EQ(At(a), CKwzPoint(5100, -50));
    EXPECT_EQ(At(head), CKwzPoint(0, 0));
}

TEST_F(ShiftTest, NodeCountTakesTopicsTheStopFilterLetsThrough)
{
    Placed(head, "K", 0, 0, 1000, 500, PLVNEURON_KIND_CALLOUT);
    Placed(head, "F", 0, 0, 1000, 500, PLVNEURON_KIND_FLOATING);
    // The map holds only a callout and a floating topic so far, and neither counts.
    EXPECT_EQ(formatter._GetNodeCount(Node(head), nullptr, 0), 0u);
    Placed(head, "A", 0, 0);
    CPlvNeuron* b = Placed(head, "B", 0, 0);
    Placed(head, "C", 0, 0);
    EXPECT_EQ(formatter._GetNodeCount(Node(head), nullptr, 0), 3u);
    // The right half takes the children before the split topic, the left half the rest.
    EXPECT_EQ(formatter._GetNodeCount(Node(head), b, PLVSTOP_BEFORE), 1u);
    // B itself falls into this half, so 1 + 2 gives the 3 of the unsplit count and no child is
    // counted twice.
    EXPECT_EQ(formatter._GetNodeCount(Node(head), b, 0x10), 2u);
}

TEST_F(ShiftTest, ExtentGrowsAlongTheGrowthAxis)
{
    CPlvNeuron* a = Placed(head, "A", 5000, 3000, 2000, 1000);
    const CKwzRect outer = a->_GetRect(0);
    CKwzRect rect(0, 0, 100, 100);
    // Growth value 2 stretches the bottom only: the right edge stays at 100 although the topic
    // begins at x 5000. The size added is that of _GetRect, not the 2000 by 1000 given to Placed.
    formatter._ExtendBranchRect(a, &rect, 2);
    EXPECT_EQ(rect, CKwzRect(0, 0, 100, 3000 + outer.Height()));
    // Value 5 stretches the right edge only. The rectangle still holds the bottom from the call
    // before, so both edges are checked together.
    formatter._ExtendBranchRect(a, &rect, 5);
    EXPECT_EQ(rect, CKwzRect(0, 0, 5000 + outer.Width(), 3000 + outer.Height()));
}

// A walk that used one stack frame per level would run out of stack at this depth. The chain is
// built on the normal stack, and only the three calls under test run on the small one.
TEST_F(ShiftTest, DeepChainShiftsMeasuresAndCollectsWithoutStackGrowth)
{
    constexpr int kDepth = kPlvDeeperThanSmallStack;
    CPlvNeuron* parent = head;
    for (int level = 0; level < kDepth; ++level) {
        CPlvNeuron* topic = nerve._CreateNeuron();
        ASSERT_TRUE(TheTree()._Insert(Ctx(), parent, topic, 2));
        Place(topic, 1000 * (level + 1), 10 * (level + 1));
        parent = topic;
    }
    CPlvNeuron* deepest = parent;
    CKwzRect extent;
    bool measured = false;
    std::vector<CKwzPoint> points;
    // The order matters: the extent is measured after the shift, so its right edge includes the
    // extra 100. Results leave through captured variables, because a failed ASSERT inside the
    // lambda would end only the lambda and not the test.
    PlvOnSmallStack([&] {
        formatter._ShiftChildNeurons(shift, Node(head), nullptr, 0, 0x07, nullptr, 0);
        measured = _GetBranchBoundRect(0, 0, &extent, 0, Node(head), 0, 0, nullptr, 0);
        formatter._CollectBoundaryPoints(points, Node(head), 8, 0);
    });
    EXPECT_EQ(At(deepest), CKwzPoint(1000 * kDepth + 100, 10 * kDepth - 50));
    ASSERT_TRUE(measured);
    EXPECT_EQ(extent.right, 1000 * kDepth + 100 + deepest->_GetRect(0).Width());
    // Four corners per level.
    EXPECT_EQ(points.size(), 4u * kDepth);
}

}  // namespace
