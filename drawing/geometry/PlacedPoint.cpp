/*
 * Moves, scales and turns one stored point in place. Scaling is about the origin, so it also
 * changes how far the point lies from (0, 0).
 */
#include "drawing/geometry/PlacedPoint.h"

#include "drawing/type/Coordinate.h"

namespace Present::Drawing {

int32_t PlacedPoint::Move(float dx, float dy)
{
    m_position += {dx, dy};
    return 0;
}

int32_t PlacedPoint::Zoom(float sx, float sy)
{
    m_position = {m_position.x * sx, m_position.y * sy};
    return 0;
}

int32_t PlacedPoint::Rotate(const Present::Type::Point& pivot, float angle)
{
    Present::Util::Coordinate::RotatePoint(m_position, pivot, angle);
    return 0;
}

}  // namespace Present::Drawing
