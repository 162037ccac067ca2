// A context that draws into pixels in memory.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/CGraphicsContext.h"

// Pixels are 32-bit premultiplied, B, G, R, A in memory on little-endian, rows from the top
// row down; user space has one unit per pixel with the origin at the bottom-left corner.
class CBitmapContext final : public CGraphicsContext {
public:
    // Cleared to transparent black. Null when the size is not allowed (IsGraphicsSizeAllowed)
    // or the memory cannot be had.
    static std::unique_ptr<CBitmapContext> Create(int width, int height);
    // Draws into the caller's pixels, which must outlive the context and are taken as they
    // are. Null for a null buffer, a size that is not allowed, or a stride that is not a
    // multiple of 4 holding at least width pixels.
    static std::unique_ptr<CBitmapContext> CreateWithData(uint8_t* data, int width, int height, int stride);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const;
    // The pixels with every drawing so far applied.
    const uint8_t* Data() const;
    // A copy of the pixels as they are now; later drawing does not change it.
    CGraphicsImage CreateImage() const;

private:
    CBitmapContext(cairo_surface_t* surface, int width, int height);

    int m_width;
    int m_height;
};
