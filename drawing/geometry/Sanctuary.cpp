/*
 * Holds two sets of corners that start out equal. Move and Zoom change both, while Rotate turns
 * only the transformed set, so GetRect keeps describing the unturned rectangle. Each transform
 * rebuilds the extent, but Initialize merely clears it, so it covers the corners only after a
 * first transform.
 */
#include "drawing/geometry/Sanctuary.h"

#include <cmath>

#include "drawing/type/Coordinate.h"

namespace Present::Drawing {

void Sanctuary::Initialize(const Rect& rect)
{
    m_sources[0] = m_corners[0] = rect.GetLeftTop();
    m_sources[1] = m_corners[1] = rect.GetRightTop();
    m_sources[2] = m_corners[2] = rect.GetRightBottom();
    m_sources[3] = m_corners[3] = rect.GetLeftBottom();
    m_rotation = 0;
    _InitMinMax();
}

Rect Sanctuary::GetRect() const
{
    return {m_sources[0].x, m_sources[0].y, std::fabs(m_sources[2].x - m_sources[0].x),
            std::fabs(m_sources[2].y - m_sources[0].y)};
}

int32_t Sanctuary::Move(float dx, float dy)
{
    _InitMinMax();
    const Point delta(dx, dy);
    for (int i = 0; i < 4; ++i) {
        m_sources[i] += delta;
        m_corners[i] += delta;
        m_extent.Add(m_corners[i]);
    }
    return 0;
}

int32_t Sanctuary::Zoom(float sx, float sy)
{
    _InitMinMax();
    for (int i = 0; i < 4; ++i) {
        m_sources[i] = {m_sources[i].x * sx, m_sources[i].y * sy};
        m_corners[i] = {m_corners[i].x * sx, m_corners[i].y * sy};
        m_extent.Add(m_corners[i]);
    }
    return 0;
}

int32_t Sanctuary::Rotate(const Point& centre, float angle)
{
    _InitMinMax();
    // A 100 by 40 rectangle turned by 90 degrees still gives 100 by 40 from GetRect, while its
    // extent becomes 40 by 100.
    for (Point& corner : m_corners) {
        Present::Util::Coordinate::RotatePoint(corner, centre, angle);
        m_extent.Add(corner);
    }
    m_rotation += angle;
    return 0;
}

}  // namespace Present::Drawing
