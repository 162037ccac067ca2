/*
 * Encodes a rectangle of a bitmap as PNG through a temporary cairo surface laid over the bitmap's
 * own pixels, so nothing is copied first.
 */
#include "platform/graphics/BitmapPng.h"

#include <cairo.h>

#include <algorithm>

#include "platform/graphics/CBitmapContext.h"

bool PlvWriteBitmapPng(const CBitmapContext& bitmap, const std::string& path, const int32_t* crop)
{
    const int x = std::max(0, crop[0]);
    const int y = std::max(0, crop[1]);
    // With a bitmap 100 wide, x = 90 and a requested width of 20, this gives 10; an x beyond the
    // right edge gives a value below 1.
    const int width = std::min(bitmap.Width() - x, crop[2]);
    const int height = std::min(bitmap.Height() - y, crop[3]);
    if (width < 1 || height < 1)
        return false;
    // cairo only reads the pixels to encode them.
    auto* data = const_cast<uint8_t*>(bitmap.Data()) + y * bitmap.Stride() + x * 4;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, bitmap.Stride());
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}
