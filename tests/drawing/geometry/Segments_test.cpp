// Paths: vertex counts, flattening into one polygon, bounds, transforms, and paths that
// break the rules (a curve first, too short a sweep, too few curve vertices).
#include "drawing/geometry/Segments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "drawing/type/PresentUtil.h"

using namespace Present::Drawing;

namespace {

// The flattened path, with a guard point after it that must stay untouched.
std::vector<Point> Flatten(const Segments& path)
{
    const Point guard(-12345, -12345);
    // One slot more than the path says it needs. A flattening that wrote one point too many would
    // overwrite the guard in the last slot, and the comparison below would show it.
    std::vector<Point> buffer(path.GetPolygonCount() + 1, guard);
    EXPECT_TRUE(path._GetPolygon(buffer.data()));
    EXPECT_EQ(buffer.back(), guard);
    // The guard goes, so the size that callers see equals GetPolygonCount().
    buffer.pop_back();
    return buffer;
}

// A 10 × 5 outline, closed by an explicit last line back to the start. That line is why the path
// has five vertices and not four.
Segments Rectangle()
{
    Segments path;
    path.AddMoveTo({0, 0});
    path.AddLineTo({10, 0});
    path.AddLineTo({10, 5});
    path.AddLineTo({0, 5});
    path.AddLineTo({0, 0});
    return path;
}

}  // namespace

