// The painter of one canvas: converts logical units to the surface's render units, turns
// a diagram's path into render points and runs the brush's passes over it, paints the
// canvas background, and brackets the map with an optional offscreen layer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "drawing/paint/CanvasEasel.h"
#include "drawing/type/ClassTypeEnum.h"

namespace Present::Rendering {
class Context;
class Image;
class Surface;
}  // namespace Present::Rendering
namespace Present::Type {
class Color;
class SchemePalette;
}  // namespace Present::Type

class CPlvList;

namespace Present::Drawing {

class AdjustHandles;
class Collapse;
class ConnectSites;
class Diagram;
class Fill;
class Guideline;
class SketchState;
class PaintBrush;
class PaintEffector;
class Picture;
class Segments;
class TextureFill;

// 0 background and cached map, 1 lines under figures, 2 figures, 3 items again over
// figures, 4 selection marks, 5 preview.
using DepthLayer = Type::ClassTypeEnum<uint8_t>;
// Bit 0x1: the preview leaves out host texts; bit 0x4: the preview paints unfaded.
using EtudeOption = Type::ClassTypeEnum<uint32_t>;

class PaintBox {
public:
    // Statuses of the painting operations besides 0 (done) and the surface's layer answers.
    static constexpr int kRefused = 1;
    static constexpr int kNothingToPaint = 2;
    static constexpr int kTextRefused = 24;
    static constexpr int kNoPicture = 25;
    // Logical units around the sketch area that the layer also covers (1 cm).
    static constexpr float kCacheMargin = 360000;

    PaintBox();
    ~PaintBox();
    PaintBox(const PaintBox&) = delete;
    PaintBox& operator=(const PaintBox&) = delete;

    void SetCanvasEasel(CanvasEasel* easel) { m_easel = easel; }
    CanvasEasel* GetCanvasEasel() const { return m_easel; }
    void SetDepthLayer(const DepthLayer& layer) { m_depthLayer = layer; }
    DepthLayer GetDepthLayer() const { return m_depthLayer; }
    void SetEtudeOption(const EtudeOption& option) { m_etudeOption = option; }
    EtudeOption GetEtudeOption() const { return m_etudeOption; }
    Rendering::Surface* GetSurface() const { return m_surface.get(); }

    float _LogicalToRenderX(float v) const;
    float _LogicalToRenderY(float v) const;
    Point _LogicalToRender(const Point& p) const;
    Rect _LogicalToRender(const Rect& r) const;
    float _RenderThickness(float w) const { return _LogicalToRenderX(w); }
    static float _LogicalToDisplayX(float v);
    static float _LogicalToDisplayY(float v);
    static Rect _LogicalToDisplay(const Rect& r);
    static float _DisplayThickness(float w) { return _LogicalToDisplayX(w); }
    float _GetZoomRatio() const;
    const ConvertUnit& _GetConvertUnitX() const { return m_easel->unitX; }
    const ConvertUnit& _GetConvertUnitY() const { return m_easel->unitY; }
    Util::View* _GetPresentView() const;
    const Type::SchemePalette* _GetPalette() const;
    bool _IsMultiselect() const;
    bool IsOverFigure() const { return m_depthLayer == 3; }
    bool IsDrawingDevice() const { return m_drawingDevice; }

    // Binds the context for a paint: zoom into the easel, cache off, anti-aliasing as the
    // drawing engine says, unit resolutions from the surface.
    int _AttachContext(Rendering::Context* context, bool antiAlias = true);
    void* _Detach();
    void _Reset() {}
    int _BeginCache();
    int _EndCache();
    // Whether any of a logical rectangle at offset falls inside the surface's clip.
    bool _IsExposed(const Rect& bounds, const Point& offset) const;
    // (0, 0) while recording into the layer, else the easel's origin.
    Point _GetOrigin() const;
    const PaintEffector& _GetEffector() const;

    // The path's polygon at offset (logical) through the brush's passes: outer shadow,
    // fill, picture (in frame when given), inner shadow, line. Answers the last pass's
    // status; 2 without points, 1 when no buffer can be had.
    int _DrawPath(const Segments& path, PaintBrush& brush, const Point& offset, const Rect* frame = nullptr);
    int _DrawPathLine(const Segments& path, PaintBrush& brush, const Point& offset);
    int _DrawPathFill(const Segments& path, PaintBrush& brush, const Point& offset);
    int _DrawBackground();

    // The passes, over render points, with the origin of the pass (logical).
    int _DrawShadowUnder(PaintBrush& brush, const Point* points, int count, const Point& origin);
    int _DrawFill(PaintBrush& brush, const Point* points, int count, const Point& origin);
    int _DrawPicture(PaintBrush& brush, const Point* points, int count, const Point& origin, const Rect* frame);
    int _DrawShadowOn(PaintBrush& brush, const Point* points, int count, const Point& origin);
    int _DrawLine(PaintBrush& brush, const Point* points, int count, const Point& origin);
    int _Draw3DFormat(PaintBrush& brush, const Point* points, int count, const Point& origin);

