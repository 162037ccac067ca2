/*
 * Tests an array that keeps its records in separate blocks, so that growth does not move them.
 * While one block is enough the array points straight at it; a second block makes that pointer a
 * table of blocks. A counting subclass exposes this bookkeeping and tallies the hook calls. The
 * tests follow records across block borders, through shrinking, freeing of spares, self-insertion
 * and sorting, and check that constructions and destructions balance once everything is removed.
 */
#include "foundation/CKwzMArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Rec36 {
    int32_t id;
    unsigned char rest[32];
};
// The block arithmetic below rests on this size: 28 records to a block with factor 0 and 113 with
// factor 3.
static_assert(sizeof(Rec36) == 36);

// Counts the hook calls and exposes the block bookkeeping.
class CountingMArray : public CKwzMArray<Rec36, const Rec36&> {
public:
    explicit CountingMArray(uint32_t factor = 0) : CKwzMArray(factor) {}
    // The array is emptied while the overrides are still reachable, since a base destructor would
    // no longer call them.
    ~CountingMArray() override { RemoveAll(); }
    void ConstructElement(void* element) override
    {
        ++constructed;
        std::memset(element, 0, sizeof(Rec36));
    }
    void DestructElement(void*) override { ++destructed; }
    int CompareElements(const void* a, const void* b, intptr_t) override
    {
        // Subtraction can't overflow here, as the ids in these tests lie between -1 and 1999.
        return static_cast<const Rec36*>(a)->id - static_cast<const Rec36*>(b)->id;
    }
    int TableUnits() const { return m_wTableUnits; }
    void* Blocks() const { return m_pBlocks; }
    int32_t Constructed() const { return m_nConstructed; }

    int constructed = 0;
    int destructed = 0;
};

Rec36 Make(int32_t id)
{
    Rec36 r{};
    r.id = id;
    return r;
}

TEST(CKwzMArrayBlocks, SecondBlockTurnsTheSingleBlockIntoATable)
{
    CountingMArray a;
    for (int32_t i = 0; i < 28; ++i)
        ASSERT_EQ(a.Add(Make(i)), i);
    EXPECT_EQ(a.TableUnits(), 0);
    void* single = a.Blocks();
    Rec36* first = a.GetPtr(0);
    EXPECT_EQ(first, single);

    // Record 28 is the first that doesn't fit. The old block becomes entry 0 of the new table, and
    // the record lands at position 0 of block 1.
    ASSERT_EQ(a.Add(Make(28)), 28);
    EXPECT_EQ(a.TableUnits(), 1);
    EXPECT_EQ(static_cast<void**>(a.Blocks())[0], single);
    int32_t inBlock = -1;
    EXPECT_EQ(a._GetBlockIdx(28, &inBlock), 1);
    EXPECT_EQ(inBlock, 0);
    EXPECT_EQ(a.GetPtr(28), static_cast<void**>(a.Blocks())[1]);
}

TEST(CKwzMArrayBlocks, RecordAddressesStayWhileGrowing)
{
    CountingMArray a(3);
    std::vector<Rec36*> addresses;
    // These 100 records all fit in the first block of 113, so the recorded addresses belong to the
    // block that later moves under a table.
    for (int32_t i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Add(Make(i)), i);
        addresses.push_back(a.GetPtr(i));
    }
    // Past 64 blocks the table itself is reallocated; the records must not move.
    ASSERT_TRUE(a.SetSize(113 * 70));
    EXPECT_EQ(a.TableUnits(), 2);
    for (int32_t i = 0; i < 100; ++i) {
        EXPECT_EQ(a.GetPtr(i), addresses[static_cast<size_t>(i)]);
        EXPECT_EQ(a[i].id, i);
    }
}

TEST(CKwzMArrayBlocks, PerBlockFollowsFactorAndElementSize)
{
    struct Rec56 {
        unsigned char bytes[56];
    };
    CKwzMArray<Rec56, const Rec56&> a(3);
    // 73 records of 56 bytes take 4088 bytes, and one more would pass 4096. Index 73 therefore
    // opens block 1.
    ASSERT_TRUE(a.SetSize(74));
    int32_t inBlock = -1;
    EXPECT_EQ(a._GetBlockIdx(72, &inBlock), 0);
    EXPECT_EQ(a._GetBlockIdx(73, &inBlock), 1);
    EXPECT_EQ(inBlock, 0);
}

TEST(CKwzMArrayBlocks, ElementThatCannotFitABlockIsRefused)
{
    // The first argument is the element size and the second the factor. A refused size leaves the
    // array empty, and Add reports the failure as -1.
    CKwzMArrayBase tooBig(2000, 0);
    EXPECT_FALSE(tooBig.SetSize(1));
    EXPECT_EQ(tooBig.GetSize(), 0);
    EXPECT_EQ(tooBig._GetElementPtr(0), nullptr);
    CKwzMArrayBase zero(0, 0);
    EXPECT_EQ(zero.Add("x"), -1);
}

