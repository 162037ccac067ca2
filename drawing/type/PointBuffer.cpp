/*
 * Picks the storage of a temporary point array by its size, the object's own bytes or the heap,
 * and constructs the points there.
 */
#include "drawing/type/PointBuffer.h"

#include <memory>
#include <new>

namespace Present::Util {

PointBuffer::PointBuffer(size_t count)
{
    if (count <= kStackPoints) {
        Point* points = reinterpret_cast<Point*>(m_stack);
        std::uninitialized_default_construct_n(points, count);
        m_points = points;
        return;
    }
    m_heap.reset(new (std::nothrow) Point[count]);
    m_points = m_heap.get();
}

}  // namespace Present::Util
