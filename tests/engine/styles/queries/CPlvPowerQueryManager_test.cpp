// The saved queries of a sheet: the list operations and the stored forms of the whole
// list.
#include "engine/styles/queries/CPlvPowerQueryManager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/styles/support/QueryFixtures.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// A property set with the name alone, so using it on an existing query leaves the other fields as
// they are.
CKwzParameterSet Named(const wchar_t* name)
{
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetString(PLVPOWER_NAME, name);
    return set;
}

CPlvPowerQueryManager ThreeQueries()
{
    CPlvPowerQueryManager manager;
    for (const wchar_t* name : {L"one", L"two", L"three"})
        manager.AddItem(Named(name).GetInterface());
    return manager;
}

}  // namespace

TEST(CPlvPowerQueryManager, ListOperations)
{
    CPlvPowerQueryManager manager = ThreeQueries();
    EXPECT_TRUE(manager.HasItems());
    // Finding by name and getting by index answer the same object, and the comparison of names
    // respects letter case.
    EXPECT_EQ(manager.FindItem(L"two"), manager.GetItem(1));
    EXPECT_EQ(manager.FindItem(L"Two"), nullptr);
    EXPECT_EQ(manager.GetItem(3), nullptr);

    // Positions count from 1, and each call moves on by one: 1, 2 and 3 give the three queries,
    // and the last call sets the position to 0 to mark the end.
    uint64_t position = 1;
    for (const wchar_t* name : {L"one", L"two", L"three"}) {
        IPlvPowerItem* item = manager.EnumItem(position);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::wstring(item->GetName()), name);
    }
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(manager.EnumItem(position), nullptr);
    // A position beyond the list answers null and is set to 0, so a loop that tests the position
    // still ends.
    position = 7;
    EXPECT_EQ(manager.EnumItem(position), nullptr);
    EXPECT_EQ(position, 0u);

    CKwzParameterSet props(KwzCreateParameterSet(1), false);
    // Index 3 is one past the last query, so reading and changing are both refused.
    EXPECT_FALSE(manager.GetItemProperties(3, props.GetInterface()));
    EXPECT_FALSE(manager.SetItemProperties(3, Named(L"x").GetInterface()));
    ASSERT_TRUE(manager.SetItemProperties(2, Named(L"last").GetInterface()));
    ASSERT_TRUE(manager.GetItemProperties(2, props.GetInterface()));
    EXPECT_EQ(std::wstring(props.GetString(PLVPOWER_NAME)), L"last");

    // With true as the first argument nothing is removed, as the count of 3 shows.
    EXPECT_TRUE(manager.RemoveItem(true, 0));
    EXPECT_EQ(manager.GetCount(), 3u);
    EXPECT_FALSE(manager.RemoveItem(false, 3));
    EXPECT_TRUE(manager.RemoveItem(false, 0));
    // The result is not a sign of success. Two queries are left at this point and the one at index
    // 1 does go, yet the answer is false. All four results here fit one reading: true when a query
    // stands at that index after the call.
    EXPECT_FALSE(manager.RemoveItem(false, 1));
    EXPECT_EQ(manager.GetCount(), 1u);
    EXPECT_EQ(std::wstring(manager.GetItem(0)->GetName()), L"two");
}

TEST(CPlvPowerQueryManager, RecordsReadIntoTheQueriesAtTheirPositions)
{
    CPlvPowerQueryManager manager = ThreeQueries();
    *manager._GetItem(1) = FullQuery();
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(manager._Serialize(block)); });

    // The target's four queries: the fourth goes, the others keep their task bytes.
    CPlvPowerQueryManager target;
    for (uint32_t i = 0; i < 4; ++i) {
        // AddItem accepts null and adds a query without properties, which the next line fills.
        target.AddItem(nullptr);
        *target._GetItem(i) = FullQuery();
    }
    BlockReader reader(bytes);
    ASSERT_TRUE(target._Serialize(*reader));
    ASSERT_EQ(target.GetCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        ExpectSameQuery(*target._GetItem(i), *manager._GetItem(i), false);
    // The record has no task byte, so the 9 can only come from the query that was already there:
    // the records are read into the existing objects, not into new ones.
    EXPECT_EQ(target._GetItem(0)->_GetProps().taskByte, 9);

    // One record short: the list stays as it was.
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - 20));
    // The last 20 bytes are gone, so the third query cannot be read in full, and the whole list is
    // refused, not just its end.
    CPlvPowerQueryManager held = ThreeQueries();
    BlockReader cutReader(cut);
    EXPECT_FALSE(held._Serialize(*cutReader));
    EXPECT_EQ(held.GetCount(), 3u);
    EXPECT_EQ(std::wstring(held.GetItem(2)->GetName()), L"three");

    // A count no document could hold reads no further than its records.
    const Bytes huge = WrittenBlock([](CKwzDataBlock& block) {
        // Record 70 holds the count of queries, and each query follows as its own record. Here the
        // count says 4294967295 and one query follows, so the read must stop at the missing second
        // one without reserving room for the count.
        block.BeginRecord(70);
        block << 0xFFFFFFFFu;
        block.EndRecord();
        CPlvPowerItem one;
        one._Serialize(block);
    });
    BlockReader hugeReader(huge);
    EXPECT_FALSE(held._Serialize(*hugeReader));
    EXPECT_EQ(held.GetCount(), 3u);
}

TEST(CPlvPowerQueryManager, ElementHoldsTheQueriesInOrder)
{
    CPlvPowerQueryManager manager = ThreeQueries();
    *manager._GetItem(2) = FullQuery();
    XmlTestDoc out;
    manager._SerializePLVX(out.block);
    const std::string xml = out.Out();
    EXPECT_NE(xml.find("<m:powerQueryManager m:querySize=\"3\"><m:powerItem"), std::string::npos) << xml;

    CPlvPowerQueryManager read;
    XmlTestDoc in(xml.c_str());
    read._SerializePLVX(in.block);
    ASSERT_EQ(read.GetCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        ExpectSameQuery(*read._GetItem(i), *manager._GetItem(i), false);
    // Reading goes down into the list element and must set the block's parent element back, or
    // whatever is read next would look in the wrong place.
    EXPECT_EQ(in.block._GetParentElement(), static_cast<IKWZXMLElement*>(in.root));

    // A count far beyond the queries present adds a few empty ones at most; without the
    // element nothing changes.
    XmlTestDoc padded(
        "<m:root><m:powerQueryManager m:querySize=\"70000\"><m:powerItem m:name=\"a\"/>"
        "</m:powerQueryManager></m:root>");
    // One query is present and at most 16 empty ones are added, so 70000 becomes 17.
    read._SerializePLVX(padded.block);
    EXPECT_EQ(read.GetCount(), 1u + 16u);
    EXPECT_EQ(std::wstring(read.GetItem(0)->GetName()), L"a");
    XmlTestDoc none("<m:root/>");
    // The 17 queries from the step before stay, because a missing element is not the same as an
    // empty list.
    read._SerializePLVX(none.block);
    EXPECT_EQ(read.GetCount(), 17u);
}
