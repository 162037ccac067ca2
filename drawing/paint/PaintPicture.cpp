// The picture pass, and loading and adjusting the pictures of shapes and textures.
#include <cmath>
#include <optional>

#include "drawing/PresentUtilView.h"
#include "drawing/paint/DefaultColors.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/rendering/Surface.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Picture.h"
#include "drawing/type/Shape.h"
#include "platform/graphics/CGraphicsContext.h"

namespace Present::Drawing {

using Rendering::Image;

namespace {

// Used for both axes when a picture lacks a usable resolution on either one.
constexpr float kUnrecordedDpi = 96;

// Draws two diagonals and a border, and leaves its dash style and colour set on the context, so
// the caller should have a saved state to return to.
void DrawPlaceholder(CGraphicsContext* context, const Rect& frame)
{
    Rendering::_SetStrokeColor(context, _GetDefaultColor(kPicturePlaceholder));
    Rendering::_SetLineWidth(context, 1);
    Rendering::_SetLineStyle(context, DashType::Dash, CapType::Flat, JoinType::Round, 1);
    Rendering::_StrokeLine(context, frame.GetLeftTop(), frame.GetRightBottom());
    Rendering::_StrokeLine(context, frame.GetRightTop(), frame.GetLeftBottom());
    Rendering::_StrokeRect(context, frame);
}

// The render size a texture is drawn at when its placement follows the frame; an empty
// size for tiles and centred pictures, which show at their own size.
Type::Size TextureShownSize(const TextureFill& texture, const Rect& frame)
{
    if (texture.IsPositionTile() || texture.IsPositionCenter())
        return {};
    if (!texture.IsPositionStretch())
        return frame.GetSize();
    // The offsets shrink the frame as they do when the texture is drawn: 200 wide with 0.1 and
    // 0.25 gives 130. Offsets that add up to more than 1 turn the result negative, and fabs keeps
    // the size usable.
    return {std::fabs(frame.width * (1 - texture.GetOffsetLeft() - texture.GetOffsetRight())),
            std::fabs(frame.height * (1 - texture.GetOffsetTop() - texture.GetOffsetBottom()))};
}

}  // namespace

// Converts a render size to pixels of the target surface, for use as a size hint when loading;
// without a context there is no answer and loading goes on without the hint.
std::optional<Type::Size> PaintBox::_DevicePixels(const Type::Size& render) const
{
    const CGraphicsContext* context = m_surface->GetContext();
    if (!context)
        return std::nullopt;
    const GSize device = context->DeviceSize({render.width, render.height});
    return Type::Size(float(device.width), float(device.height));
}

// Loads a shape's picture and applies its effects. When loading fails, ownFile decides: if the
// filter set it, the broken-picture image takes the place of the picture, otherwise the answer is
// null. That second load writes the flag again, and _DrawPicture reads it to decide on the
// placeholder.
std::unique_ptr<Image> PaintBox::_LoadPictureImage(const PaintBrush& brush, const Picture& picture, bool& ownFile,
                                                   const Rect* place) const
{
    const Rendering::ImageFilter& filter = Rendering::GetImageFilter();
    ownFile = false;
    const std::optional<Type::Size> shown = place ? _DevicePixels(place->GetSize()) : std::nullopt;
    std::unique_ptr<Image> image =
        filter.LoadImageById(picture.GetBinDataID(), _GetPresentView(), ownFile, shown ? &*shown : nullptr);
    if (image) {
        _AdjustImage(brush, picture, *image, false);
        return image;
    }
    if (!ownFile)
        return nullptr;
    return filter.LoadImageById(Util::View::kBrokenPictureId, _GetPresentView(), ownFile);
}

// Loads a texture's picture, brings it to render size and applies its effects. The broken-picture
// image is returned as loaded, neither scaled nor adjusted.
std::unique_ptr<Image> PaintBox::_LoadTextureImage(const PaintBrush& brush, const TextureFill& texture,
                                                   const Rect& frame) const
{
    const Picture* picture = texture.GetPicture();
    if (!picture)
        return nullptr;
    const Rendering::ImageFilter& filter = Rendering::GetImageFilter();
    bool ownFile = false;
    const std::optional<Type::Size> shown = _DevicePixels(TextureShownSize(texture, frame));
    // Tiles and centred pictures come with an empty size, so the width test keeps a zero size from
    // being passed as the hint.
    std::unique_ptr<Image> image = filter.LoadImageById(picture->GetBinDataID(), _GetPresentView(), ownFile,
                                                        shown && shown->width > 0 ? &*shown : nullptr);
    if (!image)
        return ownFile ? filter.LoadImageById(Util::View::kBrokenPictureId, _GetPresentView(), ownFile) : nullptr;
    // The picture's recorded size in render units.
    const float unitX = m_easel->unitX.GetUnitDpi(), unitY = m_easel->unitY.GetUnitDpi();
    const float dpiX = image->GetHorizontalResolution(), dpiY = image->GetVerticalResolution();
    const bool recorded = dpiX > 0 && dpiY > 0;
    // A picture recorded at 192 per inch is halved when the render unit is 96 per inch. If only
    // one axis has a resolution, both fall back to the default, so the two axes are treated alike.
    image->Scale(unitX / (recorded ? dpiX : kUnrecordedDpi), unitY / (recorded ? dpiY : kUnrecordedDpi));
    _AdjustImage(brush, *picture, *image, true);
    return image;
}

// Recolours the image in place. The work is skipped when the picture has no effects and the brush
// is fully opaque. Textures follow the brush's fill picture alpha and shape pictures its picture
// alpha, so the two can fade differently.
void PaintBox::_AdjustImage(const PaintBrush& brush, const Picture& picture, Image& image, bool texture) const
{
    const uint8_t alpha = texture ? brush.GetFillPictureAlpha() : brush.GetPictureAlpha();
    if (!picture.HasEffects() && alpha == 255)
        return;
    Rendering::RecolorSettings settings;
    settings.kind = picture.GetRecolor();
    settings.brightness = picture.GetBrightness();
    settings.contrast = picture.GetContrast();
    settings.alpha = alpha;
    settings.colorify = brush.GetPictureColorify();
    settings.width = image.GetWidth();
    settings.height = image.GetHeight();
    Rendering::GetImageFilter().Recolor(image, settings);
}

// Draws the shape's picture clipped to its outline. The shape must have a picture, since it is
// used without a test. With a frame the picture is stretched to it; without one it is drawn at its
// own size from the origin.
int PaintBox::_DrawPicture(PaintBrush& brush, const Point* points, int count, const Point& origin, const Rect* frame)
{
    bool ownFile = false;
    const std::optional<Rect> framed = frame ? std::optional<Rect>(_LogicalToRender(*frame)) : std::nullopt;
    const std::unique_ptr<Image> image =
        _LoadPictureImage(brush, *brush.GetShape()->GetPicture(), ownFile, framed ? &*framed : nullptr);
    if (!image)
        return kNoPicture;
    const float width = float(image->GetWidth()), height = float(image->GetHeight());
    Rect place = framed ? *framed : Rect(0, 0, width, height);
    // The origin is added only now because the loader needs just the size of the frame.
    place.Offset(_LogicalToRender(origin));
    CGraphicsContext* context = m_surface->GetContext();
    Rendering::_ClipPolygon(context, points, count);
    // A stand-in picture smaller than its place sits at its own size in the middle of a
    // crossed, dashed frame.
    if (!ownFile && frame && (width < place.width || height < place.height)) {
        // Has to run before the place is narrowed, since the dashed frame covers the whole of it.
        // A 40 by 40 image in a 200 by 100 place then moves 80 right and 30 down.
        DrawPlaceholder(context, place);
        place =
            Rect(place.left + (place.width - width) * 0.5f, place.top + (place.height - height) * 0.5f, width, height);
    }
    Rendering::_DrawImage(context, image.get(), place);
    // Drops the clip together with the placeholder's line settings.
    Rendering::_RestoreGState(context);
    return 0;
}

}  // namespace Present::Drawing
