// The 8 x 8 pixel patterns of the hatch styles: bit 7 of a row is its leftmost pixel,
// row 0 the top one; a set bit shows the foreground colour.
#pragma once

#include <cstdint>

#include "platform/graphics/CGraphicsImage.h"

namespace Present::Drawing {

inline constexpr int kHatchSide = 8;

// The style's rows; Horizontal's for a style past the table.
const uint8_t* _GetHatchPattern(uint8_t style);
// One tile of the pattern in the two packed ARGB colours, its rows stored bottom row
// first like every picture readied for drawing, so that it shows upright.
CGraphicsImage _MakeHatchTile(uint8_t style, uint32_t foreground, uint32_t background);

}  // namespace Present::Drawing
