/*
 * Keeps each item in one heap block behind its entry header, linked both into a hash bucket's
 * chain, which serves lookup, and into a circular usage ring, which serves enumeration and
 * eviction. Adding refuses duplicates, fills the new block through the hook, links it into both
 * structures and only then evicts. Counts and costs must change together with the links, since the
 * limits are judged from them. A stored item must keep its hash, because eviction finds its bucket
 * by hashing it again.
 */
#include "foundation/CKwzCache.h"

#include "foundation/KwzPlatform.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

struct KwzCacheEntry {
    KwzCacheEntry* next;  // usage ring
    KwzCacheEntry* prev;
    KwzCacheEntry* chain;  // bucket chain
    uint32_t cost;
};

namespace {

struct Bucket {
    KwzCacheEntry* head;
    uint32_t count;
};

// The item follows its entry header, aligned for any type.
constexpr size_t kItemOffset =
    (sizeof(KwzCacheEntry) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

void* ItemOf(KwzCacheEntry* entry)
{
    return reinterpret_cast<unsigned char*>(entry) + kItemOffset;
}

}  // namespace

struct KwzCache {
    KwzCacheDesc desc;
    uint32_t totalCost;
    uint32_t count;
    KwzCacheEntry* head;
    Bucket* buckets;
};

namespace {

uint32_t CallHook(const KwzCache* cache, uint32_t operation, const void* item, const void* other = nullptr)
{
    // The hash, equality and cost operations only read the item they are given.
    return cache->desc.hook(operation, const_cast<void*>(item), other, cache->desc.userData);
}

Bucket& BucketOf(KwzCache* cache, const void* key)
{
    return cache->buckets[CallHook(cache, KWZ_CACHE_HASH, key) % cache->desc.nBuckets];
}

KwzCacheEntry* FindEntry(KwzCache* cache, const Bucket& bucket, const void* key)
{
    for (KwzCacheEntry* e = bucket.head; e; e = e->chain) {
        if (CallHook(cache, KWZ_CACHE_EQUAL, ItemOf(e), key) != 0)
            return e;
    }
    return nullptr;
}

// Places the entry at the ring's tail: C linked into A, B gives A, B, C with A still the head. A
// caller that wants it first moves the head afterwards.
void LinkBeforeHead(KwzCache* cache, KwzCacheEntry* entry)
{
    if (!cache->head) {
        entry->next = entry->prev = entry;
        cache->head = entry;
        return;
    }
    KwzCacheEntry* head = cache->head;
    entry->next = head;
    entry->prev = head->prev;
    head->prev->next = entry;
    head->prev = entry;
}

void UnlinkFromRing(KwzCache* cache, KwzCacheEntry* entry)
{
    // An entry that is its own neighbour is the last one, so the ring becomes empty.
    if (entry->next == entry) {
        cache->head = nullptr;
        return;
    }
    entry->prev->next = entry->next;
    entry->next->prev = entry->prev;
    if (cache->head == entry)
        cache->head = entry->next;
}

void RemoveEntry(KwzCache* cache, Bucket& bucket, KwzCacheEntry* entry)
{
    // Following the address of each link treats the bucket's first entry like later ones. The
    // entry must be in this bucket, for the loop has no end test.
    KwzCacheEntry** link = &bucket.head;
    while (*link != entry)
        link = &(*link)->chain;
    *link = entry->chain;
    --bucket.count;
    UnlinkFromRing(cache, entry);
    cache->totalCost -= entry->cost;
    --cache->count;
    CallHook(cache, KWZ_CACHE_DESTRUCT, ItemOf(entry));
    std::free(entry);
}

void RemoveAllEntries(KwzCache* cache)
{
    for (uint32_t b = 0; b < cache->desc.nBuckets; ++b) {
        Bucket& bucket = cache->buckets[b];
        for (KwzCacheEntry* e = bucket.head; e;) {
            // The chain link is read before its entry is freed. The ring is not unlinked entry by
            // entry; resetting the head below drops it whole.
            KwzCacheEntry* next = e->chain;
            CallHook(cache, KWZ_CACHE_DESTRUCT, ItemOf(e));
            std::free(e);
            e = next;
        }
        bucket = Bucket{nullptr, 0};
    }
    cache->head = nullptr;
    cache->totalCost = 0;
    cache->count = 0;
}

bool OverLimits(const KwzCache* cache)
{
    const KwzCacheDesc& d = cache->desc;
    // The cost limit yields to nMinCount: with nMaxCost 100, a total of 120 and nMinCount 3, three
    // items may stay but four are too many. The count limit has no such exception.
    const bool overCost = d.nMaxCost > 0 && cache->totalCost > static_cast<uint32_t>(d.nMaxCost) &&
                          static_cast<int64_t>(cache->count) > d.nMinCount;
    const bool overCount = d.nMaxCount > 0 && static_cast<int64_t>(cache->count) > d.nMaxCount;
    return overCost || overCount;
}

}  // namespace

KwzCache* KwzCacheCreate(const KwzCacheDesc* desc)
{
    // Zero buckets must be refused because the bucket index is a remainder by that number.
    if (!desc || desc->cbSize != KWZ_CACHE_DESC_SIZE || desc->nBuckets == 0 || desc->nBuckets > KWZ_CACHE_MAX_BUCKETS ||
        !desc->hook)
        return nullptr;
    auto* cache = static_cast<KwzCache*>(std::calloc(1, sizeof(KwzCache)));
    auto* buckets = static_cast<Bucket*>(std::calloc(desc->nBuckets, sizeof(Bucket)));
    if (!cache || !buckets) {
        std::free(cache);
        std::free(buckets);
        _IntSetLastError(2);  // out of memory
        return nullptr;
    }
    cache->desc = *desc;
    cache->buckets = buckets;
    return cache;
}

void KwzCacheDestroy(KwzCache* cache)
{
    if (!cache)
        return;
    RemoveAllEntries(cache);
    std::free(cache->buckets);
    std::free(cache);
}

void* KwzCacheAdd(KwzCache* cache, const void* key, bool put)
{
    if (!cache || !key)
        return nullptr;
    const KwzCacheDesc& d = cache->desc;
    Bucket& bucket = BucketOf(cache, key);
    if (FindEntry(cache, bucket, key))
        return nullptr;

    uint32_t cost = 0;
    if (d.nMaxCost > 0) {
        cost = CallHook(cache, KWZ_CACHE_COST, key);
        // A key that would use up the whole limit is refused once nMinCount items are held. With
        // nMaxCost 100 and nMinCount 2, a key of cost 100 is taken as the second item but not as
        // the third.
        if (cost >= static_cast<uint32_t>(d.nMaxCost) && static_cast<int64_t>(cache->count) >= d.nMinCount)
            return nullptr;
    }

    const size_t itemBytes = std::max<size_t>(d.cbItem, 4);
    auto* entry = static_cast<KwzCacheEntry*>(std::calloc(1, kItemOffset + itemBytes));
    if (!entry) {
        _IntSetLastError(2);  // out of memory
        return nullptr;
    }
    void* item = ItemOf(entry);
    CallHook(cache, KWZ_CACHE_CONSTRUCT, item);
    // The entry is not linked yet, so a failing hook needs only the destruct call and the free to
    // undo everything.
    const uint32_t assigned = d.hook(KWZ_CACHE_ASSIGN, item, key, d.userData);
    if (assigned == 0) {
        std::memcpy(item, key, d.cbItem);
    } else if (assigned != 1) {
        CallHook(cache, KWZ_CACHE_DESTRUCT, item);
        std::free(entry);
        return nullptr;
    }
    // The cost is remembered so that removal subtracts exactly what was added here.
    entry->cost = cost;
    cache->totalCost += cost;
    ++cache->count;
    ++bucket.count;

    // Put grows the chain at its front and add at its end, so the oldest entry is the last or the
    // first one respectively. The bucket eviction below relies on this.
    if (put || !bucket.head) {
        entry->chain = bucket.head;
        bucket.head = entry;
    } else {
        KwzCacheEntry* last = bucket.head;
        while (last->chain)
            last = last->chain;
        last->chain = entry;
    }

    const bool wasEmpty = cache->head == nullptr;
    LinkBeforeHead(cache, entry);
    // The entry was linked at the tail; moving the head onto it makes it first without changing
    // any neighbour.
    if (put || wasEmpty)
        cache->head = entry;

    if (d.nMaxCount > 0 || d.nMaxCost > 0) {
        // The count includes the new entry, so the 129th in a bucket triggers this, and one
        // removal brings it back to 128. Age here is chain order, which KwzCacheFindTouch does not
        // change. Without a count or cost limit nothing is evicted.
        if (bucket.count > static_cast<uint32_t>(KWZ_CACHE_BUCKET_LIMIT) &&
            static_cast<int64_t>(cache->count) > d.nMinCount) {
            KwzCacheEntry* victim = bucket.head;
            if (put) {
                while (victim->chain)
                    victim = victim->chain;
            }
            RemoveEntry(cache, bucket, victim);
        }
        while (OverLimits(cache)) {
            // Put evicts from the tail, add from the head. With nMaxCount 3, putting D onto C, B,
            // A gives D, C, B, A and drops A.
            KwzCacheEntry* victim = put ? cache->head->prev : cache->head;
            // The new entry is reached only when it is alone. It stays even if still over a limit,
            // so the answered pointer is valid.
            if (victim == entry)
                break;
            RemoveEntry(cache, BucketOf(cache, ItemOf(victim)), victim);
        }
    }
    return item;
}

void* KwzCacheFind(KwzCache* cache, const void* key)
{
    if (!cache || !key)
        return nullptr;
    KwzCacheEntry* entry = FindEntry(cache, BucketOf(cache, key), key);
    return entry ? ItemOf(entry) : nullptr;
}

void* KwzCacheFindTouch(KwzCache* cache, const void* key)
{
    if (!cache || !key)
        return nullptr;
    KwzCacheEntry* entry = FindEntry(cache, BucketOf(cache, key), key);
    if (!entry)
        return nullptr;
    // Moved, not rotated to: the other entries keep their order of use.
    if (cache->head != entry) {
        // The entry is not the head, so the ring cannot become empty here. Touching C in A, B, C,
        // D gives C, A, B, D.
        UnlinkFromRing(cache, entry);
        LinkBeforeHead(cache, entry);
        cache->head = entry;
    }
    return ItemOf(entry);
}

bool KwzCacheRemove(KwzCache* cache, const void* key)
{
    if (!cache)
        return false;
    if (!key) {
        RemoveAllEntries(cache);
        return true;
    }
    Bucket& bucket = BucketOf(cache, key);
    KwzCacheEntry* entry = FindEntry(cache, bucket, key);
    if (!entry)
        return false;
    RemoveEntry(cache, bucket, entry);
    return true;
}

KwzCacheEntry* KwzCacheEnum(KwzCache* cache, bool fromHead)
{
    if (!cache || !cache->head)
        return nullptr;
    // The entry before the head is the tail, so walking back from it with KwzCachePrev visits the
    // whole ring, as KwzCacheNext does from the head.
    return fromHead ? cache->head : cache->head->prev;
}

void* KwzCacheNext(KwzCache* cache, KwzCacheEntry** cursor)
{
    if (!cache || !cursor || !*cursor)
        return nullptr;
    // The cursor moves before the item is answered, so the caller may remove that item and
    // continue. Removing the entry the cursor now stands on would leave it dangling.
    KwzCacheEntry* entry = *cursor;
    *cursor = entry->next == cache->head ? nullptr : entry->next;
    return ItemOf(entry);
}

void* KwzCachePrev(KwzCache* cache, KwzCacheEntry** cursor)
{
    if (!cache || !cursor || !*cursor)
        return nullptr;
    KwzCacheEntry* entry = *cursor;
    *cursor = entry == cache->head ? nullptr : entry->prev;
    return ItemOf(entry);
}

int32_t KwzCacheCount(const KwzCache* cache, int32_t bucket)
{
    if (!cache)
        return -1;
    if (bucket == -1)
        return static_cast<int32_t>(cache->count);
    if (bucket < 0 || static_cast<uint32_t>(bucket) >= cache->desc.nBuckets)
        return -1;
    return static_cast<int32_t>(cache->buckets[bucket].count);
}

bool KwzCacheStats(const KwzCache* cache, KwzCacheStatsInfo* stats)
{
    if (!cache || !stats || stats->cbSize != KWZ_CACHE_STATS_SIZE)
        return false;
    stats->nItems = cache->count;
    stats->nTotalCost = cache->totalCost;
    stats->nLargestBucket = 0;
    // Zero means no filled bucket seen yet: counts 0, 5, 2 give smallest 2, largest 5 and one
    // empty bucket.
    stats->nSmallestBucket = 0;
    stats->nEmptyBuckets = 0;
    for (uint32_t b = 0; b < cache->desc.nBuckets; ++b) {
        const uint32_t n = cache->buckets[b].count;
        stats->nLargestBucket = std::max(stats->nLargestBucket, n);
        if (n == 0)
            ++stats->nEmptyBuckets;
        else if (stats->nSmallestBucket == 0 || n < stats->nSmallestBucket)
            stats->nSmallestBucket = n;
    }
    stats->pCache = cache;
    return true;
}

void KwzCacheSetHook(KwzCacheDesc* desc, uint64_t userData, KwzCacheHook hook)
{
    if (!desc)
        return;
    // KwzCacheCreate copies the descriptor, so a hook set here reaches only caches created
    // afterwards.
    desc->userData = userData;
    desc->hook = hook;
}

uint32_t KwzCacheHashString(const wchar_t* text)
{
    uint32_t hash = 0;
    if (!text)
        return hash;
    for (; *text; ++text) {
        wchar_t c = *text;
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        // Unsigned arithmetic wraps on long texts. For "ab" the steps are 65, then 65 * 33 + 66 =
        // 2211, the same as for "AB".
        hash = hash * 33u + static_cast<uint32_t>(c);
    }
    return hash;
}
