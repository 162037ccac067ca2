// A drawing destination with a graphics state stack, under the y-up convention: the origin
// is at the lower-left corner and y grows upwards, whatever the surface underneath does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/CGraphicsImage.h"
#include "platform/graphics/GraphicsGeometry.h"
#include "platform/graphics/GraphicsText.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class CGraphicsLayer;

enum class GFillRule { NonZero, EvenOdd };
enum class GLineCap { Butt, Round, Square };
enum class GLineJoin { Miter, Round, Bevel };
// How what is drawn meets what lies under it: covering it, or its colour channels
// replaced by their difference, so white drawn over anything inverts it and drawn twice
// restores it.
enum class GBlendMode { Normal, Exclusion };

// How much of each pixel of a small rectangle something covers: one byte a pixel, 0 none to
// 255 whole, rows from the top, each row stride bytes after the one before (a multiple of
// 4, at least width).
struct GCoverage {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

class CGraphicsContext {
public:
    // Longest dash pattern SetLineDash takes.
    static constexpr int kMaxDashes = 6;

    CGraphicsContext(const CGraphicsContext&) = delete;
    CGraphicsContext& operator=(const CGraphicsContext&) = delete;
    virtual ~CGraphicsContext();

    // The state (transform, clip, colours, line settings) is pushed and popped; a restore
    // without a matching save is ignored.
    void SaveState();
    void RestoreState();
    // How many saved states are still to be restored.
    int SaveDepth() const { return int(m_saved.size()); }

    // Each changes the current transform; coordinates pass through it before the transforms
    // already in place.
    // A transform that cannot be inverted (a scale by 0) puts the context in error: nothing
    // more is drawn and the context reports the failure when it is finished.
    void TranslateBy(double dx, double dy);
    void ScaleBy(double sx, double sy);
    // Counter-clockwise, in radians.
    void RotateBy(double radians);
    // The transform from user space to the surface's own space: its pixels for a bitmap
    // (points for PDF), x to the right and y downward from its top-left corner.
    GTransform DeviceTransform() const;
    // Replaces the current transform by one from user space to the surface's own space.
    // One that cannot be inverted puts the context in error, as a scale by 0 does.
    void SetDeviceTransform(const GTransform& transform);

    // The current path, built in user space; filling, stroking and clipping consume it.
    void BeginPath();
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void ClosePath();
    void AddRect(const GRect& rect);
    void AddEllipseInRect(const GRect& rect);
    void FillPath(GFillRule rule = GFillRule::NonZero);
    // Fills the path with the fill colour made more transparent: its opacity times
    // opacity (0..1).
    void FillPathWithOpacity(double opacity, GFillRule rule = GFillRule::NonZero);
    void StrokePath();
    // Fills the path and then strokes its outline.
    void FillStrokePath(GFillRule rule = GFillRule::NonZero);
    // Narrows the clip to the inside of the path.
    void Clip(GFillRule rule = GFillRule::NonZero);
    void ClipToRect(const GRect& rect);
    // The smallest user-space rectangle holding what the clip lets through.
    GRect ClipBoundingBox() const;
    // The size in device pixels of the box that a user-space rectangle of this size covers
    // under the current transform.
    GSize DeviceSize(const GSize& size) const;

    // Straight components 0..1, clamped.
    void SetRGBFillColor(double red, double green, double blue, double alpha);
    void SetRGBStrokeColor(double red, double green, double blue, double alpha);
    void SetLineWidth(double width);
    // Phase 0; no lengths (or count 0) draws solid lines. Patterns longer than kMaxDashes,
    // or with a negative length or only zero lengths, are ignored.
    void SetLineDash(const double* lengths, int count);
    void SetLineCap(GLineCap cap);
    void SetLineJoin(GLineJoin join);
    void SetAllowsAntialiasing(bool allow);
    // Part of the state: saved and restored with it.
    void SetBlendMode(GBlendMode mode);

    // Draws the whole image stretched into rect, upright: its top row along the edge of rect
    // of greater y. Nothing is drawn for an empty image or a rect without area.
    void DrawImage(const GRect& rect, const CGraphicsImage& image);
    // The image drawn into rect as DrawImage does, repeated in every direction over the clip.
    void DrawTiledImage(const GRect& rect, const CGraphicsImage& image);
    // Paints the clip with the colours between the two points along the line through them,
    // nothing beyond either end.
    void DrawLinearGradient(std::span<const GGradientStop> stops, GPoint start, GPoint end);
    // The colours from the start circle to the end circle, nothing outside them.
    void DrawRadialGradient(std::span<const GGradientStop> stops, GPoint startCentre, double startRadius,
                            GPoint endCentre, double endRadius);
    // The layer's user space drawn into rect: a layer point (x, y) lands at
    // (rect.x + x * rect.width / layer width, rect.y + y * rect.height / layer height).
    void DrawLayerInRect(const GRect& rect, const CGraphicsLayer& layer);

    // Whether what is drawn here ends as the surface's pixels one for one (a bitmap, not a
    // document), so that coverage laid onto them looks as the fill it was taken from.
    bool DrawsPixels() const;
    // Paints the fill colour through the coverage, its top-left pixel on the surface's pixel
    // (x, y) counted from the top-left corner, as a fill would paint it: under the clip and
    // with the blend mode. Nothing is drawn for coverage without data or of a bad stride.
    void FillCoverage(const GCoverage& coverage, int x, int y);

    // Whether ShowGlyphs writes text here; where it does not, text is drawn as outlines.
    virtual bool ShowsText() const { return false; }
    // Fills the glyphs of the face with the fill colour as text, each keeping its
    // characters; false when this context writes no text or the face cannot be had.
    virtual bool ShowGlyphs(const GTextFace& face, std::span<const GTextGlyph> glyphs);

    // False once a drawing operation has failed.
    bool IsSound() const;

protected:
    // A layer is made to suit the context it is created for.
    friend class CGraphicsLayer;

    // Takes over surface. bounds is the rectangle of user space that the surface shows.
    CGraphicsContext(cairo_surface_t* surface, const GRect& bounds);

    cairo_t* Cairo() const { return m_cairo; }
    cairo_surface_t* Surface() const { return m_surface; }
    // Pops saved states down to depth.
    void RestoreToDepth(int depth);
    // Makes the fill or the stroke colour cairo's source.
    void UseFillColor();
    void UseStrokeColor();

private:
    struct Paint {
        double fill[4] = {0, 0, 0, 1};
        double stroke[4] = {0, 0, 0, 1};
    };

    // Draws width x height pixels of surface into rect, row 0 along the edge of greater y.
    void DrawSurface(const GRect& rect, cairo_surface_t* surface, int width, int height, bool repeat);
    void SetSource(const double (&rgba)[4]);

    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    Paint m_paint;
    std::vector<Paint> m_saved;
};
