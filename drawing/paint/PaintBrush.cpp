/*
 * Reduces one shape to flat ARGB arrays, stop positions and flag bits, so that the painting passes
 * need no palette. Preparation goes through line and fill first, because the shadow derives its
 * alpha from their first colours. The alpha setters and the line-as-fill switch overwrite prepared
 * values, so they have to run after preparation. A brush built from two colours has its line and
 * fill ready on construction.
 */
#include "drawing/paint/PaintBrush.h"

#include "drawing/paint/PaintBox.h"
#include "drawing/type/Color.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Format3D.h"
#include "drawing/type/GradientStops.h"
#include "drawing/type/Line.h"
#include "drawing/type/Picture.h"
#include "drawing/type/PresentUtilMath.h"
#include "drawing/type/SchemeColor.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"

namespace Present::Drawing {

namespace {

using Type::Color;

// A texture scaled below 1 % on either axis gets alpha 0 in PrepareFill.
constexpr float kMinTextureScale = 0.01f;

// The colour's ARGB, a scheme colour resolved against the palette first; a missing
// colour is opaque black.
uint32_t Resolve(Color* color, const Type::SchemePalette* palette)
{
    if (!color)
        return Color().GetColor();
    // The colour object itself is resolved, so this has to happen before GetColor reads it.
    if (color->IsTypeScheme())
        static_cast<Type::SchemeColor*>(color)->_ResolveColor(palette);
    return color->GetColor();
}

uint32_t WithAlpha(uint32_t argb, uint8_t alpha)
{
    Color::SetAlpha(argb, alpha);
    return argb;
}

// Expects 0 to 1: 0.5 gives 127.5, truncated to 127, and 1 gives 255. The mask keeps the low byte,
// so larger fractions would wrap instead of saturating.
uint8_t FractionToAlpha(float fraction)
{
    return uint8_t(Util::_FpTruncate(fraction * 255) & 0xFF);
}

// The fill's colours: one for a solid fill, the stops of a gradient (completed to 0 and
// 1), the two hatch colours foreground first; none for other kinds.
int FillColors(const Fill& fill, const Type::SchemePalette* palette, uint32_t* colors, float* positions)
{
    if (fill.IsFillTypeSolid()) {
        // The fill's own alpha replaces whatever alpha the resolved colour carried.
        colors[0] = WithAlpha(Resolve(fill.GetSolidColor(), palette), fill.GetSolidAlpha());
        positions[0] = 0;
        return 1;
    }
    // Hatch colours keep their own alpha, unlike solid and gradient ones. A hatch type without
    // hatch data drops through to the gradient test and yields 0.
    if (fill.IsFillTypeHatch() && fill.GetHatchFill()) {
        colors[0] = Resolve(fill.GetHatchFill()->GetForegroundColor(), palette);
        colors[1] = Resolve(fill.GetHatchFill()->GetBackgroundColor(), palette);
        positions[0] = 0;
        positions[1] = 1;
        return 2;
    }
    const GradientFill* gradient = fill.GetGradientFill();
    if (!fill.IsFillTypeGradient() || !gradient)
        return 0;
    uint32_t stopColors[GradientFill::kMaxStops];
    float stopPositions[GradientFill::kMaxStops];
    // Must not exceed kMaxStops, the size of both local arrays.
    const int count = int(gradient->GetStopCount());
    for (int i = 0; i < count; ++i) {
        stopColors[i] = WithAlpha(Resolve(gradient->GetStopColor(i), palette), gradient->GetStopAlpha(i));
        stopPositions[i] = gradient->GetStopPosition(i);
    }
    // Stops already spanning 0 to 1 are copied as they are. Otherwise end stops are added, so the
    // result can be larger than the stop count and the output arrays need room for two more.
    if (Util::_IsStopRangeFull(stopPositions, count)) {
        Util::_CopyStops(stopColors, stopPositions, colors, positions, count);
        return count;
    }
    return Util::_CompleteStops(stopColors, stopPositions, colors, positions, count);
}

}  // namespace

PaintBrush::PaintBrush(Shape* shape, Type::ClassTypeEnum<uint16_t> diagramType)
    : m_diagramType(diagramType), m_shape(shape)
{
}

PaintBrush::PaintBrush(Shape* shape, uint32_t lineColor, uint32_t fillColor) : m_shape(shape)
{
    m_flags = kLine | kFill;
    m_lineColors[0] = lineColor;
    m_lineCount = 1;
    m_fillColors[0] = fillColor;
    m_fillCount = 1;
}

void PaintBrush::SetGuideArea(const Rect& area, float angle)
{
    m_guideArea = area;
    m_guideAngle = angle;
}

void PaintBrush::_PrepareShape(const PaintBox* box)
{
    // With all flags cleared, HasLine, HasFill and the other tests answer false, whatever the
    // colour arrays still hold.
    if (!box || !m_shape) {
        m_flags = 0;
        return;
    }
    const Type::SchemePalette* palette = box->_GetPalette();
    if (m_shape->HasLine())
        PrepareLine(palette);
    if (m_shape->HasFill())
        PrepareFill(palette);
    // Types 256 to 511 share the high byte 1 and count as figures, the picture frame (258) among
    // them. The shadow must be prepared after line and fill, whose counts and colours it reads.
    const bool figure = (m_diagramType >> 8) == (kFigureFamily >> 8);
    if (figure && m_shape->HasShadow() && (m_shape->HasLine() || m_shape->HasFill()))
        PrepareShadow(palette);
    if (m_shape->Has3DFormat())
        Prepare3DFormat(palette);
    if (m_diagramType == kPictureFrame && m_shape->HasPicture())
        PreparePicture(palette);
}

void PaintBrush::PrepareLine(const Type::SchemePalette* palette)
{
    // Set whatever the fill kind, so a line can be flagged and still have a colour count of 0.
    m_flags |= kLine;
    m_lineCount = FillColors(*m_shape->GetLine()->GetFill(), palette, m_lineColors, m_linePositions);
    // A hatched line paints no hatch.
    if (m_shape->GetLine()->GetFill()->IsFillTypeHatch())
        m_lineCount = 0;
}

void PaintBrush::PrepareFill(const Type::SchemePalette* palette)
{
    m_flags |= kFill;
    const Fill& fill = *m_shape->GetFill();
    m_fillCount = FillColors(fill, palette, m_fillColors, m_fillPositions);
    // For a texture FillColors gave 0 colours; its opacity travels in m_fillPictureAlpha instead.
    if (!fill.IsFillTypeTexture())
        return;
    const TextureFill* texture = fill.GetTextureFill();
    const Picture* picture = texture ? texture->GetPicture() : nullptr;
    if (!picture || picture->GetBinDataID() == 0) {
        m_fillPictureAlpha = 0;
        return;
    }
    const bool tooSmall = texture->GetScaleX() < kMinTextureScale || texture->GetScaleY() < kMinTextureScale;
    m_fillPictureAlpha = tooSmall ? 0 : texture->GetAlpha();
    m_pictureColorify = Resolve(picture->GetColorify(), palette);
    m_pictureAlpha = picture->GetAlpha();
}

void PaintBrush::PrepareShadow(const Type::SchemePalette* palette)
{
    m_flags |= kShadow;
    const Shadow& shadow = *m_shape->GetShadow();
    m_innerShadow = shadow.IsInsideType();
    const float opacity = 1 - shadow.GetTransparency();
    auto alphaOf = [opacity](bool present, int count, const uint32_t* colors) {
        if (!present)
            return uint8_t(0);
        // The shadow is as opaque as what casts it: alpha 128 with transparency 0.25 gives 128 *
        // 0.75 = 96. A line or fill without colours, such as a texture, counts as 255, and an
        // absent one gives 0.
        const float alpha = count > 0 ? Color::GetAlpha(colors[0]) : 255;
        return uint8_t(Util::_FpTruncate(alpha * opacity) & 0xFF);
    };
    const uint32_t color = Resolve(shadow.GetColor(), palette);
    m_shadowLineColor = WithAlpha(color, alphaOf(m_shape->HasLine(), m_lineCount, m_lineColors));
    m_shadowFillColor = WithAlpha(color, alphaOf(m_shape->HasFill(), m_fillCount, m_fillColors));
}

void PaintBrush::Prepare3DFormat(const Type::SchemePalette* palette)
{
    m_flags |= k3DFormat;
    const Data3D& data = m_shape->Get3DFormat()->GetData();
    // Both colours keep the alpha from Resolve until _SetFillAlpha changes the depth colour or
    // _SetLineAlpha the contour.
    m_depthColor = Resolve(data.GetDepthColor(), palette);
    m_contourColor = Resolve(data.GetContourColor(), palette);
}

void PaintBrush::PreparePicture(const Type::SchemePalette* palette)
{
    m_flags |= kPicture;
    m_pictureColorify = Resolve(m_shape->GetPicture()->GetColorify(), palette);
    m_pictureAlpha = m_shape->GetPicture()->GetAlpha();
}

// Copies the resolved line colours, so it must follow _PrepareShape. The copies are independent
// afterwards: _SetFillAlpha fades them and leaves the line alone.
void PaintBrush::_UseLineAsFill()
{
    m_useLineFill = true;
    m_flags |= kFill;
    Util::_CopyStops(m_lineColors, m_linePositions, m_fillColors, m_fillPositions, m_lineCount);
    m_fillCount = m_lineCount;
}

void PaintBrush::_SetLineAlpha(float fraction)
{
    const uint8_t alpha = FractionToAlpha(fraction);
    for (int i = 0; i < m_lineCount; ++i)
        Color::SetAlpha(m_lineColors[i], alpha);
    Color::SetAlpha(m_contourColor, alpha);
}

// Replaces alpha rather than scaling it, so differences in opacity between gradient stops are
// lost. Both shadow colours follow the fill here, even the one cast by the line; the picture's own
// alpha is left to _SetPictureAlpha.
void PaintBrush::_SetFillAlpha(float fraction)
{
    const uint8_t alpha = FractionToAlpha(fraction);
    for (int i = 0; i < m_fillCount; ++i)
        Color::SetAlpha(m_fillColors[i], alpha);
    m_fillPictureAlpha = alpha;
    Color::SetAlpha(m_shadowLineColor, alpha);
    Color::SetAlpha(m_shadowFillColor, alpha);
    Color::SetAlpha(m_depthColor, alpha);
}

void PaintBrush::_SetPictureAlpha(float fraction)
{
    m_pictureAlpha = FractionToAlpha(fraction);
}

}  // namespace Present::Drawing
