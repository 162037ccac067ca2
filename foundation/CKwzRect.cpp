/*
 * Implements the rectangle functions on plain records and the larger CKwzRect members built on
 * them. The free functions check their pointers and report through a bool, while the class
 * operators turn that answer into a rectangle value. Edges count as part of a rectangle
 * throughout, and inverted rectangles are neither rejected nor reordered.
 */
#include "foundation/CKwzRect.h"

#include <algorithm>

#include "foundation/KwzPlatform.h"

bool _IntSetRect(tagRECT* rect, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    if (!rect)
        return false;
    *rect = tagRECT{left, top, right, bottom};
    return true;
}

bool _IntSetRectEmpty(tagRECT* rect)
{
    return _IntSetRect(rect, 0, 0, 0, 0);
}

bool _IntCopyRect(tagRECT* dst, const tagRECT* src)
{
    if (!dst || !src)
        return false;
    *dst = *src;
    return true;
}

bool _IntIsRectEmpty(const tagRECT* rect)
{
    if (!rect)
        return false;
    return rect->left == 0 && rect->top == 0 && rect->right == 0 && rect->bottom == 0;
}

bool _IntEqualRect(const tagRECT* a, const tagRECT* b)
{
    if (!a || !b)
        return false;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

bool _IntPtInRect(const tagRECT* rect, int64_t x, int64_t y)
{
    if (!rect)
        return false;
    // An inverted rectangle contains no point, because no x or y can satisfy both bounds.
    return rect->left <= x && x <= rect->right && rect->top <= y && y <= rect->bottom;
}

bool _IntInflateRect(tagRECT* rect, int64_t dx, int64_t dy)
{
    if (!rect)
        return false;
    // Negative amounts shrink the rectangle, and shrinking by more than half its extent leaves the
    // edges inverted.
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return true;
}

bool _IntIntersectRect(tagRECT* dst, const tagRECT* a, const tagRECT* b)
{
    if (!dst || !a || !b)
        return false;
    // Built in a local so that dst may be a or b, as operator&= requires.
    const tagRECT common{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                         std::min(a->bottom, b->bottom)};
    // Strict comparison keeps touching rectangles: {0,0,10,10} and {10,0,20,10} yield {10,0,10,10}
    // and true.
    if (common.left > common.right || common.top > common.bottom)
        return false;
    *dst = common;
    return true;
}

bool _IntUnionRect(tagRECT* dst, const tagRECT* a, const tagRECT* b)
{
    if (!dst || !a || !b)
        return false;
    *dst = tagRECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
    return true;
}

bool _IntSubtractRect(tagRECT* dst, const tagRECT* a, const tagRECT* b)
{
    if (!dst || !a || !b)
        return false;
    if (a->left >= b->left && a->right <= b->right && a->top >= b->top && a->bottom <= b->bottom) {
        *dst = tagRECT{0, 0, 0, 0};
        return false;
    }
    // Stays equal to a when b misses it, covers only a corner, or crosses its middle, since one
    // rectangle cannot describe what is left in the last two cases. With a {0,0,10,10} and b
    // {6,0,20,10}, right becomes 6.
    tagRECT rest = *a;
    if (b->top <= a->top && b->bottom >= a->bottom) {
        // b spans a's full height: cut the side of a it covers.
        if (b->left <= a->left && b->right > a->left)
            rest.left = b->right;
        else if (b->right >= a->right && b->left < a->right)
            rest.right = b->left;
    } else if (b->left <= a->left && b->right >= a->right) {
        // b spans a's full width.
        if (b->top <= a->top && b->bottom > a->top)
            rest.top = b->bottom;
        else if (b->bottom >= a->bottom && b->top < a->bottom)
            rest.bottom = b->top;
    }
    *dst = rest;
    return true;
}

CKwzRect::CKwzRect(const tagPOINT* points, int count) : tagRECT{0, 0, 0, 0}
{
    if (points == nullptr || count < 2)
        return;
    // Starting from the first point rather than the zeroed base keeps the origin out of the
    // bounds.
    left = right = points[0].x;
    top = bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
}

void CKwzRect::_GetCorners(tagPOINT corners[4]) const
{
    corners[0] = {left, top};
    corners[1] = {right, top};
    corners[2] = {right, bottom};
    corners[3] = {left, bottom};
}

CKwzRect& CKwzRect::operator&=(const tagRECT& rect)
{
    // A failed intersection leaves this rectangle unchanged, so it has to be cleared explicitly.
    if (!_IntIntersectRect(this, this, &rect))
        SetRectEmpty();
    return *this;
}

CKwzRect CKwzRect::MulDiv(int32_t multiplier, int32_t divisor) const
{
    // Coordinates are narrowed to 32 bits before scaling, so they must fit that range. Each edge
    // is rounded on its own, so the scaled width can differ from scaling the width itself.
    auto scale = [&](int64_t v) -> int64_t { return _IntMulDiv(static_cast<int32_t>(v), multiplier, divisor); };
    return CKwzRect(scale(left), scale(top), scale(right), scale(bottom));
}
