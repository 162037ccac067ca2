// The control parameters a diagram's geometry is built from: a figure's width, height
// and rotation, and the control points of branch lines, relations and boundaries.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/type/Point.h"

namespace Present::Drawing {

using Present::Type::Point;

class Axiom {
public:
    Axiom() = default;
    Axiom(const Axiom&) = delete;
    Axiom& operator=(const Axiom&) = delete;

    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    // Degrees.
    float GetRotation() const { return m_rotation; }
    void SetSize(float width, float height)
    {
        m_width = width;
        m_height = height;
    }
    void SetRotation(float degrees) { m_rotation = degrees; }

    uint32_t GetCount() const { return m_count; }
    Point* GetPoints() { return m_points.get(); }
    const Point* GetPoints() const { return m_points.get(); }

    // Makes room for n points, keeping the array when it already holds n. On failure
    // the axiom holds no points and the answer is false.
    bool _Allocate(uint32_t n);
    // Takes the other's width, height and rotation and exchanges the point arrays.
    void Swap(Axiom& other);
    // Copies everything into target; false when its points cannot be allocated.
    bool CopyTo(Axiom& target) const;
    // Equal sizes and rotation as floats and bytewise equal points.
    bool operator==(const Axiom& other) const;

private:
    float m_width = 0;
    float m_height = 0;
    float m_rotation = 0;
    std::unique_ptr<Point[]> m_points;
    uint32_t m_count = 0;
};

}  // namespace Present::Drawing
