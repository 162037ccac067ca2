// A context that draws into pixels in memory.
#pragma once

#include "platform/graphics/CGraphicsContext.h"

#include <cstdint>
#include <memory>

// Pixels are 32-bit premultiplied, B, G, R, A in memory on little-endian, rows from the top
// row down; user space has one unit per pixel with the origin at the bottom-left corner.
class CBitmapContext final : public CGraphicsContext {
public:
    // Cleared to transparent black. Null when a side is not within 1..kMaxGraphicsSide.
    static std::unique_ptr<CBitmapContext> Create(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const;
    // The pixels with every drawing so far applied.
    const uint8_t* Data() const;

private:
    CBitmapContext(cairo_surface_t* surface, int width, int height);

    int m_width;
    int m_height;
};
