#include <gtest/gtest.h>

#include "engine/layout/PlvCalloutTail.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/layout/support/LayoutMap.h"
#include "tests/engine/layout/support/OutlineDesigner.h"

namespace {

class CalloutTest : public ::testing::Test, public LayoutMap {
protected:
    CalloutTest() { head->_SetGrowthDir(0); }
    // The figure handles are addresses inside this fixture's own array, and the fixture's members
    // are destroyed before its LayoutMap base. Detaching them first leaves no topic holding a
    // handle into memory that is gone.
    ~CalloutTest() override
    {
        for (CPlvNeuron* topic : figured)
            topic->_GetNeuronDiagrams()._SetDiagram(nullptr, PLVNEURON_DIAGRAM_FIGURE);
    }

    // Gives the topic a figure the designer knows by its box.
    void Figure(CPlvNeuron* topic)
    {
        // The address of the next free slot serves as a distinct key and is not a real object, so
        // nothing may call through it. With eight slots, a test can figure at most eight topics.
        auto* handle = reinterpret_cast<IPresentObject*>(&handles[figured.size()]);
        // The box is copied now, in the topic's own coordinates, so the topic must already have
        // its final size; moving it later does no harm.
        designer.boxes[handle] = topic->_GetNeuronBoundRect_Lock(0);
        topic->_GetNeuronDiagrams()._SetDiagram(handle, PLVNEURON_DIAGRAM_FIGURE);
        figured.push_back(topic);
    }
    CPlvGrowthMappingCtx Context(uint32_t direction, uint32_t flags = 0)
    {
        CPlvGrowthMappingCtx ctx(flags);
        // The context holds the address of `bound`, so a pass that shifts the branch also changes
        // the fixture's rectangle, and a test can set it before the call and compare it
        // afterwards.
        ctx._SetGrowthMappingCtx(direction, PlvGrowthSide(direction), direction, Node(head), &bound, 0, 1, 1, nullptr);
        return ctx;
    }
    static CKwzPoint Tail(CPlvNeuron* callout) { return callout->_GetMappingData(0)->GetCalloutTailPt(); }
    // Whether the point lies on the edge of the topic's box at its drawn place.
    static bool OnOutline(CPlvNeuron* topic, const CKwzPoint& point)
    {
        // The stored box is relative to the topic, so it is moved by the topic's offset before it
        // is compared with a point in map coordinates.
        CKwzRect box = topic->_GetNeuronBoundRect_Lock(0);
        box.OffsetRect(topic->_GetOffset(0));
        // Matching one edge coordinate is not enough: for a box from (0, 0) to (1000, 500), the
        // point (1000, 900) has the right x but lies below the box. The out code rules such points
        // out.
        const bool inside = _GetRectOutCode(point.x, point.y, box) == 0;
        return inside && (point.x == box.left || point.x == box.right || point.y == box.top || point.y == box.bottom);
    }

