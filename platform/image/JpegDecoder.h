// Decoding of JPEG data (baseline and progressive; grey, YCbCr, RGB and CMYK) into
// opaque B, G, R, A pixels with the resolution of the JFIF header, at full size or
// shrunk by a power of two.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct JpegImage {
    // The picture's size, as the frame header records it.
    int width = 0;
    int height = 0;
    // The decoded size: the picture's own, or each side divided by the reduction and
    // rounded up; 0 when only the header was read.
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Rows of pixelWidth * 4 bytes, alpha 255.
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
// memory than a bounded amount, are refused. reduction is a power of two from 1; up to 8
// the decoder itself works at the smaller size.
JpegImage DecodeJpeg(std::span<const uint8_t> data, int reduction = 1);
// The size and density from the headers alone; no pixels.
JpegImage ReadJpegHeader(std::span<const uint8_t> data);
