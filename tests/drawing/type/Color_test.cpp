// The colour value: its packed forms, and what copying between kinds keeps.
#include "drawing/type/Color.h"

#include <gtest/gtest.h>

#include "drawing/type/CmykColor.h"
#include "drawing/type/SystemColor.h"

using namespace Present::Type;

TEST(Color, PackedValuesReadBackUnchanged)
{
    EXPECT_EQ(Color().GetColor(), 0xFF000000u);
    Color half(0x80FF1020u);
    EXPECT_EQ(half.GetColor(), 0x80FF1020u);
    EXPECT_EQ(half.GetRed(), 255);
    EXPECT_EQ(half.GetAlpha(), 0x80);
    EXPECT_EQ(Color(1, 2, 3).GetColor(), 0xFF010203u);
    EXPECT_EQ(Color::MakeArgb(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    uint32_t argb = 0x12345678;
    Color::SetAlpha(argb, 0xAB);
    EXPECT_EQ(argb, 0xAB345678u);
    EXPECT_EQ(Color::GetGreen(argb), 0x56);
}

TEST(Color, AssignmentCopiesTheCacheButKeepsTheTargetsClassAndComponents)
{
    CmykColor cmyk(100, 0, 0, 0, 255);
    Color& base = cmyk;
    base = Color(0x7F112233u);
    EXPECT_EQ(cmyk.GetCyan(), 100);
    EXPECT_TRUE(cmyk.IsTypeArgb());
    EXPECT_EQ(cmyk.GetColor(), 0x7F112233u);

    // The dirty flag travels with the cache: a stale source makes the target recompute
    // from its own components (all 0: white), where it read black before.
    CmykColor target;
    EXPECT_EQ(target.GetColor(), 0xFF000000u);
    CmykColor source(100, 100, 100, 100, 255);
    static_cast<Color&>(target) = source;
    EXPECT_TRUE(target.IsDirty());
    EXPECT_EQ(target.GetColor(), 0xFFFFFFFFu);
}

TEST(Color, SystemColoursAreWhiteWithTheirOwnAlpha)
{
    SystemColor plain;
    EXPECT_EQ(plain.GetColor(), 0xFF000000u);
    for (int index : {0, 1, 7, 255}) {
        SystemColor system(index, 0x40);
        EXPECT_EQ(system.GetColor(), 0x40FFFFFFu) << index;
    }
    plain.SetIndex(5);
    EXPECT_EQ(plain.GetColor(), 0xFFFFFFFFu);
}
