// Decoding of GIF data: the first image, composed at its place on the logical screen
// (transparent around it and where its transparent index is used), interlacing undone.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image/DecodedPicture.h"

bool IsGifData(std::span<const uint8_t> data);
// The picture shrunk by the reduction (1 for its full size) as its rows arrive, so the
// full-size pixels are never held at once. A picture or image past the graphics size caps
// is refused before anything of its size is allocated.
DecodedPicture DecodeGif(std::span<const uint8_t> data, int reduction);
// The size from the headers up to the first image; no pixels.
DecodedPicture ReadGifHeader(std::span<const uint8_t> data);
