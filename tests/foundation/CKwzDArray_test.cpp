/*
 * Exercises a contiguous record array: how its capacity grows, what becomes of slots left
 * constructed by a shrink, and how inserting, removing, sorting and copying treat the records. A
 * subclass counts the construct and destruct hooks and exposes the capacity and the constructed
 * count. The tests drive the array through its public calls, then compare those counters and the
 * keys read back in index order.
 */
#include "foundation/CKwzDArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rec16 {
    int64_t key;
    int64_t payload;
};

class CountingDArray : public CKwzDArray<Rec16, const Rec16&> {
public:
    // RemoveAll has to run here: once this destructor ends, virtual calls no longer reach the
    // counting overrides.
    ~CountingDArray() override { RemoveAll(); }
    void ConstructElement(void* element) override
    {
        ++constructed;
        CKwzDArray::ConstructElement(element);
    }
    void DestructElement(void* element) override
    {
        ++destructed;
        CKwzDArray::DestructElement(element);
    }
    // Compares instead of subtracting, because a 64-bit key difference may not fit the int result.
    int CompareElements(const void* a, const void* b, intptr_t) override
    {
        const int64_t ka = static_cast<const Rec16*>(a)->key;
        const int64_t kb = static_cast<const Rec16*>(b)->key;
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    int32_t Capacity() const { return m_nCapacity; }
    int32_t Constructed() const { return m_nConstructed; }

    int constructed = 0;
    int destructed = 0;
};

std::vector<int64_t> Keys(CountingDArray& a)
{
    std::vector<int64_t> keys;
    for (int32_t i = 0; i < a.GetSize(); ++i)
        keys.push_back(a.ElementAt(i).key);
    return keys;
}

TEST(CKwzDArrayGrowth, AddGrowsCapacityByTheAutomaticStep)
{
    CountingDArray a;
    std::vector<int32_t> capacities;
    for (int64_t k = 0; k < 9; ++k) {
        const Rec16 r{k, 0};
        ASSERT_EQ(a.Add(&r), k);
        capacities.push_back(a.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 12}));
}

TEST(CKwzDArrayGrowth, GrowByIsTakenWhenGrowingPastTheConstructedElements)
{
    CountingDArray a;
    // The step of 10 given here stays in force, so size 11 later takes the capacity from 10 to 20.
    ASSERT_TRUE(a.SetSize(2, 10));
    EXPECT_EQ(a.Capacity(), 10);
    ASSERT_TRUE(a.SetSize(11));
    EXPECT_EQ(a.Capacity(), 20);
}

TEST(CKwzDArrayEdit, InsertInsideDestroysCoveredSparesAndMovesTheRest)
{
    CountingDArray a;
    for (int64_t k = 0; k < 5; ++k) {
        const Rec16 r{k, 0};
        a.Add(&r);
    }
    ASSERT_TRUE(a.SetSize(3));
    EXPECT_EQ(a.Constructed(), 5);
    const int destructedBefore = a.destructed;
    const Rec16 r{42, 1};
    // Slots 3 and 4 are spares left by the shrink. Keys 1 and 2 move into them, so both spares are
    // destroyed and the constructed count stays at 5.
    ASSERT_TRUE(a.InsertAt(1, &r, 2));
    EXPECT_EQ(a.destructed - destructedBefore, 2);
    EXPECT_EQ(Keys(a), (std::vector<int64_t>{0, 42, 42, 1, 2}));
    EXPECT_EQ(a.Constructed(), 5);

    EXPECT_EQ(a.RemoveAt(1, 2), 2);
    EXPECT_EQ(Keys(a), (std::vector<int64_t>{0, 1, 2}));

    ASSERT_TRUE(a.InsertAt(5, &r, 1));
    EXPECT_EQ(Keys(a), (std::vector<int64_t>{0, 1, 2, 0, 0, 42})) << "gap past the end holds new records";

    a.RemoveAll();
    EXPECT_EQ(a.destructed, a.constructed);
    EXPECT_EQ(a._GetPtr(0), nullptr);
}

TEST(CKwzDArrayEdit, OwnRecordAsSourceSurvivesReallocationAndShift)
{
    CountingDArray a;
    for (int64_t k = 0; k < 4; ++k) {
        const Rec16 r{k, 0};
        a.Add(&r);
    }
    ASSERT_EQ(a.Capacity(), 4);
    // The array is full, so this Add must grow it while its source points into the array's own
    // storage.
    ASSERT_EQ(a.Add(a.GetPtr(2)), 4);
    EXPECT_EQ(a.ElementAt(4).key, 2);
    ASSERT_TRUE(a.InsertAt(0, a.GetPtr(3), 3));
    EXPECT_EQ(Keys(a), (std::vector<int64_t>{3, 3, 3, 0, 1, 2, 3, 2}));
    // Indexes 2 to 9 receive the eight old records; index 10 is the old index 2.
    ASSERT_TRUE(a.InsertAt(2, a));
    EXPECT_EQ(a.GetSize(), 16);
    EXPECT_EQ(Keys(a)[2], 3);
    EXPECT_EQ(Keys(a)[9], 2);
    EXPECT_EQ(Keys(a)[10], 3);
}

TEST(CKwzDArraySort, SortsAllWithLastMinusOne)
{
    CountingDArray a;
    for (int64_t k : {4, 2, 5, 1, 3}) {
        const Rec16 r{k, 0};
        a.Add(&r);
    }
    ASSERT_TRUE(a.Sort(0, -1));
    EXPECT_EQ(Keys(a), (std::vector<int64_t>{1, 2, 3, 4, 5}));

    CountingDArray copy;
    ASSERT_TRUE(copy.Copy(a));
    EXPECT_EQ(copy.Append(a), 5);
    EXPECT_EQ(Keys(copy), (std::vector<int64_t>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
}

}  // namespace
