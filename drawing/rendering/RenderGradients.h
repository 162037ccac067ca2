// Gradients of the rendering backend: stops are packed ARGB colours with positions 0..1
// (at most 12 are used); nothing is painted beyond a gradient's ends. Every operation
// leaves the graphics state as it found it.
#pragma once

#include <cstdint>

#include "drawing/type/Point.h"
#include "drawing/type/Rect.h"

class CGraphicsContext;

namespace Present::Rendering {

using Present::Type::Point;
using Present::Type::Rect;

inline constexpr int kMaxGradientStops = 12;

// Over the clip, from start to end.
void _DrawLinearGradient(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                         const Point& start, const Point& end);
// Circles about the focus (a GradientDirection): the centre with half the diagonal as
// radius, or a corner with the whole diagonal.
void _DrawRadialGradient(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                         const Rect& rect, uint8_t focus);
// From the focus toward the rectangle's edges, one triangle at a time.
void _DrawRectangularGradient(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                              const Rect& rect, uint8_t focus);
// From the centre toward each edge of the polygon.
void _DrawPathGradient(CGraphicsContext* context, const uint32_t* colors, const float* positions, int count,
                       const Point& centre, const Point* points, int pointCount);
// The line a linear gradient of that angle (degrees) runs along across the rectangle.
// False, with a vertical line through the centre, when it cannot be found.
bool _GetGradientLine(const Rect& rect, float angle, Point& start, Point& end);

}  // namespace Present::Rendering
