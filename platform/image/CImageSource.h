// Decodes a picture file, held in memory or read from a path, into an image, with its
// pixel size and resolution.
#pragma once

#include "platform/graphics/CGraphicsImage.h"

#include <cstdint>
#include <span>
#include <string>

// Decoded pictures are bounded, so a small hostile file cannot claim memory without end:
// neither side may exceed kMaxGraphicsSide and the area may not exceed kMaxImagePixels.
inline constexpr int64_t kMaxImagePixels = kMaxGraphicsPixels;
// Largest picture file read from a path.
inline constexpr int64_t kMaxImageFileBytes = int64_t(64) << 20;

// Resolution reported when the file records none.
inline constexpr double kDefaultImageDpi = 72.0;

class CImageSource {
public:
    // Decodes PNG data (every colour type and bit depth, interlaced or not; transparency
    // kept) or JPEG data (opaque). Damaged, truncated or oversized data gives no image and an
    // explanation.
    static CImageSource CreateWithData(std::span<const uint8_t> data);
    // Reads and decodes the file at path (UTF-8). Only a regular file of at most
    // kMaxImageFileBytes is read; it is opened read-only and never waited on.
    static CImageSource CreateWithFile(const char* path);

    bool HasImage() const { return !m_image.IsEmpty(); }
    const CGraphicsImage& Image() const { return m_image; }
    int Width() const { return m_image.Width(); }
    int Height() const { return m_image.Height(); }
    // Dots per inch along each axis: the file's own (a PNG's pixel size in metres, a JPEG's
    // density per inch or centimetre), else kDefaultImageDpi.
    double DpiX() const { return m_dpiX; }
    double DpiY() const { return m_dpiY; }
    // Whether the file recorded its resolution.
    bool HasRecordedDpi() const { return m_recordedDpi; }
    // Why there is no image; empty when there is one.
    const std::string& Error() const { return m_error; }

private:
    static CImageSource CreateWithJpeg(std::span<const uint8_t> data);

    CGraphicsImage m_image;
    double m_dpiX = kDefaultImageDpi;
    double m_dpiY = kDefaultImageDpi;
    bool m_recordedDpi = false;
    std::string m_error;
};
