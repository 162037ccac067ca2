// What a canvas paints: its map, selection and preview are each drawn into a paint box
// and updated by a second pass whose argument the canvas hands through unchanged.
#pragma once

#include <cstdint>

namespace Present::Drawing {

class PaintBox;

class Paint {
public:
    virtual ~Paint() = default;
    virtual int Draw(PaintBox& box) = 0;
    virtual int Update(int64_t argument) = 0;

protected:
    Paint() = default;
    Paint(const Paint&) = default;
    Paint& operator=(const Paint&) = default;
};

}  // namespace Present::Drawing
