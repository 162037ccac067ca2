/*
 * Turns glyph outlines into coverage bitmaps and ink figures, working each out once. Open finds or
 * makes the entry for a face, size, transform and style and returns a Face that refers to it; Mask
 * and Ink then fill that entry glyph by glyph. Both send the outline through FlattenOutline into a
 * sink: BoundsSink sizes the bitmap, PathSink builds the path to fill, InkSink sums area and
 * length. A Face must not be used after Clear, which Open itself calls once the budget is passed.
 */
#include "drawing/rendering/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "drawing/rendering/GlyphFlattening.h"
#include "drawing/rendering/RenderGlyphs.h"
#include "drawing/rendering/RenderState.h"
#include "platform/graphics/CCoverageContext.h"

namespace Present::Rendering {

namespace {

// How far a stroke's corners reach beyond half its width: cairo's default miter limit.
constexpr double kMiterReach = 10;

// The user-to-device transform's linear part applied to an offset.
GPoint Apply(const GTransform& t, double x, double y)
{
    return {t.xx * x + t.xy * y, t.yx * x + t.yy * y};
}

// The pieces' extent on the device.
struct BoundsSink {
    const GTransform& linear;
    // The limits start inside out so that the first point sets all four. An outline without points
    // leaves them infinite, which Mask tests for.
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    void MoveTo(double x, double y) { LineTo(x, y); }
    void LineTo(double x, double y)
    {
        const GPoint p = Apply(linear, x, y);
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    void Close() {}
};

// The pieces added to a context's path.
struct PathSink {
    CGraphicsContext& context;

    void MoveTo(double x, double y) { context.MoveTo(x, y); }
    void LineTo(double x, double y) { context.LineTo(x, y); }
    void Close() { context.ClosePath(); }
};

// The area the contours enclose (each contour closed back to its start) and their length.
struct InkSink {
    double area = 0;
    double length = 0;
    GPoint start;
    GPoint last;

