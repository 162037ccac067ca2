/*
 * Shifts points in place and measures straight-line distances, where std::hypot avoids overflow in
 * the intermediate squares.
 */
#include "engine/model/geometry/PlvPointUtil.h"

#include <cmath>

void PlvOffsetPoints(tagPOINT* points, int count, int64_t dx, int64_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (int i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
}

double PlvPointDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    return std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
}
