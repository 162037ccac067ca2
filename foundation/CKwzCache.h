// Bounded cache of fixed-size items found by a hash of their content.
//
// Items live in hash buckets and in one circular usage ring. When a count or cost
// limit is set, the cache evicts the oldest items once it passes a limit, and the
// oldest entry of a bucket that grows past 128 entries. Two ways of filling it
// differ in what "oldest" means: with add the ring's head is the item stored first;
// with put the head is the item put last and the least recently put one is evicted.
// An untyped core works through one hook function; CKwzCache puts a typed face on it.
// A cache is not guarded: it belongs to the thread that uses it.
#pragma once

#include <cstdint>
#include <cstring>

// Hook operations.
inline constexpr uint32_t KWZ_CACHE_HASH = 0;       // hash of item
inline constexpr uint32_t KWZ_CACHE_EQUAL = 1;      // stored item equal to key (other)? non-zero when equal
inline constexpr uint32_t KWZ_CACHE_CONSTRUCT = 2;  // prepare a new item's storage
inline constexpr uint32_t KWZ_CACHE_DESTRUCT = 3;   // an item is about to be freed
inline constexpr uint32_t KWZ_CACHE_COST = 4;       // cost of the key (item) about to be added
inline constexpr uint32_t KWZ_CACHE_ASSIGN = 5;     // fill item from other: 0 not handled, 1 done, else failure

// For the hash, equality and cost operations the items are only read.
using KwzCacheHook = uint32_t (*)(uint32_t operation, void* item, const void* other, uint64_t userData);

inline constexpr uint32_t KWZ_CACHE_DESC_SIZE = 40;
inline constexpr uint32_t KWZ_CACHE_MAX_BUCKETS = 65530;
inline constexpr uint32_t KWZ_CACHE_STATS_SIZE = 32;
inline constexpr int32_t KWZ_CACHE_BUCKET_LIMIT = 128;

struct KwzCacheDesc {
    uint32_t cbSize;    // KWZ_CACHE_DESC_SIZE
    uint32_t cbItem;    // bytes of one item
    int32_t nMaxCount;  // 0: no limit
    int32_t nMaxCost;   // 0: no limit
    int32_t nMinCount;  // the cost and bucket limits evict only while more items are held
    uint32_t nBuckets;  // 1 to KWZ_CACHE_MAX_BUCKETS
    uint64_t userData;  // handed to every hook call
    KwzCacheHook hook;
};
static_assert(sizeof(KwzCacheDesc) == KWZ_CACHE_DESC_SIZE);

struct KwzCacheStatsInfo {
    uint32_t cbSize;  // KWZ_CACHE_STATS_SIZE
    uint32_t nItems;
    uint32_t nTotalCost;
    uint32_t nLargestBucket;
    uint32_t nSmallestBucket;  // smallest non-zero bucket count; 0 when all are empty
    uint32_t nEmptyBuckets;
    const struct KwzCache* pCache;
};
static_assert(sizeof(KwzCacheStatsInfo) == KWZ_CACHE_STATS_SIZE);

struct KwzCache;
struct KwzCacheEntry;

// Null when the descriptor's size is not 40, the bucket count is outside 1 to 65530,
// no hook is given, or memory runs out (last error 2).
KwzCache* KwzCacheCreate(const KwzCacheDesc* desc);
// Removes every item (destruct hook each) and frees the cache.
void KwzCacheDestroy(KwzCache* cache);
// Stores a copy of key; answers the stored item, or null when an equal item is
// already stored, the key costs too much, the assign hook fails or memory runs out.
void* KwzCacheAdd(KwzCache* cache, const void* key, bool put);
// The stored item equal to key, or null; the usage ring is unchanged.
void* KwzCacheFind(KwzCache* cache, const void* key);
// As KwzCacheFind, and the found item becomes the most recent one (the ring's head).
void* KwzCacheFindTouch(KwzCache* cache, const void* key);
// With a key: false when no equal item is stored, else removes it. With null:
// removes every item.
bool KwzCacheRemove(KwzCache* cache, const void* key);
// A cursor at the ring's head (fromHead) or at the entry before it; null when empty.
KwzCacheEntry* KwzCacheEnum(KwzCache* cache, bool fromHead);
// The cursor's item; the cursor moves on and becomes null when it comes round to
// the head again.
void* KwzCacheNext(KwzCache* cache, KwzCacheEntry** cursor);
// The cursor's item; the cursor moves back and becomes null once the head's item
// was answered.
void* KwzCachePrev(KwzCache* cache, KwzCacheEntry** cursor);
// The items of the cache (bucket -1) or of one bucket; -1 for a bucket that does
// not exist.
int32_t KwzCacheCount(const KwzCache* cache, int32_t bucket);
// False unless stats->cbSize is 32.
bool KwzCacheStats(const KwzCache* cache, KwzCacheStatsInfo* stats);
void KwzCacheSetHook(KwzCacheDesc* desc, uint64_t userData, KwzCacheHook hook);

