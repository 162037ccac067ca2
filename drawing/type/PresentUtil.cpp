/*
 * Turns, moves and measures points, and intersects segments. The intersection rejects in stages,
 * by the x ranges, the y ranges and then the position along each segment, and divides only when a
 * crossing is certain. The output coordinates are written only when the answer is true.
 */
#include "drawing/type/PresentUtil.h"

#include <cmath>

#include "drawing/type/PresentUtilMath.h"

namespace Present::Util {

namespace {

// Whether the ranges of two segments overlap on one axis; b is the reversed run of
// segment 2 (start minus end).
bool RangesMeet(float start1, float end1, float start2, float end2, float b)
{
    const float low = end1 < start1 ? end1 : start1;
    const float high = end1 < start1 ? start1 : end1;
    if (b > 0)
        return !(high < end2 || start2 < low);
    return !(high < start2 || end2 < low);
}

// Whether numerator / denominator lies in 0..1, without dividing.
bool WithinUnit(float numerator, float denominator)
{
    if (denominator > 0)
        return !(numerator < 0 || numerator > denominator);
    // With a denominator of 0 only a numerator of 0 passes, which is how parallel segments are
    // filtered.
    return !(numerator > 0 || numerator < denominator);
}

}  // namespace

Point _Rotate(float x, float y, float sine, float cosine)
{
    // As y grows downward, a positive angle turns clockwise on screen: (1, 0) by 90 degrees
    // becomes (0, 1).
    return {x * cosine - y * sine, x * sine + y * cosine};
}

void _Move(Point& point, Point delta)
{
    point += delta;
}

float _Distance(const Point& a, const Point& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool _IntersectSegments(const float& x1, const float& y1, const float& x2, const float& y2, const float& x3,
                        const float& y3, const float& x4, const float& y4, float& x, float& y)
{
    const float ax = x2 - x1;
    const float bx = x3 - x4;
    if (!RangesMeet(x1, x2, x3, x4, bx))
        return false;
    const float ay = y2 - y1;
    const float by = y3 - y4;
    if (!RangesMeet(y1, y2, y3, y4, by))
        return false;
    const float cx = x1 - x3;
    const float cy = y1 - y3;
    const float d = by * cx - bx * cy;
    const float f = ay * bx - ax * by;
    // d / f is the position along segment 1 and e / f that along segment 2. For (0,0)-(2,2) and
    // (0,2)-(2,0), d is -4 and f is -8, so the crossing lies halfway, at (1, 1).
    if (!WithinUnit(d, f))
        return false;
    const float e = ax * cy - ay * cx;
    if (!WithinUnit(e, f))
        return false;
    if (_FpNotEqual(f, 0)) {
        x = x1 + ax * d / f;
        y = y1 + ay * d / f;
        return true;
    }
    const bool collinear = _FpIsEqual(-ax * cy, -cx * ay);
    x = collinear ? x3 : x4;
    y = collinear ? y3 : y4;
    return true;
}

}  // namespace Present::Util
