// A geometric part that is a single point (an adjust handle, a connection site): it is
// moved, zoomed and turned like a point.
#pragma once

#include "drawing/geometry/Transformer.h"
#include "drawing/type/Point.h"

namespace Present::Drawing {

class PlacedPoint : public Transformer {
public:
    const Present::Type::Point& GetPosition() const { return m_position; }

    int32_t Move(float dx, float dy) override;
    int32_t Zoom(float sx, float sy) override;
    int32_t Rotate(const Present::Type::Point& pivot, float angle) override;

protected:
    explicit PlacedPoint(const Present::Type::Point& position) : m_position(position) {}
    ~PlacedPoint() = default;

private:
    Present::Type::Point m_position;
};

}  // namespace Present::Drawing