TEST(CKwzMArraySpares, ShrinkKeepsSparesAndGrowthReusesThem)
{
    CountingMArray a;
    ASSERT_TRUE(a.SetSize(10));
    EXPECT_EQ(a.constructed, 10);
    ASSERT_TRUE(a.SetSize(4));
    EXPECT_EQ(a.destructed, 0);
    EXPECT_EQ(a.Constructed(), 10);
    ASSERT_TRUE(a.SetSize(8));
    EXPECT_EQ(a.constructed, 10) << "spares are reused as they are";
    // Ten records were constructed and eight are in use, so exactly two spares are destroyed.
    a.FreeExtra();
    EXPECT_EQ(a.destructed, 2);
    EXPECT_EQ(a.Constructed(), 8);
}

TEST(CKwzMArraySpares, FreeExtraGivesBackBlocksNoLongerNeeded)
{
    CountingMArray a;
    ASSERT_TRUE(a.SetSize(100));
    // 100 records need four blocks and 40 need two, so entry 1 must survive FreeExtra while entry
    // 2 is cleared.
    ASSERT_TRUE(a.SetSize(40));
    a.FreeExtra();
    void** table = static_cast<void**>(a.Blocks());
    ASSERT_EQ(a.TableUnits(), 1);
    EXPECT_NE(table[1], nullptr);
    EXPECT_EQ(table[2], nullptr);

    void* firstBlock = table[0];
    // 28 records fill exactly one block, so the table goes away and the array points at that block
    // again, without copying it.
    ASSERT_TRUE(a.SetSize(28));
    a.FreeExtra();
    EXPECT_EQ(a.TableUnits(), 0);
    EXPECT_EQ(a.Blocks(), firstBlock);

    a.RemoveAll();
    EXPECT_EQ(a.Blocks(), nullptr);
    EXPECT_EQ(a.destructed, a.constructed);
}

TEST(CKwzMArrayEdit, InsertRemoveAcrossBlocksKeepsOrderAndHookBalance)
{
    CountingMArray a;
    for (int32_t i = 0; i < 50; ++i)
        a.Add(Make(i));
    ASSERT_TRUE(a.SetSize(45));  // five spares
    const Rec36 marker = Make(-1);
    // The tail shifts by three across the border at index 28. The new size of 48 stays within the
    // 50 constructed records, so that count doesn't change.
    ASSERT_TRUE(a.InsertAt(10, &marker, 3));
    ASSERT_EQ(a.GetSize(), 48);
    EXPECT_EQ(a[9].id, 9);
    EXPECT_EQ(a[10].id, -1);
    EXPECT_EQ(a[12].id, -1);
    EXPECT_EQ(a[13].id, 10);
    EXPECT_EQ(a[47].id, 44);
    EXPECT_EQ(a.Constructed(), 50);

    EXPECT_EQ(a.RemoveAt(10, 3), 3);
    for (int32_t i = 0; i < 45; ++i)
        ASSERT_EQ(a[i].id, i);

    // A source that is one of the array's own records, before the insertion point.
    ASSERT_TRUE(a.InsertAt(0, a.GetPtr(20), 1));
    EXPECT_EQ(a[0].id, 20);
    EXPECT_EQ(a[21].id, 20);

    CountingMArray b;
    b.Add(Make(7));
    b.Add(Make(8));
    // Append answers the index of the first added record, which is the old size.
    EXPECT_EQ(b.Append(b), 2);
    // 7 8 7 8 is inserted into itself after its first record, giving 7, then 7 8 7 8, then 8 7 8.
    ASSERT_TRUE(b.InsertAt(1, b));
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < b.GetSize(); ++i)
        ids.push_back(b[i].id);
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 7, 8, 7, 8, 8, 7, 8}));

    a.RemoveAll();
    EXPECT_EQ(a.destructed, a.constructed);
}

TEST(CKwzMArraySort, SortsExactlyTheRange)
{
    CountingMArray a;
    for (int32_t id : {5, 3, 9, 1, 7, 0})
        a.Add(Make(id));
    // The last index is inclusive: 5 3 9 1 7 is sorted, and the 0 at index 5 stays where it is.
    ASSERT_TRUE(a.Sort(0, 4));
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < a.GetSize(); ++i)
        ids.push_back(a[i].id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, 5, 7, 9, 0}));

    CountingMArray big;
    // 7919 shares no factor with 2000, so the ids are a permutation of 0 to 1999, and each must
    // end up at its own index. At 28 to a block they spread over 72 blocks.
    for (int32_t i = 0; i < 2000; ++i)
        big.Add(Make((i * 7919) % 2000));
    ASSERT_TRUE(big.Sort());
    for (int32_t i = 0; i < 2000; ++i)
        ASSERT_EQ(big[i].id, i);
}

}  // namespace
