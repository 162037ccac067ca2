// Decoding of BMP data: every bit depth of the uncompressed and bit-field forms, rows
// stored bottom-up or top-down. Run-length compressed files are refused.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image/DecodedPicture.h"

bool IsBmpData(std::span<const uint8_t> data);
// The whole picture at full size. A picture past the graphics size caps, or whose data
// ends before its rows do, is refused before its pixels are allocated.
DecodedPicture DecodeBmp(std::span<const uint8_t> data);
// The size and resolution from the headers alone; no pixels.
DecodedPicture ReadBmpHeader(std::span<const uint8_t> data);
