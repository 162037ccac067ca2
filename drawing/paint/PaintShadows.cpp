// The shadow passes: a shape's outline (outer) or its surroundings (inner) drawn into a
// bitmap of 96 pixels per inch, then drawn offset onto the surface.
#include <memory>

#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/rendering/Image.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/rendering/Surface.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/PointBuffer.h"
#include "drawing/type/PresentUtilMath.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"
#include "platform/graphics/CBitmapContext.h"

namespace Present::Drawing {

namespace {

// Blurs under this many logical units (2 pixels at 96 per inch) are not asked for.
constexpr float kMinBlur = 19050;
constexpr float kShadowImageDpi = 72;

// Ratios within one percent of 1 count as exactly 1, so a unit of 96.5 per inch does not stretch
// the shadow picture by half a percent.
float NearOne(float ratio)
{
    return ratio > 0.99f && ratio < 1.01f ? 1 : ratio;
}

// A cleared bitmap of the box's size, or null when it is not allowed.
std::unique_ptr<CBitmapContext> ShadowBitmap(const Rect& box)
{
    // Fractions are cut off, so a box 50.9 wide gives 50 pixels.
    return CBitmapContext::Create(Util::_FpTruncate(box.width), Util::_FpTruncate(box.height));
}

// The bitmap as a shadow picture, blurred when the shadow asks; null when refused.
std::unique_ptr<Rendering::Image> ShadowImage(const CBitmapContext& bitmap, const Shadow& shadow)
{
    CGraphicsImage picture = bitmap.CreateImage();
    if (picture.IsEmpty())
        return nullptr;
    auto image = std::make_unique<Rendering::Bitmap>(std::move(picture), bitmap.Width(), bitmap.Height(),
                                                     kShadowImageDpi, kShadowImageDpi);
    if (shadow.GetBlur() > kMinBlur) {
        // The radius is half the blur in display pixels, rounded: a blur of 6 pixels gives 3.
        const float radius = Util::_FpRound(PaintBox::_DisplayThickness(shadow.GetBlur()) * 0.5f);
        Rendering::GetImageFilter().Blur(*image, uint32_t(Util::_FpTruncate(radius)));
    }
    return image;
}

}  // namespace

// Render units per bitmap pixel across. At 192 per inch this is 2: points are divided by it on the
// way into the bitmap, and the picture is multiplied by it when drawn.
float PaintBox::ShadowRatioX() const
{
    return NearOne(m_easel->unitX.GetUnitDpi() / 96);
}

float PaintBox::ShadowRatioY() const
{
    return NearOne(m_easel->unitY.GetUnitDpi() / 96);
}

// Draws the outer shadow: the outline, filled and stroked in the shadow colours, goes into its own
// bitmap, which is then blurred and drawn at the shadow's offset. The shape must have a shadow. A
// buffer, bitmap or picture that cannot be made gives kRefused before anything reaches the
// surface.
int PaintBox::_DrawShadowUnder(PaintBrush& brush, const Point* points, int count, const Point& origin)
{
    const Shadow& shadow = *brush.GetShape()->GetShadow();
    const float rx = ShadowRatioX(), ry = ShadowRatioY();
    Util::PointBuffer buffer{size_t(count)};
    Point* shadowPoints = buffer.Get();
    if (!shadowPoints)
        return kRefused;
    const float lineWidth = _DisplayThickness(brush.GetShape()->GetLineWidth());
    const float blur = Util::_FpRound(_DisplayThickness(shadow.GetBlur()) * 0.5f);
    Rect box = _LogicalToDisplay(brush.GetGuideArea());
    const float scale = shadow.GetScale();
    if (scale != 1) {
        box.width *= scale;
        box.height *= scale;
    }
    // Leaves room for the outer half of the line and for the blur, which would otherwise be cut at
    // the bitmap's edge. A line of 4 and a blur of 3 need 5 on each side.
    const float margin = lineWidth * 0.5f + blur;
    box.Inflate(margin, margin);
    auto bitmap = ShadowBitmap(box);
    if (!bitmap)
        return kRefused;

    const Point anchor = _LogicalToRender(origin);
    // Takes each point back to the shape's own corner, scales it and converts it to bitmap pixels.
    // A point 40 from the anchor with scale 1.5, ratio 2 and margin 5 lands at 35.
    for (int i = 0; i < count; ++i)
        shadowPoints[i] = {(points[i].x - anchor.x) * scale / rx + margin,
                           (points[i].y - anchor.y) * scale / ry + margin};
    Rendering::_SetStrokeColor(bitmap.get(), brush.GetShadowLineColor());
    Rendering::_SetLineWidth(bitmap.get(), lineWidth);
    Rendering::_SetFillColor(bitmap.get(), brush.GetShadowFillColor());
    Rendering::_FillStrokePolygon(bitmap.get(), shadowPoints, count);
    const auto image = ShadowImage(*bitmap, shadow);
    if (!image)
        return kRefused;

    // A grown outer shadow keeps the corner, edge or centre its type names in place.
    Point displacement;
    if (scale != 1 && shadow.GetType().IsOutside()) {
        const Rect& guide = brush.GetGuideArea();
        // For a guide 100 wide, a scale of 1.2 and a factor of -0.5, the shadow moves 10 to the
        // left, half of what it grew.
        displacement = {guide.width * (scale - 1) * shadow.GetType().GetOffsetFactorX(),
                        guide.height * (scale - 1) * shadow.GetType().GetOffsetFactorY()};
    }
    // The distance is laid out along x and then turned about the displacement, so the angle steers
    // only the distance and not the correction for growth.
    Point moved(displacement.x + shadow.GetDistance(), displacement.y);
    Util::Coordinate::RotatePoint(moved, displacement, shadow.GetAngle());
    const Point topLeft = _LogicalToRender(moved) + anchor - Point(margin, margin);
    Rendering::_DrawImage(m_surface->GetContext(), image.get(),
                          Rect(topLeft.x, topLeft.y, float(image->GetWidth()) * rx, float(image->GetHeight()) * ry));
    return 0;
}

// Draws the inner shadow: a bitmap filled around a hole in the shape's form is shifted and drawn
// clipped to the shape, so colour shows only where the hole has moved away from the edge. The
// shape must have a shadow and at least one point.
int PaintBox::_DrawShadowOn(PaintBrush& brush, const Point* points, int count, const Point& origin)
{
    const Shadow& shadow = *brush.GetShape()->GetShadow();
    const float distance = shadow.GetDistance();
    // With no distance and hardly any blur the hole would cover the shape exactly and nothing
    // would show, which counts as success.
    if (distance == 0 && shadow.GetBlur() < kMinBlur)
        return 0;
    const float rx = ShadowRatioX(), ry = ShadowRatioY();
    Util::PointBuffer buffer{size_t(count)};
    Point* shadowPoints = buffer.Get();
    if (!shadowPoints)
        return kRefused;
    Rect guide = brush.GetGuideArea();
    // Growing by the distance on every side keeps the shifted bitmap over the whole shape.
    guide.Inflate(distance, distance);
    const Rect box = _LogicalToDisplay(guide);
    auto bitmap = ShadowBitmap(box);
    if (!bitmap)
        return kRefused;

    // The hole sits this far in from the bitmap's corner, matching the growth of the box.
    const Point pivot(_LogicalToDisplayX(distance), _LogicalToDisplayY(distance));
    const Point anchor = _LogicalToRender(origin);
    for (int i = 0; i < count; ++i)
        shadowPoints[i] = {(points[i].x - anchor.x) / rx + pivot.x, (points[i].y - anchor.y) / ry + pivot.y};
    // Shadow colour everywhere in the bitmap except inside the shape.
    Rendering::_SetFillColor(bitmap.get(), brush.GetShadowFillColor());
    bitmap->BeginPath();
    bitmap->MoveTo(shadowPoints[0].x, shadowPoints[0].y);
    for (int i = 1; i < count; ++i)
        bitmap->LineTo(shadowPoints[i].x, shadowPoints[i].y);
    if (shadowPoints[0] == shadowPoints[count - 1])
        bitmap->ClosePath();
    // With the even-odd rule the area inside both the rectangle and the outline is left empty,
    // which makes the hole.
    bitmap->AddRect({0, 0, double(bitmap->Width()), double(bitmap->Height())});
    bitmap->FillPath(GFillRule::EvenOdd);
    const auto image = ShadowImage(*bitmap, shadow);
    if (!image)
        return kRefused;

    // Moves the hole against the shadow's direction, then steps back by the growth of the box.
    // With origin 0, distance 10 and angle 0 the bitmap starts at -20, -10 and the hole at -10, 0.
    // In a shape 100 wide the hole ends at 90, so the shadow shows in the last 10 units at the
    // right.
    Point position = origin + Point(-distance, 0);
    Util::Coordinate::RotatePoint(position, origin, shadow.GetAngle());
    position += Point(-distance, -distance);
    const Point topLeft = _LogicalToRender(position);
    CGraphicsContext* context = m_surface->GetContext();
    // Without this clip the coloured surround would also be painted outside the shape.
    Rendering::_ClipPolygon(context, points, count);
    Rendering::_DrawImage(context, image.get(),
                          Rect(topLeft.x, topLeft.y, float(image->GetWidth()) * rx, float(image->GetHeight()) * ry));
    Rendering::_RestoreGState(context);
    return 0;
}

}  // namespace Present::Drawing
