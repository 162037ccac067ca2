// Decoding of TIFF data: the first directory, in any layout and compression the TIFF
// library reads, as premultiplied colour with alpha.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image/DecodedPicture.h"

bool IsTiffData(std::span<const uint8_t> data);
// The picture shrunk by the reduction (1 for its full size), converted a band of rows at
// a time so that the full-size pixels are never held at once. A picture past the
// graphics size caps is refused before its pixels are allocated.
DecodedPicture DecodeTiff(std::span<const uint8_t> data, int reduction);
// The size and resolution from the first directory alone; no pixels.
DecodedPicture ReadTiffHeader(std::span<const uint8_t> data);
