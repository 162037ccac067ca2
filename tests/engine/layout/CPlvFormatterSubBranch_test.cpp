/*
 * Checks how a topic's sub-branch is laid out under a parent context and then moved into the
 * quadrant it must keep to. The formatter's onPass hook stands in for the real growth pass: it
 * puts A's children at a place the test chose and notes the quadrant of the context. MapA builds
 * the parent context, runs _MapSubBranch and returns the out shift, so a test sets A's direction
 * and the place first and then compares the shift, the children and the recorded passes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/layout/support/LayoutMap.h"

namespace {

class SubBranchTest : public ::testing::Test, public LayoutMap {
protected:
    SubBranchTest()
    {
        a = Placed(head, "A", 6000, 1000);
        a1 = Placed(a, "A1", 0, 0);
        a2 = Placed(a, "A2", 0, 0);
        nerve._RebuildNeuronInfo();
        // The sub-branch's pass puts A's children where the test says and notes the
        // quadrant it was given.
        formatter.onPass = [this](CPlvGrowthMappingCtx& ctx) {
            quadrants.push_back(ctx.m_quadrant);
            // Passes for other topics are noted too but must not move A's children.
            if (ctx._GetSequenceNeuron() == a) {
                Place(a1, place.x, place.y);
                Place(a2, place.x, place.y + 2000);
            }
        };
    }

    // Lays out A's children under a parent context of the direction and flags.
    CKwzPoint MapA(uint32_t direction, uint32_t flags, CKwzPoint out = CKwzPoint(7, 7))
    {
        // The default out of (7, 7) is a marker: a test that gets it back knows that the run wrote
        // no shift.
        CPlvGrowthMappingCtx ctx(flags);
        ctx._SetGrowthMappingCtx(direction, PlvGrowthSide(direction), direction, Node(head), nullptr, 0, 1, 1, nullptr);
        CKwzRect rect = a->_GetRect(0);
        // Moves the box from A's own coordinates to its place on the map, where the children's
        // positions are given too.
        rect.OffsetRect(At(a));
        formatter._MapSubBranch(ctx, a, Node(a), &rect, nullptr, &out)._Run();
        return out;
    }

    CPlvNeuron* a = nullptr;
    CPlvNeuron* a1 = nullptr;
    CPlvNeuron* a2 = nullptr;
    CKwzPoint place{0, 0};
    std::vector<uint8_t> quadrants;
};

TEST_F(SubBranchTest, OwnDirectionIsClampedIntoItsQuadrant)
{
    // A grows Tree-left under a Tree-right branch: its sub-branch must stay right of A's
    // left edge and below its top (quadrant 5).
    a->_SetGrowthDir(0x201);
    // A's corner is at (6000, 1000), so children starting at (2000, 500) lie 4000 too far left and
    // 500 too high. The shift (4000, 500) replaces the (7, 7) in out and brings the second child
    // from (2000, 2500) to (6000, 3000).
    place = CKwzPoint(2000, 500);
    const CKwzPoint out = MapA(0x202, 0);
    EXPECT_EQ(quadrants, (std::vector<uint8_t>{5}));
    EXPECT_EQ(out, CKwzPoint(4000, 500));
    EXPECT_EQ(At(a1), CKwzPoint(6000, 1000));
    EXPECT_EQ(At(a2), CKwzPoint(6000, 3000));
}

TEST_F(SubBranchTest, BranchInsideItsQuadrantStaysAndKeepsTheOutShift)
{
    a->_SetGrowthDir(0x201);
    // Already right of 6000 and below 1000, so there is nothing to correct.
    place = CKwzPoint(7000, 1500);
    EXPECT_EQ(MapA(0x202, 0), CKwzPoint(7, 7));
    EXPECT_EQ(At(a1), CKwzPoint(7000, 1500));
}

TEST_F(SubBranchTest, PrepareRunAsksForAQuadrantOnlyWhenTheSidesAreOpposed)
{
    a->_SetGrowthDir(0x201);
    place = CKwzPoint(7000, 1500);
    MapA(0x202, PLVGROWTH_PREPARE);
    a->_SetGrowthDir(0x301);
    MapA(0x202, PLVGROWTH_PREPARE);
    // The list grows over both runs: 5 comes from direction 0x201 and 0 from 0x301.
    EXPECT_EQ(quadrants, (std::vector<uint8_t>{5, 0}));
}

TEST_F(SubBranchTest, MapFamilyGetsAPrepareRunOfItsOwn)
{
    a->_SetGrowthDir(0x102);
    place = CKwzPoint(7000, 1500);
    // Only the calls of the run below may be compared.
    formatter.calls.clear();
    MapA(0x202, 0);
    std::vector<std::string> passes;
    for (const PassCall& call : formatter.calls)
        passes.push_back(call.pass);
    EXPECT_EQ(passes, (std::vector<std::string>{"class", "side"}));
    EXPECT_EQ(formatter.calls.front().flags, PLVGROWTH_PREPARE | PLVGROWTH_RIGHT_HALF);
    EXPECT_EQ(formatter.calls.back().flags, 0u);
}

// The children straddle the anchor on both axes, so each corner code needs a real move. Code 1
// brings the left and top edges from 1000 to 2000, and code 3 pulls the right and bottom edges
// back to 2000. Codes 9 to 12 move along one axis, 13 along none. A's own box at x 6000 does not
// count in the extent.
TEST_F(SubBranchTest, QuadrantCodesOfOneCornerShiftAlike)
{
    Place(a1, 1000, 1000);
    Place(a2, 3000, 4000);
    const CKwzRect outer = a2->_GetRect(0);
    CPlvGrowthMappingCtx ctx(0);
    ctx._SetGrowthMappingCtx(0x202, 2, 0x202, Node(a), nullptr, 0, 1, 1, nullptr);
    const CKwzPoint anchor(2000, 2000);
    auto shiftFor = [&](uint8_t quadrant) {
        ctx._SetShift(quadrant, &anchor);
        return formatter._GetQuadrantShift(ctx, 2, a, Node(a));
    };
    const int64_t right = 3000 + outer.Width();
    const int64_t bottom = 4000 + outer.Height();
    EXPECT_EQ(shiftFor(1), CKwzPoint(1000, 1000));
    EXPECT_EQ(shiftFor(2), CKwzPoint(1000, 2000 - bottom));
    EXPECT_EQ(shiftFor(3), CKwzPoint(2000 - right, 2000 - bottom));
    EXPECT_EQ(shiftFor(4), CKwzPoint(2000 - right, 1000));
    for (uint8_t quadrant = 1; quadrant <= 4; ++quadrant)
        EXPECT_EQ(shiftFor(quadrant), shiftFor(static_cast<uint8_t>(quadrant == 1   ? 5
                                                                    : quadrant == 2 ? 7
                                                                    : quadrant == 3 ? 8
                                                                                    : 6)));
    EXPECT_EQ(shiftFor(9), CKwzPoint(2000 - right, 0));
    EXPECT_EQ(shiftFor(10), CKwzPoint(1000, 0));
    EXPECT_EQ(shiftFor(11), CKwzPoint(0, 2000 - bottom));
    EXPECT_EQ(shiftFor(12), CKwzPoint(0, 1000));
    EXPECT_EQ(shiftFor(13), CKwzPoint(0, 0));
}

TEST_F(SubBranchTest, HiddenCalloutsAreNotArranged)
{
    CPlvNeuron* callout = Add(a, 1, "K", PLVNEURON_KIND_CALLOUT);
    Box(callout, 1000, 500);
    Place(callout, 6000, 1000);
    CPlvNeuron* k1 = Placed(callout, "K1", 6000, 1000);
    // The rebuild in the constructor ran before the callout and its child existed.
    nerve._RebuildNeuronInfo();
    // Right of and below A's corner, so A's children ask for no shift and a change in out must
    // come from the callout.
    place = CKwzPoint(7000, 5000);
    formatter.m_showHide = PLVSHOWHIDE_CALLOUTS;
    EXPECT_EQ(MapA(0x202, 0), CKwzPoint(7, 7));
    EXPECT_EQ(At(k1), CKwzPoint(6000, 1000));
    // Shown, the callout's branch below its box pushes the owner down by the overlap.
    formatter.m_showHide = 0;
    const CKwzPoint out = MapA(0x202, 0);
    EXPECT_EQ(out.x, 0);
    EXPECT_GT(out.y, 0);
}

}  // namespace
