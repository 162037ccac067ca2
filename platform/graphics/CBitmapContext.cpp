#include "platform/graphics/CBitmapContext.h"

#include <cairo.h>

std::unique_ptr<CBitmapContext> CBitmapContext::Create(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxGraphicsSide || height > kMaxGraphicsSide)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<CBitmapContext>(new CBitmapContext(surface, width, height));
}

CBitmapContext::CBitmapContext(cairo_surface_t* surface, int width, int height)
    : CGraphicsContext(surface, GRect{0, 0, double(width), double(height)}), m_width(width), m_height(height)
{
}

int CBitmapContext::Stride() const
{
    return cairo_image_surface_get_stride(Surface());
}

const uint8_t* CBitmapContext::Data() const
{
    cairo_surface_flush(Surface());
    return cairo_image_surface_get_data(Surface());
}
