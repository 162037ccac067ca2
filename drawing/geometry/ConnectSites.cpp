#include "drawing/geometry/ConnectSites.h"

#include "drawing/type/Coordinate.h"

namespace Present::Drawing {

int32_t ConnectSite::Move(float dx, float dy)
{
    m_position += Point(dx, dy);
    return 0;
}

int32_t ConnectSite::Zoom(float sx, float sy)
{
    m_position = {m_position.x * sx, m_position.y * sy};
    return 0;
}

int32_t ConnectSite::Rotate(const Point& pivot, float angle)
{
    Present::Util::Coordinate::RotatePoint(m_position, pivot, angle);
    return 0;
}

Point ConnectSites::GetPoint(int index) const
{
    if (index < 0 || index >= GetSize())
        return {};
    return m_sites[static_cast<size_t>(index)].GetPosition();
}

int32_t ConnectSites::Move(float dx, float dy)
{
    for (ConnectSite& site : m_sites)
        site.Move(dx, dy);
    return 0;
}

int32_t ConnectSites::Zoom(float sx, float sy)
{
    for (ConnectSite& site : m_sites)
        site.Zoom(sx, sy);
    return 0;
}

int32_t ConnectSites::Rotate(const Point& pivot, float angle)
{
    for (ConnectSite& site : m_sites)
        site.Rotate(pivot, angle);
    return 0;
}

}  // namespace Present::Drawing
