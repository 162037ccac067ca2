/*
 * Draws into a cairo surface that has only an alpha channel, and lends out its bytes as coverage
 * once pending drawing is flushed.
 */
#include "platform/graphics/CCoverageContext.h"

#include <cairo.h>

std::unique_ptr<CCoverageContext> CCoverageContext::Create(int width, int height)
{
    if (!IsGraphicsSizeAllowed(width, height))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<CCoverageContext>(new CCoverageContext(surface, width, height));
}

CCoverageContext::CCoverageContext(cairo_surface_t* surface, int width, int height)
    : CGraphicsContext(surface, GRect{0, 0, double(width), double(height)}), m_width(width), m_height(height)
{
}

GCoverage CCoverageContext::Coverage() const
{
    cairo_surface_flush(Surface());
    // The result points into the surface's own memory, so it is valid only while this context
    // lives. Cairo pads rows to 4 bytes: a width of 5 has a stride of 8.
    return {cairo_image_surface_get_data(Surface()), m_width, m_height, cairo_image_surface_get_stride(Surface())};
}
