/*
 * Each operation builds a fresh path on the graphics context and paints it at once, so no path is
 * carried from one call to the next. Polygons and polylines share AddPolyline and differ in
 * whether the path is closed and how it is painted. Images skip the path and are handed to the
 * context in their native form. Colours, line width and dashes must be set beforehand.
 */
#include "drawing/rendering/RenderShapes.h"

#include "drawing/rendering/Image.h"
#include "platform/graphics/CGraphicsContext.h"

namespace Present::Rendering {

namespace {

GRect ToGRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

// Reads points[0] without looking at count, so callers must turn away empty arrays first.
void AddPolyline(CGraphicsContext* context, const Point* points, int count, bool close)
{
    context->BeginPath();
    context->MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        context->LineTo(points[i].x, points[i].y);
    if (close)
        context->ClosePath();
}

}  // namespace

void _StrokeLine(CGraphicsContext* context, const Point& from, const Point& to)
{
    context->BeginPath();
    context->MoveTo(from.x, from.y);
    context->LineTo(to.x, to.y);
    context->StrokePath();
}

void _StrokeRect(CGraphicsContext* context, const Rect& rect)
{
    context->BeginPath();
    context->AddRect(ToGRect(rect));
    context->StrokePath();
}

void _FillRect(CGraphicsContext* context, const Rect& rect)
{
    context->BeginPath();
    context->AddRect(ToGRect(rect));
    context->FillPath();
}

void _StrokeEllipse(CGraphicsContext* context, const Rect& rect)
{
    context->BeginPath();
    context->AddEllipseInRect(ToGRect(rect));
    context->StrokePath();
}

void _FillEllipse(CGraphicsContext* context, const Rect& rect)
{
    context->BeginPath();
    context->AddEllipseInRect(ToGRect(rect));
    context->FillPath();
}

void _StrokePolygon(CGraphicsContext* context, const Point* points, int count)
{
    if (count < 1)
        return;
    AddPolyline(context, points, count, true);
    context->StrokePath();
}

void _FillPolygon(CGraphicsContext* context, const Point* points, int count)
{
    if (count < 1)
        return;
    AddPolyline(context, points, count, true);
    context->FillPath();
}

void _FillStrokePolygon(CGraphicsContext* context, const Point* points, int count)
{
    if (count < 1)
        return;
    AddPolyline(context, points, count, true);
    context->FillStrokePath();
}

void _StrokePolyline(CGraphicsContext* context, const Point* points, int count)
{
    if (count < 2)
        return;
    // Closing gives the shared point a line join instead of two caps. The points (0, 0), (10, 0),
    // (10, 10), (0, 0) close; a last point of (0, 0.001) leaves the line open.
    AddPolyline(context, points, count, points[0] == points[count - 1]);
    context->StrokePath();
}

void _DrawImage(CGraphicsContext* context, const Image* image, const Rect& rect)
{
    // The check has to come first, as the native image is fetched through the pointer.
    if (image)
        context->DrawImage(ToGRect(rect), image->GetNative());
}

void _DrawTiledImage(CGraphicsContext* context, const Image* image, const Rect& rect)
{
    if (image)
        context->DrawTiledImage(ToGRect(rect), image->GetNative());
}

}  // namespace Present::Rendering
