// The overlay marks of the preview: the rubber band, a floating icon, the drop target,
// a relationship being drawn, and the count badge of moved items.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "drawing/paint/DefaultColors.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/ResourceImages.h"
#include "drawing/rendering/Image.h"
#include "drawing/rendering/RenderGlyphs.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/Surface.h"
#include "platform/text/CFontCatalog.h"

namespace Present::Drawing {

namespace {

// Icons are at most 16 pixels at 96 per inch.
constexpr float kIconSide = 152400;
// Render units added on each side, which keeps the frame clear of the item it surrounds.
constexpr float kFrameMargin = 5;
constexpr uint32_t kBadgeEdge = 0xFFCD3A41;
constexpr uint32_t kBadgeText = 0xFF323232;
constexpr uint32_t kBadgeBack = 0xFFFFFFFF;
constexpr double kBadgePointSize = 12;

// The face of the count badge; none when no font can be opened.
const CFontFace* BadgeFace()
{
    // Both statics are set up once, on the first call, and the catalog has to come first because
    // the face is looked up in it. A failed lookup is kept as well, so later calls answer null
    // without trying again.
    static const std::unique_ptr<CFontCatalog> catalog = CFontCatalog::Create();
    static const std::optional<CFontFace> face =
        catalog ? catalog->FindFont("Arial", kBadgePointSize) : std::optional<CFontFace>();
    // Points into the static, so callers must not free it.
    return face ? &*face : nullptr;
}

// Decimal digits and the minus sign have the same codes in both string types, so copying character
// by character is enough.
std::u32string Digits(int32_t count)
{
    const std::string text = std::to_string(count);
    return std::u32string(text.begin(), text.end());
}

// Takes the rectangle by value, so growing it leaves the caller's copy alone. The stroke colour
// and the width of 5 stay set on the context afterwards, and callers that go on drawing must set
// their own.
void StrokeFrame(CGraphicsContext* context, Rect frame, uint32_t color)
{
    frame.Inflate(kFrameMargin, kFrameMargin);
    Rendering::_SetStrokeColor(context, color);
    Rendering::_SetSolidLine(context, 5);
    Rendering::_StrokeRect(context, frame);
}

}  // namespace

// Centres a white box with the number on the frame. The badge is left out when no font is
// available.
void PaintBox::DrawCountBadge(const Rect& frame, int32_t count)
{
    const CFontFace* face = BadgeFace();
    if (!face)
        return;
    CGraphicsContext* context = m_surface->GetContext();
    const std::u32string text = Digits(count);
    const float advance = Rendering::_GetGlyphRunAdvance(*face, text);
    const Point c = frame.GetCenter();
    // The box is 18 high and leaves 3 units on each side of the text. For an advance of 14 it is
    // 20 wide and starts 10 left of the centre, while the text starts 7 left of it.
    const Rect badge(c.x - advance / 2 - 3, c.y - 6 - 3, advance + 6, 18);
    Rendering::_SetSolidLine(context, 1);
    Rendering::_SetFillColor(context, kBadgeBack);
    Rendering::_SetStrokeColor(context, kBadgeEdge);
    Rendering::_FillRect(context, badge);
    Rendering::_StrokeRect(context, badge);
    // The box is finished by now, so the colours can change over to those of the digits.
    Rendering::_SetFillColor(context, kBadgeText);
    Rendering::_SetStrokeColor(context, kBadgeText);
    Rendering::_FillGlyphRun(context, *face, text, Point(c.x - advance / 2, c.y + 4));
}

int PaintBox::_DrawSelectingArea(const Rect& rect)
{
    const Rect area = RenderRect(rect, Point());
    CGraphicsContext* context = m_surface->GetContext();
    Rendering::_SetFillColor(context, _GetDefaultColor(kSelectingFill));
    Rendering::_SetStrokeColor(context, _GetDefaultColor(kSelectingStroke));
    // Divided by the zoom so that the edge does not thicken as the view is enlarged: the width is
    // 2 at ratio 1 and 0.5 at ratio 4.
    Rendering::_SetSolidLine(context, 2 / _GetZoomRatio());
    Rendering::_FillRect(context, area);
    Rendering::_StrokeRect(context, area);
    return 0;
}

// Draws the icon as a square at the left end of the rectangle, centred in its height. Having no
// image is not an error and answers 0.
int PaintBox::_DrawIcon(const Rendering::Image* image, const Rect& rect)
{
    if (!image)
        return 0;
    Rect area = RenderRect(rect, Point());
    float side = std::min(float(image->GetHeight()), _LogicalToRenderY(kIconSide));
    // An icon that would touch the top and bottom is cut to 80 percent of the height: in an area
    // 10 high, a side of 16 becomes 8.
    if (side >= area.height)
        side = 0.8f * area.height;
    // The same gap is used on the left as above and below, so a wide area keeps its icon at the
    // left.
    const float shift = (area.height - side) / 2;
    area = Rect(area.left + shift, area.top + shift, side, side);
    Rendering::_DrawImage(m_surface->GetContext(), image, area);
    return 0;
}

// Frames the diagram that would receive the drop and, unless the side is 5, marks on the target
// rectangle where the item would go. Both rectangles get the same shift, made of the origin and
// the given offset.
int PaintBox::_DrawDroppingMark(const Diagram& target, const Point& offset, const Rect& targetRect, uint32_t side)
{
    const Point shift = _LogicalToRender(_GetOrigin() + offset);
    CGraphicsContext* context = m_surface->GetContext();
    Rect frame = _LogicalToRender(target.GetLayout());
    frame.Offset(shift);
    StrokeFrame(context, frame, _GetDefaultColor(kDroppingFrame));
    if (side == 5)
        return 0;
    Rect t = _LogicalToRender(targetRect);
    t.Offset(shift);
    const float dx = t.width * 0.3f, dy = t.height * 0.5f;
    // The frame above left its own colour and width on the context, so both are set anew.
    Rendering::_SetStrokeColor(context, _GetDefaultColor(kDroppingMarkStroke));
    Rendering::_SetSolidLine(context, 2);
    Rendering::_SetFillColor(context, _GetDefaultColor(kDroppingMarkFill));
    Rendering::_FillRect(context, t);
    Rendering::_StrokeRect(context, t);
    Rendering::_SetFillColor(context, _GetDefaultColor(kDroppingSide));
    // In the order of sides 1 to 4: upper middle, lower middle, left, right. A target 100 by 40
    // gives side zones 30 by 40 and middle zones 40 by 20.
    const Rect zones[4] = {{t.left + dx, t.top, t.width - 2 * dx, dy},
                           {t.left + dx, t.top + dy, t.width - 2 * dx, dy},
                           {t.left, t.top, dx, t.height},
                           {t.GetRight() - dx, t.top, dx, t.height}};
    // Side 0 or one above 5 highlights no zone, but the dividing lines are still drawn.
    if (side >= 1 && side <= 4)
        Rendering::_FillRect(context, zones[side - 1]);
    // The dividers come after the highlighted zone so that its fill does not cover them.
    Rendering::_StrokeLine(context, {t.left + dx, t.top}, {t.left + dx, t.GetBottom()});
    Rendering::_StrokeLine(context, {t.GetRight() - dx, t.top}, {t.GetRight() - dx, t.GetBottom()});
    Rendering::_StrokeLine(context, {t.left + dx, t.top + dy}, {t.GetRight() - dx, t.top + dy});
    return 0;
}

int PaintBox::_DrawRelatingAreas(const Rect& source, const Rect& target)
{
    CGraphicsContext* context = m_surface->GetContext();
    StrokeFrame(context, RenderRect(source, Point()), _GetDefaultColor(kRelatingFrame));
    StrokeFrame(context, RenderRect(target, Point()), _GetDefaultColor(kRelatingFrame));
    return 0;
}

// Frames the source and, only when exactly two points are given, adds a line between them. With
// another count the points are not read.
int PaintBox::_DrawRelatingArea(const Rect& rect, const Point* points, int count)
{
    CGraphicsContext* context = m_surface->GetContext();
    StrokeFrame(context, RenderRect(rect, Point()), _GetDefaultColor(kRelatingFrame));
    if (count == 2) {
        const Point origin = _GetOrigin();
        Rendering::_SetStrokeColor(context, _GetDefaultColor(kRelatingLine));
        // Replaces the width of 5 left by the frame.
        Rendering::_SetSolidLine(context, 2);
        Rendering::_StrokeLine(context, _LogicalToRender(points[0] + origin), _LogicalToRender(points[1] + origin));
    }
    return 0;
}

// Puts a knob on each point; a count of 0 draws nothing.
int PaintBox::_DrawRelatingPoints(const Point* points, int count)
{
    const Point origin = _GetOrigin();
    for (int i = 0; i < count; ++i)
        DrawResource(kKnobRedRound, _LogicalToRender(points[i] + origin));
    return 0;
}

}  // namespace Present::Drawing
