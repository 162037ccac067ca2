/*
 * Stores a path as segments and flattens it into a polygon on request. Each segment goes through
 * _Append, which also updates the bounds and a running vertex count. Callers size their buffer by
 * that count before _GetPolygon fills it, so both sides take their numbers from FlatteningOf and
 * must keep doing so. Transforms change the segments in place and rebuild the bounds.
 */
#include "drawing/geometry/Segments.h"

#include <limits>

#include "drawing/type/Coordinate.h"
#include "drawing/type/PresentUtilMath.h"

namespace Present::Drawing {

using Present::Util::Coordinate;

namespace {

// Marks a vertex count too large for 32 bits; _GetPolygon refuses such a path.
constexpr uint32_t kSaturated = std::numeric_limits<uint32_t>::max();

// Degrees as the arc flattening takes them: truncated to a whole number, 16 bits.
short WholeDegrees(float degrees)
{
    return static_cast<short>(Present::Util::_FpTruncate(degrees));
}

// How a segment flattens: its vertex count, and whether it is drawn as a straight line
// to its position (vertices, and segments that break the path's rules).
struct Flattening {
    uint32_t vertices;
    bool straight;
};

Flattening FlatteningOf(const Segment& segment, bool first)
{
    // The first segment has no vertex to start from, so whatever its type it gives one vertex at
    // its position.
    if (first)
        return {1, true};
    switch (segment.GetType()) {
        case SegmentType::QuadBezierTo:
        case SegmentType::CubicBezierTo:
            if (segment.GetSubdivision() < 2)
                return {1, true};
            return {segment.GetSubdivision(), false};
        case SegmentType::ArcTo: {
            // One vertex for every three whole degrees of sweep: 90 gives 30, while 2 gives 0 and
            // so a straight line. A negative sweep is also drawn straight.
            const int vertices = WholeDegrees(segment.GetControlPoint2().y) / 3;
            if (vertices < 1)
                return {1, true};
            return {static_cast<uint32_t>(vertices), false};
        }
        default: return {1, true};
    }
}

// Writes a curve's vertices from index n - 1 on (the first replaces the vertex the
// curve starts from).
void FlattenCurve(const Segment& segment, uint32_t vertices, Point* at)
{
    // Copied because the curve's vertices are written from this very slot on.
    const Point start = *at;
    const int count = static_cast<int>(vertices);
    switch (segment.GetType()) {
        case SegmentType::QuadBezierTo:
            Coordinate::GetQuadBezierPoints(start, segment.GetControlPoint1(), segment.GetPosition(), count, at);
            break;
        case SegmentType::CubicBezierTo:
            Coordinate::GetCubicBezierPoints(start, segment.GetControlPoint1(), segment.GetControlPoint2(),
                                             segment.GetPosition(), count, at);
            break;
        case SegmentType::ArcTo:
            Coordinate::GetArcPoints(segment.GetControlPoint1(), start, segment.GetPosition(),
                                     WholeDegrees(segment.GetControlPoint2().x),
                                     WholeDegrees(segment.GetControlPoint2().y), at);
            break;
        default: break;
    }
}

}  // namespace

void Segments::AddMoveTo(const Point& point)
{
    _Append(Segment(SegmentType::MoveTo, point, {}, {}, 0));
}

void Segments::AddLineTo(const Point& point)
{
    _Append(Segment(SegmentType::LineTo, point, {}, {}, 0));
}

void Segments::AddQuadBezierTo(const Point& control, const Point& end, uint32_t subdivision)
{
    _Append(Segment(SegmentType::QuadBezierTo, end, control, {}, subdivision));
}

void Segments::AddCubicBezierTo(const Point& control1, const Point& control2, const Point& end, uint32_t subdivision)
{
    _Append(Segment(SegmentType::CubicBezierTo, end, control1, control2, subdivision));
}

void Segments::AddArcTo(const Point& centre, const Point& end, float startAngle, float sweepAngle, uint32_t subdivision)
{
    _Append(Segment(SegmentType::ArcTo, end, centre, {startAngle, sweepAngle}, subdivision));
}

void Segments::_InitMinMax()
{
    m_bounds.Clear();
}

void Segments::_Append(const Segment& segment)
{
    m_bounds.Add(segment.GetMinCorner(), segment.GetMaxCorner());
    m_segments.push_back(segment);
    // The segment is already in the list, so a size of 1 marks the first one, matching i == 0 in
    // _GetPolygon.
    const uint32_t vertices = FlatteningOf(segment, m_segments.size() == 1).vertices;
    // Comparing with the room left avoids wrapping round. Once saturated the room is 0 and each
    // segment adds at least 1, so the count stays saturated.
    m_polygonCount = vertices > kSaturated - m_polygonCount ? kSaturated : m_polygonCount + vertices;
}

bool Segments::_IsClosed() const
{
    // Move, line and line back to the start is the shortest path that counts as closed.
    return m_segments.size() > 2 && m_segments.front().GetPosition() == m_segments.back().GetPosition();
}

bool Segments::_GetPolygon(Point* buffer) const
{
    // The buffer must hold m_polygonCount points, which a saturated count no longer tells.
    if (!buffer || m_segments.empty() || m_polygonCount == kSaturated)
        return false;
    uint32_t n = 0;
    for (size_t i = 0; i < m_segments.size(); ++i) {
        const Segment& segment = m_segments[i];
        const Flattening flattening = FlatteningOf(segment, i == 0);
        // The first segment is always straight, so n is at least 1 here. After a move, a curve of
        // 8 vertices is written from slot 0, n becomes 9 and slot 8 takes the end position.
        if (!flattening.straight)
            FlattenCurve(segment, flattening.vertices, buffer + n - 1);
        n += flattening.vertices;
        // Storing the position itself makes each segment end exactly there, whatever rounding the
        // curve points carry.
        buffer[n - 1] = segment.GetPosition();
    }
    return true;
}

void Segments::Clear()
{
    m_segments.clear();
    m_polygonCount = 0;
}

template <class Transform>
void Segments::TransformAll(const Transform& transform)
{
    // An empty path returns before the bounds are cleared, so they stay as they were.
    if (m_segments.empty())
        return;
    _InitMinMax();
    for (Segment& segment : m_segments) {
        // The corners are read after the transform. The vertex count needs no update, since no
        // transform changes a type, a subdivision or a sweep.
        transform(segment);
        m_bounds.Add(segment.GetMinCorner(), segment.GetMaxCorner());
    }
}

int32_t Segments::Move(float dx, float dy)
{
    TransformAll([&](Segment& segment) { segment.Move(dx, dy); });
    return 0;
}

int32_t Segments::Zoom(float sx, float sy)
{
    TransformAll([&](Segment& segment) { segment.Zoom(sx, sy); });
    return 0;
}

int32_t Segments::Rotate(const Point& pivot, float angle)
{
    // The new bounds come from the turned points, not from turning the old box.
    TransformAll([&](Segment& segment) { segment.Rotate(pivot, angle); });
    return 0;
}

}  // namespace Present::Drawing
