// The component-wise bounds of the points taken in since the last clearing; the first
// point sets both corners.
#pragma once

#include <algorithm>

#include "drawing/type/Point.h"

namespace Present::Drawing {

class Extent {
public:
    using Point = Present::Type::Point;

    void Clear() { m_valid = false; }
    bool IsValid() const { return m_valid; }
    const Point& GetMin() const { return m_min; }
    const Point& GetMax() const { return m_max; }

    void Add(const Point& point) { Add(point, point); }
    // Takes in a box given by its two corners.
    void Add(const Point& low, const Point& high)
    {
        if (!m_valid) {
            m_min = low;
            m_max = high;
            m_valid = true;
            return;
        }
        m_min = {std::min(m_min.x, low.x), std::min(m_min.y, low.y)};
        m_max = {std::max(m_max.x, high.x), std::max(m_max.y, high.y)};
    }

private:
    Point m_min;
    Point m_max;
    bool m_valid = false;
};

}  // namespace Present::Drawing