    OutlineDesigner designer;
    // Declared after `designer` so that it is destroyed first and never refers to a designer that
    // no longer exists.
    ScopedPresentDesigner present{&designer};
    int handles[8] = {};
    std::vector<CPlvNeuron*> figured;
    CKwzRect bound{0, 0, 0, 0};
};

TEST_F(CalloutTest, SideOneAlignsAWideCalloutRightAndCentresANarrowOne)
{
    CPlvNeuron* owner = Placed(head, "A", -10000, 3000, 2000, 1000);
    CPlvNeuron* wide = Placed(owner, "W", 0, 0, 3000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* narrow = Placed(owner, "N", 0, 0, 1000, 500, PLVNEURON_KIND_CALLOUT);
    nerve._RebuildNeuronInfo();
    CPlvGrowthMappingCtx ctx = Context(0x201);
    // Widths are read back from the topics instead of reusing the sizes given to Placed. If they
    // came out as 2000 and 3000, the wide callout would start at -10000 + 2000 - 3000 = -11000,
    // and both right edges would be at -8000.
    const int64_t ownerWidth = owner->_GetNeuronBoundRect_Lock(0).Width();
    formatter._PlaceCalloutNeuron(ctx, owner, 1, wide, nullptr);
    EXPECT_EQ(At(wide).x, -10000 + ownerWidth - wide->_GetRect(0).Width());
    formatter._PlaceCalloutNeuron(ctx, owner, 1, narrow, nullptr);
    const int64_t narrowWidth = narrow->_GetRect(0).Width();
    // With widths 2000 and 1000 this is -10000 + 2000 - 1000 - 500 = -9500, which puts both
    // centres at -9000.
    EXPECT_EQ(At(narrow).x, -10000 + ownerWidth - narrowWidth - (ownerWidth - narrowWidth) / 2);
}

TEST_F(CalloutTest, TreeOwnerOnTheFirstLineKeepsItsPlace)
{
    CPlvNeuron* owner = Placed(head, "A", 6000, 0);
    CPlvNeuron* callout = Placed(owner, "K", 0, 0, 1000, 500, PLVNEURON_KIND_CALLOUT);
    nerve._RebuildNeuronInfo();
    CPlvGrowthMappingCtx ctx = Context(0x202);
    // Starts away from zero, so the final check proves that the pass wrote a zero shift and did
    // not merely leave the point alone.
    CKwzPoint out(9, 9);
    formatter._PlaceCalloutNeuron(ctx, owner, 0, callout, &out);
    // The callout's bottom ends 1000 above the owner's top at 0: a height of 500 gives y = -1500.
    EXPECT_EQ(At(callout).y, -1000 - callout->_GetRect(0).Height());
    EXPECT_EQ(At(owner), CKwzPoint(6000, 0));
    EXPECT_EQ(out, CKwzPoint(0, 0));
}

TEST_F(CalloutTest, MapOwnerMovesDownBelowItsCallout)
{
    CPlvNeuron* owner = Placed(head, "A", 6000, 0);
    CPlvNeuron* callout = Placed(owner, "K", 0, 0, 1000, 500, PLVNEURON_KIND_CALLOUT);
    nerve._RebuildNeuronInfo();
    bound = CKwzRect(6000, 0, 9000, 2000);
    CPlvGrowthMappingCtx ctx = Context(0x102);
    CKwzPoint out;
    formatter._PlaceCalloutNeuron(ctx, owner, 2, callout, &out);
    // The callout takes the owner's old top and the owner drops by the callout's height plus the
    // gap of 1000. A height of 500 gives a drop of 1500, so the bound becomes (6000, 1500, 9000,
    // 3500).
    const int64_t drop = callout->_GetRect(0).Height() + 1000;
    EXPECT_EQ(At(callout).y, 0);
    EXPECT_EQ(At(owner), CKwzPoint(6000, drop));
    EXPECT_EQ(out, CKwzPoint(0, drop));
    EXPECT_EQ(bound, CKwzRect(6000, drop, 9000, 2000 + drop));

    // A callout of the central topic stands above it and moves nothing.
    CPlvNeuron* central = Placed(head, "C", 0, 0, 1000, 500, PLVNEURON_KIND_CALLOUT);
    nerve._RebuildNeuronInfo();
    formatter._PlaceCalloutNeuron(ctx, head, 2, central, &out);
    EXPECT_EQ(At(central).y, -1000 - head->_GetNeuronBoundRect_Lock(0).Height());
    EXPECT_EQ(At(head), CKwzPoint(0, 0));
    // `out` still held the drop from the first placement, so zero here means the pass reset it.
    EXPECT_EQ(out, CKwzPoint(0, 0));
}

TEST_F(CalloutTest, TailLiesOnTheOwnersOutlineAndIsShared)
{
    CPlvNeuron* owner = Placed(head, "A", 6000, 4000);
    CPlvNeuron* first = Placed(owner, "K1", 6000, 1000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* second = Placed(owner, "K2", 9000, 1000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    Figure(owner);
    // Only the second callout is passed in, yet the checks below expect the first to receive the
    // same tail point.
    formatter._CalcCalloutTailPt(second, owner, Node(owner), false, nullptr);
    EXPECT_TRUE(OnOutline(owner, Tail(second)));
    // Both callouts sit above the owner, so the tail meets the top edge, at the owner's own y.
    EXPECT_EQ(Tail(second).y, 4000);
    EXPECT_EQ(Tail(first), Tail(second));
    // A shift the shifting walk applies later carries the tail along.
    formatter._ShiftChildNeurons(CKwzPoint(500, 700), Node(owner), nullptr, 0, 0x07, nullptr, 0);
    EXPECT_EQ(Tail(second), Tail(first));
}

TEST_F(CalloutTest, TailTouchesTheOwnerAfterTheOwnerMoved)
{
    // A leading callout whose branch reaches below its owner's top pushes the owner down;
    // the caller adds the shift to the owner, which moves no tail.
    CPlvNeuron* owner = Placed(head, "A", 6000, 0);
    CPlvNeuron* callout = Placed(owner, "K", 6000, -1500, 1000, 500, PLVNEURON_KIND_CALLOUT);
    Placed(callout, "K1", 6000, 2000);
    Placed(owner, "A1", 12000, 0);
    nerve._RebuildNeuronInfo();
    Figure(owner);
    CPlvGrowthMappingCtx ctx = Context(0x202);
    CKwzRect rect = owner->_GetRect(0);
    rect.OffsetRect(At(owner));
    CKwzPoint out(0, 0);
    formatter._MapSubBranch(ctx, owner, Node(owner), &rect, nullptr, &out)._Run();
    // Without a real shift the outline check below would pass or fail for reasons unrelated to the
    // move, so the test stops here.
    ASSERT_GT(out.y, 0);
    // Plays the caller's part. The tail was computed during the run and must already allow for
    // this move.
    Place(owner, 6000, out.y);
    EXPECT_TRUE(OnOutline(owner, Tail(callout))) << Tail(callout).x << "," << Tail(callout).y;
}

TEST_F(CalloutTest, FloatingOwnerMovesUpByItsCalloutsBranch)
{
    CPlvNeuron* floating = Placed(head, "F", 0, 10000, 2000, 1000, PLVNEURON_KIND_FLOATING);
    CPlvNeuron* callout = Placed(floating, "K", 0, 8500, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* below = Placed(callout, "K1", 3000, 12000, 1000, 500);
    nerve._RebuildNeuronInfo();
    Figure(floating);
    CPlvGrowthMappingCtx ctx = Context(0x202);
    CKwzRect rect = callout->_GetRect(0);
    rect.OffsetRect(At(callout));
    CKwzPoint out(0, 0);
    formatter._MapSubBranch(ctx, callout, Node(callout), &rect, nullptr, &out)._Run();
    // The callout's branch reaches 12000 + its height below the callout's bottom: the
    // floating topic goes up by that much instead of the branch going down.
    const int64_t calloutBottom = 8500 + callout->_GetRect(0).Height();
    // With heights of 500 the callout ends at 9000 and its child at 12500, so the shift is -3500.
    // The child then lands at 8500 and the floating topic at 6500.
    EXPECT_EQ(out, CKwzPoint(0, -(12000 + below->_GetRect(0).Height() - calloutBottom)));
    EXPECT_EQ(At(below), CKwzPoint(3000, 12000 + out.y));
    Place(floating, 0, 10000 + out.y);
    EXPECT_TRUE(OnOutline(floating, Tail(callout))) << Tail(callout).x << "," << Tail(callout).y;
}

// The centre is (500, 250). From (-1000, -1000) the line covers 1500 across and 1250 down; it
// reaches the top edge after 1000 / 1250 = 0.8 of the way, at x = -1000 + 1200 = 200. A point
// already inside comes back unchanged.
TEST(ClipPointToRectTest, PointMovesAlongTheLineToTheCentre)
{
    const CKwzRect box(0, 0, 1000, 500);
    const struct {
        CKwzPoint from;
        CKwzPoint to;
    } rows[] = {
        {{500, -500}, {500, 0}},   {{500, 1500}, {500, 500}}, {{2500, 250}, {1000, 250}}, {{-500, 250}, {0, 250}},
        {{1500, -250}, {1000, 0}}, {{300, 200}, {300, 200}},  {{-1000, -1000}, {200, 0}},
    };
    for (const auto& row : rows) {
        CKwzPoint out;
        EXPECT_TRUE(_ClipPointToRect(row.from.x, row.from.y, box, &out));
        EXPECT_EQ(out, row.to) << row.from.x << "," << row.from.y;
    }
    // An inverted rectangle ends too.
    CKwzPoint out;
    // Left is 10 and right is 0, so no x satisfies both sides; a clip that repeats until the point
    // is inside would never return.
    EXPECT_TRUE(_ClipPointToRect(7, 7, CKwzRect(10, 0, 0, 10), &out));
}

}  // namespace
