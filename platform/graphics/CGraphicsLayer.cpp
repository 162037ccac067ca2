/*
 * Makes an offscreen context by checking and rounding the requested size, then handing a
 * transparent image surface similar to the target's to the base class.
 */
#include "platform/graphics/CGraphicsLayer.h"

#include <cairo.h>

#include <cmath>

std::unique_ptr<CGraphicsLayer> CGraphicsLayer::Create(const CGraphicsContext& context, GSize size)
{
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width > kMaxGraphicsSide ||
        size.height > kMaxGraphicsSide)
        return nullptr;
    // 10.2 rounds up to 11, so a partly covered edge pixel is kept; 0 stays 0 and is refused
    // below.
    const int width = int(std::ceil(size.width));
    const int height = int(std::ceil(size.height));
    if (!IsGraphicsSizeAllowed(width, height))
        return nullptr;
    cairo_surface_t* surface =
        cairo_surface_create_similar_image(context.Surface(), CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not null.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<CGraphicsLayer>(new CGraphicsLayer(surface, width, height));
}

CGraphicsLayer::CGraphicsLayer(cairo_surface_t* surface, int width, int height)
    : CGraphicsContext(surface, GRect{0, 0, double(width), double(height)}), m_width(width), m_height(height)
{
}
