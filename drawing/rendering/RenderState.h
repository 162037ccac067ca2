// Graphics state, clips, colours and line styles of the rendering backend. Every
// operation takes the graphics context drawn into first; colours are packed ARGB.
#pragma once

#include <cstdint>

#include "drawing/type/Point.h"
#include "drawing/type/Rect.h"

class CGraphicsContext;

namespace Present::Rendering {

using Present::Type::Point;
using Present::Type::Rect;

void _SaveGState(CGraphicsContext* context);
void _RestoreGState(CGraphicsContext* context);
// Each clip saves the state first; the caller restores it once per clip. A polygon of no
// points clips everything away.
void _ClipRect(CGraphicsContext* context, const Rect& rect);
void _ClipEllipse(CGraphicsContext* context, const Rect& rect);
void _ClipPolygon(CGraphicsContext* context, const Point* points, int count);
// The bounds of the clip in user space.
Rect _GetClipBounds(CGraphicsContext* context);

void _SetStrokeColor(CGraphicsContext* context, uint32_t argb);
void _SetFillColor(CGraphicsContext* context, uint32_t argb);
// Widths below 1 draw 1 wide.
void _SetLineWidth(CGraphicsContext* context, float width);
void _SetSolidLine(CGraphicsContext* context, float width);
// Cap, join and dash (DashType, CapType, JoinType values); the width scales the dashes.
void _SetLineStyle(CGraphicsContext* context, uint8_t dash, uint8_t cap, uint8_t join, float width);

// The dash lengths of a style: from the round-cap table for a round cap wider than 1,
// from the flat table otherwise, scaled by widths above 1. Answers how many (0 for solid
// or an unknown style; at most 6).
int _GetDashPattern(uint8_t dash, uint8_t cap, float width, double* lengths);

}  // namespace Present::Rendering