TEST(Segments, ARectangleFlattensToItsFivePoints)
{
    const Segments path = Rectangle();
    EXPECT_EQ(path.GetPolygonCount(), 5u);
    EXPECT_EQ(Flatten(path), (std::vector<Point>{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));
    EXPECT_TRUE(path._IsClosed());
    EXPECT_EQ(path.GetMinPosition(), Point(0, 0));
    EXPECT_EQ(path.GetMaxPosition(), Point(10, 5));

    // Two vertices at the same place: the end equals the start, yet so short a path does not count
    // as closed.
    Segments two;
    two.AddMoveTo({1, 1});
    two.AddLineTo({1, 1});
    EXPECT_FALSE(two._IsClosed());
    // Both ways to be refused: an empty path with a usable buffer, then a usable path with no
    // buffer.
    EXPECT_FALSE(Segments()._GetPolygon(std::vector<Point>(1).data()));
    EXPECT_FALSE(path._GetPolygon(nullptr));
}

TEST(Segments, CurvesAndArcsAddTheirVertices)
{
    Segments path;
    path.AddMoveTo({0, 0});
    // The move gives 1 vertex and the 90° sweep gives 30, one for each 3°, so the count is 31. The
    // last argument does not change that: 0 here and 32 in the next test give the same count.
    path.AddArcTo({0, 0}, {5, 5}, 0, 90, 0);
    EXPECT_EQ(path.GetPolygonCount(), 31u);
    // A Bezier curve adds exactly the vertex count passed to it: 31 + 8 = 39, and 39 + 128 = 167
    // for the cubic below. The quadratic curve thus fills indices 31 to 38 and the cubic one 39 to
    // 166.
    path.AddQuadBezierTo({6, 6}, {7, 0}, 8);
    EXPECT_EQ(path.GetPolygonCount(), 39u);
    path.AddCubicBezierTo({8, 1}, {9, 1}, {10, 0}, 128);
    EXPECT_EQ(path.GetPolygonCount(), 167u);
    const std::vector<Point> polygon = Flatten(path);
    // Every curve ends twice: its last computed point and its exact end.
    EXPECT_EQ(polygon[38], Point(7, 0));
    // The computed end comes out of the curve's formula and is compared with a tolerance, while
    // the exact ends at 38 and 166 must match to the bit.
    EXPECT_NEAR(polygon[37].x, 7, 1e-4f);
    EXPECT_EQ(polygon[166], Point(10, 0));
}

TEST(Segments, AQuarterArcRunsAlongTheCircleAndEndsExactly)
{
    Segments path;
    path.AddMoveTo({0, 50});
    path.AddArcTo({0, 0}, {50, 0}, 0, 90, 32);
    const std::vector<Point> polygon = Flatten(path);
    ASSERT_EQ(polygon.size(), 31u);
    EXPECT_EQ(polygon[0], Point(0, 50));
    // Vertices 1 to 29 are the computed ones. x is the first argument of atan2, so the angle is
    // measured from the positive y axis towards positive x: vertex 10 lies at 30°, about (25,
    // 43.3), and vertex 29 at 87°.
    for (int i = 1; i < 30; ++i) {
        EXPECT_NEAR(Present::Util::_Distance(polygon[i], {0, 0}), 50, 1e-3f) << i;
        EXPECT_NEAR(std::atan2(polygon[i].x, polygon[i].y) * 180 / M_PI, 3 * i, 1e-3) << i;
    }
    // The 90° vertex is the segment's own end position, hence the exact comparison in place of a
    // tolerance.
    EXPECT_EQ(polygon[30], Point(50, 0));
    // The bounds take the centre in, not the arc's extent.
    EXPECT_EQ(path.GetMinPosition(), Point(0, 0));
}

TEST(Segments, TransformsMoveArcCentresButNotTheirAngles)
{
    Segments path;
    path.AddMoveTo({0, 50});
    // An arc keeps its centre as control point 1 and its two angles, start 30 and sweep 90, as
    // control point 2. A transform that treated both as positions would spoil the angles.
    path.AddArcTo({0, 0}, {50, 0}, 30, 90, 32);
    path.Move(10, 20);
    // The reference is held across the calls below, so each check reads the same segment as the
    // transforms change it in place.
    const Segment& arc = *(path.Begin() + 1);
    EXPECT_EQ(arc.GetPosition(), Point(60, 20));
    EXPECT_EQ(arc.GetControlPoint1(), Point(10, 20));
    EXPECT_EQ(arc.GetControlPoint2(), Point(30, 90));
    // Scaling is about the origin, so the centre moves as well as the end: x goes from 60 to 120
    // and from 10 to 20, while y keeps its values.
    path.Zoom(2, 1);
    EXPECT_EQ(arc.GetPosition(), Point(120, 20));
    EXPECT_EQ(arc.GetControlPoint1(), Point(20, 20));
    EXPECT_EQ(arc.GetControlPoint2(), Point(30, 90));
    // The start has gone from (0, 50) to (10, 70) to (20, 70). Together with the centre (20, 20)
    // and the end (120, 20) this gives the two corners; the angle pair (30, 90) must stay out of
    // the bounds.
    EXPECT_EQ(path.GetMinPosition(), Point(20, 20));
    EXPECT_EQ(path.GetMaxPosition(), Point(120, 70));
    // A rotation is the one transform here that touches the angles: the start angle becomes 30 +
    // 90 = 120. The sweep is unchanged, so the vertex count is too.
    path.Rotate({0, 0}, 90);
    EXPECT_FLOAT_EQ(arc.GetControlPoint2().x, 120);
    EXPECT_EQ(path.GetPolygonCount(), 31u);

    // With no segments there is nothing to shift, and the bounds stay at the origin instead of
    // becoming (5, 5).
    Segments empty;
    empty.Move(5, 5);
    EXPECT_EQ(empty.GetMinPosition(), Point(0, 0));
}

TEST(Segments, SegmentsBreakingTheRulesCountAsStraightLines)
{
    // Each case ends at (4, 4), so one pair of checks serves them all. The lambdas capture
    // nothing, which lets them convert to the plain function pointer.
    struct Case {
        const char* name;
        void (*build)(Segments&);
    } cases[] = {
        {"curve first",
         [](Segments& s) {
             // A curve starts from the end of the segment before it, and here there is none. The
             // path flattens to the single point (4, 4).
             s.AddQuadBezierTo({1, 1}, {4, 4}, 8);
         }},
        {"arc first",
         [](Segments& s) {
             s.AddArcTo({0, 0}, {4, 4}, 0, 90, 0);
         }},
        {"sweep below 3",
         [](Segments& s) {
             s.AddMoveTo({0, 0});
             s.AddArcTo({0, 2}, {4, 4}, 0, 2, 0);
         }},
        {"negative sweep",
         [](Segments& s) {
             s.AddMoveTo({0, 0});
             s.AddArcTo({0, 2}, {4, 4}, 0, -90, 0);
         }},
        {"NaN sweep",
         [](Segments& s) {
             s.AddMoveTo({0, 0});
             // Ordered comparisons with NaN are false, so a plain "sweep < 3" test would let this
             // case through and the vertex count would be derived from NaN.
             s.AddArcTo({0, 2}, {4, 4}, NAN, NAN, 0);
         }},
        {"one vertex",
         [](Segments& s) {
             s.AddMoveTo({0, 0});
             // One vertex cannot hold both the computed end and the exact end.
             s.AddCubicBezierTo({1, 1}, {2, 2}, {4, 4}, 1);
         }},
        {"no vertices",
         [](Segments& s) {
             s.AddMoveTo({0, 0});
             s.AddQuadBezierTo({1, 1}, {4, 4}, 0);
         }},
    };
    for (const Case& c : cases) {
        Segments path;
        c.build(path);
        const std::vector<Point> polygon = Flatten(path);
        // One vertex for each segment is what a straight line yields, so equal counts mean that
        // the curve was not expanded.
        EXPECT_EQ(polygon.size(), path.GetSize()) << c.name;
        EXPECT_EQ(polygon.back(), Point(4, 4)) << c.name;
    }
}

TEST(Segments, TheVertexCountSaturatesInsteadOfWrapping)
{
    Segments path;
    path.AddMoveTo({0, 0});
    // Each curve fits in 32 bits alone, but 1 + 2 × 0xFFFFFFF0 does not: a wrapped sum would be
    // 0xFFFFFFE1, a plausible count that is far too small.
    path.AddQuadBezierTo({1, 1}, {2, 2}, 0xFFFFFFF0u);
    path.AddQuadBezierTo({1, 1}, {2, 2}, 0xFFFFFFF0u);
    EXPECT_EQ(path.GetPolygonCount(), std::numeric_limits<uint32_t>::max());
    Point one;
    // The buffer holds a single point, so the saturated path has to be refused before anything is
    // written.
    EXPECT_FALSE(path._GetPolygon(&one));
    // Clearing must also lift the saturation, or the emptied path would still report the maximum.
    path.Clear();
    EXPECT_EQ(path.GetPolygonCount(), 0u);
    EXPECT_TRUE(path.IsEmpty());
}
