// Pictures of the rendering backend: a graphics image with the size and resolution it
// is drawn at. The recorded size may differ from the pixels (Scale changes only it).
#pragma once

#include <cstdint>

#include "platform/graphics/CGraphicsImage.h"

namespace Present::Rendering {

class Image {
public:
    enum Kind : uint8_t { kImage = 0, kBitmap = 1 };

    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    virtual ~Image() = default;

    uint8_t GetKind() const { return m_kind; }
    int64_t GetWidth() const { return m_width; }
    int64_t GetHeight() const { return m_height; }
    float GetHorizontalResolution() const { return m_horizontalDpi; }
    float GetVerticalResolution() const { return m_verticalDpi; }
    const CGraphicsImage& GetNative() const { return m_native; }
    void _SetNative(CGraphicsImage native) { m_native = std::move(native); }
    // The recorded width and height times the factors, truncated.
    void Scale(double sx, double sy);

protected:
    Image(uint8_t kind, CGraphicsImage native, int64_t width, int64_t height, float horizontalDpi, float verticalDpi);

private:
    uint8_t m_kind = kImage;
    int64_t m_width = 0;
    int64_t m_height = 0;
    float m_horizontalDpi = 0;
    float m_verticalDpi = 0;
    CGraphicsImage m_native;
};

// Every image the system makes is a bitmap.
class Bitmap final : public Image {
public:
    Bitmap(CGraphicsImage native, int64_t width, int64_t height, float horizontalDpi, float verticalDpi)
        : Image(kBitmap, std::move(native), width, height, horizontalDpi, verticalDpi)
    {
    }
};

}  // namespace Present::Rendering
