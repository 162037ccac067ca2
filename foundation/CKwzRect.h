// Integer geometry of the engine: rectangle, point and size records with 64-bit
// coordinates, the value classes that compute with them, and the platform's free
// rectangle functions on the plain records.
//
// A rectangle covers every point with left <= x <= right and top <= y <= bottom: all
// four edges belong to it. Nothing normalises a rectangle; right < left or
// bottom < top is kept as given.
#pragma once

#include <cstdint>

struct tagRECT {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

struct tagPOINT {
    int64_t x;
    int64_t y;
};

struct tagSIZE {
    int64_t cx;
    int64_t cy;
};

// Platform rectangle functions. Each answers false, touching nothing, when a record
// it needs is missing.
bool _IntSetRect(tagRECT* rect, int64_t left, int64_t top, int64_t right, int64_t bottom);
bool _IntSetRectEmpty(tagRECT* rect);
bool _IntCopyRect(tagRECT* dst, const tagRECT* src);
// True when all four coordinates are 0 (not a test of zero width or height).
bool _IntIsRectEmpty(const tagRECT* rect);
bool _IntEqualRect(const tagRECT* a, const tagRECT* b);
bool _IntPtInRect(const tagRECT* rect, int64_t x, int64_t y);
bool _IntInflateRect(tagRECT* rect, int64_t dx, int64_t dy);
// In line: a layout shifts rectangles tens of times per topic.
inline bool _IntOffsetRect(tagRECT* rect, int64_t dx, int64_t dy)
{
    if (rect == nullptr)
        return false;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return true;
}
// True when a and b share at least one point, edges included; only then is dst
// written, with the common part (a zero width or height when they only touch).
bool _IntIntersectRect(tagRECT* dst, const tagRECT* a, const tagRECT* b);
// The bounding rectangle of both; empty rectangles get no special treatment.
bool _IntUnionRect(tagRECT* dst, const tagRECT* a, const tagRECT* b);
// When a lies inside b, dst becomes all zero and the answer is false. Otherwise dst is
// a, with the side that b covers across a's full height or width cut off.
bool _IntSubtractRect(tagRECT* dst, const tagRECT* a, const tagRECT* b);

class CKwzSize;

class CKwzPoint : public tagPOINT {
public:
    // Leaves the coordinates unset, like the plain record.
    CKwzPoint() = default;
    CKwzPoint(int64_t x0, int64_t y0) : tagPOINT{x0, y0} {}
    CKwzPoint(const tagPOINT& pt) : tagPOINT(pt) {}
    // A packed point: x in the low 16 bits, y in the high 16 bits, each signed.
    explicit CKwzPoint(uint32_t packed)
        : tagPOINT{static_cast<int16_t>(packed & 0xFFFFu), static_cast<int16_t>(packed >> 16)}
    {
    }

