// Placing an item in an area by the nine alignments, and the small texture tables.
#include "drawing/type/TextureLayout.h"

#include <gtest/gtest.h>

using namespace Present::Drawing;

TEST(TextureLayout, NineAlignments)
{
    // The alignment number is 3 * row + column, and half of the free space is added per step. For
    // 5, row 1 and column 2, x is 10 + (100 - 20) * 2 / 2 = 90 and y is 5 + (50 - 10) / 2 = 25.
    struct Case {
        const char* name;
        uint8_t alignment;
        float x, y;
    } cases[] = {
        {"top left", 0, 10, 5},     {"top", 1, 50, 5},     {"top right", 2, 90, 5},
        {"left", 3, 10, 25},        {"centre", 4, 50, 25}, {"right", 5, 90, 25},
        {"bottom left", 6, 10, 45}, {"bottom", 7, 50, 45}, {"bottom right", 8, 90, 45},
    };
    const Size area(100, 50), item(20, 10);
    const Point origin(10, 5);
    for (const Case& c : cases) {
        const Point p = _AlignPoint(TextureAlignment(c.alignment), area, item, origin);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.name;
        // The rectangle whose alignment point lies at the area's own alignment point.
        const Rect r = _AlignRect(TextureAlignment(c.alignment), c.x + 20 * (c.alignment % 3) * 0.5f,
                                  c.y + 10 * (c.alignment / 3) * 0.5f, 20, 10);
        // _AlignRect goes the other way, from alignment point to corner. For 5 the point is (90 +
        // 20, 25 + 5), and the corner comes back as (90, 25). The row relies on the integer
        // division by 3.
        EXPECT_FLOAT_EQ(r.left, c.x) << c.name;
        EXPECT_FLOAT_EQ(r.top, c.y) << c.name;
    }
    const Point centred = _AlignPoint(TextureAlignment(TextureAlignment::Center), area, item, Point());
    EXPECT_FLOAT_EQ(centred.x, 40);
    EXPECT_FLOAT_EQ(centred.y, 20);
    // An unlisted alignment keeps the item at the left, at the origin's x.
    const Point unknown = _AlignPoint(TextureAlignment(200), area, item, origin);
    EXPECT_FLOAT_EQ(unknown.x, 10);
}

TEST(TextureLayout, PositionModesAndMirrorValues)
{
    // Stretch, Tile and an unlisted position share mode 0, so the mode alone can't tell them
    // apart.
    EXPECT_EQ(_TexturePositionToMode(TexturePosition::Stretch), 0);
    EXPECT_EQ(_TexturePositionToMode(TexturePosition::Tile), 0);
    EXPECT_EQ(_TexturePositionToMode(TexturePosition::Center), 1);
    EXPECT_EQ(_TexturePositionToMode(TexturePosition::Fill), 3);
    EXPECT_EQ(_TexturePositionToMode(TexturePosition(9)), 0);
    EXPECT_EQ(_MirrorTypeValue(MirrorType::Both), 3);
    EXPECT_EQ(_MirrorTypeValue(MirrorType(7)), 0);
}
