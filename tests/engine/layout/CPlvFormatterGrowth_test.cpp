/*
 * Checks how a growth direction word is turned into a side, a layout pass, a child's direction and
 * a tie between branches. In the tables the high part of a word picks the family and the low digit
 * the side; context flags 0x10 and 0x20 choose the horizontal half of a split, 0x100 and 0x200 the
 * vertical one, and 0x1 marks a prepare run. The first tests use a bare context, while the fixture
 * tests add a map and run the formatter. Dispatch is observed through the calls the formatter
 * records, in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "tests/engine/layout/support/LayoutMap.h"

namespace {

struct SideCase {
    // Becomes the suffix of the generated test name, so it must be unique and contain letters and
    // digits only.
    const char* name;
    uint32_t direction;
    uint32_t flags;
    uint32_t side;
};

class GrowthDirectionSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(GrowthDirectionSide, SplitSidesFollowTheHalf)
{
    CPlvGrowthMappingCtx ctx(GetParam().flags);
    // The side comes from the third argument and the flags alone, so the topic, the rectangle and
    // the hint can be null.
    ctx._SetGrowthMappingCtx(0, 0, GetParam().direction, nullptr, nullptr, 0, 0, 0, nullptr);
    EXPECT_EQ(ctx._GrowthDirectionSide(), GetParam().side);
}

// A split word resolves only through flags of its own axis: 0x403 with 0x200 gives side 5, but
// with the horizontal 0x20 it stays at 3. A word that already names a side ignores the halves, so
// 0x201 with 0x20 remains 1.
INSTANTIATE_TEST_SUITE_P(Cases, GrowthDirectionSide,
                         ::testing::Values(SideCase{"MapNoHalf", 0x100, 0, 0}, SideCase{"MapLeftHalf", 0x100, 0x10, 1},
                                           SideCase{"MapRightHalf", 0x100, 0x20, 2},
                                           SideCase{"OrgSplitLower", 0x403, 0x200, 5},
                                           SideCase{"OrgSplitUpper", 0x403, 0x100, 4},
                                           SideCase{"OrgSplitNoHalf", 0x403, 0x20, 3},
                                           SideCase{"TreeLeftKeepsItsSide", 0x201, 0x20, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GrowthMappingCtxTest, StoreAndRestoreCarryFlagsRectangleAndQuadrant)
{
    CKwzRect bound(0, 0, 10, 10);
    CKwzPoint hint(1, 2);
    CPlvGrowthMappingCtx ctx(0x21);
    // Any non-null address will do, since the test only looks at whether the pointer is forgotten.
    // It must not be used as a topic.
    ctx._SetCacheSplitNeuron(reinterpret_cast<CPlvNeuron*>(&bound));
    ctx._SetGrowthMappingCtx(0x100, 0, 0x202, nullptr, &bound, 4, 2, 3, &hint);
    // Setting the context forgets the split topics but keeps flags and quadrant.
    EXPECT_EQ(ctx._GetCacheSplitNeuron(), nullptr);
    EXPECT_TRUE(ctx._IsPrepareMapType());
    const CKwzPoint anchor(5, 6);
    ctx._SetShift(12, &anchor);

    // Created with no flags, so the 0x21 seen after the restore can only have come from the store.
    CPlvGrowthMappingCtx saved(0);
    CKwzRect savedRect(0, 0, 0, 0);
    // The context refers to the rectangle by address, so the rectangle's value needs a separate
    // copy; saving the pointer would not protect it from the change below.
    ctx._StoreMappingCtx(saved, &savedRect);
    ctx._StoreQuadrant(saved);
    // Drops the half, 0x20, and keeps the prepare bit 0x1.
    ctx._ClearMappingDirFlag();
    EXPECT_EQ(ctx.m_flags, 0x1u);
    bound = CKwzRect(-5, -5, 50, 50);
    // Clears the quadrant but, given no point, leaves the anchor as it was.
    ctx._SetShift(0, nullptr);
    EXPECT_EQ(ctx.m_shiftPt, anchor);

    ctx._RestoreMappingCtx(saved, &savedRect);
    ctx._RestoreQuadrant(saved);
    EXPECT_EQ(ctx.m_flags, 0x21u);
    // The restore writes through the context's pointer, so the caller's own rectangle gets its old
    // value back.
    EXPECT_EQ(bound, CKwzRect(0, 0, 10, 10));
    EXPECT_EQ(ctx.m_quadrant, 12);
    EXPECT_EQ(ctx.m_shiftPt, anchor);
}

class GrowthTest : public ::testing::Test, public LayoutMap {
protected:
    // Runs the whole mapping for one direction and returns the names of the passes in the order
    // they were called. The record is cleared first because the formatter is shared by every
    // dispatch in a test.
    std::vector<std::string> Dispatch(uint32_t direction, uint32_t flags)
    {
        formatter.calls.clear();
        CPlvGrowthMappingCtx ctx(flags);
        ctx._SetGrowthMappingCtx(direction, 0, direction, Node(head), nullptr, 0, 1, 1, nullptr);
        formatter._GrowthMapping(ctx)._Run();
        std::vector<std::string> passes;
        for (const PassCall& call : formatter.calls)
            passes.push_back(call.pass);
        return passes;
    }
};

// A prepare run sends map and org chart words through the class pass, and a split word then goes
// on to its own split pass as well; a layout run calls a single pass. Words with no family, or
// with a side their family lacks, such as 0x103, reach no pass in either run.
TEST_F(GrowthTest, EachWordReachesItsFamilysPass)
{
    using Passes = std::vector<std::string>;
    const struct {
        uint32_t direction;
        Passes prepare;
        Passes layout;
    } rows[] = {
        {0x100, {"class", "split"}, {"split"}},
        {0x101, {"class"}, {"side"}},
        {0x102, {"class"}, {"side"}},
        {0x201, {"tree"}, {"tree"}},
        {0x202, {"tree"}, {"tree"}},
        {0x301, {"class"}, {"class"}},
        {0x302, {"class"}, {"class"}},
        {0x403, {"class", "orgsplit"}, {"orgsplit"}},
        {0x404, {"class"}, {"org"}},
        {0x405, {"class"}, {"org"}},
        {0x0, {}, {}},
        {0x103, {}, {}},
        {0x203, {}, {}},
        {0x500, {}, {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Dispatch(row.direction, PLVGROWTH_PREPARE), row.prepare) << std::hex << row.direction;
        EXPECT_EQ(Dispatch(row.direction, 0), row.layout) << std::hex << row.direction;
    }
}

// A child without a direction of its own takes the context's. With own 0, context 0x403 and flags
// 0x201, it inherits 0x403, and the prepare bit together with the lower half narrows that to
// 0x405. A word that already names a side, such as 0x202, passes through unchanged.
TEST_F(GrowthTest, ChildDirectionResolvesSplitSidesByRun)
{
    CPlvNeuron* child = Placed(head, "A", 0, 0);
    const struct {
        uint32_t own;
        uint32_t context;
        uint32_t flags;
        uint32_t answer;
    } rows[] = {
        // A layout run keeps a split word; a prepare run narrows it to the half.
        {0x100, 0x100, 0x20, 0x100},
        {0x100, 0x100, 0x21, 0x102},
        {0x202, 0x100, 0x20, 0x202},
        {0x202, 0x100, 0x21, 0x202},
        {0x0, 0x100, 0x11, 0x101},
        {0x0, 0x403, 0x201, 0x405},
        {0x0, 0x403, 0x101, 0x404},
        {0x0, 0x403, 0x1, 0x403},
        {0x0, 0x100, 0x0, 0x100},
        // Both halves of the far (near) sides: a split org chart takes its vertical half,
        // a split map its horizontal one; one half only resolves its own kind of split.
        {0x403, 0x100, 0x221, 0x405},
        {0x100, 0x100, 0x221, 0x102},
        {0x403, 0x100, 0x111, 0x404},
        {0x100, 0x100, 0x121, 0x102},
        {0x403, 0x100, 0x121, 0x403},
        {0x100, 0x100, 0x211, 0x100},
        {0x302, 0x100, 0x11, 0x302},
    };
    for (const auto& row : rows) {
        child->_SetGrowthDir(row.own);
        CPlvGrowthMappingCtx ctx(row.flags);
        ctx._SetGrowthMappingCtx(0, 0, row.context, Node(head), nullptr, 0, 1, 1, nullptr);
        EXPECT_EQ(formatter._GetChildGrowthDir(ctx, child), row.answer)
            << std::hex << row.own << " in " << row.context << " flags " << row.flags;
    }
}

TEST_F(GrowthTest, BranchShiftTiesASubBranchOfAnotherDirection)
{
    CPlvNeuron* child = Placed(head, "A", 3000, 4000);
    // The offsets are set before the table runs, which shows that they are ignored unless asked
    // for; the last case then adds them: 9000 + 7 and 4000 + 9.
    child->_SetHorzLocalOffset(7);
    child->_SetVertLocalOffset(9);
    // Left, top, right and bottom all differ, so an anchor shows which edges it was taken from:
    // (9000, 4000) is the right edge and the top.
    const CKwzRect placed(3000, 4000, 9000, 8000);
    // Some anchors line the topic up with the bottom of the placed branch, so they lie one topic
    // height above 8000; a height of 1000 would give 7000.
    const int64_t height = child->_GetRect(0).Height();
    const struct {
        const char* name;
        uint32_t outer;
        uint32_t outerSide;
        uint32_t sub;
        bool answer;
        uint8_t quadrant;
        CKwzPoint anchor;
    } rows[] = {
        {"SameSideMap", 0x102, 2, 0x102, false, 0, {0, 0}},
        {"TreeRightUnderMapLeft", 0x101, 1, 0x202, true, 6, {9000, 4000}},
        {"MapRightUnderTreeLeft", 0x201, 1, 0x102, true, 6, {9000, 8000 - height}},
        {"OrgUnderMapRight", 0x102, 2, 0x405, true, 5, {3000, 4000}},
        {"TreeLeftUnderOrgDown", 0x405, 5, 0x201, true, 5, {3000, 4000}},
        {"ClassRightUnderOrgUp", 0x404, 4, 0x302, true, 7, {9000, 8000}},
        {"OrgUpUnderOrgDown", 0x405, 5, 0x404, true, 12, {0, 4000}},
        {"TreeLeftUnderClassRight", 0x302, 2, 0x201, true, 10, {3000, 4000}},
        {"MapLeftUnderTreeRight", 0x202, 2, 0x101, true, 5, {3000, 8000 - height}},
    };
    for (const auto& row : rows) {
        // A new context for each row, so that a quadrant from the row before cannot pass for an
        // answer.
        CPlvGrowthMappingCtx sub(0);
        sub._SetGrowthMappingCtx(row.outer, row.outerSide, row.sub, Node(child), nullptr, 0, 2, 2, nullptr);
        EXPECT_EQ(formatter._GetBranchShift(sub, row.outer, row.outerSide, child, placed, false), row.answer)
            << row.name;
        EXPECT_EQ(sub.m_quadrant, row.quadrant) << row.name;
        // Quadrant 0 means there is no tie, so there is no anchor to compare.
        if (row.quadrant != 0) {
            EXPECT_EQ(sub.m_shiftPt, row.anchor) << row.name;
        }
    }
    // Asked with the local offsets, the anchor follows the topic the user moved.
    CPlvGrowthMappingCtx sub(0);
    sub._SetGrowthMappingCtx(0x101, 1, 0x202, Node(child), nullptr, 0, 2, 2, nullptr);
    formatter._GetBranchShift(sub, 0x101, 1, child, placed, true);
    EXPECT_EQ(sub.m_shiftPt, CKwzPoint(9007, 4009));
}

TEST_F(GrowthTest, CalloutOfTheCentreNeedsNoQuadrant)
{
    CPlvNeuron* callout = Placed(head, "K", 0, -3000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvGrowthMappingCtx sub(0);
    sub._SetGrowthMappingCtx(0x102, 2, 0x405, Node(callout), nullptr, 0, 2, 2, nullptr);
    // The same directions give quadrant 5 for an ordinary child in the table above; being a
    // callout of the central topic is what turns the answer to false.
    EXPECT_FALSE(formatter._GetBranchShift(sub, 0x102, 2, callout, CKwzRect(0, 0, 10, 10), false));
    EXPECT_EQ(sub.m_quadrant, 0);
}

}  // namespace
