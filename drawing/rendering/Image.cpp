/*
 * Sets up an image's recorded size and resolution beside its pixels, and rescales that size.
 */
#include "drawing/rendering/Image.h"

#include <cmath>
#include <limits>

namespace Present::Rendering {

namespace {

// Truncation toward zero that saturates instead of overflowing.
int64_t TruncateSize(double value)
{
    if (std::isnan(value))
        return 0;
    // The bound lies just under 2^63, about 9.223e18, so the cast below only meets values that
    // fit.
    if (value >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

}  // namespace

Image::Image(uint8_t kind, CGraphicsImage native, int64_t width, int64_t height, float horizontalDpi, float verticalDpi)
    : m_kind(kind),
      m_width(width),
      m_height(height),
      m_horizontalDpi(horizontalDpi),
      m_verticalDpi(verticalDpi),
      m_native(std::move(native))
{
}

void Image::Scale(double sx, double sy)
{
    // Rounding is lost for good: 5 scaled by 0.5 becomes 2, and scaling by 2 then gives 4.
    m_width = TruncateSize(double(m_width) * sx);
    m_height = TruncateSize(double(m_height) * sy);
}

}  // namespace Present::Rendering
