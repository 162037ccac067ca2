// Everything the painting passes need of one shape, resolved: which attributes paint,
// their colours with alpha, gradient stops, shadow and picture colours, and the frames
// gradients, textures and shadows are placed in. Lives for one paint of one diagram.
#pragma once

#include <cstdint>

#include "drawing/type/ClassTypeEnum.h"
#include "drawing/type/Rect.h"

namespace Present::Type {
class Color;
class SchemePalette;
}  // namespace Present::Type

namespace Present::Drawing {

using Present::Type::Rect;

class PaintBox;
class Shape;

class PaintBrush {
public:
    // A gradient's ten stops and the two that complete it to 0 and 1.
    static constexpr int kMaxColors = 12;
    enum ShapeFlag : uint32_t { kLine = 0x1, kFill = 0x2, kShadow = 0x4, k3DFormat = 0x8, kPicture = 0x10 };
    // Diagram type words.
    static constexpr uint16_t kFigureFamily = 0x100;
    static constexpr uint16_t kPictureFrame = 258;

    PaintBrush(Shape* shape, Type::ClassTypeEnum<uint16_t> diagramType);
    // Paints the shape's path with the two colours instead of the shape's own.
    PaintBrush(Shape* shape, uint32_t lineColor, uint32_t fillColor);

    // Fills the brush from its shape, colours resolved against the paint box's palette.
    void _PrepareShape(const PaintBox* box);
    // The fill pass paints the line's colours.
    void _UseLineAsFill();
    // Alpha fraction * 255, truncated.
    void _SetLineAlpha(float fraction);
    void _SetFillAlpha(float fraction);
    void _SetPictureAlpha(float fraction);
    void _EnableShapeFlag(uint32_t bits) { m_flags |= bits; }
    void _DisableShapeFlag(uint32_t bits) { m_flags &= ~bits; }
    void BlockFill() { m_flags &= ~uint32_t(kFill); }
    void BlockShadow() { m_flags &= ~uint32_t(kShadow); }

    Type::ClassTypeEnum<uint16_t> GetDiagramType() const { return m_diagramType; }
    Shape* GetShape() const { return m_shape; }
    const Rect& GetLayout() const { return m_layout; }
    void SetLayout(const Rect& layout) { m_layout = layout; }
    const Rect& GetGuideArea() const { return m_guideArea; }
    float GetGuideAngle() const { return m_guideAngle; }
    void SetGuideArea(const Rect& area, float angle);

    uint32_t GetFlags() const { return m_flags; }
    bool HasLine() const { return m_flags & kLine; }
    bool HasFill() const { return m_flags & kFill; }
    bool Has3DFormat() const { return m_flags & k3DFormat; }
    bool HasPicture() const { return m_flags & kPicture; }
    bool HasShadowUnder() const { return (m_flags & kShadow) && !m_innerShadow; }
    bool HasShadowOn() const { return (m_flags & kShadow) && m_innerShadow; }
    bool IsUsingLineFill() const { return m_useLineFill; }

    const uint32_t* GetLineColors() const { return m_lineColors; }
    const float* GetLineStopPositions() const { return m_linePositions; }
    int GetLineColorCount() const { return m_lineCount; }
    const uint32_t* GetFillColors() const { return m_fillColors; }
    const float* GetFillStopPositions() const { return m_fillPositions; }
    int GetFillColorCount() const { return m_fillCount; }
    uint8_t GetFillPictureAlpha() const { return m_fillPictureAlpha; }
    uint32_t GetShadowLineColor() const { return m_shadowLineColor; }
    uint32_t GetShadowFillColor() const { return m_shadowFillColor; }
    uint32_t GetDepthColor() const { return m_depthColor; }
    uint32_t GetContourColor() const { return m_contourColor; }
    uint32_t GetPictureColorify() const { return m_pictureColorify; }
    uint8_t GetPictureAlpha() const { return m_pictureAlpha; }

private:
    void PrepareLine(const Type::SchemePalette* palette);
    void PrepareFill(const Type::SchemePalette* palette);
    void PrepareShadow(const Type::SchemePalette* palette);
    void Prepare3DFormat(const Type::SchemePalette* palette);
    void PreparePicture(const Type::SchemePalette* palette);

    Type::ClassTypeEnum<uint16_t> m_diagramType;
    Rect m_layout;
    Rect m_guideArea;
    float m_guideAngle = 0;
    bool m_useLineFill = false;
    Shape* m_shape;
    uint32_t m_flags = 0;
    uint32_t m_lineColors[kMaxColors] = {};
    float m_linePositions[kMaxColors] = {};
    int m_lineCount = 0;
    uint32_t m_fillColors[kMaxColors] = {};
    float m_fillPositions[kMaxColors] = {};
    int m_fillCount = 0;
    uint8_t m_fillPictureAlpha = 255;
    bool m_innerShadow = false;
    uint32_t m_shadowLineColor = 0;
    uint32_t m_shadowFillColor = 0;
    uint32_t m_depthColor = 0;
    uint32_t m_contourColor = 0;
    uint32_t m_pictureColorify = 0;
    uint8_t m_pictureAlpha = 255;
};

}  // namespace Present::Drawing
