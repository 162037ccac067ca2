// Growing a rectangle to take in another rectangle or a point, as the layout gathers
// the area that a map draws.
#pragma once

#include <algorithm>

#include "foundation/CKwzRect.h"

inline void UnionMaxRect(tagRECT& rect, const tagRECT& other)
{
    rect.left = std::min(rect.left, other.left);
    rect.top = std::min(rect.top, other.top);
    rect.right = std::max(rect.right, other.right);
    rect.bottom = std::max(rect.bottom, other.bottom);
}

inline void UnionMaxRect(tagRECT& rect, const tagPOINT& point)
{
    UnionMaxRect(rect, tagRECT{point.x, point.y, point.x, point.y});
}
