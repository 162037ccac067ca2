/*
 * Turns drawing calls in y-up user space into cairo operations on one surface. The path,
 * transform, clip and line settings live in the cairo context, while the fill and stroke colours
 * live in m_paint and become cairo's source just before painting. Saving and restoring must
 * therefore move both together. Filling, stroking and clipping use up the current path, so each
 * shape is built anew. Images, tiles and layers share DrawSurface, which checks the scale before
 * cairo sees it.
 */
#include "platform/graphics/CGraphicsContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGraphicsLayer.h"

namespace {

void StoreColor(double (&rgba)[4], double red, double green, double blue, double alpha)
{
    const double values[4] = {red, green, blue, alpha};
    // NaN is tested first because clamp would let it through; it is stored as 0.
    for (int i = 0; i < 4; ++i)
        rgba[i] = std::isnan(values[i]) ? 0 : std::clamp(values[i], 0.0, 1.0);
}

cairo_fill_rule_t CairoRule(GFillRule rule)
{
    return rule == GFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

void AddStops(cairo_pattern_t* pattern, std::span<const GGradientStop> stops)
{
    for (const GGradientStop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.red, stop.green, stop.blue, stop.alpha);
    // Cairo extends gradients with their end colours by default; this leaves the area outside the
    // gradient unpainted.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
}

}  // namespace

CGraphicsContext::CGraphicsContext(cairo_surface_t* surface, const GRect& bounds)
    : m_surface(surface), m_cairo(cairo_create(surface))
{
    // Cairo's device space has y growing downwards from the top edge: flip it once here,
    // so every drawing operation above works in y-up user space.
    cairo_translate(m_cairo, 0, bounds.height);
    cairo_scale(m_cairo, 1, -1);
    // The transform added last acts first on a point. With bounds {10, 20, 200, 100}, user point
    // (10, 20) becomes (0, 0) here, stays there through the flip, and is moved to (0, 100), the
    // bottom-left corner of the surface.
    cairo_translate(m_cairo, -bounds.x, -bounds.y);
}

CGraphicsContext::~CGraphicsContext()
{
    cairo_destroy(m_cairo);
    // The cairo context held its own reference to the surface; this drops the one handed to the
    // constructor.
    cairo_surface_destroy(m_surface);
}

void CGraphicsContext::SaveState()
{
    cairo_save(m_cairo);
    m_saved.push_back(m_paint);
}

void CGraphicsContext::RestoreState()
{
    // A restore without a matching save would put the cairo context into a lasting error state, so
    // it is ignored.
    if (m_saved.empty())
        return;
    cairo_restore(m_cairo);
    m_paint = m_saved.back();
    m_saved.pop_back();
}

void CGraphicsContext::RestoreToDepth(int depth)
{
    while (SaveDepth() > depth)
        RestoreState();
}

void CGraphicsContext::TranslateBy(double dx, double dy)
{
    cairo_translate(m_cairo, dx, dy);
}

void CGraphicsContext::ScaleBy(double sx, double sy)
{
    cairo_scale(m_cairo, sx, sy);
}

void CGraphicsContext::RotateBy(double radians)
{
    cairo_rotate(m_cairo, radians);
}

GTransform CGraphicsContext::DeviceTransform() const
{
    cairo_matrix_t m;
    cairo_get_matrix(m_cairo, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

// Replaces the whole matrix, including the flip set up by the constructor. A value read with
// DeviceTransform already contains that flip and can be put back as it is.
void CGraphicsContext::SetDeviceTransform(const GTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.xx, t.yx, t.xy, t.yy, t.x0, t.y0);
    cairo_set_matrix(m_cairo, &m);
}

void CGraphicsContext::BeginPath()
{
    cairo_new_path(m_cairo);
}

void CGraphicsContext::MoveTo(double x, double y)
{
    cairo_move_to(m_cairo, x, y);
}

void CGraphicsContext::LineTo(double x, double y)
{
    cairo_line_to(m_cairo, x, y);
}

void CGraphicsContext::ClosePath()
{
    cairo_close_path(m_cairo);
}

void CGraphicsContext::AddRect(const GRect& rect)
{
    cairo_rectangle(m_cairo, rect.x, rect.y, rect.width, rect.height);
}

void CGraphicsContext::AddEllipseInRect(const GRect& rect)
{
    // Written as a negated test so that NaN is refused as well. A zero scale would make the matrix
    // singular, which cairo treats as an error.
    if (!(rect.width > 0) || !(rect.height > 0))
        return;
    cairo_save(m_cairo);
    // The ellipse is a unit circle moved and stretched: for {10, 20, 40, 30} the centre is (30,
    // 35) and the scales are 20 and 15.
    cairo_translate(m_cairo, rect.x + rect.width / 2, rect.y + rect.height / 2);
    cairo_scale(m_cairo, rect.width / 2, rect.height / 2);
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(m_cairo);
    // Undoes the scale but keeps the path, which is not part of cairo's saved state; a later
    // stroke thus has an even line width.
    cairo_restore(m_cairo);
}

void CGraphicsContext::SetSource(const double (&rgba)[4])
{
    cairo_set_source_rgba(m_cairo, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void CGraphicsContext::UseFillColor()
{
    SetSource(m_paint.fill);
}

void CGraphicsContext::UseStrokeColor()
{
    SetSource(m_paint.stroke);
}

bool CGraphicsContext::ShowGlyphs(const GTextFace&, std::span<const GTextGlyph>)
{
    // Draws nothing here, and false tells the caller so.
    return false;
}

void CGraphicsContext::FillPath(GFillRule rule)
{
    cairo_set_fill_rule(m_cairo, CairoRule(rule));
    SetSource(m_paint.fill);
    cairo_fill(m_cairo);
}

void CGraphicsContext::FillPathWithOpacity(double opacity, GFillRule rule)
{
    cairo_set_fill_rule(m_cairo, CairoRule(rule));
    const double* fill = m_paint.fill;
    // The opacity multiplies the colour's own alpha, 0.8 at opacity 0.5 giving 0.4, and the stored
    // fill colour stays unchanged.
    cairo_set_source_rgba(m_cairo, fill[0], fill[1], fill[2],
                          fill[3] * (std::isnan(opacity) ? 0 : std::clamp(opacity, 0.0, 1.0)));
    cairo_fill(m_cairo);
}

bool CGraphicsContext::DrawsPixels() const
{
    double sx = 0, sy = 0;
    cairo_surface_get_device_scale(m_surface, &sx, &sy);
    // True only for an image surface at device scale 1, where one device unit is exactly one
    // pixel.
    return cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_IMAGE && sx == 1 && sy == 1;
}

void CGraphicsContext::FillCoverage(const GCoverage& coverage, int x, int y)
{
    // Cairo needs rows of this format to start at multiples of 4 bytes; coverage that does not fit
    // is not drawn.
    if (coverage.data == nullptr || coverage.width <= 0 || coverage.height <= 0 || coverage.stride % 4 != 0 ||
        coverage.stride < coverage.width)
        return;
    // Cairo only reads the mask: the data stays the caller's.
    cairo_surface_t* mask = cairo_image_surface_create_for_data(const_cast<uint8_t*>(coverage.data), CAIRO_FORMAT_A8,
                                                                coverage.width, coverage.height, coverage.stride);
    cairo_save(m_cairo);
    // With the identity matrix x and y count device pixels from the top-left corner, y downwards,
    // and the mask is neither flipped nor scaled. The current clip still applies.
    cairo_identity_matrix(m_cairo);
    SetSource(m_paint.fill);
    cairo_mask_surface(m_cairo, mask, x, y);
    cairo_restore(m_cairo);
    cairo_surface_destroy(mask);
}

void CGraphicsContext::StrokePath()
{
    SetSource(m_paint.stroke);
    cairo_stroke(m_cairo);
}

void CGraphicsContext::FillStrokePath(GFillRule rule)
{
    cairo_set_fill_rule(m_cairo, CairoRule(rule));
    SetSource(m_paint.fill);
    // Keeps the path for the stroke, which then uses it up. The stroke is painted second, so it
    // covers the edge of the fill.
    cairo_fill_preserve(m_cairo);
    StrokePath();
}

void CGraphicsContext::Clip(GFillRule rule)
{
    cairo_set_fill_rule(m_cairo, CairoRule(rule));
    // Cairo intersects the new clip with the current one, so the area can only shrink;
    // RestoreState brings a wider one back.
    cairo_clip(m_cairo);
}

void CGraphicsContext::ClipToRect(const GRect& rect)
{
    // Drops a path under construction, which would otherwise become part of the clip.
    cairo_new_path(m_cairo);
    AddRect(rect);
    Clip();
}

GRect CGraphicsContext::ClipBoundingBox() const
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The extents are in user space, so under a rotation this is the box around the clip, not its
    // exact shape.
    cairo_clip_extents(m_cairo, &x0, &y0, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

GSize CGraphicsContext::DeviceSize(const GSize& size) const
{
    double acrossX = size.width, acrossY = 0;
    double downX = 0, downY = size.height;
    cairo_user_to_device_distance(m_cairo, &acrossX, &acrossY);
    cairo_user_to_device_distance(m_cairo, &downX, &downY);
    // Adds up how far both transformed sides reach along each device axis, giving the box around
    // the transformed rectangle. A size of 30 by 40 turned by 90 degrees gives 40 by 30. Absolute
    // values remove the signs that the flip or a rotation brings in.
    return {std::fabs(acrossX) + std::fabs(downX), std::fabs(acrossY) + std::fabs(downY)};
}

void CGraphicsContext::SetRGBFillColor(double red, double green, double blue, double alpha)
{
    StoreColor(m_paint.fill, red, green, blue, alpha);
}

void CGraphicsContext::SetRGBStrokeColor(double red, double green, double blue, double alpha)
{
    StoreColor(m_paint.stroke, red, green, blue, alpha);
}

void CGraphicsContext::SetLineWidth(double width)
{
    // A negative, infinite or NaN width leaves the previous one in place.
    if (std::isfinite(width) && width >= 0)
        cairo_set_line_width(m_cairo, width);
}

void CGraphicsContext::SetLineDash(const double* lengths, int count)
{
    // No lengths means a solid line, whereas a list refused further down leaves the previous dash
    // as it was.
    if (!lengths || count <= 0) {
        cairo_set_dash(m_cairo, nullptr, 0, 0);
        return;
    }
    if (count > kMaxDashes)
        return;
    bool anyLength = false;
    for (int i = 0; i < count; ++i) {
        if (!(lengths[i] >= 0) || !std::isfinite(lengths[i]))
            return;
        anyLength = anyLength || lengths[i] > 0;
    }
    // Cairo goes into an error state when all the dash lengths are zero, so such a list is not
    // passed on.
    if (anyLength)
        cairo_set_dash(m_cairo, lengths, count, 0);
}

void CGraphicsContext::SetLineCap(GLineCap cap)
{
    static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    // Indexed by the enum's value, so the entries must stay in the order of GLineCap.
    cairo_set_line_cap(m_cairo, kCaps[int(cap)]);
}

void CGraphicsContext::SetLineJoin(GLineJoin join)
{
    static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_join(m_cairo, kJoins[int(join)]);
}

void CGraphicsContext::SetAllowsAntialiasing(bool allow)
{
    cairo_set_antialias(m_cairo, allow ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CGraphicsContext::SetBlendMode(GBlendMode mode)
{
    // Any mode other than Exclusion is drawn as normal painting over what is there.
    cairo_set_operator(m_cairo, mode == GBlendMode::Exclusion ? CAIRO_OPERATOR_EXCLUSION : CAIRO_OPERATOR_OVER);
}

void CGraphicsContext::DrawSurface(const GRect& rect, cairo_surface_t* surface, int width, int height, bool repeat)
{
    if (!surface || width <= 0 || height <= 0)
        return;
    const double sx = rect.width / width;
    const double sy = rect.height / height;
    // Stops scales that would break cairo's matrix: zero, negative, NaN or infinite ones, and two
    // tiny ones whose product rounds to 0.
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx * sy) || sx * sy == 0 || !std::isfinite(rect.x) ||
        !std::isfinite(rect.y))
        return;

    cairo_save(m_cairo);
    // In y-up space the image's rows would run upwards from its first one; starting at the
    // top edge and scaling y negatively puts row 0 at the top, so the image stays upright.
    cairo_translate(m_cairo, rect.x, rect.y + rect.height);
    cairo_scale(m_cairo, sx, -sy);
    cairo_set_source_surface(m_cairo, surface, 0, 0);
    if (repeat) {
        cairo_pattern_set_extend(cairo_get_source(m_cairo), CAIRO_EXTEND_REPEAT);
        // Paints the whole clip area, not just the rectangle, which here only sets the size and
        // position of one tile.
        cairo_paint(m_cairo);
    } else {
        // Padding keeps the edge pixels solid instead of fading them into the surroundings.
        cairo_pattern_set_extend(cairo_get_source(m_cairo), CAIRO_EXTEND_PAD);
        // Clears the caller's unfinished path so that only the image's rectangle is filled. The
        // rectangle is in image pixels, because the scale above already maps them onto rect.
        cairo_new_path(m_cairo);
        cairo_rectangle(m_cairo, 0, 0, width, height);
        cairo_fill(m_cairo);
    }
    cairo_restore(m_cairo);
}

void CGraphicsContext::DrawImage(const GRect& rect, const CGraphicsImage& image)
{
    DrawSurface(rect, image.m_surface, image.Width(), image.Height(), false);
}

void CGraphicsContext::DrawTiledImage(const GRect& rect, const CGraphicsImage& image)
{
    DrawSurface(rect, image.m_surface, image.Width(), image.Height(), true);
}

void CGraphicsContext::DrawLayerInRect(const GRect& rect, const CGraphicsLayer& layer)
{
    // Completes pending drawing in the layer before its surface serves as the source.
    cairo_surface_flush(layer.Surface());
    DrawSurface(rect, layer.Surface(), layer.Width(), layer.Height(), false);
}

void CGraphicsContext::DrawLinearGradient(std::span<const GGradientStop> stops, GPoint start, GPoint end)
{
    if (stops.empty())
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    AddStops(pattern, stops);
    cairo_set_source(m_cairo, pattern);
    // Fills the current clip and ignores the path, so a gradient is confined to a shape by
    // clipping first.
    cairo_paint(m_cairo);
    // The context keeps its own reference while the pattern is its source, so ours can be
    // released.
    cairo_pattern_destroy(pattern);
}

void CGraphicsContext::DrawRadialGradient(std::span<const GGradientStop> stops, GPoint startCentre, double startRadius,
                                          GPoint endCentre, double endRadius)
{
    if (stops.empty())
        return;
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(startCentre.x, startCentre.y, startRadius, endCentre.x, endCentre.y, endRadius);
    AddStops(pattern, stops);
    cairo_set_source(m_cairo, pattern);
    cairo_paint(m_cairo);
    cairo_pattern_destroy(pattern);
}

bool CGraphicsContext::IsSound() const
{
    // Cairo errors stick: once the context has failed, later drawing has no effect. One check
    // after a series of calls therefore covers them all.
    return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
}
