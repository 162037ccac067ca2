// What a decoder of one kind of picture hands back: the picture's size and resolution as
// its header records them and, unless only the header was read, its pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedPicture {
    // The picture's size, as the header records it.
    int width = 0;
    int height = 0;
    // The decoded size: the picture's own, or each side divided by the reduction and
    // rounded up; 0 when only the header was read.
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Rows of pixelWidth * 4 bytes: premultiplied B, G, R, A.
    std::vector<uint8_t> pixels;
    // Dots per inch, when the header records a density.
    bool hasDpi = false;
    double dpiX = 0;
    double dpiY = 0;
    // Why there is no image.
    std::string error;
};
