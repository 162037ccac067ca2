/*
 * Checks a hashed cache at two levels: the core functions, driven by a descriptor and a hook, and
 * the CKwzCache template over plain items. The hook answers the core's questions about hashing,
 * equality and item lifetime, and records constructions and destructions in a HookLog. Template
 * tests read the surviving keys in list order to see which items the count, cost and bucket limits
 * evicted. Items carry their own hash and cost, so a test can force collisions or reach a limit at
 * will.
 */
#include "foundation/CKwzCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Item {
    uint32_t key;
    uint32_t hash;
    uint32_t cost;
    uint32_t GetHash() const { return hash; }
    // Identity is the key alone; two items with different costs are still duplicates.
    bool Compare(const Item& other) const { return key == other.key; }
};

Item Key(uint32_t key, uint32_t cost = 0)
{
    // The unsigned product wraps modulo 2^32, which is well defined, and gives different keys
    // different hashes.
    return Item{key, key * 2654435761u, cost};
}

Item SameBucket(uint32_t key)
{
    // One constant hash sends these items to the same bucket whatever the bucket count.
    return Item{key, 7, 0};
}

}  // namespace

// A specialization has to stand in a namespace enclosing its template and be declared before the
// first use that would instantiate it. That is why the unnamed namespace is closed here and
// reopened before the tests.
template <>
uint32_t KwzCacheItemCost<Item>(const Item* item)
{
    return item->cost;
}

