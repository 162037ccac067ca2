// Decoding of JPEG data (baseline and progressive; grey, YCbCr, RGB and CMYK) into
// opaque B, G, R, A pixels with the resolution of the JFIF header, at full size or
// shrunk by a power of two.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image/DecodedPicture.h"

bool IsJpegData(std::span<const uint8_t> data);
// Images past the graphics size caps, or that would ask the decoder for more working
// memory than a bounded amount, are refused. reduction is a power of two from 1; up to 8
// the decoder itself works at the smaller size.
DecodedPicture DecodeJpeg(std::span<const uint8_t> data, int reduction = 1);
// The size and density from the headers alone; no pixels.
DecodedPicture ReadJpegHeader(std::span<const uint8_t> data);
