// Decoding of JPEG data (baseline and progressive; grey, YCbCr, RGB and CMYK) into
// opaque B, G, R, A pixels with the resolution of the JFIF header.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct JpegImage {
    int width = 0;
    int height = 0;
    // Rows of width * 4 bytes, alpha 255.
    std::vector<uint8_t> pixels;
    // Dots per inch, when the header gives a density per inch or per centimetre.
    bool hasDpi = false;
    double dpiX = 0;
    double dpiY = 0;
    // Why there is no image.
    std::string error;
};

bool IsJpegData(std::span<const uint8_t> data);
// Images past the graphics size caps, or that would ask the decoder for more working
// memory than a bounded amount, are refused.
JpegImage DecodeJpeg(std::span<const uint8_t> data);
