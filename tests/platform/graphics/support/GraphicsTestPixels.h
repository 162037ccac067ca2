// Pixel helpers of the graphics tests: a picture of four coloured quadrants and readers of
// a bitmap's pixels as 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/CBitmapContext.h"

namespace plv_test {

inline constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kYellow = 0xffffff00;
inline constexpr uint32_t kClear = 0;

// A picture of 2 * half x 2 * half pixels in four quadrants: red top left, green top right,
// blue bottom left, yellow bottom right.
inline CGraphicsImage QuadrantImage(int half)
{
    const int side = 2 * half;
    std::vector<uint8_t> pixels(size_t(side) * side * 4);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const uint32_t colour = row < half ? (column < half ? kRed : kGreen) : (column < half ? kBlue : kYellow);
            uint8_t* pixel = &pixels[(size_t(row) * side + column) * 4];
            pixel[0] = colour & 0xff;
            pixel[1] = (colour >> 8) & 0xff;
            pixel[2] = (colour >> 16) & 0xff;
            pixel[3] = colour >> 24;
        }
    return CGraphicsImage::AdoptPixels(side, side, std::move(pixels));
}

// The pixel in column x of row `row`, counted from the top, as 0xAARRGGBB.
inline uint32_t PixelAt(const CBitmapContext& bitmap, int x, int row)
{
    const uint8_t* pixel = bitmap.Data() + row * bitmap.Stride() + x * 4;
    return uint32_t(pixel[3]) << 24 | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

// The pixel covering user point (x, y), with y counted up from the bottom.
inline uint32_t PixelAtPoint(const CBitmapContext& bitmap, double x, double y)
{
    return PixelAt(bitmap, int(x), bitmap.Height() - 1 - int(y));
}

}  // namespace plv_test
