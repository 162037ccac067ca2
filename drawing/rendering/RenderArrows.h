// Lines with arrow heads: five head kinds in nine sizes, sized by the line width.
#pragma once

#include <cstdint>

#include "drawing/type/Point.h"
#include "drawing/type/Size.h"

class CGraphicsContext;

namespace Present::Rendering {

using Present::Type::Point;
using Present::Type::Size;

// 3 above 2.5, else the width rounded half away from zero.
int _ArrowWidthClass(float width);
// The head's width and length for an ArrowType and ArrowSize on a line of that width.
Size _GetArrowHeadSize(uint8_t kind, uint8_t size, float width);
// How many line widths a stealth head's notch reaches in.
int _StealthNotch(uint8_t size, int widthClass);
// The head at tip, pointing away from reference (the next distinct point of the line),
// filled and stroked with the context's colours when draw is set. Answers where the line
// itself must end.
Point _DrawArrowHead(CGraphicsContext* context, const Point& tip, const Point& reference, uint8_t kind, uint8_t size,
                     float width, bool draw);
// The polyline (two points or more) with its heads, in the dash, cap and join styles;
// the line stops short of heads that cover its ends. The heads are drawn solid.
void _StrokeArrowLine(CGraphicsContext* context, const Point* points, int count, uint8_t startKind, uint8_t startSize,
                      uint8_t endKind, uint8_t endSize, float width, uint8_t dash, uint8_t cap, uint8_t join);

}  // namespace Present::Rendering
