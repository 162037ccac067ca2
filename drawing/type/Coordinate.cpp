/*
 * Stateless helpers on points and rectangles, with results depending on the arguments alone. The
 * distance functions turn a length into a ratio and leave the interpolation to
 * RatioPointOnBeeline; the rectangle intersection runs the segment test once per edge until one
 * hits. Degenerate input such as coinciding points is mostly caught by early returns ahead of the
 * divisions.
 */
#include "drawing/type/Coordinate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/type/PresentUtil.h"
#include "drawing/type/PresentUtilMath.h"

namespace Present::Util {

bool Coordinate::IsClockwise(const Point& a, const Point& b, const Point& c)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // A vertical a-b has no slope, so the side c lies on is read from the sign of a product
    // instead.
    if (dx == 0)
        return dy * (c.x - a.x) > 0;
    const float slope = dy / dx;
    // c lies on or below the line through a and b.
    const bool below = !(slope * (c.x - a.x) - c.y + a.y > 0);
    if (slope > 0)
        return below ? dy < 0 : dy > 0;
    if (slope < 0)
        return below ? dy > 0 : dy < 0;
    // Horizontal a-b: for (0,0), (10,0), (5,5), c is below and dx is -10, so the turn is
    // clockwise.
    return below ? dx < 0 : dx > 0;
}

bool Coordinate::IsFlat(const Point& a, const Point& b, const Point& c, float tolerance)
{
    // The absolute value makes the winding irrelevant: (0,0), (4,0), (0,3) give 12 in either
    // order.
    return std::fabs(a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y)) <= tolerance;
}

void Coordinate::Swap(Point& a, Point& b)
{
    std::swap(a, b);
}

Point Coordinate::RatioPointOnBeeline(const Point& p1, const Point& p2, float ratio)
{
    if (ratio == 0)
        return p1;
    if (ratio == 1)
        return p2;
    return {p1.x + (p2.x - p1.x) * ratio, p1.y + (p2.y - p1.y) * ratio};
}

Point Coordinate::DistancePointOnBeeline(const Point& p1, const Point& p2, float distance)
{
    const float length = _Distance(p1, p2);
    // A zero length would divide by zero below. The ratio is not limited, so distance 15 on a
    // length of 10 lands beyond p2.
    if (distance == 0 || length == 0)
        return p1;
    return RatioPointOnBeeline(p1, p2, distance / length);
}

Point Coordinate::DistancePointOnBeeline(const Point& p1, const Point& p2, float distance, float maxRatio)
{
    const float length = _Distance(p1, p2);
    if (distance == 0 || length == 0)
        return p1;
    // Just the upper end is capped; a negative distance still moves away from p2.
    return RatioPointOnBeeline(p1, p2, std::min(distance / length, maxRatio));
}

void Coordinate::RotatePoint(Point& point, const Point& centre, float degrees)
{
    if (degrees == 0)
        return;
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    Math::AngleScope(degrees);
    const float s = _SinDegree(degrees);
    const float c = _CosDegree(degrees);
    // Both offsets were taken beforehand because point is overwritten. At 90 degrees the offset
    // (1,0) becomes (0,1), a clockwise turn with y down.
    point = {c * dx - s * dy + centre.x, s * dx + c * dy + centre.y};
}

Point Coordinate::EllipsePoint(const Point& centre, const Point& a, const Point& b, float degrees)
{
    Math::AngleScope(degrees);
    const float c = _CosDegree(degrees);
    const float s = _SinDegree(degrees);
    // a is the point at 0 degrees and b the one at 90; their arms may differ in length and need
    // not be perpendicular.
    return centre + (a - centre) * c + (b - centre) * s;
}

Rect Coordinate::GetBoundRect(const Point* points, int count)
{
    if (count < 1)
        return {};
    // Starting from the first point rather than zero keeps the origin out of the bounds.
    Point low = points[0];
    Point high = points[0];
    for (int i = 1; i < count; ++i) {
        low = {std::min(low.x, points[i].x), std::min(low.y, points[i].y)};
        high = {std::max(high.x, points[i].x), std::max(high.y, points[i].y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Coordinate::Intersect(const Point& p1, const Point& p2, const Point& p3, const Point& p4, Point& out)
{
    return _IntersectSegments(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, out.x, out.y);
}

bool Coordinate::Intersect(const Rect& rect, const Point& point, Point& out)
{
    const Point centre = rect.GetCenter();
    const Point edges[4][2] = {{rect.GetLeftTop(), rect.GetRightTop()},
                               {rect.GetRightTop(), rect.GetRightBottom()},
                               {rect.GetLeftBottom(), rect.GetRightBottom()},
                               {rect.GetLeftTop(), rect.GetLeftBottom()}};
    for (const auto& edge : edges) {
        if (Intersect(centre, point, edge[0], edge[1], out))
            return true;
    }
    return false;
}

Point Coordinate::ClosestPointOnLine(const Point& a, const Point& b, const Point& p)
{
    const Point d = b - a;
    // t is the projection times the squared length, so the range checks need no division. If a
    // equals b, t is 0 and a is returned before dividing. For (0,0), (10,0) and p (3,4), t is 30
    // of 100, giving (3,0).
    const float t = d.x * (p.x - a.x) + d.y * (p.y - a.y);
    const float squared = d.x * d.x + d.y * d.y;
    if (t <= 0)
        return a;
    if (t >= squared)
        return b;
    return a + d * (t / squared);
}

Point Coordinate::CubicBezierMidPoint(const Point& p0, const Point& p1, const Point& p2, const Point& p3)
{
    const Point c = (p1 - p0) * 3;
    const Point b = (p2 - p1) * 3 - c;
    const Point a = p3 - p0 - c - b;
    // The polynomial at t = 0.5, equal to (p0 + 3 p1 + 3 p2 + p3) / 8; x values 0, 0, 8, 8 give 4.
    return a * 0.125f + b * 0.25f + c * 0.5f + p0;
}

}  // namespace Present::Util
