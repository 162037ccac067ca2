// The transforms every geometric part of a diagram takes, applied to the whole object
// and everything it holds. Each answers 0.
#pragma once

#include <cstdint>

#include "drawing/type/Point.h"

namespace Present::Drawing {

class Transformer {
public:
    // Adds (dx, dy) to every point.
    virtual int32_t Move(float dx, float dy) = 0;
    // Multiplies every x by sx and every y by sy, about the origin.
    virtual int32_t Zoom(float sx, float sy) = 0;
    // Turns every point about the pivot by the angle in degrees.
    virtual int32_t Rotate(const Present::Type::Point& pivot, float angle) = 0;

protected:
    ~Transformer() = default;
};

}  // namespace Present::Drawing
