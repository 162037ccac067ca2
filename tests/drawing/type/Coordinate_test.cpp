// Plane geometry of the drawing library: orientation, points along lines, rotation,
// intersections, offset, zigzag and wave polylines, spline controls, arcs, Bezier
// sampling, rounded and bevelled rectangles and the polygon tests.
#include "drawing/type/Coordinate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/type/PresentUtil.h"

using namespace Present::Util;

namespace {

// The tolerance is absolute and applies to each axis on its own. Checks that use EXPECT_EQ on
// points instead demand an exact result.
void ExpectNear(const Point& actual, const Point& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Copies the points so that whole lists can be compared; the malloc'd array stays with its owner.
// The array must hold at least count points.
std::vector<Point> Points(const MallocPoints& points, int count)
{
    return std::vector<Point>(points.get(), points.get() + count);
}

}  // namespace

// With y growing downward, a right-hand turn is clockwise. Heading down, that is a turn towards
// smaller x, as in the third row. Collinear points have no turn, and the direction of travel
// decides: rightward counts as clockwise, leftward does not.
TEST(Coordinate, OrientationOnAScreenWhoseYGrowsDownward)
{
    struct Case {
        const char* name;
        Point a, b, c;
        bool clockwise;
    } cases[] = {
        {"right then down", {0, 0}, {10, 0}, {10, 10}, true},
        {"down-right then up", {0, 0}, {10, 10}, {10, 0}, false},
        {"vertical then right", {0, 0}, {0, 10}, {-5, 10}, true},
        {"collinear rightward", {0, 0}, {5, 0}, {10, 0}, true},
        {"collinear leftward", {10, 0}, {5, 0}, {0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Coordinate::IsClockwise(c.a, c.b, c.c), c.clockwise) << c.name;
    // The last argument is not a plain distance, since 0.2 and 0.3 are both far below 2. The
    // results fit a limit on the cross product: 10 * 0.2 = 2 passes, 10 * 0.3 = 3 does not.
    EXPECT_TRUE(Coordinate::IsFlat({0, 0}, {10, 0}, {5, 0.2f}, 2));
    EXPECT_FALSE(Coordinate::IsFlat({0, 0}, {10, 0}, {5, 0.3f}, 2));
}

TEST(Coordinate, PointsAlongALine)
{
    // These coordinates have no exact binary form, so a + (b - a) could miss b by a rounding
    // error. The ratios 0 and 1 must still return the end points exactly.
    const Point a(0.1f, 0.7f);
    const Point b(3.3f, -9.1f);
    EXPECT_EQ(Coordinate::RatioPointOnBeeline(a, b, 0), a);
    EXPECT_EQ(Coordinate::RatioPointOnBeeline(a, b, 1), b);
    ExpectNear(Coordinate::RatioPointOnBeeline({0, 0}, {10, 4}, 0.5f), {5, 2});
    // Ratios above 1 are not clamped; the point runs on past the end.
    ExpectNear(Coordinate::RatioPointOnBeeline({0, 0}, {10, 4}, 2), {20, 8});
    ExpectNear(Coordinate::DistancePointOnBeeline({0, 0}, {0, 10}, 4), {0, 4});
    // A distance of 40 on a line of length 10 is a ratio of 4; the last argument limits the result
    // to ratio 0.5, the middle.
    ExpectNear(Coordinate::DistancePointOnBeeline({0, 0}, {0, 10}, 40, 0.5f), {0, 5});
    // A line without length has no direction, so its start is returned rather than a division by
    // zero.
    EXPECT_EQ(Coordinate::DistancePointOnBeeline(a, a, 4), a);
}

TEST(Coordinate, RotationAndEllipsePoints)
{
    Point p(10, 0);
    Coordinate::RotatePoint(p, {0, 0}, 90);
    ExpectNear(p, {0, 10});
    Point q(12.3456f, 7.891f);
    // A rotation by 0 must leave the point exactly as it was, hence the exact comparison.
    Coordinate::RotatePoint(q, {1, 1}, 0);
    EXPECT_EQ(q, Point(12.3456f, 7.891f));
    Point r(2, 1);
    // Turning by -270 equals turning by 90: the offset (1, 0) from the centre becomes (0, 1),
    // giving (1, 2).
    Coordinate::RotatePoint(r, {1, 1}, -270);
    ExpectNear(r, {1, 2});
    // The arguments are the centre and the end points of the two half axes; 90 degrees lands on
    // the second one.
    ExpectNear(Coordinate::EllipsePoint({0, 0}, {10, 0}, {0, 5}, 90), {0, 5});
    ExpectNear(Coordinate::EllipsePoint({0, 0}, {10, 0}, {0, 5}, -90), {0, -5});
}

TEST(Coordinate, BoundsAndIntersections)
{
    const Point points[] = {{3, -1}, {-2, 4}, {5, 2}};
    const Rect bounds = Coordinate::GetBoundRect(points, 3);
    EXPECT_EQ(bounds.GetLeftTop(), Point(-2, -1));
    EXPECT_EQ(bounds.GetRightBottom(), Point(5, 4));
    // A count of 0 gives an empty rectangle even though the array has points.
    EXPECT_TRUE(Coordinate::GetBoundRect(points, 0).IsEmpty());

    const Rect frame(0, 0, 100, 50);
    Point out;
    // A point inside the frame has no crossing to report. For points outside, the crossing lies on
    // the line from the frame's centre (50, 25), so (50, 400) meets the bottom edge at (50, 50).
    EXPECT_FALSE(Coordinate::Intersect(frame, {60, 30}, out));
    ASSERT_TRUE(Coordinate::Intersect(frame, {50, 400}, out));
    EXPECT_EQ(out, Point(50, 50));
    ASSERT_TRUE(Coordinate::Intersect(frame, {-300, 25}, out));
    EXPECT_EQ(out, Point(0, 25));
}

// The projections fall at ratios 0.5, -0.5 and 1.5; the last two are clamped to the ends. A
// segment of one point returns that point.
TEST(Coordinate, ClosestPointIsClampedToTheSegment)
{
    EXPECT_EQ(Coordinate::ClosestPointOnLine({0, 0}, {10, 0}, {5, 7}), Point(5, 0));
    EXPECT_EQ(Coordinate::ClosestPointOnLine({0, 0}, {10, 0}, {-5, 7}), Point(0, 0));
    EXPECT_EQ(Coordinate::ClosestPointOnLine({0, 0}, {10, 0}, {15, 7}), Point(10, 0));
    EXPECT_EQ(Coordinate::ClosestPointOnLine({3, 3}, {3, 3}, {15, 7}), Point(3, 3));
}

// For side 0 the offset is the unit direction turned by 90 degrees: (3, 4) has length 5, so a
// distance of 2 gives (-8 / 5, 6 / 5) = (-1.6, 1.2). A segment of one point is moved as if it ran
// downward.
TEST(Coordinate, OffsetSegmentMovesToTheRightForSideZero)
{
    struct Case {
        const char* name;
        Point p1, p2;
        int side;
        Point q1;
    } cases[] = {
        {"rightward", {0, 0}, {10, 0}, 0, {0, 2}},      {"leftward", {10, 0}, {0, 0}, 0, {10, -2}},
        {"downward", {0, 0}, {0, 10}, 0, {-2, 0}},      {"upward", {0, 10}, {0, 0}, 0, {2, 10}},
        {"one point", {4, 4}, {4, 4}, 0, {2, 4}},       {"rightward, side 1", {0, 0}, {10, 0}, 1, {0, -2}},
        {"diagonal", {0, 0}, {3, 4}, 0, {-1.6f, 1.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point q1;
        Point q2;
        Coordinate::OffsetSegment(c.p1, c.p2, c.side, q1, q2, 2);
        ExpectNear(q1, c.q1);
        // The table holds only the first end. Comparing the difference checks the second one and
        // shows that length and direction are kept.
        ExpectNear(q2 - q1, c.p2 - c.p1);
    }
}

TEST(Coordinate, OffsetPolylineGoesToTheSameSideWhateverTheWinding)
{
    Point two[] = {{0, 0}, {10, 0}};
    // Two points enclose no corner, so the call refuses them and leaves the array alone.
    EXPECT_FALSE(Coordinate::OffsetPolyline(two, 2, 0, 1));
    EXPECT_EQ(two[1], Point(10, 0));

    // The points are moved in place. The corner goes to (11, -1), where the shifted edges y = -1
    // and x = 11 meet, while the free ends move at right angles to their edge. The reversed list
    // below must give the same points in reverse.
    Point forward[] = {{0, 0}, {10, 0}, {10, 10}};
    ASSERT_TRUE(Coordinate::OffsetPolyline(forward, 3, 0, 1));
    ExpectNear(forward[0], {0, -1});
    ExpectNear(forward[1], {11, -1});
    ExpectNear(forward[2], {11, 10});
    Point backward[] = {{10, 10}, {10, 0}, {0, 0}};
    ASSERT_TRUE(Coordinate::OffsetPolyline(backward, 3, 0, 1));
    ExpectNear(backward[0], {11, 10});
    ExpectNear(backward[1], {11, -1});
    ExpectNear(backward[2], {0, -1});

    // A closed outline is mitred at its closing corner too.
    Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    // The repeated first point marks the outline as closed. As free ends the two would part, to
    // (0, -1) and (-1, 0); mitred, both land on (-1, -1).
    ASSERT_TRUE(Coordinate::OffsetPolyline(square, 5, 0, 1));
    const Point grown[] = {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}};
    for (int i = 0; i < 5; ++i)
        ExpectNear(square[i], grown[i]);
}

// Evenly spaced knots on a line put the controls at the thirds of each segment: 1 and 2 units into
// a length of 3. Four knots make three segments, so both output arrays need three entries. Two
// knots are refused.
TEST(Coordinate, SmoothCurveControlsThroughEvenlySpacedKnots)
{
    const Point knots[] = {{0, 0}, {3, 0}, {6, 0}, {9, 0}};
    Point first[3];
    Point second[3];
    ASSERT_TRUE(Coordinate::SmoothCurveControlPoints(knots, 4, first, second));
    for (int i = 0; i < 3; ++i) {
        ExpectNear(first[i], {3.0f * i + 1, 0});
        ExpectNear(second[i], {3.0f * i + 2, 0});
    }
    EXPECT_FALSE(Coordinate::SmoothCurveControlPoints(knots, 2, first, second));
}

TEST(Coordinate, SubdivisionStepsAreEvenAndAtLeastTwo)
{
    int count = -1;
    const Point ten[] = {{0, 0}, {10, 0}};
    MallocPoints points = Coordinate::SubdividePolyline(ten, 2, &count, 3);
    // A length of 10 with a step of 3 is split into 4 steps of 2.5, which makes 5 points with both
    // ends included.
    ASSERT_EQ(count, 5);
    EXPECT_EQ(Points(points, 5), (std::vector<Point>{{0, 0}, {2.5f, 0}, {5, 0}, {7.5f, 0}, {10, 0}}));
    const Point two[] = {{0, 0}, {2, 0}};
    points = Coordinate::SubdividePolyline(two, 2, &count, 3);
    // A line shorter than one step still gets two steps, so three points.
    EXPECT_EQ(count, 3);
    // Steps that would make an unbounded list are refused.
    const Point far[] = {{0, 0}, {1e30f, 0}};
    EXPECT_EQ(Coordinate::SubdividePolyline(far, 2, &count, 3), nullptr);
    // A refusal also resets the count, so a caller never sees the 3 left from the call before.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Coordinate::SubdividePolyline(two, 2, &count, 0), nullptr);
    EXPECT_EQ(Coordinate::SubdividePolyline(two, 1, &count, 3), nullptr);
}

// A length of 12 with a step of 3 makes 4 steps and 5 points. The third argument picks the start:
// 0 begins on the line itself, 1 begins on the offset line at y = -2.
TEST(Coordinate, ZigzagAlternatesBetweenTheLineAndItsOffset)
{
    const Point line[] = {{0, 0}, {12, 0}};
    int count = 0;
    MallocPoints home = Coordinate::ZigzagPolyline(line, 2, 0, &count, 3, 2);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(Points(home, 5), (std::vector<Point>{{0, 0}, {3, -2}, {6, 0}, {9, -2}, {12, 0}}));
    MallocPoints offset = Coordinate::ZigzagPolyline(line, 2, 1, &count, 3, 2);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(Points(offset, 5), (std::vector<Point>{{0, -2}, {3, 0}, {6, -2}, {9, 0}, {12, -2}}));
}

// The points are curve ends and controls in turn. The ends lie on the middle line y = -1, and the
// controls switch between the line at y = 0 and its offset at y = -2.
TEST(Coordinate, WaveControlsAlternateAcrossSegments)
{
    const Point line[] = {{0, 0}, {12, 0}};
    int count = 0;
    MallocPoints wave = Coordinate::WavePolyline(line, 2, &count, 3, 2);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(Points(wave, 5), (std::vector<Point>{{0, -1}, {3, 0}, {6, -1}, {9, -2}, {12, -1}}));

    // Two segments of two steps: the second segment's control lies on the outer line.
    const Point corner[] = {{0, 0}, {6, 0}, {6, 6}};
    wave = Coordinate::WavePolyline(corner, 3, &count, 3, 2);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(wave[1], Point(3, 0));
    Point outer[] = {{0, 0}, {6, 0}, {6, 6}};
    // The offset overwrites its input, which is why outer is a separate copy of corner.
    ASSERT_TRUE(Coordinate::OffsetPolyline(outer, 3, 1, 2));
    ExpectNear(wave[3], Coordinate::RatioPointOnBeeline(outer[1], outer[2], 0.5f));
}

TEST(Coordinate, ArcPointsEveryThreeDegrees)
{
    Point out[31];
    // The start is included and the end is not: 90 / 3 = 30 points, from 0 to 87 degrees. That is
    // why the last point is near the second axis and not on it.
    EXPECT_EQ(Coordinate::GetArcPoints({0, 0}, {50, 0}, {0, 50}, 0, 90, out), 30);
    ExpectNear(out[0], {50, 0});
    ExpectNear(out[10], {50 * 0.866025f, 25});
    ExpectNear(out[29], {50 * 0.052336f, 50 * 0.998630f});
    // A start beyond the circle is brought back by one step.
    EXPECT_EQ(Coordinate::GetArcPoints({0, 0}, {50, 0}, {0, 50}, 450, 3, out), 1);
    ExpectNear(out[0], {0, 50});
    // Sentinel values: a negative sweep, or one shorter than a step, must return 0 and write
    // nothing.
    out[0] = {-7, -7};
    EXPECT_EQ(Coordinate::GetArcPoints({0, 0}, {50, 0}, {0, 50}, 0, -90, out), 0);
    EXPECT_EQ(Coordinate::GetArcPoints({0, 0}, {50, 0}, {0, 50}, 0, 2, out), 0);
    EXPECT_EQ(out[0], Point(-7, -7));
}

TEST(Coordinate, BezierSamplesIncludeBothEnds)
{
    Point quad[3];
    // Three samples lie at 0, 0.5 and 1. In the middle the weights are 1/4, 1/2 and 1/4, so x =
    // 2.5 + 2.5 = 5 and y = 5.
    Coordinate::GetQuadBezierPoints({0, 0}, {5, 10}, {10, 0}, 3, quad);
    EXPECT_EQ(quad[0], Point(0, 0));
    ExpectNear(quad[1], {5, 5});
    ExpectNear(quad[2], {10, 0});
    Point cubic[5];
    const Point p0(0, 0), p1(0, 10), p2(10, 10), p3(10, 0);
    Coordinate::GetCubicBezierPoints(p0, p1, p2, p3, 5, cubic);
    EXPECT_EQ(cubic[0], p0);
    // The third of five samples is at 0.5, where the weights are 1/8, 3/8, 3/8 and 1/8: y = 3.75 +
    // 3.75 = 7.5.
    ExpectNear(cubic[2], Coordinate::CubicBezierMidPoint(p0, p1, p2, p3));
    ExpectNear(cubic[2], {5, 7.5f});
    ExpectNear(cubic[4], p3);
}

TEST(Coordinate, RoundedRectangleCornersUseTheShorterSide)
{
    std::vector<Point> out(Coordinate::GetRoundRectPointCount(), Point(-1, -1));
    // A radius above half the shorter side would make the corners overlap, so it is refused and
    // the output keeps its old values.
    EXPECT_FALSE(Coordinate::GetRoundRectPoints(Rect(0, 0, 100, 40), out.data(), 0.6f));
    EXPECT_EQ(out[0], Point(-1, -1));
    ASSERT_TRUE(Coordinate::GetRoundRectPoints(Rect(0, 0, 100, 40), out.data(), 0.25f));
    // Radius 10 on both legs; the arcs start at the bottom-left corner's cut.
    ExpectNear(out[0], {10, 40});
    // Each corner takes 31 points, both arc ends included, so the corners end at indexes 30, 61,
    // 92 and 123. Index 124 repeats the first point to close the outline.
    EXPECT_EQ(out[30], Point(0, 30));
    EXPECT_EQ(out[61], Point(10, 0));
    EXPECT_EQ(out[92], Point(100, 10));
    EXPECT_EQ(out[123], Point(90, 40));
    EXPECT_EQ(out[124], out[0]);
    // Index 15 is the middle of the first arc, and (10, 30) is that arc's centre.
    EXPECT_NEAR(_Distance(out[15], {10, 30}), 10, 1e-3f);

    // With ratio 0 each arc shrinks to its corner, but the count stays the same; index 45 belongs
    // to the top-left corner.
    ASSERT_TRUE(Coordinate::GetRoundRectPoints(Rect(0, 0, 100, 40), out.data(), 0));
    EXPECT_EQ(out[45], Point(0, 0));

    Point bevel[8];
    // The shorter side is now the width: 40 * 0.25 = 10. The bevel has eight points and no
    // repeated closing point.
    ASSERT_TRUE(Coordinate::GetBevelRectPoints(Rect(0, 0, 40, 100), bevel, 0.25f));
    const Point cuts[] = {{10, 0}, {30, 0}, {40, 10}, {40, 90}, {30, 100}, {10, 100}, {0, 90}, {0, 10}};
    for (int i = 0; i < 8; ++i)
        ExpectNear(bevel[i], cuts[i]);
}

TEST(Coordinate, PolygonTests)
{
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The point is exactly as far from the edge as the tolerance allows, so the limit itself is
    // included.
    EXPECT_TRUE(Coordinate::IsOnPolygon(square, 4, {5, 0.5f}, 0.5f));
    // The open test has no closing edge.
    EXPECT_FALSE(Coordinate::IsOnPolygon(square, 4, {0, 5}, 0.5f));
    EXPECT_TRUE(Coordinate::IsInPolygon(square, 4, {5, 5}));
    EXPECT_FALSE(Coordinate::IsInPolygon(square, 4, {15, 5}));
    struct Case {
        const char* name;
        Point point;
        int range;
    } cases[] = {
        {"on an edge", {5, 0}, 0}, {"on the closing edge", {0, 5}, 0}, {"inside", {5, 5}, -1}, {"outside", {15, 5}, 1}};
    // The result is 0 on the outline, -1 inside and 1 outside. Unlike IsOnPolygon, this check
    // includes the edge from the last point back to the first.
    for (const Case& c : cases)
        EXPECT_EQ(Coordinate::CheckPolygonRange(square, 4, c.point, 0), c.range) << c.name;
}
