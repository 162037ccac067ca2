// An immutable picture that graphics contexts draw.
#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// Largest width or height of an image or bitmap context: the limit of the pixel surfaces underneath.
inline constexpr int kMaxGraphicsSide = 32767;
// Most pixels of one image, bitmap context or layer (256 MiB of pixels): a request past it
// is refused instead of claiming memory without bound.
inline constexpr int64_t kMaxGraphicsPixels = int64_t(1) << 26;

// Whether a bitmap of that size may be made: each side within 1..kMaxGraphicsSide and the
// area within kMaxGraphicsPixels.
bool IsGraphicsSizeAllowed(int64_t width, int64_t height);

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

    // Takes over rows of width * 4 bytes, without padding. An empty image when the size is
    // not allowed or pixels holds fewer than width * height * 4 bytes.
    static CGraphicsImage AdoptPixels(int width, int height, std::vector<uint8_t> pixels);

    bool IsEmpty() const { return m_surface == nullptr; }
    int Width() const;
    int Height() const;
    // A copy of the pixels: rows of Width() * 4 bytes from row 0 on; empty for an empty image.
    std::vector<uint8_t> CopyPixels() const;

private:
    friend class CGraphicsContext;

    cairo_surface_t* m_surface = nullptr;
};
