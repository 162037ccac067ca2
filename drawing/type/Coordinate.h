// Plane geometry the drawing code builds outlines with and hit-tests against:
// orientation and flatness, points along a line, rotation, segment and rectangle
// intersection, offset, zigzag and wave polylines, smooth curves through points, arcs,
// Bezier sampling, rounded and bevelled rectangles and point-in-polygon tests.
#pragma once

#include "drawing/type/Point.h"
#include "drawing/type/PointBuffer.h"
#include "drawing/type/Rect.h"

namespace Present::Util {

using Present::Type::Point;
using Present::Type::Rect;

class Coordinate {
public:
    // The polyline services refuse (answer null) beyond this many output points, so a
    // document's coordinates cannot make them allocate without bound.
    static constexpr int kMaxPolylinePoints = 1 << 16;

    // Whether a, b, c turn clockwise on the screen (y down); for three points on one
    // line, whether a lies left of b.
    static bool IsClockwise(const Point& a, const Point& b, const Point& c);
    // Whether twice the area of the triangle a, b, c is at most the tolerance.
    static bool IsFlat(const Point& a, const Point& b, const Point& c, float tolerance);
    static void Swap(Point& a, Point& b);

    // p1 + (p2 - p1) * ratio, not clamped; ratio 0 and 1 answer p1 and p2 exactly.
    static Point RatioPointOnBeeline(const Point& p1, const Point& p2, float ratio);
    // The point at that distance from p1 toward p2; p1 for distance 0 or p1 = p2.
    static Point DistancePointOnBeeline(const Point& p1, const Point& p2, float distance);
    // The same with the ratio distance / length limited to maxRatio.
    static Point DistancePointOnBeeline(const Point& p1, const Point& p2, float distance, float maxRatio);

    // Turns the point about the centre; 0 degrees leaves it as it is.
    static void RotatePoint(Point& point, const Point& centre, float degrees);
    // centre + (a - centre) cos + (b - centre) sin of the angle.
    static Point EllipsePoint(const Point& centre, const Point& a, const Point& b, float degrees);
    // The rectangle of the points' extremes; the empty rectangle for no points.
    static Rect GetBoundRect(const Point* points, int count);

    // Whether segment p1-p2 meets segment p3-p4, and where.
    static bool Intersect(const Point& p1, const Point& p2, const Point& p3, const Point& p4, Point& out);
    // Where the segment from the rectangle's centre to the point crosses an edge, tried
    // top, right, bottom, left; false when it crosses none (the point is inside).
    static bool Intersect(const Rect& rect, const Point& point, Point& out);
    // The point of segment a-b nearest to p.
    static Point ClosestPointOnLine(const Point& a, const Point& b, const Point& p);

    // The segment moved sideways by distance: side 0 to the right of its direction on
    // the screen (y down), side 1 to the left.
    static void OffsetSegment(const Point& p1, const Point& p2, int side, Point& q1, Point& q2, float distance);
    // Offsets a polyline of three or more points in place, to the same side of the
    // shape whatever its winding; a closed outline (last point = first) is joined at
    // its closing corner. False, with nothing changed, for fewer points or no memory.
    static bool OffsetPolyline(Point* points, int count, int side, float distance);
    // Control points of the smooth cubic Bezier spline through the knots: count - 1
    // first and second control points. False for fewer than three knots.
    static bool SmoothCurveControlPoints(const Point* knots, int count, Point* first, Point* second);

    // Points along the polyline: every segment is cut into an even number of steps (at
    // least two) of about step length. Null, with outCount 0, for fewer than two points,
    // past kMaxPolylinePoints or when memory is short.
    static MallocPoints SubdividePolyline(const Point* points, int count, int* outCount, float step);
    // The same steps alternating between the polyline and its offset by amplitude to
    // side 1; side 0 starts on the polyline, side 1 on the offset line.
    static MallocPoints ZigzagPolyline(const Point* points, int count, int side, int* outCount, float step,
                                       float amplitude);
    // On-curve points on the offset by amplitude / 2 with control points alternately on
    // the polyline and on its offset by amplitude: a wave of quadratic curves.
    static MallocPoints WavePolyline(const Point* points, int count, int* outCount, float step, float amplitude);

    // sweepDegree / 3 points of the elliptic arc centre + (a - centre) cos + (b - centre)
    // sin from startDegree on, one every 3 degrees; answers how many were written (none
    // for a sweep below 3 degrees).
    static int GetArcPoints(const Point& centre, const Point& a, const Point& b, short startDegree, short sweepDegree,
                            Point* out);
    // count points of the curve at equal parameter steps, both ends included.
    static void GetCubicBezierPoints(const Point& p0, const Point& p1, const Point& p2, const Point& p3, int count,
                                     Point* out);
    static void GetQuadBezierPoints(const Point& p0, const Point& p1, const Point& p2, int count, Point* out);
    static Point CubicBezierMidPoint(const Point& p0, const Point& p1, const Point& p2, const Point& p3);

    // The closed outline of a rectangle whose corners are rounded by ratio (0..0.5)
    // times its shorter side: GetRoundRectPointCount points. False, with nothing
    // written, for a ratio outside 0..0.5.
    static int GetRoundRectPointCount() { return 125; }
    static bool GetRoundRectPoints(const Rect& rect, Point* out, float ratio);
    // The eight corners of a rectangle with cut corners.
    static int GetBevelRectPointCount() { return 8; }
    static bool GetBevelRectPoints(const Rect& rect, Point* out, float ratio);

    // Whether p lies within the tolerance of the open polyline.
    static bool IsOnPolygon(const Point* points, int count, const Point& p, float tolerance);
    // Whether p lies inside the closed polygon by the even-odd rule.
    static bool IsInPolygon(const Point* points, int count, const Point& p);
    // 0 within the tolerance of an edge of the closed polygon, -1 inside, 1 outside.
    static int CheckPolygonRange(const Point* points, int count, const Point& p, float tolerance);
};

}  // namespace Present::Util
