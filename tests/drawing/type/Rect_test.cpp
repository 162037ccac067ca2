// Rectangles of the drawing library: which edges a test takes in, when an overlap or an
// enclosing rectangle counts as empty, and the in-place moves.
#include "drawing/type/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

using Present::Type::Point;
using Present::Type::Rect;
using Present::Type::Size;

namespace {

// Takes width and height, not the right and bottom edges, so expected values below are sizes.
void ExpectRect(const Rect& r, float left, float top, float width, float height)
{
    EXPECT_FLOAT_EQ(r.left, left);
    EXPECT_FLOAT_EQ(r.top, top);
    EXPECT_FLOAT_EQ(r.width, width);
    EXPECT_FLOAT_EQ(r.height, height);
}

}  // namespace

TEST(Rect, PointTestsTakeLeftAndTopEdgesOnly)
{
    const Rect r(0, 0, 10, 10);
    // A point on the left or top edge is inside and one on the right or bottom edge is not, so
    // rectangles laid side by side don't share a point. NaN fails the comparisons and is outside.
    struct Case {
        const char* name;
        Point point;
        bool inside;
    } cases[] = {
        {"left-top corner", {0, 0}, true}, {"just inside right", {9.99f, 5}, true}, {"right edge", {10, 5}, false},
        {"bottom edge", {5, 10}, false},   {"left of left", {-0.01f, 5}, false},    {"NaN", {NAN, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.name;
}

TEST(Rect, RectangleTestTakesAllEdgesAndTouchingIsNoIntersection)
{
    const Rect r(0, 0, 10, 10);
    // Unlike a point, a rectangle may reach the right and bottom edges, so it contains itself.
    EXPECT_TRUE(r.Contains(r));
    EXPECT_FALSE(r.Contains(Rect(0, 0, 10.5f, 10)));
    // The left edge at 10 meets the right edge at 10; an overlap of width 0 is none.
    EXPECT_FALSE(r.IntersectsWith(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(r.IntersectsWith(Rect(9.5f, 9.5f, 5, 5)));
}

TEST(Rect, IntersectKeepsTheTargetWhenTheOverlapIsEmpty)
{
    Rect r(0, 0, 10, 10);
    // A failed call must leave the target as it was; the next call starts from it.
    EXPECT_FALSE(r.Intersect(Rect(10, 0, 5, 5)));
    ExpectRect(r, 0, 0, 10, 10);
    // The overlap runs from 4 to min(10, 14) = 10 and from 0 to min(10, 3) = 3, hence 6 by 3.
    EXPECT_TRUE(r.Intersect(Rect(4, -2, 10, 5)));
    ExpectRect(r, 4, 0, 6, 3);
}

TEST(Rect, UnionEnclosesBothUnlessTheResultIsEmpty)
{
    Rect r(0, 0, 10, 10);
    // The right edge is 25 and the bottom stays 10, so the height from -5 is 15.
    EXPECT_TRUE(r.Union(Rect(20, -5, 5, 5)));
    ExpectRect(r, 0, -5, 25, 15);
    Rect line(0, 0, 10, 0);
    // The enclosing rectangle would be 22 wide but 0 high, which counts as empty, so the target is
    // kept.
    EXPECT_FALSE(line.Union(Rect(2, 0, 20, 0)));
    ExpectRect(line, 0, 0, 10, 0);
}

TEST(Rect, EmptinessTestsWidthStrictlyAndHeightInclusively)
{
    // This is the gap between 1 and the next float. A width of exactly this size is not empty, but
    // a height of this size is.
    const float epsilon = 1.1920929e-7f;
    EXPECT_FALSE(Rect(0, 0, epsilon, 1).IsEmpty());
    EXPECT_TRUE(Rect(0, 0, epsilon / 2, 1).IsEmpty());
    EXPECT_TRUE(Rect(0, 0, 1, epsilon).IsEmpty());
    EXPECT_TRUE(Rect(0, 0, -5, 1).IsEmpty());
}

TEST(Rect, InflateOffsetAndOriginMoveTheEdges)
{
    Rect r(Point(10, 20), Size(30, 40));
    // Both sides move, so the size grows by twice the amount: left 10 - 1 = 9, width 30 + 2 = 32.
    r.Inflate(Size(1, 2));
    ExpectRect(r, 9, 18, 32, 44);
    r.Offset(Point(1, 2));
    ExpectRect(r, 10, 20, 32, 44);
    // A square of side 2r made at a point and seen from (r, r) is centred on the point.
    Rect square(Point(50, 60), Size(8, 8));
    // The new origin is subtracted from the position, giving a left of 46 and a top of 56.
    square.Origin(4, 4);
    EXPECT_EQ(square.GetCenter(), Point(50, 60));
    EXPECT_EQ(square.GetRightBottom(), Point(54, 64));
}
