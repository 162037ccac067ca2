// Point tests against polylines and closed polygons, as the hit tests use them.
#include "drawing/type/Coordinate.h"
#include "drawing/type/PresentUtil.h"

namespace Present::Util {

namespace {

bool NearSegment(const Point& a, const Point& b, const Point& p, float tolerance)
{
    return _Distance(Coordinate::ClosestPointOnLine(a, b, p), p) <= tolerance;
}

// Whether the edge from a to b crosses the ray from p to the right (even-odd rule).
bool CrossesRay(const Point& a, const Point& b, const Point& p)
{
    if (!((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)))
        return false;
    return p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y);
}

}  // namespace

bool Coordinate::IsOnPolygon(const Point* points, int count, const Point& p, float tolerance)
{
    for (int i = 0; i + 1 < count; ++i) {
        if (NearSegment(points[i], points[i + 1], p, tolerance))
            return true;
    }
    return false;
}

bool Coordinate::IsInPolygon(const Point* points, int count, const Point& p)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        if (CrossesRay(points[i], points[j], p))
            inside = !inside;
    }
    return inside;
}

int Coordinate::CheckPolygonRange(const Point* points, int count, const Point& p, float tolerance)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        if (NearSegment(points[j], points[i], p, tolerance))
            return 0;
        if (CrossesRay(points[i], points[j], p))
            inside = !inside;
    }
    return inside ? -1 : 1;
}

}  // namespace Present::Util
