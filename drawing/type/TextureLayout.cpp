/*
 * Places items by splitting the alignment number into a column and a row, each turned into a share
 * of 0, 0.5 or 1 of the free space or of the item's own size.
 */
#include "drawing/type/TextureLayout.h"

namespace Present::Drawing {

namespace {

constexpr float kAlignShares[3] = {0, 0.5f, 1};

float ShareX(uint8_t alignment)
{
    return alignment <= TextureAlignment::BottomRight ? kAlignShares[alignment % 3] : 0;
}

float ShareY(uint8_t alignment)
{
    return alignment <= TextureAlignment::BottomRight ? kAlignShares[alignment / 3] : 0;
}

}  // namespace

int32_t _TexturePositionToMode(const TexturePosition& position)
{
    static constexpr int32_t kModes[5] = {0, 0, 1, 2, 3};
    return position < 5 ? kModes[position] : 0;
}

uint8_t _MirrorTypeValue(const MirrorType& mirror)
{
    return mirror <= MirrorType::Both ? uint8_t(mirror) : 0;
}

Point _AlignPoint(const TextureAlignment& alignment, const Size& area, const Size& item, const Point& origin)
{
    // An item 40 wide in an area 100 wide at x 10 lands at 10, 40 or 70 by column.
    return {origin.x + (area.width - item.width) * ShareX(alignment),
            origin.y + (area.height - item.height) * ShareY(alignment)};
}

Rect _AlignRect(const TextureAlignment& alignment, float x, float y, float width, float height)
{
    // A 40 by 20 rectangle with alignment 4 at (100, 50) starts at (80, 40).
    return {x - width * ShareX(alignment), y - height * ShareY(alignment), width, height};
}

}  // namespace Present::Drawing
