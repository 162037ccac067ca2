// The form part of a topic master: defaults, parameter set, record 60 and "m:topicForm".
#include "engine/styles/masters/CPlvMasterNeuronForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// A form whose every field differs from the defaults.
CPlvMasterNeuronForm Changed()
{
    CPlvMasterNeuronForm f;
    f._SetGrowthDir(0x405);
    f._SetWidth(3001);
    f._SetHeight(1501);
    // The margins become -300, -301, -302 and -303. Different values expose swapped sides, and
    // negative ones expose a lost sign.
    for (uint32_t i = 0; i < 4; ++i)
        f._SetInsideMargins(i, -300 - static_cast<int32_t>(i));
    f._SetSpacingParent(800);
    f._SetSpacingSiblings(900);
    f._SetPictureWrap(2);
    f._SetPictureHorzAlign(4);
    f._SetPictureVertAlign(3);
    f._SetFiberAnchor(2);
    f._SetNeuronCatalog(9);
    f._SetFiberCatalog(6);
    f._SetAutoTextWrap(true);
    f._SetTextWrapWidth(12345);
    return f;
}

void ExpectSameForm(const CPlvMasterNeuronForm& a, const CPlvMasterNeuronForm& b)
{
    // Compares field by field so that a failure names the field. A field added to the form needs a
    // line here and a changed value in Changed(), or the round trips below will not notice when it
    // is lost.
    EXPECT_EQ(a._GetGrowthDir(), b._GetGrowthDir());
    EXPECT_EQ(a._GetWidth(), b._GetWidth());
    EXPECT_EQ(a._GetHeight(), b._GetHeight());
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(a._GetInsideMargin(i), b._GetInsideMargin(i)) << "margin " << i;
    EXPECT_EQ(a._GetSpacingParent(), b._GetSpacingParent());
    EXPECT_EQ(a._GetSpacingSiblings(), b._GetSpacingSiblings());
    EXPECT_EQ(a._GetPictureWrap(), b._GetPictureWrap());
    EXPECT_EQ(a._GetPictureHorzAlign(), b._GetPictureHorzAlign());
    EXPECT_EQ(a._GetPictureVertAlign(), b._GetPictureVertAlign());
    EXPECT_EQ(a._GetFiberAnchor(), b._GetFiberAnchor());
    EXPECT_EQ(a._GetNeuronCatalog(), b._GetNeuronCatalog());
    EXPECT_EQ(a._GetFiberCatalog(), b._GetFiberCatalog());
    EXPECT_EQ(a._GetAutoTextWrap(), b._GetAutoTextWrap());
    EXPECT_EQ(a._GetTextWrapWidth(), b._GetTextWrapWidth());
}

CPlvMasterNeuronForm ReadFormXml(const char* xml, CPlvMasterNeuronForm target = CPlvMasterNeuronForm())
{
    // The target is taken by value, so the text is read over a copy and the caller's form stays as
    // it was. Passing a changed form shows which fields the text really replaces.
    XmlTestDoc in(xml);
    target._SerializePLVX(in.block);
    return target;
}

}  // namespace

TEST(CPlvMasterNeuronForm, NewFormHasTheDefaults)
{
    const CPlvMasterNeuronForm f;
    EXPECT_EQ(f._GetGrowthDir(), 0u);
    EXPECT_EQ(f._GetWidth(), 2000);
    EXPECT_EQ(f._GetHeight(), 1000);
    EXPECT_EQ(f._GetInsideMargin(0), 500);
    EXPECT_EQ(f._GetInsideMargin(1), 500);
    EXPECT_EQ(f._GetInsideMargin(2), 200);
    EXPECT_EQ(f._GetInsideMargin(3), 200);
    // There are four margins, 0 to 3. An index past them answers 0 instead of reading beyond the
    // array.
    EXPECT_EQ(f._GetInsideMargin(4), 0);
    EXPECT_EQ(f._GetSpacingParent(), 567);
    EXPECT_EQ(f._GetSpacingSiblings(), 396);
    EXPECT_EQ(f._GetPictureWrap(), 0);
    EXPECT_EQ(f._GetPictureHorzAlign(), 1);
    EXPECT_EQ(f._GetPictureVertAlign(), 1);
    EXPECT_EQ(f._GetFiberAnchor(), 0);
    EXPECT_EQ(f._GetNeuronCatalog(), 1u);
    EXPECT_EQ(f._GetFiberCatalog(), 0u);
    EXPECT_FALSE(f._GetAutoTextWrap());
    EXPECT_EQ(f._GetTextWrapWidth(), 27360);

    CPlvMasterNeuronForm copy;
    // The copy starts from defaults and the source differs in every field, so a field that is not
    // copied shows up. The _Init below must then undo all of them, not just fill a new object.
    copy._Copy(Changed());
    ExpectSameForm(copy, Changed());
    copy._Init();
    ExpectSameForm(copy, f);
}

