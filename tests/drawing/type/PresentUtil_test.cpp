// Segment intersection by range tests and parametric numerators, and the small point
// functions.
#include "drawing/type/PresentUtil.h"

#include <gtest/gtest.h>

using namespace Present::Util;

namespace {

struct Hit {
    bool met;
    Point at;
};

Hit Meet(Point a, Point b, Point c, Point d)
{
    Hit hit{false, {-1, -1}};
    hit.met = _IntersectSegments(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, hit.at.x, hit.at.y);
    return hit;
}

}  // namespace

TEST(PresentUtil, SegmentIntersection)
{
    const Hit diagonals = Meet({0, 0}, {10, 10}, {0, 10}, {10, 0});
    EXPECT_TRUE(diagonals.met);
    EXPECT_EQ(diagonals.at, Point(5, 5));
    EXPECT_FALSE(Meet({0, 0}, {1, 1}, {2, 2}, {3, 3}).met);
    EXPECT_FALSE(Meet({0, 0}, {10, 0}, {5, 1}, {5, 10}).met);
    // Touching at an end counts.
    const Hit touching = Meet({0, 0}, {10, 0}, {10, 0}, {10, 10});
    EXPECT_TRUE(touching.met);
    EXPECT_EQ(touching.at, Point(10, 0));
    // Overlapping segments on one line answer the start of the second.
    const Hit collinear = Meet({0, 0}, {10, 0}, {4, 0}, {20, 0});
    EXPECT_TRUE(collinear.met);
    EXPECT_EQ(collinear.at, Point(4, 0));
}

TEST(PresentUtil, RotateMoveAndDistance)
{
    EXPECT_EQ(_Rotate(1, 0, 1, 0), Point(0, 1));
    Point p(1, 2);
    _Move(p, Point(3, 4));
    EXPECT_EQ(p, Point(4, 6));
    EXPECT_FLOAT_EQ(_Distance(Point(0, 0), Point(3, 4)), 5);
}