namespace {

std::vector<uint32_t> KeysFromHead(CKwzCache<Item>& cache)
{
    std::vector<uint32_t> keys;
    KwzCacheEntry* cursor = cache.Enum(1);
    // Next returns the item under the cursor and moves the cursor on, leaving it null after the
    // last item. An empty cache gives a null cursor at once and so an empty vector.
    while (cursor)
        keys.push_back(cache.Next(&cursor)->key);
    return keys;
}

std::vector<uint32_t> Sorted(std::vector<uint32_t> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A hook over plain items that records what the core asks of it.
struct HookLog {
    int constructed = 0;
    int destructed = 0;
    uint32_t assignAnswer = 0;
};

uint32_t LoggingHook(uint32_t operation, void* item, const void* other, uint64_t userData)
{
    // The log travels as an integer in the user data, so it has to outlive the cache: destroying
    // the cache still calls the hook.
    auto* log = reinterpret_cast<HookLog*>(static_cast<uintptr_t>(userData));
    switch (operation) {
        case KWZ_CACHE_HASH: return static_cast<const Item*>(item)->hash;
        case KWZ_CACHE_EQUAL: return static_cast<const Item*>(item)->key == static_cast<const Item*>(other)->key;
        case KWZ_CACHE_CONSTRUCT: ++log->constructed; return 0;
        case KWZ_CACHE_DESTRUCT: ++log->destructed; return 0;
        // Zero tells the core to copy the item's bytes itself; the tests use 7 as a failure, which
        // makes the add return null.
        case KWZ_CACHE_ASSIGN: return log->assignAnswer;
        default: return 0;
    }
}

KwzCacheDesc LoggingDesc(HookLog* log, uint32_t buckets)
{
    KwzCacheDesc desc{KWZ_CACHE_DESC_SIZE, sizeof(Item), 0, 0, 0, buckets, 0, nullptr};
    KwzCacheSetHook(&desc, reinterpret_cast<uintptr_t>(log), &LoggingHook);
    return desc;
}

TEST(KwzCacheCore, CreateChecksDescriptor)
{
    HookLog log;
    struct Case {
        uint32_t size;
        uint32_t buckets;
        bool hook;
        bool accepted;
    };
    // Bucket counts from 1 to 65530 pass, while 0 and 65531 are refused, as are a wrong structure
    // size and a missing hook.
    for (const Case& c : {Case{40, 65530, true, true}, Case{40, 1, true, true}, Case{40, 65531, true, false},
                          Case{40, 0, true, false}, Case{32, 17, true, false}, Case{40, 17, false, false}}) {
        KwzCacheDesc desc = LoggingDesc(&log, c.buckets);
        desc.cbSize = c.size;
        if (!c.hook)
            desc.hook = nullptr;
        KwzCache* cache = KwzCacheCreate(&desc);
        EXPECT_EQ(cache != nullptr, c.accepted) << c.size << " " << c.buckets;
        // For refused descriptors the pointer is null, so this call also relies on destruction
        // accepting null.
        KwzCacheDestroy(cache);
    }
}

TEST(KwzCacheCore, AssignHookDecidesHowItemsAreFilled)
{
    HookLog log;
    const KwzCacheDesc desc = LoggingDesc(&log, 5);
    KwzCache* cache = KwzCacheCreate(&desc);
    ASSERT_NE(cache, nullptr);

    const Item a = Key(1);
    auto* stored = static_cast<Item*>(KwzCacheAdd(cache, &a, false));
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &a);
    EXPECT_EQ(stored->key, 1u) << "answer 0 copies the bytes";
    EXPECT_EQ(KwzCacheAdd(cache, &a, false), nullptr) << "an equal item is never stored twice";

    log.assignAnswer = 7;
    const Item b = Key(2);
    EXPECT_EQ(KwzCacheAdd(cache, &b, false), nullptr);
    // A total of 1 also shows that refusing the duplicate above destroyed nothing.
    EXPECT_EQ(log.destructed, 1) << "a failed item is destroyed before it is freed";
    EXPECT_EQ(KwzCacheCount(cache, -1), 1);

    EXPECT_EQ(KwzCacheFind(cache, &a), stored);
    EXPECT_FALSE(KwzCacheRemove(cache, &b));
    EXPECT_TRUE(KwzCacheRemove(cache, &a));
    EXPECT_EQ(KwzCacheFind(cache, &a), nullptr);
    EXPECT_EQ(log.destructed, 2);
    KwzCacheDestroy(cache);
}

TEST(KwzCacheCore, DestroyAndRemoveAllDestroyEveryItem)
{
    HookLog log;
    const KwzCacheDesc desc = LoggingDesc(&log, 3);
    KwzCache* cache = KwzCacheCreate(&desc);
    for (uint32_t k = 0; k < 10; ++k) {
        const Item item = Key(k);
        // The last argument alternates so that both ways of adding are covered.
        ASSERT_NE(KwzCacheAdd(cache, &item, k % 2 == 0), nullptr);
    }
    // A null item means remove everything. The cache stays usable, and the 4 items added later
    // bring both totals to 14.
    EXPECT_TRUE(KwzCacheRemove(cache, nullptr));
    EXPECT_EQ(log.destructed, 10);
    EXPECT_EQ(KwzCacheCount(cache, -1), 0);
    EXPECT_EQ(KwzCacheEnum(cache, true), nullptr);
    for (uint32_t k = 0; k < 4; ++k) {
        const Item item = Key(k);
        KwzCacheAdd(cache, &item, false);
    }
    KwzCacheDestroy(cache);
    EXPECT_EQ(log.destructed, 14);
    EXPECT_EQ(log.constructed, 14);
}

TEST(CKwzCacheLimits, CountLimitEvictsOldestAddedOrLeastRecentlyPut)
{
    CKwzCache<Item> added;
    ASSERT_TRUE(added.Create(2, 0, 0, 17));
    for (uint32_t k : {1u, 2u, 3u})
        ASSERT_NE(added.Add(Key(k)), nullptr);
    // Add appends at the tail, so the head is the oldest item; the third add exceeds the limit of
    // 2 and drops key 1.
    EXPECT_EQ(KeysFromHead(added), (std::vector<uint32_t>{2, 3}));

    CKwzCache<Item> put;
    ASSERT_TRUE(put.Create(2, 0, 0, 17));
    for (uint32_t k : {1u, 2u, 3u})
        ASSERT_NE(put.Put(Key(k)), nullptr);
    // Sorting hides the order, so this checks just which keys survive; the next check covers the
    // order, with the newest key at the head.
    EXPECT_EQ(Sorted(KeysFromHead(put)), (std::vector<uint32_t>{2, 3}));
    ASSERT_NE(put.Put(Key(4)), nullptr);
    EXPECT_EQ(KeysFromHead(put), (std::vector<uint32_t>{4, 3}));
}

TEST(CKwzCacheLimits, CostLimitRespectsMinimumCount)
{
    CKwzCache<Item> cache;
    ASSERT_TRUE(cache.Create(0, 10, 0, 17));
    EXPECT_EQ(cache.Add(Key(1, 10)), nullptr) << "an item alone at the limit is refused";
    ASSERT_NE(cache.Add(Key(1, 4)), nullptr);
    ASSERT_NE(cache.Add(Key(2, 4)), nullptr);
    ASSERT_NE(cache.Add(Key(3, 4)), nullptr);
    EXPECT_EQ(KeysFromHead(cache), (std::vector<uint32_t>{2, 3})) << "total 12 > 10 evicts the oldest";

    CKwzCache<Item> kept;
    ASSERT_TRUE(kept.Create(0, 10, 5, 17));
    for (uint32_t k = 1; k <= 3; ++k)
        ASSERT_NE(kept.Add(Key(k, 4)), nullptr);
    // The costs now total 4+4+4+10 = 22, far over 10, yet the minimum count of 5 holds eviction
    // back. It also lets in an item of cost 10, which the first cache refused.
    ASSERT_NE(kept.Add(Key(4, 10)), nullptr);
    EXPECT_EQ(KeysFromHead(kept).size(), 4u) << "no eviction while at most 5 items are held";
}

TEST(CKwzCacheLimits, FullBucketDropsItsOldestEntryOnlyWhenALimitIsSet)
{
    CKwzCache<Item> limited;
    // The count limit of 1000 is far above the 129 items added, so the loss of key 0 can come only
    // from the bucket, which keeps 128 entries.
    ASSERT_TRUE(limited.Create(1000, 0, 0, 17));
    for (uint32_t k = 0; k < 129; ++k)
        ASSERT_NE(limited.Add(SameBucket(k)), nullptr);
    EXPECT_EQ(limited.Find(SameBucket(0)), nullptr);
    EXPECT_NE(limited.Find(SameBucket(1)), nullptr);
    EXPECT_NE(limited.Find(SameBucket(128)), nullptr);

    CKwzCache<Item> unlimited;
    ASSERT_TRUE(unlimited.Create(0, 0, 0, 17));
    for (uint32_t k = 0; k < 200; ++k)
        ASSERT_NE(unlimited.Add(SameBucket(k)), nullptr);
    EXPECT_NE(unlimited.Find(SameBucket(0)), nullptr);
    EXPECT_EQ(KeysFromHead(unlimited).size(), 200u);
}

TEST(KwzCacheCore, EnumerationBothWaysAndStats)
{
    HookLog log;
    const KwzCacheDesc desc = LoggingDesc(&log, 4);
    KwzCache* cache = KwzCacheCreate(&desc);
    for (uint32_t k = 1; k <= 5; ++k) {
        const Item item = Key(k);
        KwzCacheAdd(cache, &item, false);
    }
    std::vector<uint32_t> backwards;
    KwzCacheEntry* cursor = KwzCacheEnum(cache, false);
    while (cursor)
        backwards.push_back(static_cast<Item*>(KwzCachePrev(cache, &cursor))->key);
    EXPECT_EQ(backwards, (std::vector<uint32_t>{5, 4, 3, 2, 1}));

    // Touching moves an item to the head without reordering the rest.
    const Item three = Key(3);
    ASSERT_NE(KwzCacheFindTouch(cache, &three), nullptr);
    std::vector<uint32_t> forwards;
    cursor = KwzCacheEnum(cache, true);
    while (cursor)
        forwards.push_back(static_cast<Item*>(KwzCacheNext(cache, &cursor))->key);
    EXPECT_EQ(forwards, (std::vector<uint32_t>{3, 1, 2, 4, 5}));

    KwzCacheStatsInfo stats{};
    // The size field is still zero here; the caller must fill it in before the structure is
    // accepted.
    EXPECT_FALSE(KwzCacheStats(cache, &stats));
    stats.cbSize = KWZ_CACHE_STATS_SIZE;
    ASSERT_TRUE(KwzCacheStats(cache, &stats));
    EXPECT_EQ(stats.nItems, 5u);
    uint32_t inBuckets = 0;
    // A bucket index from 0 to 3 counts that bucket, -1 counts the whole cache, and an index past
    // the end answers -1.
    for (int32_t b = 0; b < 4; ++b)
        inBuckets += static_cast<uint32_t>(KwzCacheCount(cache, b));
    EXPECT_EQ(inBuckets, 5u);
    EXPECT_EQ(KwzCacheCount(cache, 4), -1);
    EXPECT_GE(stats.nLargestBucket, stats.nSmallestBucket);
    EXPECT_EQ(stats.pCache, cache);
    KwzCacheDestroy(cache);
}

TEST(KwzCacheHashStringTest, LettersFoldToUpperCaseOnly)
{
    EXPECT_EQ(KwzCacheHashString(L"ab"), 2211u);
    EXPECT_EQ(KwzCacheHashString(L"AB"), 2211u);
    // Accented letters keep their case, so strings that differ only there hash differently.
    EXPECT_NE(KwzCacheHashString(L"\u00e9"), KwzCacheHashString(L"\u00c9"));
    EXPECT_EQ(KwzCacheHashString(nullptr), 0u);
}

}  // namespace
