// A point of the drawing library in logical units (914400 per inch), y growing downward.
#pragma once

namespace Present::Type {

class Point {
public:
    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(const Point& other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point& operator+=(const Point& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Point& operator-=(const Point& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    // Exact comparison: shapes test whether an outline returns to its very first point.
    constexpr bool operator==(const Point& other) const { return x == other.x && y == other.y; }

    float x = 0;
    float y = 0;
};

}  // namespace Present::Type
