/*
 * Makes cairo image surfaces, either with their own memory or over the caller's pixels, and wraps
 * them in a context that draws into them. Both factories check the size first and hand the
 * finished surface to the private constructor, whose base class releases it on destruction.
 * Reading goes through Data, which flushes cairo before giving out the pixel pointer.
 */
#include "platform/graphics/CBitmapContext.h"

#include <cairo.h>

#include <cstring>
#include <vector>

std::unique_ptr<CBitmapContext> CBitmapContext::Create(int width, int height)
{
    if (!IsGraphicsSizeAllowed(width, height))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo returns a surface in an error state, not null, and it still has to be
        // released.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<CBitmapContext>(new CBitmapContext(surface, width, height));
}

std::unique_ptr<CBitmapContext> CBitmapContext::CreateWithData(uint8_t* data, int width, int height, int stride)
{
    // The stride is in bytes: for a width of 10, a stride of 40 passes and 36 fails; a negative
    // one fails too.
    if (!data || !IsGraphicsSizeAllowed(width, height) || stride % 4 != 0 || stride / 4 < width)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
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

CGraphicsImage CBitmapContext::CreateImage() const
{
    const uint8_t* data = Data();
    const size_t rowBytes = size_t(m_width) * 4;
    std::vector<uint8_t> pixels(rowBytes * size_t(m_height));
    // The copy is packed at width * 4 bytes a row, while the source may have padding after each
    // row, so rows are copied one by one.
    for (int row = 0; row < m_height; ++row)
        std::memcpy(pixels.data() + rowBytes * row, data + size_t(Stride()) * row, rowBytes);
    return CGraphicsImage::AdoptPixels(m_width, m_height, std::move(pixels));
}