TEST(CPlvMasterNeuronForm, ParameterSetHoldsSeventeenTypedItems)
{
    CPlvMasterNeuronForm f = Changed();
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    ASSERT_TRUE(f._GetParameterSet(set));
    // The table below lists 17 ids, so together with this count it also shows that the set holds
    // no further item.
    EXPECT_EQ(set.GetItemCount(), 17);
    const struct {
        uint32_t id;
        uint16_t type;
    } rows[] = {
        {0x4008, KWZ_PARAM_UINT32}, {0x4001, KWZ_PARAM_INT32},  {0x4002, KWZ_PARAM_INT32},  {0x4003, KWZ_PARAM_INT16},
        {0x4004, KWZ_PARAM_INT16},  {0x4005, KWZ_PARAM_INT16},  {0x4006, KWZ_PARAM_INT16},  {0x4015, KWZ_PARAM_INT32},
        {0x4016, KWZ_PARAM_INT32},  {0x4017, KWZ_PARAM_UINT8},  {0x4018, KWZ_PARAM_UINT8},  {0x4019, KWZ_PARAM_UINT8},
        {0x400E, KWZ_PARAM_UINT8},  {0x4007, KWZ_PARAM_UINT32}, {0x4009, KWZ_PARAM_UINT32}, {0x401A, KWZ_PARAM_INT8},
        {0x401B, KWZ_PARAM_INT32},
    };
    // The type is checked as well as the presence, since a reader of the set depends on the width
    // and sign of each item.
    for (const auto& row : rows)
        EXPECT_EQ(set.GetType(row.id), row.type) << "item " << std::hex << row.id;
    // Margin 1 is the right one: -300 - 1 = -301. Read as an unsigned 16-bit number it would be
    // 65235.
    EXPECT_EQ(set.GetInt(PLVTOPIC_ITEM_MARGIN_RIGHT), -301);

    // Starts from defaults, so each value that matches the changed form must have come out of the
    // set.
    CPlvMasterNeuronForm back;
    ASSERT_TRUE(back._SetParameterSet(set));
    ExpectSameForm(back, f);

    // Only the items present change their fields; an out-of-range flag is ignored.
    CKwzParameterSet width(KwzCreateParameterSet(PLVSET_TOPIC), false);
    width.SetInt(PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_INT32, 4321);
    // The flag accepts 0 or 1. A 5 leaves the field alone, and the call as a whole still succeeds
    // and applies the width.
    width.SetInt(PLVTOPIC_ITEM_AUTO_WRAP, KWZ_PARAM_INT8, 5);
    CPlvMasterNeuronForm only;
    ASSERT_TRUE(only._SetParameterSet(width));
    // A default form with one change. Comparing every field shows that the 15 items missing from
    // the set were not reset or overwritten.
    CPlvMasterNeuronForm expected;
    expected._SetWidth(4321);
    ExpectSameForm(only, expected);
}

