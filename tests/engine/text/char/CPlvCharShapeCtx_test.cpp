// The character shape context: gathering a selection into specified, unset and mixed
// states, the parameter-set exchange, applying, matching and its record form.
#include <gtest/gtest.h>

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/text/support/CharShapeFixtures.h"

namespace {

// Checks how a character shape context tracks, for each property, whether it is unset, specified
// or mixed, and how those states steer its other work. Shapes or a parameter set fill the context;
// the states then decide what reaches an exported set, a target shape or a comparison. The fixture
// gives each test its own fonts, an empty parameter set and a default shape of height 1000. Items
// put into the set stay there for the rest of the test, so later steps build on earlier ones.
struct CharShapeCtx : ::testing::Test {
    CharShapeEnv env;
    CKwzParameterSet set{KwzCreateParameterSet(519), false};
    CPlvCharShape Base()
    {
        CPlvCharShape s;
        s._Init(0);
        return s;
    }
};

TEST_F(CharShapeCtx, GatheringMarksDifferencesMixed)
{
    CPlvCharShape a = Base();
    CPlvCharShape b = Base();
    b._SetHeight(1400);
    b._SetFaceID(0, 1);  // the default face under its own id
    CPlvCharShapeCtx ctx;
    EXPECT_EQ(ctx._GetState(PLV_CSP_HEIGHT), PLV_CS_UNSET);
    ctx._Combine(a);
    ctx._Combine(b);
    EXPECT_EQ(ctx._GetState(PLV_CSP_HEIGHT), PLV_CS_MIXED);
    // The value of the first shape stays in place after the clash; the state alone tells that 1000
    // doesn't hold for the whole selection.
    EXPECT_EQ(ctx._GetHeight(), 1000u);
    // Face id 0 in one shape and 1 in the other name the same face, so the face name counts as
    // equal and not as mixed.
    for (uint32_t id : {PLV_CSP_FACENAME, PLV_CSP_FACENAME + 1, PLV_CSP_RATIO, PLV_CSP_BOLD, PLV_CSP_TEXTCOLOR,
                        PLV_CSP_STRIKEOUTCOLOR})
        EXPECT_EQ(ctx._GetState(id), PLV_CS_SPECIFIED) << std::hex << id;
    // A third shape that differs again keeps the state mixed.
    b._SetHeight(900);
    ctx._Combine(b);
    EXPECT_EQ(ctx._GetState(PLV_CSP_HEIGHT), PLV_CS_MIXED);

    ASSERT_TRUE(ctx._GetParameterSet(set));
    // A mixed property is left out of the set, so a reader of the set can't mistake 1000 for a
    // common height.
    EXPECT_FALSE(set.ItemExist(PLV_CSP_HEIGHT));
    EXPECT_EQ(set.GetSetID(), 519u);
    EXPECT_STREQ(set.GetString(PLV_CSP_FACENAME), L"DejaVu Sans");
    EXPECT_EQ(set.GetType(PLV_CSP_FACETYPE), KWZ_PARAM_UINT8);
    EXPECT_EQ(set.GetUInt(PLV_CSP_RATIO), 100u);
    EXPECT_EQ(set.GetType(PLV_CSP_TEXTCOLOR), KWZ_PARAM_UINT64);
    EXPECT_EQ(set.GetUInt64(PLV_CSP_TEXTCOLOR), PLV_CS_BLACK);
    EXPECT_EQ(set.GetType(PLV_CSP_SPACING), KWZ_PARAM_INT8);
    // Ids outside the range are neither stored nor specified.
    ctx._SetState(0x4047, PLV_CS_SPECIFIED);
    EXPECT_EQ(ctx._GetState(0x4047), PLV_CS_UNSET);
}

TEST_F(CharShapeCtx, ReadingASetTakesOnlyWhatItHolds)
{
    CPlvCharShapeCtx ctx;
    set.SetString(PLV_CSP_FACENAME, L"Serif Two");
    bool nothing = false;
    EXPECT_TRUE(ctx._SetParameterSet(set, &nothing));
    // A face name without its face type is not taken: the call succeeds but reports that nothing
    // was read, and the face stays unset.
    EXPECT_TRUE(nothing);
    EXPECT_EQ(ctx._GetFaceID(0), 0u);
    EXPECT_EQ(ctx._GetState(PLV_CSP_FACENAME), PLV_CS_UNSET);

    // The name from the first step is still in the set, so adding the type completes the pair and
    // the face resolves to id 2.
    set.SetUInt(PLV_CSP_FACETYPE, KWZ_PARAM_UINT8, 1);
    set.SetInt(PLV_CSP_SPACING, KWZ_PARAM_INT8, -20);
    set.SetUInt(PLV_CSP_RATIO, KWZ_PARAM_UINT8, 300);
    set.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT8, 1);
    set.SetUInt64(PLV_CSP_SHADECOLOR, KWZ_PARAM_UINT64, 0x00FF0000FF00FF00ull);
    EXPECT_TRUE(ctx._SetParameterSet(set, &nothing));
    EXPECT_FALSE(nothing);
    EXPECT_EQ(ctx._GetFaceID(0), 2u);
    EXPECT_EQ(ctx._GetState(PLV_CSP_FACETYPE), PLV_CS_SPECIFIED);
    EXPECT_EQ(ctx._GetSpacing(), -20);
    // The item is stored as an 8-bit value, so 300 wraps to 300 - 256 = 44.
    EXPECT_EQ(ctx._GetRatio(), 44u);
    EXPECT_EQ(ctx._GetBold(), 1u);
    EXPECT_EQ(ctx._GetShadeColor(), 0x00FF0000FF00FF00ull);
    EXPECT_EQ(ctx._GetState(PLV_CSP_HEIGHT), PLV_CS_UNSET);

