/*
 * Transforms one path segment in place and gives the corners of its bounds. Move, Zoom and Rotate
 * share TransformPoints, and the segment type decides whether control point 2 is treated as a
 * point.
 */
#include "drawing/geometry/Segment.h"

#include <algorithm>

#include "drawing/type/Coordinate.h"

namespace Present::Drawing {

using Present::Util::Coordinate;

template <class Transform>
void Segment::TransformPoints(const Transform& transform)
{
    transform(m_position);
    transform(m_control1);
    // An arc keeps angles here, and moving or scaling them as a point would corrupt them.
    if (m_type != SegmentType::ArcTo)
        transform(m_control2);
}

int32_t Segment::Move(float dx, float dy)
{
    TransformPoints([&](Point& point) { point += {dx, dy}; });
    return 0;
}

int32_t Segment::Zoom(float sx, float sy)
{
    TransformPoints([&](Point& point) { point = {point.x * sx, point.y * sy}; });
    return 0;
}

int32_t Segment::Rotate(const Point& pivot, float angle)
{
    TransformPoints([&](Point& point) { Coordinate::RotatePoint(point, pivot, angle); });
    // Only the start angle turns: start 30 and sweep 90, rotated by 45, become 75 and 90.
    if (m_type == SegmentType::ArcTo)
        m_control2.x += angle;
    return 0;
}

Point Segment::GetMinCorner() const
{
    // A Bezier curve stays within the hull of its points, so their extremes enclose it. The start
    // point is missing here because it belongs to the segment before.
    switch (m_type) {
        case SegmentType::ArcTo:
        case SegmentType::QuadBezierTo:
            return {std::min(m_position.x, m_control1.x), std::min(m_position.y, m_control1.y)};
        case SegmentType::CubicBezierTo:
            return {std::min({m_position.x, m_control1.x, m_control2.x}),
                    std::min({m_position.y, m_control1.y, m_control2.y})};
        default: return m_position;
    }
}

Point Segment::GetMaxCorner() const
{
    switch (m_type) {
        case SegmentType::ArcTo:
        case SegmentType::QuadBezierTo:
            return {std::max(m_position.x, m_control1.x), std::max(m_position.y, m_control1.y)};
        case SegmentType::CubicBezierTo:
            return {std::max({m_position.x, m_control1.x, m_control2.x}),
                    std::max({m_position.y, m_control1.y, m_control2.y})};
        default: return m_position;
    }
}

}  // namespace Present::Drawing