    void MoveTo(double x, double y)
    {
        // Closes the previous contour first; without its last edge the area sum would be wrong.
        Close();
        start = last = {x, y};
    }
    void LineTo(double x, double y)
    {
        // Adds twice the signed area, by the shoelace formula. The corners (0,0), (2,0), (2,3),
        // (0,3) add 0, 6, 6 and 0, so the sum is 12 for an area of 6. A hole that runs the
        // opposite way subtracts itself.
        area += last.x * y - x * last.y;
        length += std::hypot(x - last.x, y - last.y);
        last = {x, y};
    }
    void Close()
    {
        if (last.x != start.x || last.y != start.y)
            LineTo(start.x, start.y);
    }
};

// The root of the summed squares is never less than the most the transform can stretch any
// direction, so it serves as a cautious scale factor.
double Norm(const GTransform& t)
{
    return std::sqrt(t.xx * t.xx + t.yx * t.yx + t.xy * t.xy + t.yy * t.yy);
}

}  // namespace

struct GlyphCache::Face::Held {
    CFontFace face;
    GlyphStyle style;
    GTransform linear;
    std::unordered_map<uint64_t, GlyphMask> masks;
    std::unordered_map<GlyphIndex, double> ink;
};

size_t GlyphCache::KeyHash::operator()(const Key& key) const
{
    size_t hash = std::hash<const void*>()(key.file);
    for (const double value : {key.size, key.xx, key.yx, key.xy, key.yy, double(key.style.lean)})
        hash = hash * 31 + std::hash<double>()(value);
    return hash * 4 + (key.style.evenOdd ? 2 : 0) + (key.style.bold ? 1 : 0);
}

GlyphCache& GlyphCache::Shared()
{
    static GlyphCache cache;
    return cache;
}

GlyphCache::Face GlyphCache::Open(const CFontFace& face, const GlyphStyle& style, const GTransform& linear)
{
    // The budget is checked only here, not in Mask, so masks already handed out during a run stay
    // valid even when that run goes over it.
    if (m_bytes > kBudget)
        Clear();
    const Key key{&face.File(), face.PointSize(), linear.xx, linear.yx, linear.xy, linear.yy, style};
    std::unique_ptr<Face::Held>& held = m_faces[key];
    if (held == nullptr)
        held.reset(new Face::Held{face, style, GTransform{linear.xx, linear.yx, linear.xy, linear.yy, 0, 0}, {}, {}});
    return Face(*this, *held);
}

void GlyphCache::Clear()
{
    m_faces.clear();
    m_bytes = 0;
}

const GlyphMask& GlyphCache::Face::Mask(GlyphIndex glyph, int phaseX, int phaseY)
{
    // Packs glyph and phases into one number: glyph 5 at phases 3 and 2 gives (5 * 16 + 3) * 16 +
    // 2 = 1330. Phases must lie in 0 to 15, or two keys could collide.
    const uint64_t key = (uint64_t{glyph} * kPhases + uint64_t(phaseX)) * kPhases + uint64_t(phaseY);
    // The empty mask goes in before any work, so each early return below leaves it as the
    // remembered answer and the glyph is not tried again. Later insertions do not move it, so
    // returned references hold.
    auto [found, made] = m_held.masks.try_emplace(key);
    GlyphMask& mask = found->second;
    if (!made)
        return mask;
    const std::optional<CGlyphPath> outline = m_held.face.Outline(glyph);
    if (!outline || outline->IsEmpty())
        return mask;
    const GlyphStyle& style = m_held.style;
    BoundsSink bounds{m_held.linear};
    FlattenOutline(*outline, style.lean, bounds);
    if (!std::isfinite(bounds.left) || !std::isfinite(bounds.bottom))
        return mask;
    const double stroke = style.bold ? std::max(1.0, _GetBoldStrokeWidth(*outline)) : 0;
    // One spare pixel, plus the farthest a mitred corner can reach. A stroke of 2 under the
    // identity transform gives 1 + 1 * 10 * 1.414, about 15.1 pixels.
    const double pad = 1 + stroke / 2 * kMiterReach * Norm(m_held.linear);
    const double x = double(phaseX) / kPhases, y = double(phaseY) / kPhases;
    const double left = std::floor(bounds.left + x - pad), top = std::floor(bounds.top + y - pad);
    const double right = std::ceil(bounds.right + x + pad), bottom = std::ceil(bounds.bottom + y + pad);
    if (!IsGraphicsSizeAllowed(int64_t(right - left), int64_t(bottom - top)))
        return mask;
    const std::unique_ptr<CCoverageContext> context = CCoverageContext::Create(int(right - left), int(bottom - top));
    if (context == nullptr)
        return mask;
    const GTransform& t = m_held.linear;
    // Puts the glyph's origin at (x - left, y - top) in the bitmap. With left at -1 and phase 8, x
    // is 0.5 and the origin falls at 1.5.
    context->SetDeviceTransform({t.xx, t.yx, t.xy, t.yy, x - left, y - top});
    context->SetRGBFillColor(1, 1, 1, 1);
    context->SetRGBStrokeColor(1, 1, 1, 1);
    context->BeginPath();
    PathSink path{*context};
    FlattenOutline(*outline, style.lean, path);
    if (style.bold) {
        _SetSolidLine(context.get(), float(stroke));
        context->FillStrokePath(GFillRule::EvenOdd);
    } else {
        context->FillPath(style.evenOdd ? GFillRule::EvenOdd : GFillRule::NonZero);
    }
    const GCoverage coverage = context->Coverage();
    mask.left = int(left);
    mask.top = int(top);
    mask.width = coverage.width;
    mask.height = coverage.height;
    mask.stride = coverage.stride;
    mask.pixels.assign(coverage.data, coverage.data + size_t(coverage.stride) * size_t(coverage.height));
    m_cache.m_bytes += mask.pixels.size();
    return mask;
}

double GlyphCache::Face::Ink(GlyphIndex glyph)
{
    auto [found, made] = m_held.ink.try_emplace(glyph, 0.0);
    if (!made)
        return found->second;
    const std::optional<CGlyphPath> outline = m_held.face.Outline(glyph);
    if (!outline || outline->IsEmpty())
        return 0;
    InkSink ink;
    FlattenOutline(*outline, m_held.style.lean, ink);
    ink.Close();
    // A bold outline's stroke adds the half of it that lies outside.
    const double stroke = m_held.style.bold ? std::max(1.0, _GetBoldStrokeWidth(*outline)) : 0;
    // For the 2 by 3 rectangle, with length 10 and a stroke of 1, this gives 6 + 10 * 1 / 2 = 11.
    // Corners and overlaps are not corrected for.
    found->second = std::fabs(ink.area) / 2 + ink.length * stroke / 2;
    return found->second;
}

}  // namespace Present::Rendering
