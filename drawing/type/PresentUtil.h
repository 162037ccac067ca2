// Small point functions of the drawing library: rotation by a sine and cosine, moving,
// distance and the intersection of two segments.
#pragma once

#include "drawing/type/Point.h"

namespace Present::Util {

using Present::Type::Point;

// (x, y) turned about the origin by the angle whose sine and cosine are given.
Point _Rotate(float x, float y, float sine, float cosine);
void _Move(Point& point, Point delta);
float _Distance(const Point& a, const Point& b);

// Whether segment 1-2 meets segment 3-4 (touching counts), and where. Parallel segments
// that pass the range tests answer true with point 3 when they lie on one line and
// point 4 otherwise.
bool _IntersectSegments(const float& x1, const float& y1, const float& x2, const float& y2, const float& x3,
                        const float& y3, const float& x4, const float& y4, float& x, float& y);

}  // namespace Present::Util
