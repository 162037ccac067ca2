// The decoded pixels of a picture, as tests compare them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/CImageSource.h"

namespace plv_test {

// 0xAARRGGBB, premultiplied, row by row.
inline std::vector<uint32_t> Argb(const CImageSource& source)
{
    const std::vector<uint8_t> bytes = source.Image().CopyPixels();
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        pixels.push_back(uint32_t(bytes[i + 3]) << 24 | uint32_t(bytes[i + 2]) << 16 | uint32_t(bytes[i + 1]) << 8 |
                         bytes[i]);
    return pixels;
}

// An 0xAARRGGBB colour premultiplied, as the decoders round it.
inline uint32_t Premultiplied(uint32_t argb)
{
    const uint32_t alpha = argb >> 24;
    const auto channel = [&](int shift) { return ((argb >> shift & 0xff) * alpha + 127) / 255 << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace plv_test
