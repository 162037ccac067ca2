// Polylines: sideways offsets with mitred joints, smooth spline controls, and the
// stepped zigzag and wave lines that boundaries are drawn with.
#include <algorithm>
#include <cstdlib>

#include "drawing/type/Coordinate.h"
#include "drawing/type/PresentUtil.h"

namespace Present::Util {

namespace {

// Where the line through p1 and p2 meets the line through p3 and p4; for parallel
// lines the midpoint of p2 and p3.
Point IntersectLines(const Point& p1, const Point& p2, const Point& p3, const Point& p4)
{
    const float h = p3.y - p4.y;
    const float run = p4.x - p3.x;
    const float l = h * (p2.x - p1.x) + run * (p2.y - p1.y);
    if (l == 0)
        return (p2 + p3) * 0.5f;
    const float t = -(h * (p1.x - p3.x) + run * (p1.y - p3.y)) / l;
    return p1 + (p2 - p1) * t;
}

// The offset vertex at a corner: the offset line of the incoming segment (through
// offsetStart) meets the bisector of the corner.
Point JoinAt(const Point& offsetStart, const Point& prev, const Point& corner, const Point& next, float prevLength)
{
    const Point along = offsetStart + (corner - prev);
    const Point bisector = next + (prev - corner) * (_Distance(corner, next) / prevLength);
    return IntersectLines(offsetStart, along, corner, bisector);
}

// Offsets count >= 3 points into out; the side follows the winding of the first three
// points so that the offset goes to the same side of the shape.
void OffsetInto(const Point* points, int count, int side, float distance, Point* out)
{
    const bool clockwise = Coordinate::IsClockwise(points[0], points[1], points[2]);
    const int turned = (clockwise ? 1 : 0) ^ (side != 0 ? 1 : 0);
    Point start;
    Point unused;
    Coordinate::OffsetSegment(points[0], points[1], turned, start, unused, distance);
    const Point first = start;
    float length = _Distance(points[0], points[1]);
    for (int k = 1; k + 1 < count; ++k) {
        out[k] = JoinAt(start, points[k - 1], points[k], points[k + 1], length);
        length = _Distance(points[k], points[k + 1]);
        start = out[k];
    }
    const int last = count - 1;
    if (points[last] == points[0]) {
        out[0] = out[last] = JoinAt(start, points[last - 1], points[last], points[1], length);
        return;
    }
    out[0] = first;
    Coordinate::OffsetSegment(points[last - 1], points[last], turned, unused, out[last], distance);
}

// The offset line of a polyline of two or more points: a single segment is moved
// sideways as it is, longer polylines as OffsetPolyline does.
void OffsetLine(const Point* points, int count, int side, float distance, Point* out)
{
    if (count == 2)
        Coordinate::OffsetSegment(points[0], points[1], side, out[0], out[1], distance);
    else
        OffsetInto(points, count, side, distance, out);
}

// The number of steps a segment is cut into: its length over step, truncated, at least
// two and even. 0 when that would not be a usable count.
int SegmentSteps(const Point& a, const Point& b, float step)
{
    const float ratio = _Distance(a, b) / step;
    if (!(ratio < static_cast<float>(Coordinate::kMaxPolylinePoints)))
        return 0;
    int steps = ratio < 1 ? 2 : static_cast<int>(ratio);
    return steps % 2 == 0 ? steps : steps + 1;
}

// Lays out the stepped points of a polyline: pick (segment, ratio, output index) gives
// each point, last closes the list.
template <class Pick>
MallocPoints StepAlong(const Point* points, int count, float step, int* outCount, const Pick& pick, const Point& last)
{
    *outCount = 0;
    long long total = 1;
    for (int i = 0; i + 1 < count; ++i) {
        const int steps = SegmentSteps(points[i], points[i + 1], step);
        total += steps;
        if (steps == 0 || total > Coordinate::kMaxPolylinePoints)
            return nullptr;
    }
    MallocPoints out(static_cast<Point*>(std::malloc(static_cast<size_t>(total) * sizeof(Point))));
    if (!out)
        return nullptr;
    int index = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const int steps = SegmentSteps(points[i], points[i + 1], step);
        for (int j = 0; j < steps; ++j, ++index)
            out[index] = pick(i, static_cast<float>(j) / static_cast<float>(steps), index);
    }
    out[index] = last;
    *outCount = static_cast<int>(total);
    return out;
}

Point OnSegment(const Point* line, int segment, float ratio)
{
    return Coordinate::RatioPointOnBeeline(line[segment], line[segment + 1], ratio);
}

}  // namespace