// Hash of a wide text: h = h * 33 + c from 0, with a to z taken as A to Z.
uint32_t KwzCacheHashString(const wchar_t* text);

// Default cost and assignment of a cached item type; a type may specialise them.
template <class T>
uint32_t KwzCacheItemCost(const T*)
{
    return 0;
}

// 0: not handled, so the item is copied as bytes.
template <class T>
uint32_t KwzCacheItemAssign(T*, const T*)
{
    return 0;
}

// Typed cache of copies of T. T answers GetHash() and Compare(other), the latter
// non-zero when the two are equal; items are copied as bytes.
template <class T>
class CKwzCache {
public:
    CKwzCache() = default;
    CKwzCache(const CKwzCache&) = delete;
    CKwzCache& operator=(const CKwzCache&) = delete;
    ~CKwzCache() { KwzCacheDestroy(m_pCache); }

    // Replaces any cache held before; false when the arguments are refused or memory
    // runs out.
    bool Create(int32_t maxCount, int32_t maxCost, int32_t minCount, uint32_t buckets)
    {
        KwzCacheDestroy(m_pCache);
        KwzCacheDesc desc{KWZ_CACHE_DESC_SIZE, sizeof(T), maxCount, maxCost, minCount, buckets, 0, nullptr};
        KwzCacheSetHook(&desc, reinterpret_cast<uintptr_t>(this), &s_CacheFunc);
        m_pCache = KwzCacheCreate(&desc);
        return m_pCache != nullptr;
    }

    T* Add(const T& item) { return static_cast<T*>(KwzCacheAdd(m_pCache, &item, false)); }
    T* Put(const T& item) { return static_cast<T*>(KwzCacheAdd(m_pCache, &item, true)); }
    T* Find(const T& item) { return static_cast<T*>(KwzCacheFind(m_pCache, &item)); }
    // Null removes every item.
    bool Remove(const T* item) { return KwzCacheRemove(m_pCache, item); }
    KwzCacheEntry* Enum(int8_t fromHead) { return KwzCacheEnum(m_pCache, fromHead != 0); }
    T* Next(KwzCacheEntry** cursor) { return static_cast<T*>(KwzCacheNext(m_pCache, cursor)); }

    static uint32_t s_CacheFunc(uint32_t operation, void* item, const void* other, uint64_t)
    {
        switch (operation) {
            case KWZ_CACHE_HASH: return static_cast<const T*>(item)->GetHash();
            case KWZ_CACHE_EQUAL: return static_cast<const T*>(item)->Compare(*static_cast<const T*>(other)) ? 1u : 0u;
            case KWZ_CACHE_CONSTRUCT:
            case KWZ_CACHE_DESTRUCT: return 1;
            case KWZ_CACHE_COST: return KwzCacheItemCost(static_cast<const T*>(item));
            case KWZ_CACHE_ASSIGN:
                if (KwzCacheItemAssign(static_cast<T*>(item), static_cast<const T*>(other)) == 0)
                    s_Assignment(static_cast<T*>(item), static_cast<const T*>(other));
                return 1;
            default: return 0;
        }
    }

    static void s_Assignment(T* dst, const T* src)
    {
        std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(T));
    }

private:
    KwzCache* m_pCache = nullptr;
};
