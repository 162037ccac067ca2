/*
 * Tests and changes a rectangle kept as left, top, width and height. Intersect and Union build a
 * candidate and hand it to TakeUnlessEmpty, so when they answer false the rectangle is unchanged.
 */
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
    // The right and bottom edges are outside, so a point on the edge shared by two adjoining
    // rectangles belongs to one of them.
    return left <= x && x < left + width && top <= y && y < top + height;
}

bool Rect::Contains(const Rect& other) const
{
    return other.left >= left && other.GetRight() <= GetRight() && other.top >= top && other.GetBottom() <= GetBottom();
}

bool Rect::IntersectsWith(const Rect& other) const
{
    // Strict comparisons: rectangles that merely touch do not intersect.
    return left < other.GetRight() && top < other.GetBottom() && GetRight() > other.left && GetBottom() > other.top;
}

bool Rect::Intersect(const Rect& other)
{
    const float l = std::max(left, other.left);
    const float t = std::max(top, other.top);
    // Rectangles apart from each other give a negative extent: spans 0..10 and 20..30 yield 10 -
    // 20 = -10, which counts as empty.
    return TakeUnlessEmpty(
        {l, t, std::min(GetRight(), other.GetRight()) - l, std::min(GetBottom(), other.GetBottom()) - t});
}

bool Rect::Union(const Rect& other)
{
    const float l = std::min(left, other.left);
    const float t = std::min(top, other.top);
    return TakeUnlessEmpty(
        {l, t, std::max(GetRight(), other.GetRight()) - l, std::max(GetBottom(), other.GetBottom()) - t});
}

bool Rect::TakeUnlessEmpty(const Rect& result)
{
    if (result.IsEmpty())
        return false;
    *this = result;
    return true;
}

void Rect::Inflate(float dx, float dy)
{
    // Grows on both sides about the centre; negative amounts shrink, without a stop at zero.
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