void Coordinate::OffsetSegment(const Point& p1, const Point& p2, int side, Point& q1, Point& q2, float distance)
{
    Point normal;
    if (p1.x == p2.x)
        normal = {p1.y > p2.y ? distance : -distance, 0};
    else if (p1.y == p2.y)
        normal = {0, p2.x > p1.x ? distance : -distance};
    else {
        const Point u = p2 - p1;
        const float scale = distance / _Distance(p1, p2);
        normal = {-u.y * scale, u.x * scale};
    }
    if (side != 0)
        normal = normal * -1;
    q1 = p1 + normal;
    q2 = p2 + normal;
}

bool Coordinate::OffsetPolyline(Point* points, int count, int side, float distance)
{
    if (count < 3)
        return false;
    PointBuffer work(static_cast<size_t>(count));
    if (!work.Get())
        return false;
    OffsetInto(points, count, side, distance, work.Get());
    std::copy(work.Get(), work.Get() + count, points);
    return true;
}

bool Coordinate::SmoothCurveControlPoints(const Point* knots, int count, Point* first, Point* second)
{
    if (count < 3)
        return false;
    const int m = count - 1;
    auto rightSide = [&](int i) {
        if (i == 0)
            return knots[0] + knots[1] * 2;
        if (i == m - 1)
            return (knots[m - 1] * 8 + knots[m]) * 0.5f;
        return knots[i] * 4 + knots[i + 1] * 2;
    };
    auto divide = [](const Point& p, float d) { return Point(p.x / d, p.y / d); };
    // Forward sweep of the tridiagonal system; the factors wait in second.
    float diagonal = 2;
    first[0] = divide(rightSide(0), diagonal);
    for (int i = 1; i < m; ++i) {
        const float factor = 1 / diagonal;
        second[i].x = factor;
        diagonal = (i < m - 1 ? 4.0f : 3.5f) - factor;
        first[i] = divide(rightSide(i) - first[i - 1], diagonal);
    }
    for (int i = 1; i < m; ++i)
        first[m - 1 - i] -= first[m - i] * second[m - i].x;
    for (int i = 0; i + 1 < m; ++i)
        second[i] = knots[i + 1] * 2 - first[i + 1];
    second[m - 1] = (knots[m] + first[m - 1]) * 0.5f;
    return true;
}

MallocPoints Coordinate::SubdividePolyline(const Point* points, int count, int* outCount, float step)
{
    *outCount = 0;
    if (count < 2)
        return nullptr;
    auto pick = [&](int segment, float ratio, int) { return OnSegment(points, segment, ratio); };
    return StepAlong(points, count, step, outCount, pick, points[count - 1]);
}

MallocPoints Coordinate::ZigzagPolyline(const Point* points, int count, int side, int* outCount, float step,
                                        float amplitude)
{
    *outCount = 0;
    if (count < 2)
        return nullptr;
    PointBuffer offset(static_cast<size_t>(count));
    if (!offset.Get())
        return nullptr;
    OffsetLine(points, count, 1, amplitude, offset.Get());
    const Point* home = side == 0 ? points : offset.Get();
    const Point* other = side == 0 ? offset.Get() : points;
    auto pick = [&](int segment, float ratio, int index) {
        return OnSegment(index % 2 == 0 ? home : other, segment, ratio);
    };
    return StepAlong(points, count, step, outCount, pick, home[count - 1]);
}

MallocPoints Coordinate::WavePolyline(const Point* points, int count, int* outCount, float step, float amplitude)
{
    *outCount = 0;
    if (count < 2)
        return nullptr;
    PointBuffer middle(static_cast<size_t>(count));
    PointBuffer outer(static_cast<size_t>(count));
    if (!middle.Get() || !outer.Get())
        return nullptr;
    OffsetLine(points, count, 1, amplitude / 2, middle.Get());
    OffsetLine(points, count, 1, amplitude, outer.Get());
    // Control points take turns on the polyline and the outer line, across segments.
    bool onPolyline = true;
    auto pick = [&](int segment, float ratio, int index) {
        if (index % 2 == 0)
            return OnSegment(middle.Get(), segment, ratio);
        const Point* line = onPolyline ? points : outer.Get();
        onPolyline = !onPolyline;
        return OnSegment(line, segment, ratio);
    };
    return StepAlong(points, count, step, outCount, pick, middle.Get()[count - 1]);
}

}  // namespace Present::Util
