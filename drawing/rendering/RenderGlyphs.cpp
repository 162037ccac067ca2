#include "drawing/rendering/RenderGlyphs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "drawing/rendering/GlyphFlattening.h"
#include "drawing/rendering/RenderState.h"
#include "platform/graphics/CGraphicsContext.h"
#include "platform/text/CFontFace.h"

namespace Present::Rendering {

namespace {

// Beyond this distance from the device's origin, in pixels, a glyph lies off any bitmap.
constexpr double kFarthestPixel = 1 << 30;
// Runs covering more pixels than this are laid glyph by glyph, not as one mask.
constexpr int64_t kLargestRunMask = int64_t(1) << 22;
// A face without an x-height shows lower-case letters this share of its em high.
constexpr double kXHeightShare = 0.5;

// The pieces of one outline added to the context's path at the origin.
struct OriginSink {
    CGraphicsContext* context;
    double x;
    double y;

    void MoveTo(double dx, double dy) { context->MoveTo(x + dx, y + dy); }
    void LineTo(double dx, double dy) { context->LineTo(x + dx, y + dy); }
    void Close() { context->ClosePath(); }
};

void FillOutline(CGraphicsContext* context, const CGlyphPath& outline, const Point& origin, const GlyphStyle& style)
{
    context->BeginPath();
    OriginSink sink{context, origin.x, origin.y};
    FlattenOutline(outline, style.lean, sink);
    if (style.bold) {
        _SetSolidLine(context, static_cast<float>(_GetBoldStrokeWidth(outline)));
        context->FillStrokePath(GFillRule::EvenOdd);
    } else {
        context->FillPath(style.evenOdd ? GFillRule::EvenOdd : GFillRule::NonZero);
    }
}

void DrawOutlines(CGraphicsContext* context, const CFontFace& face, std::span<const PlacedGlyph> glyphs,
                  const GlyphStyle& style)
{
    for (const PlacedGlyph& placed : glyphs)
        if (const std::optional<CGlyphPath> outline = face.Outline(placed.glyph))
            FillOutline(context, *outline, placed.origin, style);
}

// The glyphs' ink spread evenly over the band lower-case letters take, from the leftmost
// origin to the end of the rightmost glyph: what text too small to read blurs into.
void DrawAsLine(CGraphicsContext* context, GlyphCache::Face& masks, const CFontFace& face,
                std::span<const PlacedGlyph> glyphs)
{
    double ink = 0;
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    for (const PlacedGlyph& placed : glyphs) {
        ink += masks.Ink(placed.glyph);
        left = std::min(left, double(placed.origin.x));
        right = std::max(right, placed.origin.x + face.Advance(placed.glyph).value_or(0));
    }
    const double xHeight = face.Metrics().xHeight;
    const double band = xHeight > 0 ? xHeight : face.PointSize() * kXHeightShare;
    const double area = (right - left) * band;
    if (!(ink > 0) || !(area > 0) || !std::isfinite(area))
        return;
    const double baseline = glyphs.front().origin.y;
    context->BeginPath();
    context->AddRect(GRect{left, baseline - band, right - left, band});
    context->FillPathWithOpacity(std::min(1.0, ink / area));
}

// A glyph's mask and the device pixel its top-left pixel lands on.
struct LaidMask {
    const GlyphMask* mask;
    int x;
    int y;
};

// The device pixel holding a coordinate and the phase within it, the phase rounded to
// the cache's steps (a glyph rounded up to the next pixel's corner moves to that pixel).
bool Locate(double at, int& pixel, int& phase)
{
    if (!(std::fabs(at) < kFarthestPixel))
        return false;
    const double whole = std::floor(at);
    phase = int(std::lround((at - whole) * GlyphCache::kPhases));
    pixel = int(whole);
    if (phase == GlyphCache::kPhases) {
        phase = 0;
        ++pixel;
    }
    return true;
}

// Each glyph's coverage gathered into one mask of the run, laid onto the device at once;
// where glyphs touch, their coverage adds up as two fills over each other would.
void LayMasks(CGraphicsContext* context, std::span<const LaidMask> laid)
{
    int left = std::numeric_limits<int>::max(), top = left;
    int right = std::numeric_limits<int>::min(), bottom = right;
    for (const LaidMask& m : laid) {
        left = std::min(left, m.x);
        top = std::min(top, m.y);
        right = std::max(right, m.x + m.mask->width);
        bottom = std::max(bottom, m.y + m.mask->height);
    }
    const int64_t width = int64_t(right) - left, height = int64_t(bottom) - top;
    if (width * height > kLargestRunMask) {
        for (const LaidMask& m : laid)
            context->FillCoverage({m.mask->pixels.data(), m.mask->width, m.mask->height, m.mask->stride}, m.x, m.y);
        return;
    }
    const int stride = int((width + 3) & ~int64_t{3});
    static std::vector<uint8_t> run;
    run.assign(size_t(stride) * size_t(height), 0);
    for (const LaidMask& m : laid) {
        for (int row = 0; row < m.mask->height; ++row) {
            const uint8_t* from = m.mask->pixels.data() + size_t(row) * size_t(m.mask->stride);
            uint8_t* to = run.data() + size_t(m.y - top + row) * size_t(stride) + size_t(m.x - left);
            for (int column = 0; column < m.mask->width; ++column) {
                const unsigned a = to[column], b = from[column];
                to[column] = uint8_t(a + b - (a * b + 127) / 255);
            }
        }
    }
    context->FillCoverage({run.data(), int(width), int(height), stride}, left, top);
}

void DrawFromCache(CGraphicsContext* context, GlyphCache::Face& masks, const GTransform& device,
                   std::span<const PlacedGlyph> glyphs)
{
    static std::vector<LaidMask> laid;
    laid.clear();
    for (const PlacedGlyph& placed : glyphs) {
        const double x = device.xx * placed.origin.x + device.xy * placed.origin.y + device.x0;
        const double y = device.yx * placed.origin.x + device.yy * placed.origin.y + device.y0;
        int px = 0, py = 0, phaseX = 0, phaseY = 0;
        if (!Locate(x, px, phaseX) || !Locate(y, py, phaseY))
            continue;
        const GlyphMask& mask = masks.Mask(placed.glyph, phaseX, phaseY);
        if (mask.width > 0)
            laid.push_back({&mask, px + mask.left, py + mask.top});
    }
    if (!laid.empty())
        LayMasks(context, laid);
}

}  // namespace

float _GetGlyphRunAdvance(const CFontFace& face, std::u32string_view text)
{
    double advance = 0;
    for (const char32_t c : text)
        advance += face.Advance(face.GlyphForChar(c)).value_or(0);
    return float(advance);
}

float _FillGlyphRun(CGraphicsContext* context, const CFontFace& face, std::u32string_view text, const Point& origin)
{
    std::vector<PlacedGlyph> glyphs;
    double x = origin.x;
    for (const char32_t c : text) {
        const GlyphIndex glyph = face.GlyphForChar(c);
        glyphs.push_back({glyph, Point(float(x), origin.y)});
        x += face.Advance(glyph).value_or(0);
    }
    _DrawGlyphs(context, face, glyphs, GlyphStyle{});
    return float(x - origin.x);
}

void _DrawGlyphs(CGraphicsContext* context, const CFontFace& face, std::span<const PlacedGlyph> glyphs,
                 const GlyphStyle& style)
{
    if (glyphs.empty())
        return;
    if (!context->DrawsPixels())
        return DrawOutlines(context, face, glyphs, style);
    const GTransform device = context->DeviceTransform();
    const double em = face.PointSize() * std::sqrt(std::fabs(device.xx * device.yy - device.xy * device.yx));
    if (!(em < kLargestCachedEm))
        return DrawOutlines(context, face, glyphs, style);
    GlyphCache::Face masks = GlyphCache::Shared().Open(face, style, device);
    if (em < kSmallestReadableEm)
        DrawAsLine(context, masks, face, glyphs);
    else
        DrawFromCache(context, masks, device, glyphs);
}

double _GetBoldStrokeWidth(const CGlyphPath& outline)
{
    double low = 0, high = 0;
    bool any = false;
    for (const GlyphPathElement& element : outline.Elements()) {
        for (size_t k = 0; k < element.PointCount(); ++k) {
            const double y = element.points[k].y;
            low = any ? std::min(low, y) : y;
            high = any ? std::max(high, y) : y;
            any = true;
        }
    }
    return (high - low) * kBoldStroke;
}

}  // namespace Present::Rendering