TEST(CPlvMasterNeuronForm, RecordCarriesEveryField)
{
    CPlvMasterNeuronForm f = Changed();
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(f._Serialize(block)); });
    BlockReader reader(bytes);
    // Peeking does not consume the record, so the read below still finds it at the start of the
    // block.
    EXPECT_EQ(reader->PeekRecord(), 60u);
    CPlvMasterNeuronForm read;
    ASSERT_TRUE(read._Serialize(*reader));
    ExpectSameForm(read, f);

    // A stored wrap width of 0 comes back as the default width.
    CPlvMasterNeuronForm zero;
    zero._SetTextWrapWidth(0);
    const Bytes zeroBytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(zero._Serialize(block)); });
    BlockReader zeroReader(zeroBytes);
    // The target begins with a wrap width of 12345, so 27360 can come neither from the stored 0
    // nor from the old value. It must be the correction made on reading.
    CPlvMasterNeuronForm zeroRead = Changed();
    ASSERT_TRUE(zeroRead._Serialize(*zeroReader));
    EXPECT_EQ(zeroRead._GetTextWrapWidth(), 27360);

    // A record of another tag, or cut short, changes nothing.
    for (size_t cut : {size_t{0}, bytes.size() - 3}) {
        Bytes shortBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        BlockReader shortReader(shortBytes);
        CPlvMasterNeuronForm untouched;
        EXPECT_FALSE(untouched._Serialize(*shortReader)) << "cut at " << cut;
        // Most of the fields are still present in the shorter record, yet none may reach the form.
        // Values are taken over after the whole record has been read, so a failure leaves no
        // half-changed form.
        ExpectSameForm(untouched, CPlvMasterNeuronForm());
    }
}

TEST(CPlvMasterNeuronForm, DefaultXmlNamesItsValues)
{
    XmlTestDoc out;
    CPlvMasterNeuronForm f;
    f._SerializePLVX(out.block);
    const std::string xml = out.Out();
    for (const char* text :
         {"m:topicCatalog=\"Rectangle\"", "m:fiberCatalog=\"Straight\"", "m:growthDirection=\"Auto\"",
          "m:branchAnchor=\"Outside\"", "m:autoTextWrap=\"false\"", "m:pictureWrap=\"Left\"",
          "m:pictureHorzAlign=\"Center\"", "m:pictureVertAlign=\"Center\"", "mm\""})
        EXPECT_NE(xml.find(text), std::string::npos) << text << " in " << xml;

    // Lengths come back within the rounding of millimetres.
    CPlvMasterNeuronForm back = ReadFormXml(xml.c_str(), Changed());
    EXPECT_NEAR(back._GetWidth(), 2000, 2);
    EXPECT_NEAR(back._GetHeight(), 1000, 2);
    EXPECT_NEAR(back._GetInsideMargin(0), 500, 2);
    EXPECT_NEAR(back._GetInsideMargin(3), 200, 2);
    EXPECT_NEAR(back._GetSpacingParent(), 567, 2);
    EXPECT_NEAR(back._GetSpacingSiblings(), 396, 2);
    EXPECT_NEAR(back._GetTextWrapWidth(), 27360, 2);
    EXPECT_EQ(back._GetNeuronCatalog(), 1u);
    EXPECT_EQ(back._GetGrowthDir(), 0u);
    EXPECT_FALSE(back._GetAutoTextWrap());
    EXPECT_EQ(back._GetPictureVertAlign(), 1);

    // A changed form comes back whole, negative margins clamped to 0.
    XmlTestDoc changedOut;
    CPlvMasterNeuronForm changed = Changed();
    changed._SerializePLVX(changedOut.block);
    CPlvMasterNeuronForm changedBack = ReadFormXml(changedOut.Out().c_str());
    // Named values have no rounding, so they must come back exactly. This also shows that the
    // changed growth direction, catalogs and anchor have names of their own.
    EXPECT_EQ(changedBack._GetGrowthDir(), 0x405u);
    EXPECT_EQ(changedBack._GetNeuronCatalog(), 9u);
    EXPECT_EQ(changedBack._GetFiberCatalog(), 6u);
    EXPECT_EQ(changedBack._GetFiberAnchor(), 2);
    EXPECT_EQ(changedBack._GetPictureHorzAlign(), 4);
    EXPECT_TRUE(changedBack._GetAutoTextWrap());
    // Margin 1 was -301. Here the sign is lost, unlike in the record and the parameter set, which
    // keep negative margins.
    EXPECT_EQ(changedBack._GetInsideMargin(1), 0);
}

