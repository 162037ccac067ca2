/*
 * Pins down the arithmetic of rectangles, points and sizes with 64-bit coordinates. Edges count as
 * inside, rectangles are not normalised, and a rectangle without extent still takes part in unions
 * and intersections. The tests call each operation on small literal values, repeat several with
 * coordinates beyond 32 bits, and compare the whole result. Where an operation reports failure,
 * they also check what it leaves in its output.
 */
#include "foundation/CKwzRect.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int64_t kFar = int64_t{1} << 40;  // beyond any 32-bit coordinate

TEST(CKwzRectGeometry, ContainmentIncludesEveryEdge)
{
    const CKwzRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.PtInRect(CKwzPoint(10, 10)));
    EXPECT_TRUE(r.PtInRect(CKwzPoint(0, 5)));
    EXPECT_FALSE(r.PtInRect(CKwzPoint(11, 5)));
    EXPECT_FALSE(r.PtInRect(CKwzPoint(5, -1)));
    const CKwzRect wide(-kFar, 0, kFar, 1);
    EXPECT_TRUE(wide.PtInRect(CKwzPoint(kFar, 1)));
    EXPECT_FALSE(wide.PtInRect(CKwzPoint(kFar + 1, 1)));
}

TEST(CKwzRectGeometry, ExtentsOfUnnormalisedRectangles)
{
    const CKwzRect r(10, 0, 4, 0);
    // Width is the distance between the edges, while Size keeps the sign: 4 - 10 = -6.
    EXPECT_EQ(r.Width(), 6);
    EXPECT_EQ(r.Size().cx, -6);
    const CKwzRect tall(0, kFar, 0, -kFar);
    EXPECT_EQ(tall.Height(), 2 * kFar);
    EXPECT_EQ(tall.Size().cy, -2 * kFar);
    EXPECT_EQ(tall.left, 0) << "nothing normalises a rectangle";
}

TEST(CKwzRectGeometry, IntersectionCases)
{
    struct Case {
        CKwzRect a, b;
        bool meets;
        CKwzRect expected;
    };
    // No case can produce this value, so finding it again proves that a failed intersection left
    // the output alone.
    const CKwzRect sentinel(-1, -2, -3, -4);
    // Sharing one edge coordinate is enough to meet: the third case yields the single point 10,10.
    // The next two are one unit apart and don't meet.
    const Case cases[] = {
        {{0, 0, 100, 100}, {10, 10, 20, 20}, true, {10, 10, 20, 20}},
        {{0, 40, 100, 60}, {40, 0, 60, 100}, true, {40, 40, 60, 60}},
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true, {10, 10, 10, 10}},
        {{0, 0, 10, 10}, {11, 0, 20, 10}, false, sentinel},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, false, sentinel},
        {{-kFar, -kFar, kFar, kFar}, {kFar, 0, 2 * kFar, 3}, true, {kFar, 0, kFar, 3}},
    };
    for (const Case& c : cases) {
        CKwzRect out = sentinel;
        EXPECT_EQ(out.IntersectRect(c.a, c.b), c.meets);
        EXPECT_EQ(out, c.expected) << c.a.left << "," << c.b.left;
    }
    EXPECT_FALSE(_IntIntersectRect(nullptr, &cases[0].a, &cases[0].b));
}

TEST(CKwzRectGeometry, IntersectionOperatorsEmptyADisjointResult)
{
    CKwzRect r(0, 0, 10, 10);
    EXPECT_EQ(r & CKwzRect(5, 5, 20, 20), CKwzRect(5, 5, 10, 10));
    // Unlike IntersectRect, the operator doesn't keep the old value when nothing is shared; it
    // sets the rectangle to zeros.
    r &= CKwzRect(11, 0, 20, 10);
    EXPECT_TRUE(r.IsRectNull());
}

TEST(CKwzRectGeometry, UnionInflateOffsetAndEmptiness)
{
    CKwzRect u;
    EXPECT_TRUE(u.UnionRect(CKwzRect(0, 0, 1, 1), CKwzRect(5, 5, 6, 6)));
    EXPECT_EQ(u, CKwzRect(0, 0, 6, 6));
    EXPECT_EQ(CKwzRect(0, 0, 0, 0) | CKwzRect(kFar, kFar, kFar + 1, kFar + 1), CKwzRect(0, 0, kFar + 1, kFar + 1))
        << "an empty rectangle still counts";

    CKwzRect r(10, 10, 20, 20);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CKwzRect(8, 7, 22, 23));
    r.DeflateRect(CKwzSize(2, 3));
    EXPECT_EQ(r, CKwzRect(10, 10, 20, 20));
    r += CKwzPoint(kFar, -1);
    EXPECT_EQ(r, CKwzRect(10 + kFar, 9, 20 + kFar, 19));
    EXPECT_EQ(r - CKwzSize(kFar, -1), CKwzRect(10, 10, 20, 20));

    // A rectangle without extent away from the origin is not empty, though the all-zero one is.
    EXPECT_FALSE(CKwzRect(5, 5, 5, 5).IsRectEmpty());
    EXPECT_TRUE(CKwzRect(0, 0, 0, 0).IsRectEmpty());
}

