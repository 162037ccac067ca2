// Theme colour schemes: the default scheme, the parameter set, the shared table and the
// stored forms through the engine's colour context.
#include "engine/styles/colors/CPlvThemeColor.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/RawColorUtil.h"
#include "engine/styles/colors/PlvThemeColorRef.h"
#include "params/PlvHostIds.h"
#include "params/registry/XMLRegistry.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/drawing/support/PresentColorDoubles.h"
#include "tests/engine/styles/support/StylesTestEnv.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Puts an RGB value into the low 24 bits of a raw colour. Bits above those would be lost in the FF
// that is already set there.
constexpr uint64_t Opaque(uint32_t rgb)
{
    return 0x00FF0000FF000000ull | rgb;
}

// A scheme whose colour i is opaque RGB 0x010101 × (i + 1).
CPlvThemeColor Numbered()
{
    // No two of the twelve colours are equal, so a swapped or shifted index shows up in a
    // comparison. They run from 0x010101 for colour 0 to 0x0C0C0C for colour 11.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        set.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST + i, KWZ_PARAM_UINT64, Opaque(0x010101 * (i + 1)));
    CPlvThemeColor scheme;
    scheme._SetParameterSet(set);
    return scheme;
}

// Compares colour by colour so that a failure names the index that differs.
void ExpectSameColors(const CPlvThemeColor& a, const CPlvThemeColor& b)
{
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        EXPECT_EQ(a._GetRawColor(i), b._GetRawColor(i)) << "colour " << i;
}

}  // namespace

TEST(CPlvThemeColor, DefaultSchemeIsTheTableEntryZero)
{
    ThemeColorTableScope table;
    // Colours in index order as RGB; the names only label a failure.
    const struct {
        const char* name;
        uint32_t rgb;
    } expected[PLV_THEME_COLOR_COUNT] = {
        {"dark 1", 0x000000},   {"light 1", 0xFFFFFF},  {"dark 2", 0xBFBFBF},    {"light 2", 0xEEECE1},
        {"accent 1", 0xF4B700}, {"accent 2", 0xF67631}, {"accent 3", 0xF2372D},  {"accent 4", 0xF6E45A},
        {"accent 5", 0xB6D730}, {"accent 6", 0xFABF7B}, {"hyperlink", 0x0000FF}, {"followed", 0x800080},
    };
    CPlvThemeColor scheme;
    ASSERT_TRUE(scheme._Init(0));
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        EXPECT_EQ(scheme.GetRawColor(i), Opaque(expected[i].rgb)) << expected[i].name;
    // Index 12 is one past the last colour and answers 0.
    EXPECT_EQ(scheme.GetRawColor(PLV_THEME_COLOR_COUNT), 0u);
    ExpectSameColors(*GetPlvThemeColorTbl()->_Get(0), scheme);
    // Ids outside the table name the default scheme.
    EXPECT_EQ(GetPlvThemeColorTbl()->_Get(99), GetPlvThemeColorTbl()->_Get(0));
}

TEST(CPlvThemeColor, TableSharesEqualSchemes)
{
    ThemeColorTableScope table;
    CPlvThemeColor defaults;
    defaults._SetDefault();
    // A scheme equal to the default finds entry 0 and takes no new one.
    EXPECT_EQ(GetPlvThemeColorTbl()->_New(defaults), 0);
    CKwzShapeID<CPlvThemeColor, uint32_t> first;
    CKwzShapeID<CPlvThemeColor, uint32_t> second;
    // The two schemes are separate objects with the same colours. The second finds the entry of
    // the first, so both holders have one id and the count is 2.
    ASSERT_TRUE(first._New(Numbered()));
    ASSERT_TRUE(second._New(Numbered()));
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first._Get()->_GetRefCnt(), 2);
    ExpectSameColors(*first._Get(), Numbered());
}

