// A rectangle of the drawing library: left, top, width and height in logical units, y
// growing downward. A point test takes the left and top edges in and leaves the right
// and bottom edges out; a rectangle test takes all four edges in.
#pragma once

#include "drawing/type/Point.h"
#include "drawing/type/Size.h"

namespace Present::Type {

class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(float l, float t, float w, float h) : left(l), top(t), width(w), height(h) {}
    constexpr Rect(const Point& origin, const Size& size)
        : left(origin.x), top(origin.y), width(size.width), height(size.height)
    {
    }

    float GetLeft() const { return left; }
    float GetTop() const { return top; }
    float GetRight() const { return left + width; }
    float GetBottom() const { return top + height; }
    Size GetSize() const { return {width, height}; }
    Point GetLeftTop() const { return {left, top}; }
    Point GetRightTop() const { return {left + width, top}; }
    Point GetLeftBottom() const { return {left, top + height}; }
    Point GetRightBottom() const { return {left + width, top + height}; }
    Point GetCenter() const { return {left + width / 2, top + height / 2}; }

    // Narrower than the float epsilon, or at most that high.
    bool IsEmpty() const;
    bool Contains(float x, float y) const;
    bool Contains(const Point& point) const { return Contains(point.x, point.y); }
    bool Contains(const Rect& other) const;
    // Rectangles that only touch do not intersect.
    bool IntersectsWith(const Rect& other) const;
    // Becomes the common part; false, unchanged, when that is empty.
    bool Intersect(const Rect& other);
    // Becomes the enclosing rectangle; false, unchanged, when that is empty.
    bool Union(const Rect& other);

    void Inflate(float dx, float dy);
    void Inflate(const Size& size) { Inflate(size.width, size.height); }
    void Offset(float dx, float dy);
    void Offset(const Point& delta) { Offset(delta.x, delta.y); }
    // The rectangle seen from the origin (x, y).
    void Origin(float x, float y);
    void Origin(const Point& origin) { Origin(origin.x, origin.y); }

    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

private:
    // Becomes result unless that is empty; answers whether it did.
    bool TakeUnlessEmpty(const Rect& result);
};

}  // namespace Present::Type
