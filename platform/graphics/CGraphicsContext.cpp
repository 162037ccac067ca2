#include "platform/graphics/CGraphicsContext.h"

#include <cairo.h>

#include <cmath>

CGraphicsContext::CGraphicsContext(cairo_surface_t* surface, const GRect& bounds)
    : m_surface(surface), m_cairo(cairo_create(surface))
{
    // Cairo's device space has y growing downwards from the top edge: flip it once here,
    // so every drawing operation above works in y-up user space.
    cairo_translate(m_cairo, 0, bounds.height);
    cairo_scale(m_cairo, 1, -1);
    cairo_translate(m_cairo, -bounds.x, -bounds.y);
}

CGraphicsContext::~CGraphicsContext()
{
    cairo_destroy(m_cairo);
    cairo_surface_destroy(m_surface);
}

void CGraphicsContext::SaveState()
{
    cairo_save(m_cairo);
    ++m_saveDepth;
}

void CGraphicsContext::RestoreState()
{
    if (m_saveDepth == 0)
        return;
    cairo_restore(m_cairo);
    --m_saveDepth;
}

void CGraphicsContext::RestoreToDepth(int depth)
{
    while (m_saveDepth > depth)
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

void CGraphicsContext::DrawImage(const GRect& rect, const CGraphicsImage& image)
{
    if (image.IsEmpty())
        return;
    const double sx = rect.width / image.Width();
    const double sy = rect.height / image.Height();
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx * sy) || sx * sy == 0 || !std::isfinite(rect.x) ||
        !std::isfinite(rect.y))
        return;

    cairo_save(m_cairo);
    // In y-up space the image's rows would run upwards from its first one; starting at the
    // top edge and scaling y negatively puts row 0 at the top, so the image stays upright.
    cairo_translate(m_cairo, rect.x, rect.y + rect.height);
    cairo_scale(m_cairo, sx, -sy);
    cairo_set_source_surface(m_cairo, image.m_surface, 0, 0);
    // Padding keeps the edge pixels solid instead of fading them into the surroundings.
    cairo_pattern_set_extend(cairo_get_source(m_cairo), CAIRO_EXTEND_PAD);
    cairo_rectangle(m_cairo, 0, 0, image.Width(), image.Height());
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

bool CGraphicsContext::IsSound() const
{
    return cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
}
