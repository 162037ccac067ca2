// Small computations on points that layout and the items' geometry share.
#pragma once

#include "foundation/CKwzRect.h"

// Adds (dx, dy) to each of count points.
void PlvOffsetPoints(tagPOINT* points, int count, int64_t dx, int64_t dy);
// The distance between two points.
double PlvPointDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
