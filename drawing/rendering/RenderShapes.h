// Lines, rectangles, ellipses, polygons and images of the rendering backend, drawn with
// the colours and line settings already set on the graphics context. Polygons of no
// points and polylines of fewer than two draw nothing.
#pragma once

#include "drawing/type/Point.h"
#include "drawing/type/Rect.h"

class CGraphicsContext;

namespace Present::Rendering {

using Present::Type::Point;
using Present::Type::Rect;

class Image;

void _StrokeLine(CGraphicsContext* context, const Point& from, const Point& to);
void _StrokeRect(CGraphicsContext* context, const Rect& rect);
void _FillRect(CGraphicsContext* context, const Rect& rect);
void _StrokeEllipse(CGraphicsContext* context, const Rect& rect);
void _FillEllipse(CGraphicsContext* context, const Rect& rect);
// Closed.
void _StrokePolygon(CGraphicsContext* context, const Point* points, int count);
// Closed, non-zero winding.
void _FillPolygon(CGraphicsContext* context, const Point* points, int count);
// Filled and then its outline stroked, as one closed path.
void _FillStrokePolygon(CGraphicsContext* context, const Point* points, int count);
// Closed only when the first and last points are exactly equal.
void _StrokePolyline(CGraphicsContext* context, const Point* points, int count);
// The image's pixels stretched into the rectangle; nothing for a null image.
void _DrawImage(CGraphicsContext* context, const Image* image, const Rect& rect);
// The rectangle is the first tile; tiles repeat over the clip.
void _DrawTiledImage(CGraphicsContext* context, const Image* image, const Rect& rect);

}  // namespace Present::Rendering
