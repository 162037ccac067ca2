/*
 * Holds a picture as one reference to a cairo image surface, or as a null pointer for the empty
 * image. AdoptPixels moves the caller's bytes to the heap and ties them to the surface, so cairo
 * frees them with its last reference. Copies add a reference, moves hand theirs over, and a
 * refused or failed adoption yields the empty image.
 */
#include "platform/graphics/CGraphicsImage.h"

#include <cairo.h>

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// Cairo compares the address of this key, not its content.
const cairo_user_data_key_t kPixelsKey{};

void DeletePixels(void* pixels)
{
    delete static_cast<std::vector<uint8_t>*>(pixels);
}

}  // namespace

bool IsGraphicsSizeAllowed(int64_t width, int64_t height)
{
    // The sides are tested first, so the 64-bit product cannot overflow. 8192 x 8192 just fits the
    // area limit; 32767 x 32767 passes the sides but fails it.
    return width >= 1 && height >= 1 && width <= kMaxGraphicsSide && height <= kMaxGraphicsSide &&
           width * height <= kMaxGraphicsPixels;
}

CGraphicsImage::CGraphicsImage(const CGraphicsImage& other)
    : m_surface(other.m_surface ? cairo_surface_reference(other.m_surface) : nullptr)
{
}

CGraphicsImage::CGraphicsImage(CGraphicsImage&& other) noexcept : m_surface(std::exchange(other.m_surface, nullptr)) {}

CGraphicsImage& CGraphicsImage::operator=(CGraphicsImage other) noexcept
{
    // The by-value parameter leaves with the old surface and releases it, which also makes
    // self-assignment harmless.
    std::swap(m_surface, other.m_surface);
    return *this;
}

CGraphicsImage::~CGraphicsImage()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

CGraphicsImage CGraphicsImage::AdoptPixels(int width, int height, std::vector<uint8_t> pixels)
{
    CGraphicsImage image;
    if (!IsGraphicsSizeAllowed(width, height))
        return image;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // Counts whole rows by division: for 2 x 3 pixels the stride is 8, so 23 bytes hold only 2
    // rows and are refused.
    if (stride != width * 4 || pixels.size() / static_cast<size_t>(stride) < static_cast<size_t>(height))
        return image;

    auto* owned = new std::vector<uint8_t>(std::move(pixels));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(owned->data(), CAIRO_FORMAT_ARGB32, width, height, stride);
    // The surface frees the pixels with itself; on failure cairo does not call the destroy
    // function, so the pixels are freed here.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kPixelsKey, owned, DeletePixels) != CAIRO_STATUS_SUCCESS) {
        // The surface goes first, as it still points into the pixels.
        cairo_surface_destroy(surface);
        delete owned;
        return image;
    }
    image.m_surface = surface;
    return image;
}

int CGraphicsImage::Width() const
{
    return m_surface ? cairo_image_surface_get_width(m_surface) : 0;
}

int CGraphicsImage::Height() const
{
    return m_surface ? cairo_image_surface_get_height(m_surface) : 0;
}

std::vector<uint8_t> CGraphicsImage::CopyPixels() const
{
    std::vector<uint8_t> pixels;
    if (!m_surface)
        return pixels;
    // Completes pending drawing before the memory is read directly.
    cairo_surface_flush(m_surface);
    const int width = Width();
    const int height = Height();
    const int stride = cairo_image_surface_get_stride(m_surface);
    const uint8_t* data = cairo_image_surface_get_data(m_surface);
    pixels.resize(size_t(width) * 4 * size_t(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels.data() + size_t(row) * width * 4, data + size_t(row) * stride, size_t(width) * 4);
    return pixels;
}
