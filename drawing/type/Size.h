// A width and height of the drawing library in logical units.
#pragma once

#include "drawing/type/Point.h"

namespace Present::Type {

class Size {
public:
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Point ToPoint() const { return {width, height}; }
    constexpr Point GetCenter() const { return {width / 2, height / 2}; }

    float width = 0;
    float height = 0;
};

}  // namespace Present::Type