TEST(CPlvThemeColor, SchemeColoursResolveThroughTheSchemeOfTheID)
{
    ThemeColorTableScope table;
    CKwzShapeID<CPlvThemeColor, uint32_t> numbered;
    ASSERT_TRUE(numbered._New(Numbered()));
    const auto id = static_cast<uint32_t>(numbered);
    ASSERT_NE(id, 0u);
    // Refers to colour 5 of whichever scheme is in force. In the numbered scheme that is 0x010101
    // × 6 = 0x060606.
    const uint64_t accent2 = Present::Util::RawColorUtil::FromScheme(5, 0, 0xFF, 0);
    // The expected values have red in the low byte, the reverse of the raw colour's RGB: 0x112233
    // becomes 0x332211, and accent 2 of the default scheme, 0xF67631, becomes 0x3176F6.
    struct Case {
        const char* name;
        uint64_t packed;
        uint32_t scheme;
        uint32_t color;
    } rows[] = {
        {"a plain colour", Opaque(0x112233), id, 0x332211},
        {"a scheme colour of the numbered scheme", accent2, id, 0x060606},
        {"the default scheme's accent 2", accent2, 0, 0x3176F6},
        {"an id outside the table takes the default scheme", accent2, 99, 0x3176F6},
    };
    for (const Case& row : rows)
        EXPECT_EQ(ThemeColorToColorRef(row.packed, row.scheme), row.color) << row.name;
}

TEST(CPlvThemeColor, ParameterSetCarriesTheTwelveColours)
{
    CPlvThemeColor scheme = Numbered();
    // A null set is accepted and there is nothing to fill.
    EXPECT_TRUE(scheme.GetProperties(nullptr));
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    ASSERT_TRUE(scheme.GetProperties(set.GetInterface()));
    EXPECT_EQ(set.GetItemCount(), 12);
    EXPECT_EQ(set.GetType(0x4001), KWZ_PARAM_UINT64);
    EXPECT_EQ(set.GetUInt64(0x4001), Opaque(0x010101));
    EXPECT_EQ(set.GetUInt64(0x400C), Opaque(0x0C0C0C));

    // Only the colours a set holds change.
    CKwzParameterSet one(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    // 0x4007 is colour 6. Its neighbours 5 and 7 are checked as well, to catch an index that is
    // off by one.
    one.SetUInt64(0x4007, KWZ_PARAM_UINT64, Opaque(0xABCDEF));
    ASSERT_TRUE(scheme._SetParameterSet(one));
    EXPECT_EQ(scheme._GetRawColor(6), Opaque(0xABCDEF));
    EXPECT_EQ(scheme._GetRawColor(5), Opaque(0x060606));
    EXPECT_EQ(scheme._GetRawColor(7), Opaque(0x080808));
}

TEST(CPlvThemeColor, RecordTwentyOneThroughTheColourContext)
{
    // The scheme hands its colours to the context in force. The context must therefore be in place
    // before writing, and the same one serves the reading.
    KeepingColorCtx ctx;
    ScopedColorCtx scope(&ctx);
    CPlvThemeColor scheme = Numbered();
    const Bytes written = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(scheme._Serialize(block)); });
    ASSERT_EQ(ctx.stored.size(), PLV_THEME_COLOR_COUNT);
    // The first and the last value show that the colours are stored in index order.
    EXPECT_EQ(ctx.stored.front(), Opaque(0x010101));
    EXPECT_EQ(ctx.stored.back(), Opaque(0x0C0C0C));

    BlockReader reader(written);
    EXPECT_EQ(reader->PeekRecord(), PLV_THEMECOLOR_RECORD);
    CPlvThemeColor read;
    ASSERT_TRUE(read._Serialize(*reader));
    ExpectSameColors(read, scheme);

    // Another record is not a scheme.
    const Bytes other = WrittenBlock([&](CKwzDataBlock& block) {
        // Record 22 stands in for a foreign record. The read must fail without changing the scheme
        // that was there before.
        block.BeginRecord(22);
        block.EndRecord();
    });
    BlockReader wrong(other);
    CPlvThemeColor untouched = Numbered();
    EXPECT_FALSE(untouched._Serialize(*wrong));
    ExpectSameColors(untouched, scheme);
}

