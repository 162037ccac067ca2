// The painter of one canvas: converts logical units to the surface's render units, turns
// a diagram's path into render points and runs the brush's passes over it, paints the
// canvas background, and brackets the map with an optional offscreen layer.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/paint/CanvasEasel.h"
#include "drawing/type/ClassTypeEnum.h"

namespace Present::Rendering {
class Context;
class Image;
class Surface;
}  // namespace Present::Rendering
namespace Present::Type {
class SchemePalette;
}

namespace Present::Drawing {

class Fill;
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
    // picture's own file gives none. ownFile tells which file it came from.
    std::unique_ptr<Rendering::Image> _LoadPictureImage(const PaintBrush& brush, const Picture& picture,
                                                        bool& ownFile) const;
    // The texture's picture scaled to render units and adjusted.
    std::unique_ptr<Rendering::Image> _LoadTextureImage(const PaintBrush& brush, const TextureFill& texture) const;
    void _AdjustImage(const PaintBrush& brush, const Picture& picture, Rendering::Image& image, bool texture) const;

private:
    void UpdateUnitDpi();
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
