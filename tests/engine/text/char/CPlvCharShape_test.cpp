// Character shapes: defaults, setters and their widths, equality in and out of the
// table, spacing, EM squares and line heights.
#include <gtest/gtest.h>

#include "engine/text/char/CPlvCharShapeTbl.h"
#include "tests/engine/text/support/CharShapeFixtures.h"

namespace {

// GoogleTest builds a new fixture, and with it a new env, for each test. The ids 0 and 1 expected
// from the table further down hold only if no shape of another test is left in it.
struct CharShape : ::testing::Test {
    CharShapeEnv env;
};

TEST_F(CharShape, ConstructedAndEngineDefaultsDiffer)
{
    // A plain constructed shape has height and ratio 0, so it can't stand in for a usable one;
    // _Init brings the 1000 and 100.
    CPlvCharShape made;
    EXPECT_EQ(made._GetHeight(), 0u);
    EXPECT_EQ(made._GetRatio(), 0u);
    EXPECT_EQ(made._GetID(), -1);
    EXPECT_EQ(made._GetTextColor(), PLV_CS_BLACK);
    EXPECT_EQ(made._GetStrikeoutColor(), PLV_CS_BLACK);
    EXPECT_EQ(made._GetUnderlineColor(), PLV_CS_AUTO);
    EXPECT_EQ(made._GetShadowColor(), PLV_CS_SHADOW_GREY);
    EXPECT_EQ(made._GetShadeColor(), PLV_CS_NONE);
    CPlvCharShape engine;
    ASSERT_TRUE(engine._Init(7));
    EXPECT_EQ(engine._GetHeight(), 1000u);
    EXPECT_EQ(engine._GetRatio(), 100u);
    EXPECT_FALSE(engine == made);
    // This comparison leaves face ids out, so it shows equal defaults but says nothing about the
    // faces of entry 0.
    EXPECT_TRUE(*GetPlvCharShapeTbl()->_Get(0) == engine);
}

TEST_F(CharShape, SettersKeepTheirFieldWidths)
{
    CPlvCharShape s;
    s._SetRatio(300);
    s._SetSpacing(-10);
    s._SetOffset(200);
    s._SetOutlineType(5);
    s._SetUnderlineShape(0x1F);
    s._SetBold(3);
    // Ratio and offset are kept in eight bits: 300 - 256 = 44, and 200 read as a signed byte is
    // 200 - 256 = -56. The underline shape keeps four bits of 0x1F, and bold one bit of 3.
    EXPECT_EQ(s._GetRatio(), 44u);
    EXPECT_EQ(s._GetSpacing(), -10);
    EXPECT_EQ(s._GetOffset(), -56);
    EXPECT_EQ(s._GetOutlineType(), 5u);
    EXPECT_EQ(s._GetUnderlineShape(), 0xFu);
    EXPECT_EQ(s._GetBold(), 1u);
    // Bold sits in bit 1, the underline shape in bits 4 to 7 and the outline type from bit 8 up,
    // which gives 0x5F2 here. Moving a field changes this word even if its own getter still
    // agrees.
    EXPECT_EQ(s._GetAttributes(), 0x2u | 0xF0u | (5u << 8));
}

TEST_F(CharShape, EqualityIgnoresFaceIdsButTheTableResolvesThem)
{
    CPlvCharShape a;
    a._Init(0);
    CPlvCharShape b(a);
    b._SetFaceID(0, 2);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a._IsEqual(b));
    // Face 0 and the default faces' own ids are the same faces.
    CPlvCharShape c(a);
    c._SetFaceID(0, 1);
    c._SetFaceID(1, CharShapeEnv::kCJK);
    EXPECT_TRUE(a._IsEqual(c));
    CPlvCharShapeTbl* table = GetPlvCharShapeTbl();
    // The table searches before it stores: c resolves to the faces of entry 0 and gets that id
    // back, while b, with face 2 in slot 0, becomes entry 1.
    EXPECT_EQ(table->_New(c), 0);
    const int32_t id = table->_New(b);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(table->_Get(id)->_GetFaceID(0), 2u);
    EXPECT_EQ(table->_Get(id)->_GetID(), 1);
    {
        // _New has already counted one reference. The holder makes it two and gives its own back
        // at the end of the block, so the single _Dec brings the count to 0; the entry can still
        // be read then.
        CPlvCharShapeID holder(static_cast<uint32_t>(id));
        EXPECT_EQ(table->_Get(id)->_GetRefCnt(), 2);
    }
    table->_Dec(id);
    EXPECT_EQ(table->_Get(id)->_GetRefCnt(), 0);
}

