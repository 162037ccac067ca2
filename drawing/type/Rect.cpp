#include "drawing/type/Rect.h"

#include <algorithm>

namespace Present::Type {

namespace {
// 2^-23, the float epsilon.
constexpr float kEmptyExtent = 1.1920929e-7f;
}  // namespace

bool Rect::IsEmpty() const
{
    return width < kEmptyExtent || height <= kEmptyExtent;
}

bool Rect::Contains(float x, float y) const
{
    return left <= x && x < left + width && top <= y && y < top + height;
}

bool Rect::Contains(const Rect& other) const
{
    return other.left >= left && other.GetRight() <= GetRight() && other.top >= top && other.GetBottom() <= GetBottom();
}

bool Rect::IntersectsWith(const Rect& other) const
{
    return left < other.GetRight() && top < other.GetBottom() && GetRight() > other.left && GetBottom() > other.top;
}

bool Rect::Intersect(const Rect& other)
{
    Rect common;
    common.left = std::max(left, other.left);
    common.top = std::max(top, other.top);
    common.width = std::min(GetRight(), other.GetRight()) - common.left;
    common.height = std::min(GetBottom(), other.GetBottom()) - common.top;
    if (common.IsEmpty())
        return false;
    *this = common;
    return true;
}

bool Rect::Union(const Rect& other)
{
    Rect both;
    both.left = std::min(left, other.left);
    both.top = std::min(top, other.top);
    both.width = std::max(GetRight(), other.GetRight()) - both.left;
    both.height = std::max(GetBottom(), other.GetBottom()) - both.top;
    if (both.IsEmpty())
        return false;
    *this = both;
    return true;
}

void Rect::Inflate(float dx, float dy)
{
    left -= dx;
    top -= dy;
    width += 2 * dx;
    height += 2 * dy;
}

void Rect::Offset(float dx, float dy)
{
    left += dx;
    top += dy;
}

void Rect::Origin(float x, float y)
{
    left -= x;
    top -= y;
}

}  // namespace Present::Type
