#include "drawing/geometry/Segment.h"

#include <algorithm>

#include "drawing/type/Coordinate.h"

namespace Present::Drawing {

using Present::Util::Coordinate;

namespace {

Point Scaled(const Point& p, float sx, float sy)
{
    return {p.x * sx, p.y * sy};
}

}  // namespace

int32_t Segment::Move(float dx, float dy)
{
    const Point delta(dx, dy);
    m_position += delta;
    m_control1 += delta;
    if (m_type != SegmentType::ArcTo)
        m_control2 += delta;
    return 0;
}

int32_t Segment::Zoom(float sx, float sy)
{
    m_position = Scaled(m_position, sx, sy);
    m_control1 = Scaled(m_control1, sx, sy);
    if (m_type != SegmentType::ArcTo)
        m_control2 = Scaled(m_control2, sx, sy);
    return 0;
}

int32_t Segment::Rotate(const Point& pivot, float angle)
{
    Coordinate::RotatePoint(m_position, pivot, angle);
    Coordinate::RotatePoint(m_control1, pivot, angle);
    if (m_type == SegmentType::ArcTo)
        m_control2.x += angle;
    else
        Coordinate::RotatePoint(m_control2, pivot, angle);
    return 0;
}

Point Segment::GetMinCorner() const
{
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