TEST(CPlvMasterNeuronForm, XmlReadingKeepsOrClampsFields)
{
    // Holds the values expected after reading the text into a new form. Fields a row does not
    // touch repeat the defaults: 2000, 500, 27360, 1 and false.
    struct Row {
        const char* name;
        const char* xml;
        int32_t width, margin, wrapWidth;
        uint32_t catalog;
        bool wrap;
    };
    // Lengths are held between 283 and 336756 units, at about 283.46 units to the millimetre. A
    // width of 0.5 mm would be about 141 and is raised to 283, and a margin of 1200 mm would be
    // about 340157 and is lowered to 336756. Names must match in case, while booleans need not.
    const Row rows[] = {
        {"HalfMillimetreWidth", R"(<m:root><m:topicForm><m:layout m:width="0.5mm"/></m:topicForm></m:root>)", 283, 500,
         27360, 1, false},
        {"HugeMargin", R"(<m:root><m:topicForm><m:layout m:marginLeft="1200mm"/></m:topicForm></m:root>)", 2000, 336756,
         27360, 1, false},
        {"UnnamedCatalogKept", R"(<m:root><m:topicForm m:topicCatalog="Cloud"/></m:root>)", 2000, 500, 27360, 1, false},
        {"NameIsCaseSensitive", R"(<m:root><m:topicForm m:topicCatalog="ellipse"/></m:root>)", 2000, 500, 27360, 1,
         false},
        {"BooleanInAnyCase", R"(<m:root><m:topicForm><m:layout m:autoTextWrap="TRUE"/></m:topicForm></m:root>)", 2000,
         500, 27360, 1, true},
        {"UnreadableBooleanKept", R"(<m:root><m:topicForm><m:layout m:autoTextWrap="yes"/></m:topicForm></m:root>)",
         2000, 500, 27360, 1, false},
        {"NarrowWrapClamped", R"(<m:root><m:topicForm><m:layout m:textWrapWidth="0mm"/></m:topicForm></m:root>)", 2000,
         500, 283, 1, false},
        {"NoFormElement", R"(<m:root><m:layout m:width="50mm"/></m:root>)", 2000, 500, 27360, 1, false},
    };
    for (const Row& row : rows) {
        // The rows share the same assertions, so the trace adds the row's name to each failure.
        SCOPED_TRACE(row.name);
        const CPlvMasterNeuronForm f = ReadFormXml(row.xml);
        EXPECT_EQ(f._GetWidth(), row.width);
        EXPECT_EQ(f._GetInsideMargin(0), row.margin);
        EXPECT_EQ(f._GetTextWrapWidth(), row.wrapWidth);
        EXPECT_EQ(f._GetNeuronCatalog(), row.catalog);
        EXPECT_EQ(f._GetAutoTextWrap(), row.wrap);
    }

    // A master with no name for its catalogue writes no attribute and keeps it on read.
    CPlvMasterNeuronForm unnamed;
    unnamed._SetNeuronCatalog(11);
    XmlTestDoc out;
    unnamed._SerializePLVX(out.block);
    EXPECT_EQ(out.Out().find("m:topicCatalog"), std::string::npos);
    // The unnamed form is itself the target. Read into a new form, the missing attribute would
    // give the default catalog 1 instead of 11.
    EXPECT_EQ(ReadFormXml(out.Out().c_str(), unnamed)._GetNeuronCatalog(), 11u);

    // A wrap width of 0 with no attribute to replace it becomes the default.
    CPlvMasterNeuronForm zero;
    // A missing attribute and a written zero end differently: here 0 becomes the default 27360,
    // while the "0mm" row above is raised to the minimum of 283.
    zero._SetTextWrapWidth(0);
    EXPECT_EQ(ReadFormXml(R"(<m:root><m:topicForm/></m:root>)", zero)._GetTextWrapWidth(), 27360);
}
