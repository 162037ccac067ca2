/*
 * Turns packed colours into stops for the graphics context and paints them along a line or as
 * circles. The linear and radial forms are single calls over the current clip; the rectangular and
 * path forms are cut into triangles that meet in the focus or centre, and FillTriangle clips each
 * one and fills it with its own linear gradient. _GetGradientLine paints nothing: it finds the two
 * ends for a linear gradient at an angle.
 */
#include "drawing/rendering/RenderGradients.h"

#include <algorithm>
#include <cmath>

#include "drawing/rendering/RenderState.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/DrawingEnums.h"
#include "drawing/type/PresentUtil.h"
#include "platform/graphics/CGraphicsContext.h"

namespace Present::Rendering {

namespace {

using Drawing::GradientDirection;
using Util::Coordinate;

// Each triangle grows by this much so that neighbours overlap without a seam.
constexpr float kTriangleOverlap = 1;

// Answers how many stops were written; stops needs room for kMaxGradientStops. A negative count
// gives none, and colours past the limit are dropped. 0x80FF0000 becomes red 1, green and blue 0,
// alpha 128 / 255, about 0.5.
int ToStops(const uint32_t* colors, const float* positions, int count, GGradientStop* stops)
{
    const int used = std::clamp(count, 0, kMaxGradientStops);
    for (int i = 0; i < used; ++i) {
        const uint32_t c = colors[i];
        stops[i] = {positions[i], ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                    (c >> 24) / 255.0};
    }
    return used;
}

// The triangle widened, clipped to, and filled with the gradient from `from` to `to`.
void FillTriangle(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                  const Point (&corners)[3], const Point& from, const Point& to)
{
    // Only a copy is widened: from and to stay on the exact shape, so the colours still line up
    // with the neighbouring triangle.
    Point triangle[3] = {corners[0], corners[1], corners[2]};
    Coordinate::OffsetPolyline(triangle, 3, 0, kTriangleOverlap);
    _ClipPolygon(context, triangle, 3);
    _DrawLinearGradient(context, colors, positions, count, from, to);
    // Undoes the save made by _ClipPolygon; otherwise the next triangle would be clipped by this
    // one too.
    _RestoreGState(context);
}

}  // namespace

void _DrawLinearGradient(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                         const Point& start, const Point& end)
{
    GGradientStop stops[kMaxGradientStops];
    const int used = ToStops(colors, positions, count, stops);
    context->DrawLinearGradient({stops, size_t(used)}, {start.x, start.y}, {end.x, end.y});
}

void _DrawRadialGradient(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                         const Rect& rect, uint8_t focus)
{
    // The radius just reaches the farthest corner: a 60 by 80 rectangle has a diagonal of 100, so
    // circles need 100 from a corner but 50 from the centre.
    const float diagonal = std::hypot(rect.width, rect.height);
    Point centre;
    float radius = diagonal;
    switch (focus) {
        case GradientDirection::Center:
            centre = rect.GetCenter();
            radius = diagonal / 2;
            break;
        case GradientDirection::TopLeft: centre = rect.GetLeftTop(); break;
        case GradientDirection::TopRight: centre = rect.GetRightTop(); break;
        case GradientDirection::BottomLeft: centre = rect.GetLeftBottom(); break;
        case GradientDirection::BottomRight: centre = rect.GetRightBottom(); break;
        default: break;
    }
    GGradientStop stops[kMaxGradientStops];
    const int used = ToStops(colors, positions, count, stops);
    context->DrawRadialGradient({stops, size_t(used)}, {centre.x, centre.y}, 0, {centre.x, centre.y}, radius);
}

void _DrawRectangularGradient(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                              const Rect& rect, uint8_t focus)
{
    const Point tl = rect.GetLeftTop(), tr = rect.GetRightTop(), bl = rect.GetLeftBottom(), br = rect.GetRightBottom();
    const Point c = rect.GetCenter();
    // For a corner focus, corners[0] must be the focus and corners[1] the opposite corner, so that
    // the diagonal splits the rectangle in two. The colours agree along it: halfway across 100 by
    // 50 is 50 of 100 in one triangle and 25 of 50 in the other, both position 0.5.
    auto fill = [&](const Point(&corners)[3], const Point& to) {
        FillTriangle(context, colors, positions, count, corners, corners[0], to);
    };
    switch (focus) {
        case GradientDirection::Center:
            FillTriangle(context, colors, positions, count, {c, tl, tr}, c, {c.x, rect.top});
            FillTriangle(context, colors, positions, count, {c, tr, br}, c, {rect.GetRight(), c.y});
            FillTriangle(context, colors, positions, count, {c, br, bl}, c, {c.x, rect.GetBottom()});
            FillTriangle(context, colors, positions, count, {c, bl, tl}, c, {rect.left, c.y});
            break;
        case GradientDirection::BottomRight:
            fill({br, tl, tr}, tr);
            fill({br, tl, bl}, bl);
            break;
        case GradientDirection::BottomLeft:
            fill({bl, tr, tl}, tl);
            fill({bl, tr, br}, br);
            break;
        case GradientDirection::TopRight:
            fill({tr, bl, tl}, tl);
            fill({tr, bl, br}, br);
            break;
        case GradientDirection::TopLeft:
            fill({tl, br, tr}, tr);
            fill({tl, br, bl}, bl);
            break;
        default: break;
    }
}

void _DrawPathGradient(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                       const Point& centre, const Point* points, int pointCount)
{
    // Edges join consecutive points, so the side from the last point back to the first is painted
    // only when the array repeats its first point at the end.
    for (int i = 0; i + 1 < pointCount; ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        // When both ends are equally far from the centre, the perpendicular meets the edge at its
        // middle, so the midpoint serves for nearly equal distances.
        Point target = Coordinate::RatioPointOnBeeline(a, b, 0.5f);
        const float d1 = Util::_Distance(centre, a), d2 = Util::_Distance(centre, b);
        if (std::fabs(d1 - d2) >= 2) {
            // The gradient runs perpendicular to the edge rather than to its middle.
            const float reach = Util::_Distance(a, b) + std::max(d1, d2);
            // The foot of the perpendicular can lie outside the edge: for a (0, 0), b (10, 0) and
            // centre (20, 5) it is (20, 0). It is no farther from a than d1 or from b than d2, so
            // the reach, here 10 + 20.6, is long enough.
            const Point far1 = Coordinate::DistancePointOnBeeline(a, b, reach);
            const Point far2 = Coordinate::DistancePointOnBeeline(b, a, reach);
            target = Coordinate::ClosestPointOnLine(far1, far2, centre);
        }
        FillTriangle(context, colors, positions, count, {centre, a, b}, centre, target);
    }
}

bool _GetGradientLine(const Rect& rect, float angle, Point& start, Point& end)
{
    const Point c = rect.GetCenter();
    // An exact comparison: 360 or a negative angle takes the rotation below instead.
    if (angle == 0 || angle == 90 || angle == 180 || angle == 270) {
        const Point left(rect.left, c.y), right(rect.GetRight(), c.y), top(c.x, rect.top),
            bottom(c.x, rect.GetBottom());
        start = angle == 0 ? left : angle == 90 ? top : angle == 180 ? right : bottom;
        end = angle == 0 ? right : angle == 90 ? bottom : angle == 180 ? left : top;
        return true;
    }
    const float diagonal = std::hypot(rect.width, rect.height);
    Rect square = rect;
    // A square about the same centre with the diagonal as its side: 60 by 80 grows by 20 and 10 on
    // each side to 100 by 100. Its corners are about 71 from the centre, so points a whole
    // diagonal away lie outside it at any angle.
    square.Inflate((diagonal - rect.width) / 2, (diagonal - rect.height) / 2);
    Point back(c.x - diagonal, c.y), ahead(c.x + diagonal, c.y);
    Coordinate::RotatePoint(back, c, angle);
    Coordinate::RotatePoint(ahead, c, angle);
    if (Coordinate::Intersect(square, back, start) && Coordinate::Intersect(square, ahead, end))
        return true;
    start = {c.x, rect.top};
    end = {c.x, rect.GetBottom()};
    return false;
}

}  // namespace Present::Rendering
