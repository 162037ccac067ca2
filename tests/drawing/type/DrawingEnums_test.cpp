// The name tables of the drawing enumerations: exact, case-sensitive lookups where the
// first entry wins, and the unknown value 255 for null or unlisted names.
#include "drawing/type/DrawingEnums.h"

#include <gtest/gtest.h>

#include <cwchar>

using namespace Present::Drawing;

namespace {

// Rows for unrelated enum classes share one table because a pointer to a static member function
// has a plain function type that doesn't mention its class. One loop can then check them all.
struct LookupCase {
    const char* name;
    const wchar_t* (*getName)(int);
    uint8_t (*fromName)(const wchar_t*);
    int value;
    const wchar_t* text;
};

// E is named explicitly at the call, since it appears in no parameter and can't be deduced.
template <class E>
LookupCase Row(const char* name, int value, const wchar_t* text)
{
    // The field types of LookupCase select the overload here: of the GetName forms, the address of
    // the one taking an int is stored.
    return {name, &E::GetName, &E::FromName, value, text};
}

}  // namespace

TEST(DrawingEnums, EveryTableMapsBothWays)
{
    // Rows sit mostly at the ends of the tables, where a dropped or inserted name shifts the
    // numbers. FillType has two rows because Hatch is 4 and Auto is 5.
    const LookupCase cases[] = {
        Row<BevelType>("bevel last", 12, L"ArtDeco"),
        Row<MaterialType>("material none is last", 11, L"None"),
        Row<LightRigType>("light rig", 14, L"BrightRoom"),
        Row<CameraPresetType>("camera preset", 16, L"PerspectRelaxedModerately"),
        Row<FillType>("fill auto out of order", 5, L"Auto"),
        Row<FillType>("fill hatch", 4, L"Hatch"),
        Row<GradientType>("gradient type", 3, L"Path"),
        Row<GradientDirection>("gradient direction", 2, L"Center"),
        Row<TexturePosition>("texture position", 4, L"Fill"),
        Row<TextureAlignment>("texture alignment", 8, L"BottomRight"),
        Row<MirrorType>("mirror", 3, L"Both"),
        Row<HatchStyle>("hatch first", 0, L"Horizontal"),
        Row<HatchStyle>("hatch middle", 37, L"Wave"),
        Row<HatchStyle>("hatch last", 52, L"SolidDiamond"),
        Row<CompoundType>("compound", 4, L"Triple"),
        Row<DashType>("dash", 8, L"LongDashDotDot"),
        Row<CapType>("cap", 2, L"Square"),
        Row<JoinType>("join", 2, L"Miter"),
        Row<ArrowType>("arrow type", 5, L"Oval"),
        Row<ArrowSize>("arrow size", 4, L"MediumMedium"),
        Row<RecolorType>("recolour", 5, L"Colorify"),
        Row<ShadowType>("shadow outer", 2, L"OffsetBottom"),
        Row<ShadowType>("shadow inner", 17, L"InsideBottom"),
        Row<ShadowType>("shadow perspective", 23, L"PerspectLowerRight"),
        Row<PresentColorType>("colour record type", 1, L"Custom"),
    };
    for (const LookupCase& c : cases) {
        // A missing name ends the whole test here, so the rows after it go unchecked; the two
        // checks below let the loop go on.
        ASSERT_NE(c.getName(c.value), nullptr) << c.name;
        EXPECT_STREQ(c.getName(c.value), c.text) << c.name;
        EXPECT_EQ(c.fromName(c.text), c.value) << c.name;
    }
}

TEST(DrawingEnums, UnknownNamesAndValues)
{
    EXPECT_EQ(FillType::FromName(L"auto"), 255) << "names are case-sensitive";
    EXPECT_EQ(FillType::FromName(nullptr), 255);
    EXPECT_EQ(DashType::FromName(L""), 255);
    EXPECT_EQ(ArrowType::FromName(L"Arrow "), 255);
    // These are one past the last values found above: 11 for MaterialType, 52 for HatchStyle and
    // 23 for ShadowType.
    EXPECT_EQ(MaterialType::GetName(12), nullptr);
    EXPECT_EQ(HatchStyle::GetName(53), nullptr);
    EXPECT_EQ(ShadowType::GetName(24), nullptr);
    // The int form takes the low byte of the key.
    EXPECT_STREQ(CapType::GetName(0x101), L"Round");
}

TEST(DrawingEnums, SecondNameOfAValueAnswersTheFirstName)
{
    // Two names share the value 4, so name to value to name is not a round trip: LargeGrid gives
    // 4, and 4 gives Cross.
    EXPECT_EQ(HatchStyle::FromName(L"LargeGrid"), 4);
    EXPECT_STREQ(HatchStyle::GetName(4), L"Cross");
    EXPECT_STREQ(HatchStyle::GetName(HatchStyle(HatchStyle::Cross)), L"Cross");
}

TEST(DrawingEnums, ShadowTypeFamiliesAndOffsetFactors)
{
    // The rows stand on both sides of the family borders: 1 to 9 are outer, 10 to 18 inner, and 19
    // is neither. Type 0 is neither as well, but it alone is none.
    struct Case {
        const char* name;
        uint8_t type;
        bool outside, inside;
    } cases[] = {
        {"none", 0, false, false},        {"first outer", 1, true, false}, {"last outer", 9, true, false},
        {"first inner", 10, false, true}, {"last inner", 18, false, true}, {"perspective", 19, false, false},
    };
    for (const Case& c : cases) {
        const ShadowType type(c.type);
        EXPECT_EQ(type.IsOutside(), c.outside) << c.name;
        EXPECT_EQ(type.IsInside(), c.inside) << c.name;
        EXPECT_EQ(type.IsNone(), c.type == 0) << c.name;
    }
    // The samples fit a three by three grid counted from 1 along the rows, with steps of -0.5.
    // Type 5 is column 1, row 1 and gives (-0.5, -0.5); type 3 is column 2, row 0 and gives (-1,
    // 0).
    EXPECT_EQ(ShadowType(1).GetOffsetFactorX(), 0);
    EXPECT_EQ(ShadowType(1).GetOffsetFactorY(), 0);
    EXPECT_EQ(ShadowType(5).GetOffsetFactorX(), -0.5f);
    EXPECT_EQ(ShadowType(5).GetOffsetFactorY(), -0.5f);
    EXPECT_EQ(ShadowType(9).GetOffsetFactorX(), -1);
    EXPECT_EQ(ShadowType(9).GetOffsetFactorY(), -1);
    EXPECT_EQ(ShadowType(3).GetOffsetFactorX(), -1) << "OffsetBottomLeft keeps its left edge";
    EXPECT_EQ(ShadowType(3).GetOffsetFactorY(), 0);
}
