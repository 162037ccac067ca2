#include "engine/book/CPlvBinDataStorage.h"

#include <gtest/gtest.h>

namespace {

// A document storage (index 2), where items carry content ids.
class DocumentStorageTest : public ::testing::Test {
protected:
    DocumentStorageTest()
    {
        storage._Attach(nullptr, 2);
        prototype._SetTypeWord(PLVBINDATA_TYPE_EMBED);
        prototype._SetFormat(L"png");
    }
    uint16_t NewItem() { return storage._NewItem(prototype, false, 0xFFFF); }

    CPlvBinDataStorage storage;
    CPlvBinDataItem prototype;
};

}  // namespace

TEST_F(DocumentStorageTest, ItemsTakeTheNextContentIdAndTheLowestFreeSlot)
{
    ASSERT_EQ(NewItem(), 1);
    ASSERT_EQ(NewItem(), 2);
    ASSERT_EQ(NewItem(), 3);
    EXPECT_EQ(storage._GetItem(3)->_GetContentID(), 3);
    EXPECT_EQ(storage._GetItem(3)->_GetStorageIndex(), 2);
    EXPECT_NE(storage._GetItem(1)->_GetInstUUID(), storage._GetItem(2)->_GetInstUUID());

    storage._DecRef(2, false);
    EXPECT_EQ(storage._GetItem(2)->_GetRefCount(), 0);
    // The freed slot comes back first; the content id goes on after the last one.
    ASSERT_EQ(NewItem(), 2);
    EXPECT_EQ(storage._GetItem(2)->_GetContentID(), 4);
    EXPECT_EQ(storage._GetSlotCount(), 3u);

    // A given content id is taken as it is; a stored item keeps the prototype's.
    ASSERT_EQ(storage._NewItem(prototype, false, 0x00AB), 4);
    EXPECT_EQ(storage._GetItem(4)->_GetContentID(), 0x00AB);
    EXPECT_EQ(storage._NextContentID(), 5);
}

TEST_F(DocumentStorageTest, AFullStorageRefusesAndContentIdsWrapToOne)
{
    for (uint32_t i = 1; i <= 0xFFFF; ++i)
        ASSERT_EQ(NewItem(), i);
    EXPECT_EQ(storage._GetLastContentID(), 0xFFFF);
    EXPECT_EQ(NewItem(), 0);

    storage._DecRef(3, false);
    ASSERT_EQ(NewItem(), 3);
    // After 0xFFFF the search starts again at 1, and 1 and 2 are taken.
    EXPECT_EQ(storage._GetItem(3)->_GetContentID(), 3);
    EXPECT_EQ(NewItem(), 0);
}

TEST_F(DocumentStorageTest, LinksAndTheTemporaryStorageCarryNoContentId)
{
    CPlvBinDataItem link;
    link._SetTypeWord(PLVBINDATA_TYPE_LINK);
    link._SetPath(L"/x.png");
    ASSERT_EQ(storage._NewItem(link, false, 0xFFFF), 1);
    EXPECT_EQ(storage._GetItem(1)->_GetContentID(), 0);

    CPlvBinDataStorage temp;
    temp._Attach(nullptr, 1);
    ASSERT_EQ(temp._NewItem(prototype, false, 0xFFFF), 1);
    EXPECT_EQ(temp._GetItem(1)->_GetContentID(), 0);
    EXPECT_EQ(temp._GetLastContentID(), 0);
}
