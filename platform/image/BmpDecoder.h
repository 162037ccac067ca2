// Decoding of BMP data: every bit depth of the uncompressed and bit-field forms, rows
// stored bottom-up or top-down. Run-length compressed files are refused.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image/DecodedPicture.h"

bool IsBmpData(std::span<const uint8_t> data);
// The picture shrunk by the reduction (1 for its full size). A picture past the graphics
// size caps, or whose data ends before its rows do, is refused before its pixels are
// allocated. An index past a short palette paints the palette's last entry.
DecodedPicture DecodeBmp(std::span<const uint8_t> data, int reduction);
// The size and resolution from the headers alone; no pixels.
DecodedPicture ReadBmpHeader(std::span<const uint8_t> data);
