// The fill pass: solid colours, gradients of four kinds, texture pictures by placement,
// and hatch patterns.
#include "drawing/paint/HatchPatterns.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/rendering/ImageTransforms.h"
#include "drawing/rendering/RenderGradients.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/Surface.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/Shape.h"
#include "drawing/type/TextureLayout.h"

namespace Present::Drawing {

using Rendering::Image;

namespace {

// One pixel at 96 per inch.
constexpr float kLogicalPerDisplayPixel = 9525;

}  // namespace

// Paints the inside of the outline, choosing the painter by the fill's type. The brush decides
// whether the shape's own fill or its line's fill is used; a shape without a line then has no fill
// and the answer is kNothingToPaint. The points are already in render units with the origin
// included, so the origin is needed only to place the frame.
int PaintBox::_DrawFill(PaintBrush& brush, const Point* points, int count, const Point& origin)
{
    const Shape* shape = brush.GetShape();
    const Fill* fill =
        brush.IsUsingLineFill() ? (shape->GetLine() ? shape->GetLine()->GetFill() : nullptr) : shape->GetFill();
    CGraphicsContext* context = m_surface->GetContext();
    if (!fill)
        return kNothingToPaint;
    // A solid fill needs no frame, so it is finished before one is worked out.
    if (fill->IsFillTypeSolid()) {
        Rendering::_SetFillColor(context, brush.GetFillColors()[0]);
        Rendering::_FillPolygon(context, points, count);
        return 0;
    }
    // The frame gradients, textures and hatches are placed in, half a unit wider.
    Rect frame = _LogicalToRender(brush.GetLayout());
    frame.Offset(_LogicalToRender(origin));
    frame.Inflate(0.5f, 0.5f);
    if (fill->IsFillTypeGradient())
        return DrawGradient(brush, *fill, points, count, frame);
    // A texture type without texture data fails this test and the next one, and ends as
    // kNothingToPaint.
    if (fill->IsFillTypeTexture() && fill->GetTextureFill())
        return DrawTexture(brush, *fill->GetTextureFill(), points, count, frame);
    if (fill->IsFillTypeHatch())
        return DrawHatch(brush, *fill, points, count, frame);
    return kNothingToPaint;
}

// Clips to the outline and then paints the gradient over the frame, so the colours run across the
// whole frame while only the part inside the outline shows. A missing gradient or a type beyond
// Path is refused before the clip is set, so the early return has no state to restore.
int PaintBox::DrawGradient(PaintBrush& brush, const Fill& fill, const Point* points, int count, const Rect& frame)
{
    const GradientFill* gradient = fill.GetGradientFill();
    if (!gradient || gradient->GetType() > GradientType::Path)
        return kNothingToPaint;
    CGraphicsContext* context = m_surface->GetContext();
    const uint32_t* colors = brush.GetFillColors();
    const float* positions = brush.GetFillStopPositions();
    const int stops = brush.GetFillColorCount();
    Rendering::_ClipPolygon(context, points, count);
    if (gradient->IsTypeLinear()) {
        Point start, end;
        Rendering::_GetGradientLine(frame, gradient->GetAngle(), start, end);
        Rendering::_DrawLinearGradient(context, colors, positions, stops, start, end);
    } else if (gradient->IsTypeRadial()) {
        Rendering::_DrawRadialGradient(context, colors, positions, stops, frame, gradient->GetDirection());
    } else if (gradient->IsTypeRectangular()) {
        Rendering::_DrawRectangularGradient(context, colors, positions, stops, frame, gradient->GetDirection());
    } else {
        Rendering::_DrawPathGradient(context, colors, positions, stops, frame.GetCenter(), points, count);
    }
    // Takes the clip off again; without it later drawing on this context would stay confined to
    // this outline.
    Rendering::_RestoreGState(context);
    return 0;
}

// Paints a picture as the fill. Tiled and stretched pictures return from their own blocks; centre,
// fit, fill and the remaining placements share the code at the end, which works with a corner and
// two scales. The answer is kNoPicture when no image can be had.
int PaintBox::DrawTexture(PaintBrush& brush, const TextureFill& texture, const Point* points, int count,
                          const Rect& frame)
{
    std::unique_ptr<Image> image = _LoadTextureImage(brush, texture, frame);
    if (!image)
        return kNoPicture;
    CGraphicsContext* context = m_surface->GetContext();
    const Point corner = frame.GetLeftTop();
    if (texture.IsPositionTile()) {
        // Indexed by the mirror value, which must stay below 4. Entry 0 is null because an
        // unmirrored tile is used as it is, hence the test before the call.
        static constexpr std::unique_ptr<Image> (*kMirrors[4])(std::unique_ptr<Image>) = {
            nullptr, Rendering::_MirrorTileHorizontal, Rendering::_MirrorTileVertical, Rendering::_MirrorTileBoth};
        const uint8_t mirror = _MirrorTypeValue(texture.GetMirrorType());
        if (mirror != 0)
            image = kMirrors[mirror](std::move(image));
        // Mirroring takes over the image and may hand back none, so the pointer is checked again.
        if (!image)
            return kNoPicture;
        // Measured after mirroring, so that alignment and repetition use the size of the tile
        // really drawn.
        const Size tile(float(image->GetWidth()), float(image->GetHeight()));
        Point at = _AlignPoint(texture.GetAlignment(), frame.GetSize(), tile, corner);
        at += Point(_LogicalToRenderX(texture.GetOffsetX()), _LogicalToRenderY(texture.GetOffsetY()));
        Rendering::_ClipPolygon(context, points, count);
        Rendering::_DrawTiledImage(context, image.get(), Rect(at, tile));
        Rendering::_RestoreGState(context);
        return 0;
    }
    if (texture.IsPositionStretch()) {
        // The offsets are fractions of the frame, measured inwards from each edge. With a frame
        // 200 wide at 0, a left offset of 0.1 and a right one of 0.25, the picture runs from 20 to
        // 150. Negative offsets push it past the frame, where the clip cuts it.
        const float left = frame.left + frame.width * texture.GetOffsetLeft();
        const float right = frame.GetRight() - frame.width * texture.GetOffsetRight();
        const float top = frame.top + frame.height * texture.GetOffsetTop();
        const float bottom = frame.GetBottom() - frame.height * texture.GetOffsetBottom();
        Rendering::_ClipPolygon(context, points, count);
        Rendering::_DrawImage(context, image.get(), Rect(left, top, right - left, bottom - top));
        Rendering::_RestoreGState(context);
        return 0;
    }
    const float width = float(image->GetWidth()), height = float(image->GetHeight());
    float sx = 1, sy = 1;
    Point at = corner;
    if (texture.IsPositionCenter()) {
        // A picture larger than the frame gets a negative shift here and loses the same amount on
        // both sides.
        at += Point((frame.width - width) * 0.5f, (frame.height - height) * 0.5f);
    } else {
        sx = frame.width / width;
        sy = frame.height / height;
        // In a 200 by 100 frame a 100 by 100 picture has scales 2 and 1. Fit uses 1 for both and
        // moves it right by 50; fill uses 2 for both and moves it up by 50, so 50 is cut off above
        // and below. Placements other than these two keep both scales and may distort the picture.
        if (sx != sy && (texture.IsPositionFit() || texture.IsPositionFill())) {
            // Fit takes the smaller scale, fill the larger; the other axis is centred.
            const bool useX = texture.IsPositionFit() ? sx < sy : sx > sy;
            if (useX) {
                sy = sx;
                at.y += (frame.height - height * sy) * 0.5f;
            } else {
                sx = sy;
                at.x += (frame.width - width * sx) * 0.5f;
            }
        }
    }
    Rendering::_ClipRect(context, frame);
    Rendering::_DrawImage(context, image.get(), Rect(at.x, at.y, width * sx, height * sy));
    Rendering::_RestoreGState(context);
    return 0;
}

// Builds a small tile from the pattern and repeats it inside the outline. A fill without hatch
// data uses style 0, and a brush with a single colour passes it for both tile colours, so the
// second entry is not read when it is absent.
int PaintBox::DrawHatch(PaintBrush& brush, const Fill& fill, const Point* points, int count, const Rect& frame)
{
    const uint8_t style = fill.GetHatchFill() ? uint8_t(fill.GetHatchFill()->GetStyle()) : 0;
    const uint32_t* colors = brush.GetFillColors();
    const bool twoColors = brush.GetFillColorCount() >= 2;
    const CGraphicsImage tile = _MakeHatchTile(style, colors[0], twoColors ? colors[1] : colors[0]);
    const Rendering::Bitmap image(tile, kHatchSide, kHatchSide, 96, 96);
    // One pattern pixel per display pixel, from the frame's top-left corner.
    const Rect first(frame.GetLeftTop(), Size(_LogicalToRenderX(kLogicalPerDisplayPixel * kHatchSide),
                                              _LogicalToRenderY(kLogicalPerDisplayPixel * kHatchSide)));
    CGraphicsContext* context = m_surface->GetContext();
    Rendering::_ClipPolygon(context, points, count);
    Rendering::_DrawTiledImage(context, &image, first);
    Rendering::_RestoreGState(context);
    return 0;
}

}  // namespace Present::Drawing
