// One segment of a path: a vertex (move or line), a quadratic or cubic Bezier curve, or
// an elliptic arc, each ending at its position.
#pragma once

#include <cstdint>

#include "drawing/geometry/Transformer.h"
#include "drawing/type/Point.h"

namespace Present::Drawing {

using Present::Type::Point;

enum class SegmentType : uint8_t { MoveTo = 0, LineTo = 1, ArcTo = 2, QuadBezierTo = 3, CubicBezierTo = 4 };

// Control point 1 is a curve's (first) control point or an arc's centre; control
// point 2 is a cubic's second control point or an arc's start and sweep angles (x, y)
// in degrees. The subdivision is the number of vertices a curve contributes.
class Segment final : public Transformer {
public:
    Segment() = default;
    Segment(SegmentType type, const Point& position, const Point& control1, const Point& control2, uint32_t subdivision)
        : m_type(type), m_position(position), m_control1(control1), m_control2(control2), m_subdivision(subdivision)
    {
    }

    SegmentType GetType() const { return m_type; }
    const Point& GetPosition() const { return m_position; }
    const Point& GetControlPoint1() const { return m_control1; }
    const Point& GetControlPoint2() const { return m_control2; }
    uint32_t GetSubdivision() const { return m_subdivision; }

    // An arc's centre and control point 1 move; its angles stay.
    int32_t Move(float dx, float dy) override;
    int32_t Zoom(float sx, float sy) override;
    // An arc's start angle turns with it.
    int32_t Rotate(const Point& pivot, float angle) override;

    // The corners of the segment's bounds: an arc's take in its centre, not its extent.
    Point GetMinCorner() const;
    Point GetMaxCorner() const;

private:
    // Applies transform to the position and control point 1, and to control point 2
    // unless it holds an arc's angles.
    template <class Transform>
    void TransformPoints(const Transform& transform);

    SegmentType m_type = SegmentType::MoveTo;
    Point m_position;
    Point m_control1;
    Point m_control2;
    uint32_t m_subdivision = 0;
};

}  // namespace Present::Drawing
