/*
 * Tests two stored forms of document parameter sets: the PLVX elements written into and read from
 * an XML block, and the binary records that go through the engine's payload manager. The PLVX
 * tests share a fixture whose document is replaced by each Start call, either blank for saving or
 * parsed from text for loading. Saving and loading apply matching rules, above all that a set
 * needs a nonzero id, so that what has been read can be written again. The binary test instead
 * depends on which manager is installed at the moment of each save or load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/CKwzComPtr.h"
#include "params/PlvHostIds.h"
#include "params/forms/PlvParameterSetPLVX.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/support/StubPlvBinDataManager.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// The document sits in an optional so that one test can start over: emplace destroys the previous
// document before building the next. Elements and blocks taken from the old one must not be used
// after another Start.
struct PlvxBlock : ::testing::Test {
    std::optional<XmlTestDoc> xml;

    void Start(const char* text) { xml.emplace(text); }
    // Gives null when nothing was saved, which the test of empty sets relies on. Both callers put
    // the result into a CKwzComPtr.
    IKWZXMLElement* Written() { return CKwzXMLBlock::_FindChildElement(xml->root, L"m:parameterSet"); }
};

}  // namespace

// Saves one set holding strings, numbers, a GUID, a nested set and an array, then loads it from
// the same block. Values are expected back exactly, but integer types are not: the element names
// are shared by several type codes, so KWZ_PARAM_UINT64 returns as KWZ_PARAM_INT64 with the same
// word.
TEST_F(PlvxBlock, EveryTypeRoundTrips)
{
    Start(nullptr);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    set.SetString(1, L"a <b> & c");
    set.SetString(2, L"");
    set.SetInt(3, KWZ_PARAM_LONG, -7);
    set.SetUInt(4, KWZ_PARAM_ULONG, 0xFFFFFFFFu);
    set.SetUInt64(5, KWZ_PARAM_UINT64, 0x123456789ABCDEF0ull);
    set.SetFloat(6, KWZ_PARAM_FLOAT, 2.5f);
    set.SetGUID(7, _GUID{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}});
    CKwzParameterSet nested;
    ASSERT_TRUE(set.CreateItemSet(8, 77, nested));
    nested.SetInt(1, KWZ_PARAM_INT32, 42);
    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(9, 2, array));
    array.SetInt(0, KWZ_PARAM_INT32, 4);
    array.SetInt(1, KWZ_PARAM_INT32, 5);
    ASSERT_TRUE(PlvSaveParameterSetPLVX(xml->block, set));

    CKwzComPtr<IKWZXMLElement> element(Written());
    ASSERT_TRUE(element);
    EXPECT_STREQ(element->getAttribute(L"m:setId"), L"560");
    // Just the set's own items count, ids 1 to 9. The item inside the nested set and the two array
    // elements are not included.
    EXPECT_STREQ(element->getAttribute(L"m:count"), L"9");

    // The block has been written to until now, so its access mode is changed before the load reads
    // from it.
    xml->block.SetAccessMode(1);
    CKwzParameterSet back;
    ASSERT_TRUE(PlvLoadParameterSetPLVX(xml->block, element, back));
    EXPECT_EQ(back.GetSetID(), PLVSET_CTRL_PROPERTY);
    EXPECT_STREQ(back.GetString(1), L"a <b> & c");
    EXPECT_EQ(back.GetType(2), KWZ_PARAM_STRING);
    // Integers read back as the first code of their name.
    EXPECT_EQ(back.GetType(3), KWZ_PARAM_INT8);
    EXPECT_EQ(back.GetInt(3), -7);
    EXPECT_EQ(back.GetUInt(4), 0xFFFFFFFFu);
    EXPECT_EQ(back.GetType(5), KWZ_PARAM_INT64);
    EXPECT_EQ(back.GetUInt64(5), 0x123456789ABCDEF0ull);
    EXPECT_FLOAT_EQ(back.GetFloat(6), 2.5f);
    EXPECT_EQ(back.GetGUID(7).Data1, 0x01020304u);
    EXPECT_EQ(back.GetGUID(7).Data4[7], 16);
    CKwzParameterSet nestedBack;
    ASSERT_TRUE(back.GetItemSet(8, nestedBack));
    EXPECT_EQ(nestedBack.GetSetID(), 77u);
    EXPECT_EQ(nestedBack.GetInt(1), 42);
    CKwzParameterArray arrayBack;
    ASSERT_TRUE(back.GetItemArray(9, arrayBack));
    EXPECT_EQ(arrayBack.GetInt(0), 4);
    EXPECT_EQ(arrayBack.GetInt(1), 5);
}

// Two cases that write no element but differ in their result. A set without items saves
// successfully, while a set with id 0 is refused even though it has an item. Both go to the same
// block, so the single search at the end covers them together.
TEST_F(PlvxBlock, EmptySetsAndSetIdZero)
{
    Start(nullptr);
    CKwzParameterSet empty(KwzCreateParameterSet(5), false);
    EXPECT_TRUE(PlvSaveParameterSetPLVX(xml->block, empty));
    CKwzParameterSet zero(KwzCreateParameterSet(0), false);
    zero.SetInt(1, KWZ_PARAM_INT32, 1);
    EXPECT_FALSE(PlvSaveParameterSetPLVX(xml->block, zero));
    EXPECT_FALSE(CKwzComPtr<IKWZXMLElement>(Written()));
}

TEST_F(PlvxBlock, ReadingSkipsItemsWithoutIdsAndRefusesUnknownTypes)
{
    // The first item has no id and is skipped. Item ids keep their low 16 bits, so 65541, which is
    // 65536 + 5, becomes item 5. The integer64 text is read in base 16, and the letter g counts as
    // 16: (1 * 16 + 2) * 16 + 16 = 304.
    Start(
        "<m:parameterSet m:setId=\"9\"><m:item m:type=\"integer\">3</m:item>"
        "<m:item m:type=\"integer\" m:itemId=\"65541\">12</m:item>"
        "<m:item m:type=\"integer64\" m:itemId=\"2\">12g</m:item></m:parameterSet>");
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetInt(40, KWZ_PARAM_INT32, 1);
    ASSERT_TRUE(PlvLoadParameterSetPLVX(xml->block, xml->root, set));
    EXPECT_EQ(set.GetSetID(), 9u);
    // Item 40, set before the load, is gone as well: a load replaces the contents and does not
    // merge.
    EXPECT_EQ(set.GetItemCount(), 2);
    EXPECT_EQ(set.GetInt(5), 12);
    EXPECT_EQ(set.GetUInt64(2), 304u);

    Start("<m:parameterSet m:setId=\"9\"><m:item m:type=\"bogus\" m:itemId=\"1\">3</m:item></m:parameterSet>");
    CKwzParameterSet broken;
    EXPECT_FALSE(PlvLoadParameterSetPLVX(xml->block, xml->root, broken));
    // In throw mode the same refusal arrives as a thrown uint32_t instead of a false result.
    // EXPECT_THROW catches it, so the line restoring the previous mode is reached; left on, the
    // mode would change how later tests see a failure.
    const bool previous = KwzSetThrowMode(true);
    EXPECT_THROW(PlvLoadParameterSetPLVX(xml->block, xml->root, broken), uint32_t);
    KwzSetThrowMode(previous);
}

// An array's items stand in their order, whatever text or other element lies between
// them, so that the array read is one the writer writes again.
TEST_F(PlvxBlock, AnArraysItemsTakeTheirPlacesInOrderWhateverLiesBetween)
{
    // The stray characters after the first item and the m:other element are nodes between the
    // items. Counting them as places would put 8 and 9 at higher indexes than 1 and 2 and overrun
    // the count of 3.
    Start(
        "<m:parameterSet m:setId=\"9\" m:count=\"1\"><m:item m:type=\"array\" m:itemId=\"1\">"
        "<m:parameterArray m:count=\"3\"><m:item m:type=\"integer\">7</m:item>\"3\">"
        "<m:item m:type=\"integer\">8</m:item><m:other/><m:item m:type=\"integer\">9</m:item>"
        "</m:parameterArray></m:item></m:parameterSet>");
    CKwzParameterSet set;
    ASSERT_TRUE(PlvLoadParameterSetPLVX(xml->block, xml->root, set));
    CKwzParameterArray array;
    ASSERT_TRUE(set.GetItemArray(1, array));
    ASSERT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array.GetInt(0), 7);
    EXPECT_EQ(array.GetInt(1), 8);
    EXPECT_EQ(array.GetInt(2), 9);

    // This replaces the document the set was read from, so the save also shows that the set does
    // not depend on it.
    Start(nullptr);
    ASSERT_TRUE(PlvSaveParameterSetPLVX(xml->block, set)) << "the set read is written again";
}

// A set is never written with id 0, so one read with it could not be saved again: the
// read fails, leaving the holder as it was, and so does a set nested in an item.
TEST_F(PlvxBlock, ReadingRefusesSetsWithoutASetId)
{
    // A missing m:setId and an explicit 0 are the same case to the reader.
    for (const char* text :
         {"<m:parameterSet m:count=\"1\"><m:item m:type=\"integer\" m:itemId=\"1\">3</m:item></m:parameterSet>",
          "<m:parameterSet m:setId=\"0\"><m:item m:type=\"integer\" m:itemId=\"1\">3</m:item></m:parameterSet>"}) {
        SCOPED_TRACE(text);
        Start(text);
        // The id 4 and item 40 are there to prove that a refused load changes neither the id nor
        // the items.
        CKwzParameterSet held(KwzCreateParameterSet(4), false);
        held.SetInt(40, KWZ_PARAM_INT32, 1);
        EXPECT_FALSE(PlvLoadParameterSetPLVX(xml->block, xml->root, held));
        EXPECT_EQ(held.GetSetID(), 4u);
        EXPECT_EQ(held.GetInt(40), 1);
    }
    // The outer set has a valid id and the inner one has none, which is enough to fail the outer
    // load.
    Start(
        "<m:parameterSet m:setId=\"9\"><m:item m:type=\"set\" m:itemId=\"1\"><m:parameterSet>"
        "<m:item m:type=\"integer\" m:itemId=\"1\">3</m:item></m:parameterSet></m:item></m:parameterSet>");
    CKwzParameterSet nested;
    EXPECT_FALSE(PlvLoadParameterSetPLVX(xml->block, xml->root, nested));
}

namespace {

// A manager installed as the engine's for the scope.
struct EngineWithManager {
    // The manager must be declared before the slot guard. Members are built in this order and
    // destroyed in reverse, so the guard gets the address of a finished manager and lets go of it
    // before the manager is destroyed.
    StubPlvBinDataManager manager;
    PlvBinDataManagerSlot::Scoped installed{&manager};
};

// Returns the bytes of one record holding the set. The record is opened and closed here, and a
// reader has to step into it with ReadRecord(1) before loading.
Bytes SavedSet(const CKwzParameterSet& set)
{
    return WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(1);
        EXPECT_TRUE(PlvSaveParameterSet(block, set, nullptr, nullptr));
        block.EndRecord();
    });
}

// The binary form of document sets keeps payload references through the engine's
// manager; without one it writes none.
TEST(PlvParameterSet, BinaryFormGoesThroughTheEnginesManager)
{
    EngineWithManager env;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    ASSERT_TRUE(set.SetBinData(9, 31, &env.manager));
    set.SetString(1, L"text");
    const Bytes bytes = SavedSet(set);
    // The set still holds its payload item, but with no manager installed the reference is left
    // out and the output is shorter.
    PlvBinDataManagerSlot::Install(nullptr);
    EXPECT_LT(SavedSet(set).size(), bytes.size());

    // The manager has to be back before the load, as the reference 31 is taken up again through
    // it.
    PlvBinDataManagerSlot::Install(&env.manager);
    BlockReader reader(bytes);
    reader->ReadRecord(1);
    CKwzParameterSet read;
    ASSERT_TRUE(PlvLoadParameterSet(*reader, read, nullptr, nullptr));
    EXPECT_EQ(read.GetBinData(9), 31u);
    EXPECT_EQ(std::wstring(read.GetString(1)), L"text");
}

}  // namespace
