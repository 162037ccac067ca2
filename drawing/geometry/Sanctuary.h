// The bounds keeper of a geometry: four source corners, the same four as transformed,
// the rotation they went through, and the extent of the transformed corners.
#pragma once

#include "drawing/geometry/Extent.h"
#include "drawing/geometry/Transformer.h"
#include "drawing/type/Rect.h"

namespace Present::Drawing {

using Present::Type::Point;
using Present::Type::Rect;

class Sanctuary final : public Transformer {
public:
    // Source and transformed corners become the rectangle's (top-left, top-right,
    // bottom-right, bottom-left); rotation 0; the extent is cleared.
    void Initialize(const Rect& rect);
    void _InitMinMax() { m_extent.Clear(); }
    // Source corner 0 with the distances to source corner 2 as width and height.
    Rect GetRect() const;
    const Point& GetCorner(int index) const { return m_corners[index]; }
    float GetRotation() const { return m_rotation; }
    // The extent of the transformed corners since the last transform.
    const Extent& GetExtent() const { return m_extent; }

    // Source and transformed corners move and zoom together.
    int32_t Move(float dx, float dy) override;
    int32_t Zoom(float sx, float sy) override;
    // Only the transformed corners turn; the angle adds to the rotation.
    int32_t Rotate(const Point& centre, float angle) override;

private:
    Point m_sources[4];
    Point m_corners[4];
    float m_rotation = 0;
    Extent m_extent;
};

}  // namespace Present::Drawing