    // Only the specified properties reach a target.
    CPlvCharShape target = Base();
    target._SetItalic(1);
    ctx._ApplyTo(target);
    EXPECT_EQ(target._GetFaceID(0), 2u);
    EXPECT_EQ(target._GetSpacing(), -20);
    // Height was not in the set, so the target keeps its own 1000, and likewise the italic set on
    // it above.
    EXPECT_EQ(target._GetHeight(), 1000u);
    EXPECT_EQ(target._GetItalic(), 1u);
    EXPECT_EQ(target._GetBold(), 1u);
}

TEST_F(CharShapeCtx, SetHeightsStopAtTheCeiling)
{
    // A negative height ends at the ceiling and not at 0: taken as unsigned, -5 is 4294967291, far
    // above 409600.
    const struct {
        const char* name;
        int32_t item;
        uint32_t height;
    } rows[] = {
        {"Ordinary", 1200, 1200},
        {"Ceiling", 409600, 409600},
        {"NearTwoToThe31", 0x7FFFFFF0, 409600},
        {"Negative", -5, 409600},
    };
    for (const auto& row : rows) {
        CPlvCharShapeCtx ctx;
        set.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, row.item);
        EXPECT_TRUE(ctx._SetParameterSet(set));
        EXPECT_EQ(ctx._GetHeight(), row.height) << row.name;
    }
}

TEST_F(CharShapeCtx, ShapeFillsASetWithEveryProperty)
{
    CPlvCharShape s = Base();
    s._SetOffset(-3);
    ASSERT_TRUE(s._FillParameterSet(set.GetInterface()));
    EXPECT_EQ(set.GetItemCount(), 4 + 19);
    EXPECT_EQ(set.GetInt(PLV_CSP_OFFSET), -3);
    EXPECT_EQ(set.GetInt(PLV_CSP_HEIGHT), 1000);
    CPlvCharShapeCtx back;
    back._SetParameterSet(set);
    // Marks the properties as specified, since matching passes over those that are not; without
    // this the match could succeed on properties it never compared.
    back._SetTags(PLV_CS_SPECIFIED);
    EXPECT_TRUE(back._IsMatch(s, false));
    EXPECT_FALSE(s._FillParameterSet(nullptr));
}