    // The shape's picture through the host view, adjusted; the broken picture when the
    // picture's own file gives none. ownFile tells which file it came from. Shown in place
    // (render units), the picture is decoded no larger than it shows there.
    std::unique_ptr<Rendering::Image> _LoadPictureImage(const PaintBrush& brush, const Picture& picture, bool& ownFile,
                                                        const Rect* place = nullptr) const;
    // The texture's picture scaled to render units and adjusted; decoded no larger than it
    // shows in the frame (render units) where its placement follows the frame.
    std::unique_ptr<Rendering::Image> _LoadTextureImage(const PaintBrush& brush, const TextureFill& texture,
                                                        const Rect& frame) const;
    // The size in device pixels of a render-space size on the current surface; none
    // without a context.
    std::optional<Type::Size> _DevicePixels(const Type::Size& render) const;
    void _AdjustImage(const PaintBrush& brush, const Picture& picture, Rendering::Image& image, bool texture) const;

    // Decorations of diagrams. Sign type bits: 0x1 frame mark, 0x2 path mark, 0x100
    // stroke the mark, 0x200 fill it, 0x10000 a tight frame.
    // The frame mark around a rectangle (logical), emphasised when focused.
    int _DrawSign(uint32_t signType, const Rect& mark, bool focused, const Point& offset);
    // The path mark along a path, at least as wide as its line (logical); 1 when no
    // buffer can be had.
    int _DrawPathHover(uint32_t signType, const Segments& path, const Point& offset, float lineWidth);
    // A figure's frame with its corner knobs and move zone; decides which knobs show.
    int _DrawGuideline(Guideline& guideline, const SketchState& state, const Point& offset);
    int _DrawAdjustHandles(const AdjustHandles& handles, const Point& offset);
    int _DrawConnectSites(const ConnectSites& sites, const Point& offset);
    // The round collapse button: a minus while expanded, a plus while collapsed.
    int _DrawCollapse(const Collapse& collapse, const Point& offset);
    // A host text at offset + position through the host view; 24 when it refuses.
    int _DrawText(CPlvList* text, const Point& offset, const Point& position);
    // The rule from offset + ruleStart, then the text as _DrawText does.
    int _DrawUnderlinedText(CPlvList* text, const Point& offset, const Point& position, const Point& ruleStart,
                            float ruleLength, Type::Color* ruleColor);
    // A scheme colour resolved in place against the easel's palette; the colour.
    Type::Color* _ResolveColor(Type::Color* color) const;

    // Overlay marks of the preview.
    // The ghost of a moved path in its bounds, with the frame it will sit in and, for
    // several items, a count badge; 1 when no buffer can be had.
    int _DrawMovingPath(const Segments& path, const Rect& bounds, const Rect& frame, bool highlight, int32_t count);
    // The rubber band.
    int _DrawSelectingArea(const Rect& rect);
    // The icon in the low square at the rectangle's start.
    int _DrawIcon(const Rendering::Image* image, const Rect& rect);
    // The drop target's frame and, unless side is 5, the insertion mark with the side
    // (1 to 4) highlighted.
    int _DrawDroppingMark(const Diagram& target, const Point& offset, const Rect& targetRect, uint32_t side);
    int _DrawRelatingAreas(const Rect& source, const Rect& target);
    // The source frame, and the line between exactly two points.
    int _DrawRelatingArea(const Rect& rect, const Point* points, int count);
    int _DrawRelatingPoints(const Point* points, int count);

private:
    void UpdateUnitDpi();
    // Resource picture n at its pixel size whatever the zoom, centred on a render point;
    // nothing when the picture is missing.
    void DrawResource(uint8_t n, const Point& centre);
    // A logical rectangle at the origin, in render units.
    Rect RenderRect(const Rect& rect, const Point& offset) const;
    void DrawCountBadge(const Rect& frame, int32_t count);
    // Runs one pass over the whole path.
    template <class Pass>
    int DrawPathPass(const Segments& path, const Point& offset, Pass pass);
    int DrawTexture(PaintBrush& brush, const TextureFill& texture, const Point* points, int count, const Rect& frame);
    int DrawHatch(PaintBrush& brush, const Fill& fill, const Point* points, int count, const Rect& frame);
    int DrawGradient(PaintBrush& brush, const Fill& fill, const Point* points, int count, const Rect& frame);
    // Shadow pictures are drawn at render size: their 96-per-inch pixels times these.
    float ShadowRatioX() const;
    float ShadowRatioY() const;

    CanvasEasel* m_easel = nullptr;
    std::unique_ptr<Rendering::Surface> m_surface;
    DepthLayer m_depthLayer;
    EtudeOption m_etudeOption;
    bool m_drawingDevice = false;
};

}  // namespace Present::Drawing