TEST(CKwzRectGeometry, CornersAreTheRectanglesOwnStorage)
{
    CKwzRect r(1, 2, 3, 4);
    // Both corners are references into the rectangle, so assigning or offsetting them changes r
    // itself. The top left goes from 1,2 to 2,3.
    r.BottomRight() = CKwzPoint(kFar, kFar + 1);
    r.TopLeft().Offset(1, 1);
    EXPECT_EQ(r, CKwzRect(2, 3, kFar, kFar + 1));
    const CKwzSize extent = r.BottomRight() - r.TopLeft();
    EXPECT_EQ(extent.cx, kFar - 2);
    EXPECT_EQ(extent.cy, kFar - 2);
}

TEST(CKwzRectGeometry, SubtractLeavesWhatBDoesNotCover)
{
    CKwzRect out(9, 9, 9, 9);
    EXPECT_FALSE(out.SubtractRect(CKwzRect(2, 2, 4, 4), CKwzRect(0, 0, 10, 10)));
    EXPECT_TRUE(out.IsRectNull());
    // The subtracted rectangle spans the full height and covers the left part, so the left edge
    // moves to 4.
    EXPECT_TRUE(out.SubtractRect(CKwzRect(0, 0, 10, 10), CKwzRect(-5, -1, 4, 11)));
    EXPECT_EQ(out, CKwzRect(4, 0, 10, 10));
    // Here it spans the full width from 6 downwards, so only the bottom edge is cut back.
    EXPECT_TRUE(out.SubtractRect(CKwzRect(0, 0, 10, 10), CKwzRect(-1, 6, 11, 20)));
    EXPECT_EQ(out, CKwzRect(0, 0, 10, 6));
    // A hole in the middle leaves a shape that is no rectangle, so the first operand comes back
    // whole.
    EXPECT_TRUE(out.SubtractRect(CKwzRect(0, 0, 10, 10), CKwzRect(3, 3, 5, 5)));
    EXPECT_EQ(out, CKwzRect(0, 0, 10, 10));
}

TEST(CKwzPointSize, PackedPointAndArithmetic)
{
    // The low 16 bits are x and the high 16 bits y, each read as signed: 0xFFFF gives -1 and
    // 0x0001 gives 1.
    const CKwzPoint packed(static_cast<uint32_t>(0xFFFF0001u));
    EXPECT_EQ(packed, CKwzPoint(1, -1));
    const CKwzPoint high(static_cast<uint32_t>(0x7FFF8000u));
    EXPECT_EQ(high, CKwzPoint(-32768, 32767));

    // Follows the point through kFar+1,3 to kFar+1,0. The difference of two points is a size,
    // whereas a size minus a point is a point.
    CKwzPoint p(kFar, 2);
    p += CKwzSize(1, 1);
    p -= CKwzPoint(0, 3);
    EXPECT_EQ(p, CKwzPoint(kFar + 1, 0));
    const CKwzSize d = p - CKwzPoint(1, 1);
    EXPECT_EQ(d.cx, kFar);
    EXPECT_EQ(d.cy, -1);
    EXPECT_EQ(CKwzSize(3, 4) - CKwzPoint(1, 1), CKwzPoint(2, 3));
    EXPECT_NE(p + CKwzPoint(0, 1), p);
}

TEST(CKwzRectScale, MulDivRoundsEachCoordinate)
{
    const CKwzRect r(7200, 14400, -3, 1);
    // 7200 * 132 / 7200 = 132 and 14400 gives 264. The other two come to about -0.055 and 0.018,
    // and both become 0.
    EXPECT_EQ(r.MulDiv(132, 7200), CKwzRect(132, 264, 0, 0));
    EXPECT_EQ(CKwzRect(1, 1, 1, 1).MulDiv(283465, 1000), CKwzRect(283, 283, 283, 283));
}

TEST(CKwzRectPoints, BoundsOfPointsAndCorners)
{
    const tagPOINT points[] = {{3, 7}, {-2, 4}, {5, 1}};
    // The bounds are taken per axis: x runs from -2 to 5 and y from 1 to 7, whichever points
    // supply them.
    EXPECT_EQ(CKwzRect(points, 3), CKwzRect(-2, 1, 5, 7));
    // A single point doesn't give a rectangle at 3,7 but the all-zero one.
    EXPECT_EQ(CKwzRect(points, 1), CKwzRect(0, 0, 0, 0));
    tagPOINT corners[4];
    CKwzRect(-2, 1, 5, 7)._GetCorners(corners);
    // Index 1 is the top right corner and index 3 the bottom left, so the order goes round the
    // rectangle.
    EXPECT_EQ(CKwzPoint(corners[1]), CKwzPoint(5, 1));
    EXPECT_EQ(CKwzPoint(corners[3]), CKwzPoint(-2, 7));
    EXPECT_EQ(CKwzRect(corners, 4), CKwzRect(-2, 1, 5, 7));
}

}  // namespace
