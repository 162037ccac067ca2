/*
 * Turns logical geometry into render points and paints them on the context of a surface. Attaching
 * a context loads zoom and unit DPI into the easel, and the conversions read them from there, so
 * painting needs both an easel and an attached context. The path painters go through DrawPathPass,
 * which flattens the path, places and converts the points and hands them to a pass that lays down
 * fills, lines or marks. The background builds its corners from rectangles instead. kRefused
 * reports that no point buffer could be had, kNothingToPaint that path or brush gave nothing to
 * draw.
 */
#include "drawing/paint/PaintBox.h"

#include <algorithm>
#include <climits>

#include "drawing/geometry/DrawingUnits.h"
#include "drawing/geometry/Segments.h"
#include "drawing/paint/DefaultColors.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/paint/PaintEffector.h"
#include "drawing/rendering/Context.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/Surface.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/PointBuffer.h"
#include "drawing/type/Shape.h"

namespace Present::Drawing {

namespace {

constexpr float kDisplayDpi = 96;
constexpr uint32_t kMovingSheet = 0x33CD3A41;

// The five corners (the first repeated) of a rectangle.
void Corners(const Rect& r, Point (&out)[5])
{
    // Repeating the first corner closes the outline, so a line drawn through the five points has
    // all four sides.
    out[0] = r.GetLeftTop();
    out[1] = r.GetRightTop();
    out[2] = r.GetRightBottom();
    out[3] = r.GetLeftBottom();
    out[4] = r.GetLeftTop();
}

}  // namespace

PaintBox::PaintBox() : m_surface(std::make_unique<Rendering::Surface>()) {}

PaintBox::~PaintBox() = default;

float PaintBox::_LogicalToRenderX(float v) const
{
    // Logical units become inches, then dots of the surface: one inch's worth at a unit DPI of 144
    // gives 144. The easel must be set.
    return v / kLogicalPerInch * m_easel->unitX.GetUnitDpi();
}

float PaintBox::_LogicalToRenderY(float v) const
{
    return v / kLogicalPerInch * m_easel->unitY.GetUnitDpi();
}

Point PaintBox::_LogicalToRender(const Point& p) const
{
    return {_LogicalToRenderX(p.x), _LogicalToRenderY(p.y)};
}

Rect PaintBox::_LogicalToRender(const Rect& r) const
{
    // Width and height scale just like positions, which holds because the conversion is a pure
    // scaling without a shift.
    return {_LogicalToRenderX(r.left), _LogicalToRenderY(r.top), _LogicalToRenderX(r.width),
            _LogicalToRenderY(r.height)};
}

float PaintBox::_LogicalToDisplayX(float v)
{
    // Uses the fixed 96 DPI and not the easel's, so the result does not depend on the attached
    // surface.
    return v / kLogicalPerInch * kDisplayDpi;
}

float PaintBox::_LogicalToDisplayY(float v)
{
    return v / kLogicalPerInch * kDisplayDpi;
}

Rect PaintBox::_LogicalToDisplay(const Rect& r)
{
    return {_LogicalToDisplayX(r.left), _LogicalToDisplayY(r.top), _LogicalToDisplayX(r.width),
            _LogicalToDisplayY(r.height)};
}

float PaintBox::_GetZoomRatio() const
{
    return m_easel->zoomX;
}

Util::View* PaintBox::_GetPresentView() const
{
    // Unlike the conversions, this and the palette getter may be called without an easel and then
    // answer null.
    return m_easel ? m_easel->presentView : nullptr;
}

const Type::SchemePalette* PaintBox::_GetPalette() const
{
    return m_easel ? m_easel->palette : nullptr;
}

bool PaintBox::_IsMultiselect() const
{
    // Only the lowest bit counts: 1 and 3 mean several items, 2 does not.
    return m_easel->multiselect & 1;
}

// The render conversions rely on these values, so they are read again whenever the surface's
// target changes: after attaching and after a cache begins or ends.
void PaintBox::UpdateUnitDpi()
{
    m_easel->unitX.SetUnitDpi(m_surface->GetUnitX());
    m_easel->unitY.SetUnitDpi(m_surface->GetUnitY());
}

int PaintBox::_AttachContext(Rendering::Context* context, bool antiAlias)
{
    // The zoom is taken over even when the attaching below fails; the unit DPI then keeps its
    // former values.
    m_easel->zoomX = context->GetZoomRatioX();
    m_easel->zoomY = context->GetZoomRatioY();
    m_drawingDevice = false;
    context->SetUsingCache(false);
    context->SetAntiAlias(antiAlias);
    const int status = m_surface->Attach(context);
    if (status == 0)
        UpdateUnitDpi();
    return status;
}

void* PaintBox::_Detach()
{
    m_surface->Detach();
    return nullptr;
}

int PaintBox::_BeginCache()
{
    // Working without a cache is no failure, so 0 lets the caller paint on directly.
    if (!m_surface->IsUsingCache())
        return 0;
    Rect area = m_easel->sketchArea;
    // The margin is added in logical units, before the conversion, so it grows with the unit DPI
    // like the area itself.
    area.Inflate(kCacheMargin, kCacheMargin);
    const int status = m_surface->BeginCache(_LogicalToRender(area), _LogicalToRender(m_easel->origin));
    if (status == 0)
        UpdateUnitDpi();
    return status;
}

int PaintBox::_EndCache()
{
    if (!m_surface->IsUsingCache())
        return 0;
    const int status = m_surface->EndCache();
    if (status == 0)
        UpdateUnitDpi();
    return status;
}

Point PaintBox::_GetOrigin() const
{
    // While the surface records, the origin is left out and points are placed by their offset
    // alone.
    return m_surface->IsRecording() ? Point() : m_easel->origin;
}

const PaintEffector& PaintBox::_GetEffector() const
{
    // Depth layer 5 takes the editing effector unless bit 0x4 of the option is set: option 3 gives
    // editing, option 4 the default.
    const bool editing = m_depthLayer == 5 && (m_etudeOption & 0x4) == 0;
    return _GetPaintEffector(editing ? PaintEffector::kEditing : PaintEffector::kDefault);
}

// Shared front of the path painters. The pass gets points already in render units, but the origin
// still in logical units. The points live in a local buffer, so a pass must not keep them; it may
// change them.
template <class Pass>
int PaintBox::DrawPathPass(const Segments& path, const Point& offset, Pass pass)
{
    const uint32_t count = path.GetPolygonCount();
    if (count == 0)
        return kNothingToPaint;
    // The pass takes its count as an int, so a larger count is turned away before the cast below.
    if (count > uint32_t(INT_MAX))
        return kRefused;
    Util::PointBuffer buffer(count);
    Point* points = buffer.Get();
    // Null means that the buffer could not be had, the case callers must tell apart from an empty
    // path.
    if (!points)
        return kRefused;
    if (!path._GetPolygon(points))
        return kNothingToPaint;
    const Point origin = _GetOrigin() + offset;
    // The shift is added before scaling: a point at x 10 with origin 100 and offset 5 is converted
    // as 115.
    for (uint32_t i = 0; i < count; ++i)
        points[i] = _LogicalToRender(points[i] + origin);
    return pass(points, int(count), origin);
}

int PaintBox::_DrawPath(const Segments& path, PaintBrush& brush, const Point& offset, const Rect* frame)
{
    return DrawPathPass(path, offset, [&](Point* points, int count, const Point& origin) {
        if (brush.Has3DFormat())
            return _Draw3DFormat(brush, points, count, origin);
        const Point* linePoints = points;
        Rect lineLayout = brush.GetLayout();
        // A picture's frame would hide the inner half of the line: the line moves out by
        // half its width.
        const bool offsetLine = brush.HasPicture() && brush.HasLine();
        // The buffer has size 0 when the line stays in place, and the line then uses the original
        // points.
        Util::PointBuffer offsetBuffer(offsetLine ? size_t(count) : 0);
        if (offsetLine) {
            Point* moved = offsetBuffer.Get();
            if (!moved)
                return kRefused;
            // Works on a copy, because fill, picture and upper shadow still need the outline where
            // it was.
            std::copy(points, points + count, moved);
            // With a line width of 4 the path moves out by 2, so the line covers 0 to 4 outside
            // the frame instead of 2 on either side. The layout grows by the same 2 but stays
            // logical, while the points move by the rendered thickness.
            const float halfWidth = brush.GetShape()->GetLineWidth() / 2;
            Util::Coordinate::OffsetPolyline(moved, count, 0, _RenderThickness(halfWidth));
            lineLayout.Inflate(halfWidth, halfWidth);
            linePoints = moved;
        }
        int status = 0;
        // The order is back to front, each layer covering the ones before it. The lower shadow
        // follows the moved line, so that it matches the outer outline; the upper shadow keeps to
        // the original one.
        if (brush.HasShadowUnder())
            status = _DrawShadowUnder(brush, linePoints, count, origin);
        if (brush.HasFill())
            status = _DrawFill(brush, points, count, origin);
        if (brush.HasPicture())
            status = _DrawPicture(brush, points, count, origin, frame);
        if (brush.HasShadowOn())
            status = _DrawShadowOn(brush, points, count, origin);
        if (brush.HasLine()) {
            // Set only now, since the layers above need the unmoved layout. The brush keeps the
            // larger layout after the call.
            if (offsetLine)
                brush.SetLayout(lineLayout);
            status = _DrawLine(brush, linePoints, count, origin);
        }
        return status;
    });
}

int PaintBox::_DrawPathLine(const Segments& path, PaintBrush& brush, const Point& offset)
{
    // Tested first, so a brush without a line costs no flattening and no buffer.
    if (!brush.HasLine())
        return kNothingToPaint;
    return DrawPathPass(path, offset, [&](Point* points, int count, const Point& origin) {
        return _DrawLine(brush, points, count, origin);
    });
}

int PaintBox::_DrawPathFill(const Segments& path, PaintBrush& brush, const Point& offset)
{
    if (!brush.HasFill())
        return kNothingToPaint;
    return DrawPathPass(path, offset, [&](Point* points, int count, const Point& origin) {
        return _DrawFill(brush, points, count, origin);
    });
}

int PaintBox::_DrawBackground()
{
    Shape* shape = m_easel->backgroundShape;
    if (!shape || (!shape->HasFill() && !shape->HasLine()))
        return 0;
    PaintBrush brush(shape, Type::ClassTypeEnum<uint16_t>(PaintBrush::kFigureFamily));
    brush._PrepareShape(this);
    const Point origin = _GetOrigin();
    Rect layout = m_easel->backgroundLayout;
    // The origin goes into the rectangles here, which is why the paint calls below are given an
    // empty Point as origin; passing it again would count it twice.
    layout.Offset(origin);
    if (brush.HasFill()) {
        const Fill& fill = *shape->GetFill();
        // The area says which surface is covered, the layout what the fill is measured against.
        // They differ unless a texture placed on the picture's frame makes them the same.
        Rect area = m_easel->backgroundArea;
        area.Offset(origin);
        // A texture placed by fit, fill or a position takes the picture's frame as its
        // reference; the line keeps framing the background layout.
        Rect fillLayout = layout;
        const TextureFill* texture = fill.IsFillTypeTexture() ? fill.GetTextureFill() : nullptr;
        if (texture && !texture->IsPositionTile() && !texture->IsPositionStretch() && !texture->IsPositionCenter()) {
            area = m_easel->backgroundPictureArea;
            area.Inflate(kCacheMargin, kCacheMargin);
            area.Offset(origin);
            fillLayout = area;
        }
        // The layout must reach the brush before _DrawFill, which gets the corners of the area but
        // not the layout.
        brush.SetLayout(fillLayout);
        Point corners[5];
        Corners(_LogicalToRender(area), corners);
        _DrawFill(brush, corners, 5, Point());
    }
    if (brush.HasLine()) {
        Rect frame = layout;
        const float half = shape->GetLineWidth() / 2;
        // A line is centred on its path, so the frame shrinks by half the width on each side: a
        // layout 100 wide with a line of 4 gives a path 96 wide, and the line's outer edge meets
        // the layout.
        frame.Inflate(-half, -half);
        Point corners[5];
        Corners(_LogicalToRender(frame), corners);
        _DrawLine(brush, corners, 5, Point());
    }
    return 0;
}

int PaintBox::_DrawPathHover(uint32_t signType, const Segments& path, const Point& offset, float lineWidth)
{
    if (!(signType & kSignPathMark))
        return 0;
    const int status = DrawPathPass(path, offset, [&](Point* points, int count, const Point&) {
        CGraphicsContext* context = m_surface->GetContext();
        // The fill mark comes first, so that the stroke mark, when both bits are set, lies on top
        // of it.
        if (signType & kSignFillMark) {
            Rendering::_SetFillColor(context, _GetDefaultColor(kHoverFill));
            Rendering::_SetStrokeColor(context, _GetDefaultColor(kMarkEdge));
            Rendering::_SetSolidLine(context, 1);
            Rendering::_FillStrokePolygon(context, points, count);
        }
        if (signType & kSignStrokeMark) {
            // The mark is 2 wider than the line, which leaves 1 showing on each side: a rendered
            // width of 6 gives 8. Thinner lines count as 2, so a hairline still gets a mark of 4.
            const float width = std::max(_RenderThickness(lineWidth), 2.0f);
            Rendering::_SetStrokeColor(context, _GetDefaultColor(kHoverStroke));
            Rendering::_SetSolidLine(context, width + 2);
            Rendering::_StrokePolyline(context, points, count);
        }
        return 0;
    });
    // An empty path is no error for a mark, so kNothingToPaint becomes 0 and only a refused buffer
    // is reported.
    return status == kRefused ? kRefused : 0;
}

int PaintBox::_DrawMovingPath(const Segments& path, const Rect& bounds, const Rect& frame, bool highlight,
                              int32_t count)
{
    Rect boundsArea = RenderRect(bounds, Point());
    // Widened after the conversion, so the gap of 5 is in render units and does not depend on the
    // DPI.
    boundsArea.Inflate(5, 5);
    const Rect frameArea = RenderRect(frame, Point());
    const int status = DrawPathPass(path, Point(), [&](Point* points, int pointCount, const Point&) {
        CGraphicsContext* context = m_surface->GetContext();
        const uint32_t mark = _GetDefaultColor(highlight ? kMovingHighlight : kMovingPlain);
        Rendering::_SetStrokeColor(context, mark);
        Rendering::_SetLineWidth(context, 5);
        Rendering::_SetLineStyle(context, 0, 0, 0, 5);
        Rendering::_SetFillColor(context, mark);
        // A closed path moves as a filled area; an open one has no inside and is stroked with the
        // wide line set above.
        if (path._IsClosed())
            Rendering::_FillPolygon(context, points, pointCount);
        else
            Rendering::_StrokePolyline(context, points, pointCount);
        if (highlight) {
            if (_IsMultiselect()) {
                // A sheet lying behind the frame tells that several items move.
                Rect sheet = frameArea;
                sheet.Inflate(3, 3);
                // For a frame from 0 to 100 the sheet runs from -8 to 98, so it shows at the left
                // and top and is covered by the frame at the right and bottom.
                sheet.Offset(-5, -5);
                Rendering::_SetFillColor(context, kMovingSheet);
                Rendering::_FillRect(context, sheet);
                // The mark colour has to be restored, or the frame below would be filled in the
                // sheet's colour.
                Rendering::_SetFillColor(context, mark);
            }
            Rendering::_FillRect(context, frameArea);
            Rendering::_StrokeRect(context, frameArea);
            // The number appears within a highlighted multiple selection and from two items up.
            if (_IsMultiselect() && count > 1)
                DrawCountBadge(frameArea, count);
        }
        // Drawn with or without highlight, but from inside the pass, so a path that yields no
        // points leaves no bounds either.
        Rendering::_StrokeRect(context, boundsArea);
        return 0;
    });
    return status == kRefused ? kRefused : 0;
}

int PaintBox::_Draw3DFormat(PaintBrush&, const Point*, int, const Point&)
{
    return 0;
}

}  // namespace Present::Drawing
