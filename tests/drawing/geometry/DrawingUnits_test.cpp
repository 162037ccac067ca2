// Unit conversions of the drawing library and the type-word and catalogue tests.
#include "drawing/geometry/DrawingUnits.h"

#include <gtest/gtest.h>

#include "drawing/geometry/DiagramType.h"

using namespace Present::Drawing;

// An inch is 914400 logical units, 7200 document units or 96 display units. One document unit is
// thus 127 logical units, and 100 of them, one point, make 12700. The pixel conversions take the
// resolution first: 914400 at 132 dpi gives 132.
TEST(DrawingUnits, Conversions)
{
    struct Case {
        const char* name;
        float value;
        float expected;
    } cases[] = {
        {"inch to logical", _InchToLogical(2), 1828800},       {"logical to inch", _LogicalToInch(457200), 0.5f},
        {"7200 to logical", _7200ToLogical(7200), 914400},     {"logical to 7200", _LogicalTo7200(914400), 7200},
        {"logical to display", _LogicalToDisplay(914400), 96}, {"logical to pixel", _LogicalToPixel(132, 914400), 132},
        {"pixel to logical", _PixelToLogical(96, 96), 914400}, {"one point", _7200ToLogical(100), 12700},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.value, c.expected) << c.name;
}

TEST(DrawingUnits, FamiliesAndCatalogueRanges)
{
    EXPECT_TRUE(_IsFigureType(kDiagramPicFrame));
    EXPECT_TRUE(_IsFigureType(kDiagramUnderline));
    EXPECT_TRUE(_IsPicFrameType(258));
    EXPECT_FALSE(_IsPicFrameType(256));
    EXPECT_TRUE(_IsTwigType(kDiagramTwig));
    EXPECT_TRUE(_IsRelationType(kDiagramRelation));
    EXPECT_TRUE(_IsOutlineType(kDiagramOutline));
    EXPECT_TRUE(_IsNoneType(0));
    // The family sits in the high byte: 0x0403 gives 4. In the same way 258 is 0x0102, while 256
    // is 0x0100 with an empty low byte.
    EXPECT_EQ(_GetDiagramFamily(0x0403), 4);

    // The rows sit on both sides of the range ends. Twigs run from 100 to 107, relations end at
    // 203 and figures run from 400 to 411. Outlines run from 300 to 308 and split into rings up to
    // 304 and brackets from 305, so each outline sets two flags.
    struct Case {
        uint32_t catalog;
        bool twig, relation, outline, ring, bracket, figure;
    } cases[] = {
        {99, 0, 0, 0, 0, 0, 0},  {100, 1, 0, 0, 0, 0, 0}, {107, 1, 0, 0, 0, 0, 0}, {108, 0, 0, 0, 0, 0, 0},
        {203, 0, 1, 0, 0, 0, 0}, {204, 0, 0, 0, 0, 0, 0}, {300, 0, 0, 1, 1, 0, 0}, {304, 0, 0, 1, 1, 0, 0},
        {305, 0, 0, 1, 0, 1, 0}, {308, 0, 0, 1, 0, 1, 0}, {309, 0, 0, 0, 0, 0, 0}, {400, 0, 0, 0, 0, 0, 1},
        {411, 0, 0, 0, 0, 0, 1}, {412, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_IsTwigCatalog(c.catalog), c.twig) << c.catalog;
        EXPECT_EQ(_IsRelationCatalog(c.catalog), c.relation) << c.catalog;
        EXPECT_EQ(_IsOutlineCatalog(c.catalog), c.outline) << c.catalog;
        EXPECT_EQ(_IsRingOutline(c.catalog), c.ring) << c.catalog;
        EXPECT_EQ(_IsBracketOutline(c.catalog), c.bracket) << c.catalog;
        EXPECT_EQ(_IsFigureCatalog(c.catalog), c.figure) << c.catalog;
    }
    const Catalog catalog(305);
    EXPECT_EQ(catalog, Catalog(305));
    EXPECT_TRUE(catalog == 305u);
    // 0x10100 has only bits 8 and 16 set, so its low byte is zero.
    const Present::Type::ClassTypeEnum<uint32_t> sign(0x10100);
    EXPECT_TRUE(sign.HasBit(8));
    EXPECT_TRUE(sign.HasBit(16));
    EXPECT_FALSE(sign.HasBit(9));
    EXPECT_FALSE(sign.HasAnyLowByte());
}