TEST_F(CharShape, WithoutAnyFaceEqualFaceIdsAreTheSameFace)
{
    PlvGetFontListProc::Scoped noHost(nullptr);
    CPlvFontList empty;
    // Locals are destroyed in reverse order, so the scope that installed the empty list ends while
    // that list still exists.
    ScopedEngineFontList installed(&empty);
    CPlvCharShape a;
    a._Init(0);
    a._SetFaceID(1, 5);
    CPlvCharShape same(a);
    CPlvCharShape other(a);
    other._SetFaceID(1, 6);
    EXPECT_TRUE(a._IsEqual(same));
    EXPECT_FALSE(a._IsEqual(other));
}

TEST_F(CharShape, FaceLookupsGoThroughTheFontList)
{
    CPlvCharShape s;
    EXPECT_STREQ(s._GetFaceName(0), L"DejaVu Sans");
    EXPECT_TRUE(s._SetFaceByName(0, L"serif two", 1));
    EXPECT_EQ(s._GetFaceID(0), 2u);
    // An unknown face falls back to the language's default font.
    EXPECT_TRUE(s._SetFaceByName(1, L"Missing", 1));
    EXPECT_EQ(s._GetFaceID(1), CharShapeEnv::kCJK);
    // A host without faces.
    {
        PlvGetFontListProc::Scoped noHost(nullptr);
        CPlvFontList empty;
        ScopedEngineFontList installed(&empty);
        // The failed lookup leaves the slot's id at 2. With no face behind that id, the name reads
        // as an empty string and not as null.
        EXPECT_FALSE(s._SetFaceByName(0, L"DejaVu Sans", 1));
        EXPECT_EQ(s._GetFaceID(0), 2u);
        EXPECT_STREQ(s._GetFaceName(0), L"");
    }
}

TEST_F(CharShape, SpacingSkipsControlCodes)
{
    CPlvCharShape s;
    s._SetSpacing(10);
    // Spacing is a percentage of the size passed in: 10 percent of 1000 is 100.
    EXPECT_EQ(s._CalcSpacing(L'A', 1000), 100);
    EXPECT_EQ(s._CalcSpacing(static_cast<wchar_t>(30), 1000), 0);
    EXPECT_EQ(s._CalcSpacing(L'A', 0, 1000), 100);
    s._SetSpacing(0);
    EXPECT_EQ(s._CalcSpacing(L'A', 1000), 0);
}

TEST_F(CharShape, EMSquares)
{
    CPlvCharShape s;
    EXPECT_EQ(s._GetEMSquare(&env.list, 0), 1024);
    EXPECT_EQ(s._GetEMSquare(nullptr, 0), 1024);
    EXPECT_EQ(s._GetCommonEMSquare(&env.list), 1024);
    CPlvCharShape mixed;
    mixed._SetFaceID(0, 2);
    EXPECT_EQ(mixed._GetEMSquare(&env.list, 0), 2048);
    // Slot 0 now has a square of 2048 while other slots still have 1024, so there is no common
    // value and the answer is 0. That 0 is cached like any other result.
    EXPECT_EQ(mixed._GetCommonEMSquare(&env.list), 0);
    // The cache holds until the shape is copied.
    mixed._SetFaceID(0, 1);
    EXPECT_EQ(mixed._GetCommonEMSquare(&env.list), 0);
    CPlvCharShape copy(mixed);
    EXPECT_EQ(copy._GetCommonEMSquare(&env.list), 1024);
}

TEST_F(CharShape, LineHeightWithAndWithoutMetrics)
{
    CPlvCharShape s;
    s._Init(0);
    const struct {
        int32_t direction;
        uint32_t slot;
        uint32_t face;
        bool metrics;
        bool cjk;
        int32_t height;
        int32_t ascent;
    } cases[] = {
        // A listed face is measured on its first request, so it always has metrics.
        {0, 1, CharShapeEnv::kCJK, false, true, 1000, 850},   {0, 1, CharShapeEnv::kPlainOther, false, true, 1000, 850},
        {2, 1, CharShapeEnv::kCJK, false, true, 1000, 850},   // vertical text
        {0, 1, CharShapeEnv::kCJK, false, false, 1000, 850},  // neither flag
        {0, 0, CharShapeEnv::kSerif, true, false, 1000, 850},
    };
    for (const auto& c : cases) {
        s._SetFaceID(c.slot, c.face);
        // The outputs start at -1 so that one left unwritten can't pass for the expected 0.
        int32_t ascent = -1;
        int32_t above = -1;
        int32_t below = -1;
        EXPECT_EQ(s._GetLineHeight(c.direction, c.slot, &ascent, &above, &below, c.metrics, c.cjk), c.height)
            << c.direction << " " << c.slot << " " << c.face;
        EXPECT_EQ(ascent, c.ascent);
        EXPECT_EQ(above, 0);
        EXPECT_EQ(below, 0);
    }
    // The three output pointers may be null. Slot 0 still has the serif face from the last case.
    EXPECT_EQ(s._GetLineHeight(0, 0, nullptr, nullptr, nullptr, true, true), 1000);
}

}  // namespace
