#include "platform/image/PixelReducer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Where each byte of a pixel, in memory order, sits in a word loaded from it.
constexpr int kByteShift[4] = {
    std::endian::native == std::endian::little ? 0 : 24, std::endian::native == std::endian::little ? 8 : 16,
    std::endian::native == std::endian::little ? 16 : 8, std::endian::native == std::endian::little ? 24 : 0};

}  // namespace

int PixelReducer::ReducedSide(int side, int factor)
{
    return side / factor + (side % factor != 0 ? 1 : 0);
}

PixelReducer::PixelReducer(int width, int height, int factor)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_factor(std::max(factor, 1)),
      m_outWidth(ReducedSide(m_width, m_factor)),
      m_outHeight(ReducedSide(m_height, m_factor)),
      m_sums(size_t(m_outWidth) * 4)
{
    m_pixels.reserve(size_t(m_outWidth) * m_outHeight * 4);
}

void PixelReducer::AddRow(const uint8_t* row)
{
    if (m_rowsIn >= m_height)
        return;
    // Each block's part of the row is summed in registers first: 32 bits hold the bytes of
    // sixteen million pixels, far more than a picture is wide.
    const uint8_t* pixel = row;
    uint64_t* sum = m_sums.data();
    for (int64_t left = 0; left < m_width; left += m_factor, sum += 4) {
        const int64_t columns = std::min<int64_t>(m_factor, m_width - left);
        uint32_t blue = 0, green = 0, red = 0, alpha = 0;
        for (const uint8_t* end = pixel + size_t(columns) * 4; pixel < end; pixel += 4) {
            // One load per pixel: the bytes in memory order, whatever the machine's.
            uint32_t word = 0;
            std::memcpy(&word, pixel, 4);
            blue += (word >> kByteShift[0]) & 0xFF;
            green += (word >> kByteShift[1]) & 0xFF;
            red += (word >> kByteShift[2]) & 0xFF;
            alpha += (word >> kByteShift[3]) & 0xFF;
        }
        sum[0] += blue;
        sum[1] += green;
        sum[2] += red;
        sum[3] += alpha;
    }
    ++m_rowsIn;
    if (++m_rowsGathered == m_factor || m_rowsIn == m_height)
        EmitRow();
}

void PixelReducer::EmitRow()
{
    for (int x = 0; x < m_outWidth; ++x) {
        const uint64_t columns = uint64_t(std::min(m_factor, m_width - x * m_factor));
        const uint64_t count = columns * uint64_t(m_rowsGathered);
        uint64_t* sum = &m_sums[size_t(x) * 4];
        for (int c = 0; c < 4; ++c) {
            m_pixels.push_back(uint8_t((sum[c] + count / 2) / count));
            sum[c] = 0;
        }
    }
    m_rowsGathered = 0;
}

std::vector<uint8_t> PixelReducer::TakePixels()
{
    return std::move(m_pixels);
}
