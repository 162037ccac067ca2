// Temporary point arrays of the geometry code: on the stack up to 32767 points, so that
// building, flattening and hit-testing an ordinary shape allocates nothing, and from the
// heap above that, where a refused allocation leaves the buffer null.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "drawing/type/Point.h"

namespace Present::Util {

using Present::Type::Point;

class PointBuffer {
public:
    static constexpr size_t kStackPoints = 0x7FFF;

    explicit PointBuffer(size_t count);
    PointBuffer(const PointBuffer&) = delete;
    PointBuffer& operator=(const PointBuffer&) = delete;

    // count points set to (0, 0); null when the heap refused them.
    Point* Get() const { return m_points; }

private:
    alignas(Point) unsigned char m_stack[kStackPoints * sizeof(Point)];
    std::unique_ptr<Point[]> m_heap;
    Point* m_points = nullptr;
};

// A point array from the system allocator, handed to the caller with its ownership.
struct FreePoints {
    void operator()(Point* points) const { std::free(points); }
};
using MallocPoints = std::unique_ptr<Point[], FreePoints>;

}  // namespace Present::Util
