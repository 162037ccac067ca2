/*
 * Applies moves, zooms and rotations to the parts of a geometry. The three go through
 * TransformParts, which decides which parts take part, so path and frame stay in step.
 */
#include "drawing/geometry/Geometry.h"

#include <cmath>

namespace Present::Drawing {

std::unique_ptr<Geometry> _CreateGeometry()
{
    return std::make_unique<Geometry>();
}

Rect Geometry::GetSegmentLayout() const
{
    // An empty path has no bounds to read, so the answer is a zero rectangle.
    if (m_path.IsEmpty())
        return {};
    const Point& min = m_path.GetMinPosition();
    const Point& max = m_path.GetMaxPosition();
    return {min.x, min.y, std::fabs(max.x - min.x), std::fabs(max.y - min.y)};
}

template <class Transform>
void Geometry::TransformParts(const Transform& transform)
{
    // A free geometry skips only these two; its path and frame still change.
    if (!IsFreedom()) {
        transform(m_handles);
        transform(m_sites);
    }
    transform(m_path);
    transform(m_guideline);
}

int32_t Geometry::Move(float dx, float dy)
{
    TransformParts([&](Transformer& part) { part.Move(dx, dy); });
    return 0;
}

int32_t Geometry::Zoom(float sx, float sy)
{
    TransformParts([&](Transformer& part) { part.Zoom(sx, sy); });
    return 0;
}

int32_t Geometry::Rotate(const Point& pivot, float angle)
{
    TransformParts([&](Transformer& part) { part.Rotate(pivot, angle); });
    return 0;
}

}  // namespace Present::Drawing