    void Offset(int64_t dx, int64_t dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(const tagPOINT& pt) { Offset(pt.x, pt.y); }

    CKwzPoint& operator+=(const tagPOINT& pt)
    {
        Offset(pt.x, pt.y);
        return *this;
    }
    CKwzPoint& operator+=(const tagSIZE& size)
    {
        Offset(size.cx, size.cy);
        return *this;
    }
    CKwzPoint& operator-=(const tagPOINT& pt)
    {
        Offset(-pt.x, -pt.y);
        return *this;
    }

    CKwzPoint operator+(const tagPOINT& pt) const { return CKwzPoint(x + pt.x, y + pt.y); }
    CKwzPoint operator+(const tagSIZE& size) const { return CKwzPoint(x + size.cx, y + size.cy); }
    CKwzSize operator-(const tagPOINT& pt) const;

    // Two points of this class compare through their own overload: with only the one for
    // the plain record, C++20 finds it in both argument orders and calls them ambiguous.
    bool operator==(const CKwzPoint& pt) const { return *this == static_cast<const tagPOINT&>(pt); }
    bool operator==(const tagPOINT& pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(const tagPOINT& pt) const { return !(*this == pt); }
};

class CKwzSize : public tagSIZE {
public:
    // Leaves the extents unset, like the plain record.
    CKwzSize() = default;
    CKwzSize(int64_t cx0, int64_t cy0) : tagSIZE{cx0, cy0} {}
    CKwzSize(const tagSIZE& size) : tagSIZE(size) {}

    CKwzPoint operator+(const tagPOINT& pt) const { return CKwzPoint(cx + pt.x, cy + pt.y); }
    CKwzPoint operator-(const tagPOINT& pt) const { return CKwzPoint(cx - pt.x, cy - pt.y); }
};

inline CKwzSize CKwzPoint::operator-(const tagPOINT& pt) const
{
    return CKwzSize(x - pt.x, y - pt.y);
}

class CKwzRect : public tagRECT {
public:
    // Leaves the coordinates unset, like the plain record.
    CKwzRect() = default;
    CKwzRect(int64_t l, int64_t t, int64_t r, int64_t b) : tagRECT{l, t, r, b} {}
    CKwzRect(const tagRECT& rect) : tagRECT(rect) {}
    // The bounding rectangle of count points: the smallest and largest x and y. Fewer
    // than two points give the empty rectangle.
    CKwzRect(const tagPOINT* points, int count);

    // The corners clockwise from the top-left: (left, top), (right, top), (right,
    // bottom), (left, bottom).
    void _GetCorners(tagPOINT corners[4]) const;

    int64_t Width() const { return right >= left ? right - left : left - right; }
    int64_t Height() const { return bottom >= top ? bottom - top : top - bottom; }
    // Signed extents: right - left and bottom - top.
    CKwzSize Size() const { return CKwzSize(right - left, bottom - top); }

    // The two corners, seen in place: writing through them moves the edges.
    CKwzPoint& TopLeft() { return *reinterpret_cast<CKwzPoint*>(&left); }
    CKwzPoint& BottomRight() { return *reinterpret_cast<CKwzPoint*>(&right); }
    const CKwzPoint& TopLeft() const { return *reinterpret_cast<const CKwzPoint*>(&left); }
    const CKwzPoint& BottomRight() const { return *reinterpret_cast<const CKwzPoint*>(&right); }

    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The same test as IsRectNull: all four coordinates 0.
    bool IsRectEmpty() const { return _IntIsRectEmpty(this); }
    bool PtInRect(const tagPOINT& pt) const { return _IntPtInRect(this, pt.x, pt.y); }

    void SetRect(int64_t l, int64_t t, int64_t r, int64_t b) { _IntSetRect(this, l, t, r, b); }
    void SetRect(const tagPOINT& topLeft, const tagPOINT& bottomRight)
    {
        _IntSetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { _IntSetRectEmpty(this); }
    void CopyRect(const tagRECT& rect) { _IntCopyRect(this, &rect); }
    CKwzRect& operator=(const tagRECT& rect)
    {
        _IntCopyRect(this, &rect);
        return *this;
    }

    bool EqualRect(const tagRECT& rect) const { return _IntEqualRect(this, &rect); }
    // As for points: two rectangles of this class compare through their own overload.
    bool operator==(const CKwzRect& rect) const { return _IntEqualRect(this, &rect); }
    bool operator==(const tagRECT& rect) const { return _IntEqualRect(this, &rect); }
    bool operator!=(const tagRECT& rect) const { return !_IntEqualRect(this, &rect); }

    void InflateRect(int64_t dx, int64_t dy) { _IntInflateRect(this, dx, dy); }
    void InflateRect(const tagSIZE& size) { _IntInflateRect(this, size.cx, size.cy); }
    void DeflateRect(int64_t dx, int64_t dy) { _IntInflateRect(this, -dx, -dy); }
    void DeflateRect(const tagSIZE& size) { _IntInflateRect(this, -size.cx, -size.cy); }

    void OffsetRect(int64_t dx, int64_t dy) { _IntOffsetRect(this, dx, dy); }
    void OffsetRect(const tagPOINT& pt) { _IntOffsetRect(this, pt.x, pt.y); }
    void OffsetRect(const tagSIZE& size) { _IntOffsetRect(this, size.cx, size.cy); }

    CKwzRect& operator+=(const tagPOINT& pt)
    {
        OffsetRect(pt);
        return *this;
    }
    CKwzRect& operator+=(const tagSIZE& size)
    {
        OffsetRect(size);
        return *this;
    }
    CKwzRect& operator-=(const tagPOINT& pt)
    {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    CKwzRect& operator-=(const tagSIZE& size)
    {
        OffsetRect(-size.cx, -size.cy);
        return *this;
    }
    CKwzRect operator+(const tagPOINT& pt) const
    {
        CKwzRect r(*this);
        r += pt;
        return r;
    }
    CKwzRect operator+(const tagSIZE& size) const
    {
        CKwzRect r(*this);
        r += size;
        return r;
    }
    CKwzRect operator-(const tagPOINT& pt) const
    {
        CKwzRect r(*this);
        r -= pt;
        return r;
    }
    CKwzRect operator-(const tagSIZE& size) const
    {
        CKwzRect r(*this);
        r -= size;
        return r;
    }

    // Answers whether a and b share a point; only then is this rectangle written.
    bool IntersectRect(const tagRECT& a, const tagRECT& b) { return _IntIntersectRect(this, &a, &b); }
    bool UnionRect(const tagRECT& a, const tagRECT& b) { return _IntUnionRect(this, &a, &b); }
    bool SubtractRect(const tagRECT& a, const tagRECT& b) { return _IntSubtractRect(this, &a, &b); }

    // The intersection operators give the all-zero rectangle when the two share no
    // point, so the result never keeps a stale extent that claims an overlap.
    CKwzRect& operator&=(const tagRECT& rect);
    CKwzRect& operator|=(const tagRECT& rect)
    {
        _IntUnionRect(this, this, &rect);
        return *this;
    }
    CKwzRect operator&(const tagRECT& rect) const
    {
        CKwzRect r(*this);
        r &= rect;
        return r;
    }
    CKwzRect operator|(const tagRECT& rect) const
    {
        CKwzRect r(*this);
        r |= rect;
        return r;
    }

    // Each coordinate scaled by multiplier / divisor with the platform's rounding
    // multiply-divide, which works on 32-bit values.
    CKwzRect MulDiv(int32_t multiplier, int32_t divisor) const;
};
