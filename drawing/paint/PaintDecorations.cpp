// The marks a paint box draws on diagrams: frame and path marks, a figure's frame with
// its knobs and move zone, adjust handles, connection sites, the collapse button, and
// the host texts.
#include <algorithm>

#include "drawing/PresentUtilView.h"
#include "drawing/geometry/AdjustHandles.h"
#include "drawing/geometry/Collapse.h"
#include "drawing/geometry/ConnectSites.h"
#include "drawing/geometry/DrawingUnits.h"
#include "drawing/geometry/Guideline.h"
#include "drawing/paint/DefaultColors.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/ResourceImages.h"
#include "drawing/paint/SketchEasel.h"
#include "drawing/rendering/Image.h"
#include "drawing/rendering/RenderGradients.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/Surface.h"
#include "drawing/type/SchemeColor.h"

namespace Present::Drawing {

namespace {

// The collapse button: 14 pixels across, a bar 6 pixels long, a highlight a pixel lower.
constexpr float kCollapseRadius = 66675;
// Half the bar's length, laid off on both sides of the centre. A pixel is 9525 logical units, so
// 28575 is 3 pixels and the bar 6.
constexpr float kCollapseBar = 28575;
constexpr float kCollapseShine = 9525;
// Four pixels below the centre, one further than the red upright reaches, so that a light tip
// stays visible under the plus.
constexpr float kCollapseShineDrop = 38100;
constexpr uint32_t kCollapseShade = 0xFFD5D5D5;
constexpr uint32_t kCollapseLight = 0xFFFFFFFF;
constexpr uint32_t kCollapseRed = 0xFFC81D02;
constexpr uint32_t kCollapseShineColor = 0xFFFEFEFE;

}  // namespace

// Dividing by the zoom cancels the scaling of render units: at zoom 2 a 16 pixel picture is 8
// units wide, starts 4 before the centre and covers 16 pixels again.
void PaintBox::DrawResource(uint8_t n, const Point& centre)
{
    const Rendering::Image* image = _GetResource(n);
    if (!image)
        return;
    const float zoom = _GetZoomRatio();
    const float width = float(image->GetWidth()) / zoom, height = float(image->GetHeight()) / zoom;
    Rendering::_DrawImage(m_surface->GetContext(), image,
                          Rect(centre.x - width / 2, centre.y - height / 2, width, height));
}

// Moves a copy, so the caller's rectangle stays as it was. Origin and offset are logical and must
// be added before the conversion.
Rect PaintBox::RenderRect(const Rect& rect, const Point& offset) const
{
    Rect moved = rect;
    moved.Offset(_GetOrigin() + offset);
    return _LogicalToRender(moved);
}

// Compares in render units, the space of the clip bounds. Needs an attached context.
bool PaintBox::_IsExposed(const Rect& bounds, const Point& offset) const
{
    return RenderRect(bounds, offset).IntersectsWith(Rendering::_GetClipBounds(m_surface->GetContext()));
}

int PaintBox::_DrawSign(uint32_t signType, const Rect& mark, bool focused, const Point& offset)
{
    // Without the frame mark bit nothing is drawn, even when the fill or stroke bit is set.
    if (!(signType & kSignFrameMark))
        return 0;
    Rect area = RenderRect(mark, offset);
    const float zoom = _GetZoomRatio();
    if (signType & kSignTightFrame)
        area.Inflate(2 / zoom * -0.3f, 2 / zoom * -0.3f);
    else
        area.Inflate(3, 3);
    CGraphicsContext* context = m_surface->GetContext();
    // Filled first, so that the stroke mark, when both bits are set, lies over the fill and its
    // thin edge.
    if (signType & kSignFillMark) {
        Rendering::_SetFillColor(context, _GetDefaultColor(focused ? kSignFocusedFill : kSignFill));
        Rendering::_SetStrokeColor(context, _GetDefaultColor(kMarkEdge));
        Rendering::_SetSolidLine(context, 1);
        Rendering::_FillRect(context, area);
        Rendering::_StrokeRect(context, area);
    }
    if (signType & kSignStrokeMark) {
        Rendering::_SetStrokeColor(context, _GetDefaultColor(focused ? kSignFocusedStroke : kSignStroke));
        // Two pixels on screen until zoom 2, where 2 / zoom reaches 1. From there the width stays
        // at one render unit: zoom 4 would give 0.5 and is raised to 1.
        Rendering::_SetSolidLine(context, std::max(2 / zoom, 1.0f));
        Rendering::_StrokeRect(context, area);
    }
    return 0;
}

// Draws outline, move zone and corner knobs in that order, and records in the guideline which
// knobs show. The preview draws at most the move zone but still updates the knob flags.
int PaintBox::_DrawGuideline(Guideline& guideline, const SketchState& state, const Point& offset)
{
    CGraphicsContext* context = m_surface->GetContext();
    Rendering::_SetStrokeColor(context, _GetDefaultColor(kGuidelineFrame));
    Rendering::_SetSolidLine(context, 2);
    const Point base = _GetOrigin() + offset;
    Point points[Guideline::kPointCount];
    // All points are converted because each gets a visibility flag below, although only the first
    // four form the outline and receive resize knobs here.
    for (unsigned i = 0; i < Guideline::kPointCount; ++i)
        points[i] = _LogicalToRender(guideline.GetPosition(i) + base);
    const bool preview = m_depthLayer == 5;
    if (!preview)
        Rendering::_StrokePolygon(context, points, 4);
    // In a multiple selection only the hovered figure shows its move zone; otherwise being
    // selected is enough. A guideline of type none never shows one.
    const bool zoneShown =
        !guideline.IsTypeNone() && (_IsMultiselect() ? state.IsHovered() : state.IsHovered() || state.IsSelected());
    const Rendering::Image* zone = zoneShown ? _GetResource(kMoveZone) : nullptr;
    Rect zoneRect;
    if (zone) {
        const float zoom = _GetZoomRatio();
        const float width = float(zone->GetWidth()) / zoom, height = float(zone->GetHeight()) / zoom;
        // Pushes the picture off its anchor by half its size along the outward direction. With an
        // outward of (1, 0) and a width of 16 the centre moves 8 to the right, which puts the left
        // edge on the anchor.
        const Point outward = guideline._GetMoveZoneOutward();
        const Point centre =
            _LogicalToRender(guideline.GetMoveZone() + base) + Point(outward.x * width / 2, outward.y * height / 2);
        zoneRect = Rect(centre.x - width / 2, centre.y - height / 2, width, height);
        Rendering::_DrawImage(context, zone, zoneRect);
    }
    // Knobs under the move zone are hidden. While the zone's picture cannot be loaded
    // (nor, with the folder missing, the knobs' own), which knobs it covers is unknown
    // and nothing shows: every knob stays hidden, so no hit test finds a knob nobody sees.
    for (unsigned i = 0; i < Guideline::kPointCount; ++i)
        guideline.SetShowKnob(i, !zoneShown || (zone && !zoneRect.Contains(points[i])));
    // Has to stay after the loop above, or the preview would leave stale knob flags.
    if (preview)
        return 0;
    // Relies on the four corner pictures of each set having consecutive resource numbers in the
    // order of the points.
    const uint8_t first = state.IsFocused() ? kKnobResizeFocused : kKnobResizePlain;
    for (unsigned i = 0; i < 4; ++i) {
        if (guideline.IsShowKnob(i))
            DrawResource(uint8_t(first + i), points[i]);
    }
    return 0;
}

int PaintBox::_DrawAdjustHandles(const AdjustHandles& handles, const Point& offset)
{
    CGraphicsContext* context = m_surface->GetContext();
    Rendering::_SetStrokeColor(context, _GetDefaultColor(kAdjustHandle));
    Rendering::_SetSolidLine(context, 1);
    const Point base = offset + _GetOrigin();
    for (int i = 0; i < handles.GetSize(); ++i) {
        const AdjustHandle* handle = handles.Get(i);
        const Point at = _LogicalToRender(handle->GetPosition() + base);
        // The line to the pivot goes first, so that the knob is painted over its end.
        if (handle->IsGuideline())
            Rendering::_StrokeLine(context, at, _LogicalToRender(handle->GetPivot() + base));
        DrawResource(handle->GetKnobResource(), at);
    }
    return 0;
}

int PaintBox::_DrawConnectSites(const ConnectSites& sites, const Point& offset)
{
    const Point base = offset + _GetOrigin();
    for (int i = 0; i < sites.GetSize(); ++i)
        DrawResource(kKnobRedSquare, _LogicalToRender(sites.GetPoint(i) + base));
    return 0;
}

int PaintBox::_DrawCollapse(const Collapse& collapse, const Point& offset)
{
    // Neither the preview nor a diagram without a collapse state gets a button; both count as
    // done.
    if (m_depthLayer == 5 || collapse.GetState() == kCollapseNone)
        return 0;
    const bool collapsed = collapse.GetState() == kCollapseCollapsed;
    const Point c = collapse.GetEndPosition() + offset + _GetOrigin();
    const Rect circle =
        _LogicalToRender(Rect(c.x - kCollapseRadius, c.y - kCollapseRadius, 2 * kCollapseRadius, 2 * kCollapseRadius));
    CGraphicsContext* context = m_surface->GetContext();
    // Confines the gradient to the disc. The clip must be gone before the rings are stroked, since
    // the outer half of the red ring lies outside this circle.
    Rendering::_ClipEllipse(context, circle);
    static constexpr uint32_t kColors[4] = {kCollapseShade, kCollapseShade, kCollapseLight, kCollapseLight};
    static constexpr float kPositions[4] = {0, 0.3f, 0.7f, 1};
    // Swapping the end points moves the shaded side: top left while expanded, bottom right while
    // collapsed.
    if (collapsed)
        Rendering::_DrawLinearGradient(context, kColors, kPositions, 4, circle.GetRightBottom(), circle.GetLeftTop());
    else
        Rendering::_DrawLinearGradient(context, kColors, kPositions, 4, circle.GetLeftTop(), circle.GetRightBottom());
    Rendering::_RestoreGState(context);

    Rect inner = circle;
    // Pulls the light ring inside the red one, which is stroked afterwards on the circle itself.
    inner.Inflate(-1.5f, -1.5f);
    Rendering::_SetSolidLine(context, 1);
    Rendering::_SetStrokeColor(context, kCollapseLight);
    Rendering::_StrokeEllipse(context, inner);
    Rendering::_SetSolidLine(context, 2);
    Rendering::_SetStrokeColor(context, kCollapseRed);
    Rendering::_StrokeEllipse(context, circle);

    // Takes logical coordinates and strokes with the width of 2 left over from the red ring.
    const auto line = [&](float x0, float y0, float x1, float y1) {
        Rendering::_StrokeLine(context, _LogicalToRender(Point(x0, y0)), _LogicalToRender(Point(x1, y1)));
    };
    // The highlight comes before the red sign, which then covers it wherever the two overlap.
    Rendering::_SetStrokeColor(context, kCollapseShineColor);
    line(c.x - kCollapseBar, c.y + kCollapseShine, c.x + kCollapseBar, c.y + kCollapseShine);
    if (collapsed)
        line(c.x, c.y, c.x, c.y + kCollapseShineDrop);
    Rendering::_SetStrokeColor(context, kCollapseRed);
    line(c.x - kCollapseBar, c.y, c.x + kCollapseBar, c.y);
    // The upright turns the minus into a plus.
    if (collapsed)
        line(c.x, c.y - kCollapseBar, c.x, c.y + kCollapseBar);
    return 0;
}

int PaintBox::_DrawText(CPlvList* text, const Point& offset, const Point& position)
{
    // Leaving the text out on request answers 0, not a refusal.
    if (m_depthLayer == 5 && (m_etudeOption & 0x1))
        return 0;
    Util::View* view = _GetPresentView();
    // Origin, offset and position are summed in logical units and converted once, so the casts
    // drop a fraction only from the final coordinates. A missing view is reported like a refusal
    // by the host.
    const Point at = _GetOrigin() + offset + position;
    if (!view ||
        !view->DrawTextList(m_surface.get(), text, int32_t(_LogicalTo7200(at.x)), int32_t(_LogicalTo7200(at.y))))
        return kTextRefused;
    return 0;
}

int PaintBox::_DrawUnderlinedText(CPlvList* text, const Point& offset, const Point& position, const Point& ruleStart,
                                  float ruleLength, Type::Color* ruleColor)
{
    // Repeats the test of _DrawText so that the rule disappears together with its text.
    if (m_depthLayer == 5 && (m_etudeOption & 0x1))
        return 0;
    // The rule is stroked before the text and remains even if the host refuses the text; the
    // status returned is that of the text alone.
    const Point start = _GetOrigin() + offset + ruleStart;
    CGraphicsContext* context = m_surface->GetContext();
    Rendering::_SetStrokeColor(context, ruleColor ? _ResolveColor(ruleColor)->GetColor() : _GetDefaultColor(kTextRule));
    Rendering::_SetSolidLine(context, 1);
    Rendering::_StrokeLine(context, _LogicalToRender(start), _LogicalToRender(Point(start.x + ruleLength, start.y)));
    return _DrawText(text, offset, position);
}

// Null and colours of other types come back untouched, so callers can pass them straight through.
// The dynamic_cast also leaves alone a colour that reports the scheme type without being a
// SchemeColor.
Type::Color* PaintBox::_ResolveColor(Type::Color* color) const
{
    if (color && color->IsTypeScheme()) {
        if (auto* scheme = dynamic_cast<Type::SchemeColor*>(color))
            scheme->_ResolveColor(_GetPalette());
    }
    return color;
}

}  // namespace Present::Drawing
