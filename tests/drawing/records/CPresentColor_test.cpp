// The colour record: its reserved entries, its XML and parameter forms, and colour
// records counted by the table entries that name them.
#include <gtest/gtest.h>

#include "drawing/records/CPresentColor.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, ColorTableKeepsItsReservedEntries)
{
    CKwzShapeTbl<CPresentColor>* table = GetPresentColorTbl();
    ASSERT_GE(table->GetSize(), 2);
    CPresentColor reserved;
    reserved._Init(1);
    EXPECT_EQ(table->_Get(1)->GetAlphaMod(), 1000);
    EXPECT_EQ(table->_Get(1)->GetAlphaOffset(), 0);
    EXPECT_EQ(table->_Get(1)->GetTint(), 1000);
    // Storing a record equal to a reserved one must find entry 1 instead of adding a copy. The
    // count of 1 is the reference this call took.
    EXPECT_EQ(table->_New(reserved), 1);
    EXPECT_EQ(ColorRefCount(1), 1);
    // A modulation never lands on id 0, which colour values read as none.
    const uint32_t id = NewColorRecord(120);
    EXPECT_GE(id, 2u);
    table->_Dec(static_cast<int32_t>(id));
}

TEST_F(RecordTest, ColorRecordIsNotReusedWhileAnEntryNamesIt)
{
    const uint32_t color = NewColorRecord(555);
    CPresentHatch hatch = SampleHatch(ColorNaming(color));
    const int32_t hatchId = GetPresentHatchTbl()->_New(hatch);
    ASSERT_GE(hatchId, 2);
    // One count is the test's own from NewColorRecord, the other belongs to the stored hatch
    // entry. The local hatch carries the same colour value but adds nothing to the count.
    EXPECT_EQ(ColorRefCount(color), 2);
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(color));
    // Still named by the hatch entry: a new record takes another slot.
    const uint32_t other = NewColorRecord(556);
    EXPECT_NE(other, color);
    EXPECT_EQ(GetPresentColorTbl()->_Get(static_cast<int32_t>(color))->GetLuminanceMod(), 555);
    GetPresentHatchTbl()->_Dec(hatchId);
    // Dropping the last reference to the hatch entry must also release the colour that the entry
    // names. That was the remaining count, so it falls from 1 to 0.
    EXPECT_EQ(ColorRefCount(color), 0);
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(other));
}

TEST_F(RecordTest, ColorRecordXmlForm)
{
    CPresentColor written;
    written._Init(1);
    written.m_fields.type = 1;
    // Modulations and offsets are held in tenths of a percent: 755 is written as 75.500% and -125
    // as -12.500%. The hue offset goes out under the bare attribute name m:Offset.
    written.m_fields.mods[kLuminanceMod] = 755;
    written.m_fields.mods[kHueOffset] = -125;
    written.m_fields.gray = 1;
    CPresentColor read;
    const std::string text = XmlRoundTrip(written, read, &mapper, 3);
    EXPECT_NE(text.find(R"(m:id="3")"), std::string::npos);
    EXPECT_NE(text.find(R"(m:luminanceMod="75.500%")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(m:Offset="-12.500%")"), std::string::npos) << text;
    EXPECT_TRUE(read._IsEqual(written)) << text;

    // The texts are read leniently: an unknown type name gives 0, TRUE in capitals counts as set,
    // and yes does not. Starting from _Init(1) gives shade the 1000 that must survive its missing
    // attribute.
    XmlTestDoc doc(R"(<m:root><m:presentColor m:type="Odd" m:complement="TRUE" m:gray="yes"/></m:root>)");
    CPresentColor flags;
    flags._Init(1);
    flags._SerializePLVX(doc.block, 0);
    EXPECT_EQ(flags.GetColorType(), 0);
    EXPECT_EQ(flags.GetComplement(), 1);
    EXPECT_EQ(flags.GetGray(), 0);
    EXPECT_EQ(flags.GetInverse(), 0);
    EXPECT_EQ(flags.GetShade(), 1000) << "absent attributes leave the field";
}

TEST_F(RecordTest, ColorRecordParameterExchange)
{
    CPresentColor written;
    written._Init(1);
    written.m_fields.mods[kBlueOffset] = -300;
    written.m_fields.inverse = 1;
    IKwzParameterSet* set = KwzCreateParameterSet(0);
    ASSERT_TRUE(written.GetParameterSet(set));
    EXPECT_EQ(set->GetItemCount(), 20);
    CPresentColor read;
    ASSERT_TRUE(read._SetParameterSet(set));
    EXPECT_TRUE(read._IsEqual(written));
    // Items that are absent leave their fields.
    set->RemoveAll(0);
    // Shade is the one item in the set, so the blue offset of -300 from the read before has to
    // remain. The 77 arrives as a 32-bit integer.
    CKwzParam shade(KWZ_PARAM_INT32, 77);
    set->SetItemValue(0x700F, shade);
    ASSERT_TRUE(read._SetParameterSet(set));
    EXPECT_EQ(read.GetShade(), 77);
    EXPECT_EQ(read.GetBlueOffset(), -300);
    EXPECT_FALSE(read.GetParameterSet(nullptr));
    set->Release();
}

TEST_F(RecordTest, ColorRecordTableForm)
{
    CPresentColor written;
    written._Init(1);
    // A negative modulation checks that the sign survives the binary form. The same _Serialize
    // call writes in the first block and reads in the second; the block decides the direction.
    written.m_fields.mods[kSaturationMod] = -1;
    written.m_fields.complement = 1;
    CPresentColor read;
    const Bytes bytes = WriteRecord(&mapper, [&](CKwzDataBlock& b) { EXPECT_TRUE(written._Serialize(b)); });
    ReadRecord(bytes, &mapper, [&](CKwzDataBlock& b) { EXPECT_TRUE(read._Serialize(b)); });
    EXPECT_TRUE(read._IsEqual(written));
}

}  // namespace
