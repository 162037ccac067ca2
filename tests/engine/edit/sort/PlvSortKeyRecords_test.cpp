/*
 * Checks a sort over a span of records that takes a three-way comparison function. Each record
 * carries its starting position beside its key, so a move shows even between equal keys. The tests
 * compare the result with the standard stable sort, expect ordered input to stay put, and feed in
 * a comparison that is no valid order.
 */
#include "engine/edit/sort/PlvSortKeyRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "engine/edit/sort/CCompareMethod.h"
#include "engine/edit/sort/CKeyObject.h"

namespace {

struct Item {
    int key;
    int id;
};

int ByKey(const Item& a, const Item& b)
{
    return a.key < b.key ? -1 : (a.key > b.key ? 1 : 0);
}

TEST(PlvSortKeyRecordsTest, StableAgainstReference)
{
    // The fixed seed gives the same records on each run.
    std::mt19937 random(7);
    for (size_t count : {0u, 1u, 2u, 3u, 8u, 9u, 31u, 257u}) {
        std::vector<Item> items(count);
        // Only five different keys occur, so the larger counts are full of ties and a sort that is
        // not stable would show.
        for (size_t k = 0; k < count; ++k)
            items[k] = {static_cast<int>(random() % 5), static_cast<int>(k)};
        std::vector<Item> expected = items;
        std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
        ASSERT_TRUE(SortKeyRecords(std::span(items), ByKey));
        for (size_t k = 0; k < count; ++k)
            EXPECT_EQ(items[k].id, expected[k].id) << count << " at " << k;
    }
}

// Sorting sorted or all-equal records moves nothing.
TEST(PlvSortKeyRecordsTest, EqualRecordsStay)
{
    std::vector<Item> items(20);
    // Dividing by 7 gives the keys 0, 1 and 2 in runs of seven, seven and six records.
    for (int k = 0; k < 20; ++k)
        items[k] = {k / 7, k};
    ASSERT_TRUE(SortKeyRecords(std::span(items), ByKey));
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(items[k].id, k);
}

// A wrapping difference is not transitive (0 < 0x7FFFFFFF < 0xFF000000 < 0); the sort
// still ends within the records with every record once.
TEST(PlvSortKeyRecordsTest, IntransitiveComparisonKeepsEveryRecord)
{
    const uint32_t values[] = {0, 0x7FFFFFFF, 0xFF000000};
    std::vector<CKeyObjectTopic> keys(300);
    for (size_t k = 0; k < keys.size(); ++k) {
        // (k * 7) % 3 equals k % 3, so the three values take turns through all 300 records.
        keys[k]._SetUInt(values[(k * 7) % 3]);
        keys[k].SetOriginalIndex(static_cast<uint32_t>(k));
    }
    ASSERT_TRUE(SortKeyRecords(std::span(keys), [](const CKeyObjectTopic& a, const CKeyObjectTopic& b) {
        // The unsigned subtraction wraps: 0 - 0xFF000000 is 0x01000000, which is positive, so 0
        // compares greater than the largest value and the order runs in a circle.
        const auto difference = static_cast<int32_t>(a.GetUInt() - b.GetUInt());
        return difference > 0 ? 1 : (difference < 0 ? -1 : 0);
    }));
    std::vector<uint32_t> seen;
    for (const auto& key : keys)
        seen.push_back(key.GetOriginalIndex());
    // No order can be expected here, so only the set of indexes is checked: once sorted it must
    // read 0 to 299, without a gap or a repeat.
    std::sort(seen.begin(), seen.end());
    for (uint32_t k = 0; k < seen.size(); ++k)
        ASSERT_EQ(seen[k], k);
}

}  // namespace
