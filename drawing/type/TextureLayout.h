// Where a texture picture or any item of a given size sits in an area, by one of the
// nine alignments (row = alignment / 3 from the top, column = alignment % 3 from the
// left).
#pragma once

#include <cstdint>

#include "drawing/type/DrawingEnums.h"
#include "drawing/type/Rect.h"

namespace Present::Drawing {

using Present::Type::Point;
using Present::Type::Rect;
using Present::Type::Size;

// Stretch and Tile 0, Center 1, Fit 2, Fill 3; other positions 0.
int32_t _TexturePositionToMode(const TexturePosition& position);
// 0 to 3; other values 0.
uint8_t _MirrorTypeValue(const MirrorType& mirror);
// The item's top-left corner in the area whose top-left corner is origin. Alignments
// beyond 8 count as TopLeft.
Point _AlignPoint(const TextureAlignment& alignment, const Size& area, const Size& item, const Point& origin);
// The rectangle of that size whose alignment point lies at (x, y).
Rect _AlignRect(const TextureAlignment& alignment, float x, float y, float width, float height);

}  // namespace Present::Drawing
