#include "drawing/geometry/Geometry.h"

#include <cmath>

namespace Present::Drawing {

std::unique_ptr<Geometry> _CreateGeometry()
{
    return std::make_unique<Geometry>();
}

Rect Geometry::GetSegmentLayout() const
{
    if (m_path.IsEmpty())
        return {};
    const Point& min = m_path.GetMinPosition();
    const Point& max = m_path.GetMaxPosition();
    return {min.x, min.y, std::fabs(max.x - min.x), std::fabs(max.y - min.y)};
}

int32_t Geometry::Move(float dx, float dy)
{
    if (!IsFreedom()) {
        m_handles.Move(dx, dy);
        m_sites.Move(dx, dy);
    }
    m_path.Move(dx, dy);
    m_guideline.Move(dx, dy);
    return 0;
}

int32_t Geometry::Zoom(float sx, float sy)
{
    if (!IsFreedom()) {
        m_handles.Zoom(sx, sy);
        m_sites.Zoom(sx, sy);
    }
    m_path.Zoom(sx, sy);
    m_guideline.Zoom(sx, sy);
    return 0;
}

int32_t Geometry::Rotate(const Point& pivot, float angle)
{
    if (!IsFreedom()) {
        m_handles.Rotate(pivot, angle);
        m_sites.Rotate(pivot, angle);
    }
    m_path.Rotate(pivot, angle);
    m_guideline.Rotate(pivot, angle);
    return 0;
}

}  // namespace Present::Drawing
