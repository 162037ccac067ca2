// An immutable picture that graphics contexts draw.
#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// Largest width or height of an image or bitmap context: the limit of the pixel surfaces underneath.
inline constexpr int kMaxGraphicsSide = 32767;

// Pixels are 32-bit premultiplied, B, G, R, A in memory on little-endian, row 0 at the top.
// Copies share the same pixels, which never change once the image exists.
class CGraphicsImage {
public:
    // An empty image: no pixels, width and height 0; drawing it draws nothing.
    CGraphicsImage() = default;
    CGraphicsImage(const CGraphicsImage& other);
    CGraphicsImage(CGraphicsImage&& other) noexcept;
    CGraphicsImage& operator=(CGraphicsImage other) noexcept;
    ~CGraphicsImage();

    // Takes over rows of width * 4 bytes, without padding. An empty image when a side is
    // not within 1..kMaxGraphicsSide or pixels holds fewer than width * height * 4 bytes.
    static CGraphicsImage AdoptPixels(int width, int height, std::vector<uint8_t> pixels);

    bool IsEmpty() const { return m_surface == nullptr; }
    int Width() const;
    int Height() const;

private:
    friend class CGraphicsContext;

    cairo_surface_t* m_surface = nullptr;
};