TEST_F(CharShapeCtx, MatchingToleratesRoundedHeights)
{
    CPlvCharShapeCtx ctx(Base());
    CPlvCharShape s = Base();
    // The tolerant rows fit rounding the shape's height to the nearest 10 and leaving the
    // context's as it is: 1004 and 996 become 1000 and match, 1005 becomes 1010 and fails. 1003
    // becomes 1000, which is not 1001, so the last row fails although the heights differ by just
    // 2.
    const struct {
        uint32_t ctxHeight;
        uint32_t shapeHeight;
        bool tolerant;
        bool match;
    } cases[] = {{1000, 1004, true, true},
                 {1000, 996, true, true},
                 {1000, 1005, true, false},
                 {1000, 1004, false, false},
                 {1001, 1003, true, false}};
    for (const auto& c : cases) {
        ctx._SetHeight(c.ctxHeight);
        s._SetHeight(c.shapeHeight);
        EXPECT_EQ(ctx._IsMatch(s, c.tolerant), c.match) << c.ctxHeight << " " << c.shapeHeight;
    }
    // The heights still differ here, 1001 against 1003, from the last row; a mixed state takes the
    // height out of the comparison. The face set next is still specified and breaks the match.
    ctx._SetState(PLV_CSP_HEIGHT, PLV_CS_MIXED);
    EXPECT_TRUE(ctx._IsMatch(s, false));
    s._SetFaceID(1, 2);
    EXPECT_FALSE(ctx._IsMatch(s, false));
}

// A property is replaced where the shape still has the old value. Height and face equal the old
// ones and change; bold is 1 in the shape but 0 in the old one, so it stays 1.
TEST_F(CharShapeCtx, ReplaceMatchingSwapsOnlyEqualProperties)
{
    CPlvCharShape shape = Base();
    shape._SetBold(1);
    CPlvCharShape old = Base();
    CPlvCharShape replacement = Base();
    replacement._SetHeight(2000);
    replacement._SetFaceID(0, 2);
    replacement._SetBold(0);
    shape._ReplaceMatching(old, replacement);
    EXPECT_EQ(shape._GetHeight(), 2000u);
    EXPECT_EQ(shape._GetFaceID(0), 2u);
    EXPECT_EQ(shape._GetBold(), 1u);
}

TEST_F(CharShapeCtx, RecordKeepsStatesAndRejectsUnknownOnes)
{
    CPlvCharShapeCtx ctx(Base());
    ctx._SetState(PLV_CSP_HEIGHT, PLV_CS_MIXED);
    ctx._SetState(PLV_CSP_BOLD, PLV_CS_UNSET);
    Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(ctx._Serialize(block)); });
    // The states record stands one level deeper than the shape record.
    ASSERT_GT(bytes.size(), 4u + PLV_CSP_COUNT);
    // The low 10 bits of the record header hold the tag and the bits above them the level, hence
    // the shift by 2 in the second byte.
    EXPECT_EQ((bytes[0] | bytes[1] << 8) & 0x3FF, PLV_TAG_CHARSHAPE_TAGS);
    EXPECT_EQ((bytes[1] >> 2) & 0xFF, 1);
    // The states follow the 4-byte header, one byte for each property, indexed from PLV_CSP_FIRST.
    // 9 is no known state, and reading turns it into unset without failing the record or
    // disturbing its neighbours.
    bytes[4 + (PLV_CSP_RATIO - PLV_CSP_FIRST)] = 9;
    CPlvCharShapeCtx back;
    BlockReader reader(bytes);
    EXPECT_TRUE(back._Serialize(*reader));
    EXPECT_EQ(back._GetState(PLV_CSP_HEIGHT), PLV_CS_MIXED);
    EXPECT_EQ(back._GetState(PLV_CSP_BOLD), PLV_CS_UNSET);
    EXPECT_EQ(back._GetState(PLV_CSP_RATIO), PLV_CS_UNSET);
    EXPECT_EQ(back._GetState(PLV_CSP_SPACING), PLV_CS_SPECIFIED);
    // The height is stored even though its state is mixed, so value and state survive apart from
    // each other.
    EXPECT_EQ(back._GetHeight(), 1000u);
}

}  // namespace
