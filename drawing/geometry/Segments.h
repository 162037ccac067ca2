// A path: segments in drawing order that flatten into one polygon. The first segment is
// a move; a later move adds one vertex like a line, so painting and hit testing treat
// the whole path as a single contour. Segments that break these rules (a curve or arc
// first, a curve of fewer than two vertices, an arc of less than 3 degrees) count as a
// straight line to their end point, when counting and when flattening alike.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/geometry/Extent.h"
#include "drawing/geometry/Segment.h"
#include "drawing/geometry/Transformer.h"

namespace Present::Drawing {

class Segments final : public Transformer {
public:
    void AddMoveTo(const Point& point);
    void AddLineTo(const Point& point);
    void AddQuadBezierTo(const Point& control, const Point& end, uint32_t subdivision);
    void AddCubicBezierTo(const Point& control1, const Point& control2, const Point& end, uint32_t subdivision);
    // Angles in degrees; one vertex per 3 degrees of the sweep.
    void AddArcTo(const Point& centre, const Point& end, float startAngle, float sweepAngle, uint32_t subdivision);

    // The component-wise bounds of all segment points.
    const Point& GetMinPosition() const { return m_bounds.GetMin(); }
    const Point& GetMaxPosition() const { return m_bounds.GetMax(); }
    // The number of vertices the path flattens to; it saturates instead of wrapping.
    uint32_t GetPolygonCount() const { return m_polygonCount; }
    size_t GetSize() const { return m_segments.size(); }
    bool IsEmpty() const { return m_segments.empty(); }
    std::vector<Segment>::const_iterator Begin() const { return m_segments.begin(); }
    std::vector<Segment>::const_iterator End() const { return m_segments.end(); }

    void _InitMinMax();
    // More than two segments, the last ending exactly where the first does.
    bool _IsClosed() const;
    // Writes exactly GetPolygonCount points into buffer; false, writing nothing, for an
    // empty path, a null buffer or a count that saturated.
    bool _GetPolygon(Point* buffer) const;
    void Clear();

    // Transforms leave an empty path alone and recompute the bounds of the others.
    int32_t Move(float dx, float dy) override;
    int32_t Zoom(float sx, float sy) override;
    int32_t Rotate(const Point& pivot, float angle) override;

private:
    void _Append(const Segment& segment);
    template <class Transform>
    void TransformAll(const Transform& transform);

    std::vector<Segment> m_segments;
    Extent m_bounds;
    uint32_t m_polygonCount = 0;
};

}  // namespace Present::Drawing
