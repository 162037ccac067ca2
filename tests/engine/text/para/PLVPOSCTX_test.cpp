/*
 * Checks how page and text coordinates become absolute ones in both text directions, and that
 * drawn text and its shading follow the same mapping. Context() places one page and column for the
 * tests; text coordinates add the column offset before the page mapping applies. With vertical
 * text the axes swap, and y counts back from the page height of 600. The last test sends both
 * contexts through PlvDrawText and reads the results from a recording canvas.
 */
#include "engine/text/para/PLVPOSCTX.h"

#include <gtest/gtest.h>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/measure/PlvTextDraw.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

// A page at (1000, 2000) of 800 by 600 in the text's orientation, its column at
// (50, 30) in it.
PLVPOSCTX Context(bool vertical)
{
    PLVPOSCTX pos;
    pos.m_vertical = vertical;
    pos.m_origin = CKwzPoint(1000, 2000);
    pos.m_pageSize = CKwzSize(800, 600);
    pos.m_colX = 50;
    pos.m_colY = 30;
    return pos;
}

TEST(PositionContextTest, PageAndTextToAbsolute)
{
    const PLVPOSCTX horizontal = Context(false);
    const tagPOINT p = horizontal._PageToAbs(tagPOINT{10, 20});
    EXPECT_EQ(p.x, 1010);
    EXPECT_EQ(p.y, 2020);
    const tagRECT r = horizontal._TextToAbs(tagRECT{0, 0, 100, 40});
    EXPECT_EQ(r.left, 1050);
    EXPECT_EQ(r.top, 2030);
    EXPECT_EQ(r.right, 1150);
    EXPECT_EQ(r.bottom, 2070);

    // Vertical text: the page's y axis runs leftwards from its right edge.
    const PLVPOSCTX vertical = Context(true);
    const tagPOINT origin = vertical._PageToAbs(tagPOINT{0, 0});
    EXPECT_EQ(origin.x, 1600);
    EXPECT_EQ(origin.y, 2000);
    // Here x becomes y, and y counts back from 1000 + 600. The bottom edge therefore gives the
    // left one, 1600 - 60 = 1540, and the top edge the right one, 1600 - 20 = 1580, which keeps
    // left below right.
    const tagRECT turned = vertical._PageToAbs(tagRECT{10, 20, 110, 60});
    EXPECT_EQ(turned.left, 1000 + 600 - 60);
    EXPECT_EQ(turned.top, 2010);
    EXPECT_EQ(turned.right - turned.left, 40);
    EXPECT_EQ(turned.bottom - turned.top, 100);
    const tagPOINT text = vertical._TextToAbs(tagPOINT{0, 0});
    EXPECT_EQ(text.x, 1600 - 30);
    EXPECT_EQ(text.y, 2050);
}

TEST(PositionContextTest, ResetColumnCoversThePage)
{
    PLVPOSCTX pos = Context(false);
    pos.m_textOffset = 70;
    pos.m_colGap = 9;
    // The old column place and gap are discarded: the text offset of 70 becomes the column's y,
    // and the width comes from the page.
    pos._ResetColumn();
    EXPECT_EQ(pos.m_colX, 0);
    EXPECT_EQ(pos.m_colY, 70);
    EXPECT_EQ(pos.m_colWidth, 800);
    EXPECT_EQ(pos.m_colEnd, 800);
    EXPECT_EQ(pos.m_colGap, 0);
}

TEST(PositionContextTest, TextIsDrawnAtItsAbsolutePlaceAndDirection)
{
    ScriptedDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    RecordingCanvas canvas;
    CPlvCharShape shape;
    shape._Init(0);
    const int32_t positions[] = {100, 200};
    const tagRECT shade{0, -800, 200, 200};

    const PLVPOSCTX horizontal = Context(false);
    // The text lands at x = 1000 + 50 + 10, while the shade starts from the column alone, at 1000
    // + 50, without the text's own 10 and 20.
    PlvDrawText(&canvas, &horizontal, 10, 20, L"ab", 2, shape, 0, false, positions, 0, 1, &shade);
    const PLVPOSCTX vertical = Context(true);
    PlvDrawText(&canvas, &vertical, 10, 20, L"ab", 2, shape, 0, false, positions, 0, 0, nullptr);

    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].x, 1060);
    EXPECT_EQ(canvas.texts[0].y, 2050);
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_EQ(canvas.fills[0].rect.left, 1050);
    EXPECT_EQ(canvas.fills[0].rect.top, 2030 - 800);
    // The context decides the direction, whatever the flag says.
    EXPECT_EQ(canvas.texts[0].attr.flags & PRESENT_TEXT_VERTICAL, 0u);
    EXPECT_EQ(canvas.texts[1].x, 1600 - 50);
    EXPECT_EQ(canvas.texts[1].y, 2060);
    EXPECT_NE(canvas.texts[1].attr.flags & PRESENT_TEXT_VERTICAL, 0u);
}

}  // namespace