TEST(CPlvThemeColor, ElementThroughTheColourContext)
{
    KeepingColorCtx ctx;
    ScopedColorCtx scope(&ctx);
    CPlvThemeColor scheme = Numbered();
    XmlTestDoc out;
    // The number is used in two ways: when writing it becomes the m:id attribute, when reading it
    // is a position in the node list, counted from 0.
    scheme._SerializePLVX(out.block, 3);
    EXPECT_NE(out.Out().find("<m:root><m:themecolor m:id=\"3\" /></m:root>"), std::string::npos) << out.Out();
    // The attribute names documents have always used, misspellings included.
    EXPECT_EQ(ctx.attributes[L"m:dark1"], Opaque(0x010101));
    EXPECT_EQ(ctx.attributes[L"m:ligth1"], Opaque(0x020202));
    EXPECT_EQ(ctx.attributes[L"m:light2"], Opaque(0x040404));
    EXPECT_EQ(ctx.attributes[L"m:hyperlink"], Opaque(0x0B0B0B));
    EXPECT_EQ(ctx.attributes[L"m:followeHyperlink"], Opaque(0x0C0C0C));
    EXPECT_EQ(ctx.attributes.size(), PLV_THEME_COLOR_COUNT);

    // Reading takes the element at the position of the block's node list.
    XmlTestDoc in("<m:themecolors><m:themecolor m:id=\"1\"/><m:themecolor m:id=\"2\"/></m:themecolors>");
    CKwzComPtr<IKWZXMLNodeList> list(in.root->getElementsByTagName(L"m:themecolor"));
    in.block._SetNodeList(list);
    CPlvThemeColor read;
    read._SerializePLVX(in.block, 1);
    // The elements carry only an id. The colours come from the attributes the context kept during
    // the write above, which is why they equal the written scheme.
    ExpectSameColors(read, scheme);
    // After reading, the block's parent is the root and not the element that was read, so the next
    // read starts from the same place.
    EXPECT_EQ(in.block._GetParentElement(), static_cast<IKWZXMLElement*>(in.root));
    CPlvThemeColor beyond;
    // The list has two elements, so position 2 is past its end and the fresh scheme keeps its zero
    // colours.
    beyond._SerializePLVX(in.block, 2);
    EXPECT_EQ(beyond._GetRawColor(0), 0u);
}

// The second stored form has its own pair of write and read, which must give back all twelve
// colours.
TEST(CPlvThemeColor, SelfContainedForm)
{
    KeepingColorCtx ctx;
    ScopedColorCtx scope(&ctx);
    CPlvThemeColor scheme = Numbered();
    const Bytes written = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(scheme._Serialize2(block)); });
    CPlvThemeColor read;
    BlockReader reader(written);
    EXPECT_TRUE(read._Serialize2(*reader));
    ExpectSameColors(read, scheme);
}

class ThemeColorRegistry : public RegistryFolder {};

TEST_F(ThemeColorRegistry, ColoursTravelAsNamedDecimalValues)
{
    {
        // The writing key goes out of scope before a new one is opened, so the checks below read
        // what was stored and not what the first key still holds.
        CommonMain::XMLRegistry key(L"PLV\\Theme", CommonMain::XMLRegistry::kSystem);
        EXPECT_TRUE(Numbered()._WriteRegistry(key));
    }
    CommonMain::XMLRegistry key(L"PLV\\Theme", CommonMain::XMLRegistry::kSystem);
    // Every value reads back: a name with a space would have broken the whole file.
    unsigned long value = 0;
    ASSERT_TRUE(key.QueryULong(L"FollowedHyperlink", value));
    EXPECT_EQ(value, Opaque(0x0C0C0C));
    ASSERT_TRUE(key.QueryULong(L"Accent6", value));
    // Accent 6 is colour 9, hence 0x0A0A0A.
    EXPECT_EQ(value, Opaque(0x0A0A0A));
    CPlvThemeColor read;
    EXPECT_TRUE(read._ReadRegistry(key));
    ExpectSameColors(read, Numbered());

    // A key without the colours keeps them.
    CommonMain::XMLRegistry empty(L"PLV\\Other", CommonMain::XMLRegistry::kSystem);
    CPlvThemeColor kept = Numbered();
    // The answer is false when no colour is found, which lets a caller tell this from a scheme
    // that was read.
    EXPECT_FALSE(kept._ReadRegistry(empty));
    ExpectSameColors(kept, Numbered());
}
