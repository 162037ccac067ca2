// The outline of one glyph as a path of contours, under the y-up convention: y grows
// upwards from the baseline, x to the right from the glyph origin.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

struct GlyphPoint {
    double x = 0;
    double y = 0;

    bool operator==(const GlyphPoint&) const = default;
};

enum class GlyphPathOp {
    MoveTo,   // starts a contour at points[0]
    LineTo,   // straight to points[0]
    QuadTo,   // quadratic curve: control points[0], end points[1]
    CubicTo,  // cubic curve: controls points[0] and points[1], end points[2]
    Close     // ends the contour; the last segment already came back to its start
};

struct GlyphPathElement {
    GlyphPathOp op = GlyphPathOp::MoveTo;
    std::array<GlyphPoint, 3> points{};

    // How many of points the operation uses (Close uses none).
    std::size_t PointCount() const;
};

class CGlyphPath {
public:
    void MoveTo(GlyphPoint to);
    void LineTo(GlyphPoint to);
    void QuadTo(GlyphPoint control, GlyphPoint to);
    void CubicTo(GlyphPoint control1, GlyphPoint control2, GlyphPoint to);
    // Closes the open contour, if there is one.
    void Close();

    const std::vector<GlyphPathElement>& Elements() const { return m_elements; }
    bool IsEmpty() const { return m_elements.empty(); }

private:
    std::vector<GlyphPathElement> m_elements;
    bool m_open = false;
};
