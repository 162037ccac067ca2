// Decodes a picture file held in memory into an image, with its pixel size and resolution.
#pragma once

#include "platform/graphics/CGraphicsImage.h"

#include <cstdint>
#include <span>
#include <string>

// Decoded pictures are bounded, so a small hostile file cannot claim memory without end:
// neither side may exceed kMaxGraphicsSide and the area may not exceed kMaxImagePixels.
inline constexpr int64_t kMaxImagePixels = int64_t(1) << 26;

// Resolution reported when the file records none.
inline constexpr double kDefaultImageDpi = 72.0;

class CImageSource {
public:
    // Decodes PNG data (every colour type and bit depth, interlaced or not; transparency
    // kept). Damaged, truncated or oversized data gives no image and an explanation.
    static CImageSource CreateWithData(std::span<const uint8_t> data);

    bool HasImage() const { return !m_image.IsEmpty(); }
    const CGraphicsImage& Image() const { return m_image; }
    int Width() const { return m_image.Width(); }
    int Height() const { return m_image.Height(); }
    // Dots per inch along each axis, from the file's physical pixel size when it gives one in metres.
    double DpiX() const { return m_dpiX; }
    double DpiY() const { return m_dpiY; }
    // Why there is no image; empty when there is one.
    const std::string& Error() const { return m_error; }

private:
    CGraphicsImage m_image;
    double m_dpiX = kDefaultImageDpi;
    double m_dpiY = kDefaultImageDpi;
    std::string m_error;
};
