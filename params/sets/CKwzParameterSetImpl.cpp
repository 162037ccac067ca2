/*
 * Implements a parameter set as a hash table of chained nodes, each holding an id and an owning
 * value, together with the operations that compare and combine whole sets. Writes end in Store,
 * which finds or adds the node and takes over the value; lookups go through Find. Enumeration
 * numbers the nodes in bucket order and keeps a cursor to the next one, so changes that add,
 * remove or reorder nodes must invalidate that cursor. The combining operations walk one set, look
 * up or copy items of the other, and recurse into nested sets. Initialize has to succeed before
 * other use.
 */
#include "params/sets/CKwzParameterSetImpl.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <vector>

#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/IKwzParameterArray.h"

namespace {

constexpr size_t kInitialBuckets = 193;

// Roughly doubling primes; the table grows to the first one that holds the items.
constexpr size_t kBucketPrimes[] = {
    53,       97,        193,       389,       769,       1543,       3079,       6151,       12289,    24593,
    49157,    98317,     196613,    393241,    786433,    1572869,    3145739,    6291469,    12582917, 25165843,
    50331653, 100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473, 4294967291,
};

// Chooses how directly nested sets are compared: by IsEquivalent or by IsSubsetOf. Array elements
// are compared as Equivalent in either case.
enum class Comparison { Equivalent, Subset };

uint64_t AddressOf(const void* pointer)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
}

// Compares addresses, not types, so an id stored with an empty value still counts as present.
bool IsMissing(const tagKWZPARAM* item)
{
    return item == KwzParamEmptyItem();
}

// Declared ahead because ArraysEqual and PairEqual call each other for nested arrays.
bool PairEqual(Comparison comparison, uint32_t id, const tagKWZPARAM& a, const tagKWZPARAM& b,
               KwzParamCompareFn compare);

// Arrays are equal when their counts are and every element pair is equal under the
// rules of IsEquivalent, the index standing for the id.
bool ArraysEqual(IKwzParameterArray* a, IKwzParameterArray* b, KwzParamCompareFn compare)
{
    const int64_t count = a->GetCount();
    if (count != b->GetCount())
        return false;
    for (int64_t i = 0; i < count; ++i) {
        if (!PairEqual(Comparison::Equivalent, static_cast<uint32_t>(i), *a->GetItemParam(i), *b->GetItemParam(i),
                       compare))
            return false;
    }
    return true;
}

// The compare function sees only plain values and must not be null here. When just one side is a
// set or an array, the other side's pointer is null and the pair is unequal.
bool PairEqual(Comparison comparison, uint32_t id, const tagKWZPARAM& a, const tagKWZPARAM& b,
               KwzParamCompareFn compare)
{
    if (a.type == KWZ_PARAM_SET || b.type == KWZ_PARAM_SET) {
        IKwzParameterSet* setA = a.GetSet();
        IKwzParameterSet* setB = b.GetSet();
        if (!setA || !setB)
            return false;
        return comparison == Comparison::Subset ? setA->IsSubsetOf(setB, compare) : setA->IsEquivalent(setB, compare);
    }
    if (a.type == KWZ_PARAM_ARRAY || b.type == KWZ_PARAM_ARRAY) {
        IKwzParameterArray* arrayA = a.GetArray();
        IKwzParameterArray* arrayB = b.GetArray();
        return arrayA && arrayB && ArraysEqual(arrayA, arrayB, compare);
    }
    return compare(id, &a, &b);
}

// What a nested set does with the other side's: intersect with it, or keep the union.
using NestedNarrowing = bool (IKwzParameterSet::*)(IKwzParameterSet*, KwzParamCompareFn);

// Equality while narrowing: a nested set of this side is narrowed in place by the
// other's and counts as equal when it keeps items; arrays need equal counts and element
// pairs equal in the same way.
bool PairNarrows(uint32_t id, const tagKWZPARAM& mine, const tagKWZPARAM& theirs, KwzParamCompareFn compare,
                 NestedNarrowing narrow)
{
    if (mine.type == KWZ_PARAM_SET || theirs.type == KWZ_PARAM_SET) {
        IKwzParameterSet* setMine = mine.GetSet();
        IKwzParameterSet* setTheirs = theirs.GetSet();
        if (!setMine || !setTheirs)
            return false;
        // A nested set left without items counts as different, so that the caller can drop it
        // instead of keeping an empty shell.
        return (setMine->*narrow)(setTheirs, compare) && setMine->GetItemCount() > 0;
    }
    if (mine.type == KWZ_PARAM_ARRAY || theirs.type == KWZ_PARAM_ARRAY) {
        IKwzParameterArray* arrayMine = mine.GetArray();
        IKwzParameterArray* arrayTheirs = theirs.GetArray();
        if (!arrayMine || !arrayTheirs)
            return false;
        const int64_t count = arrayMine->GetCount();
        if (count != arrayTheirs->GetCount())
            return false;
        // A mismatch at a later index leaves earlier elements already narrowed; callers then drop
        // or empty the whole array, so the partial result is not kept.
        for (int64_t i = 0; i < count; ++i) {
            if (!PairNarrows(static_cast<uint32_t>(i), *arrayMine->GetItemParam(i), *arrayTheirs->GetItemParam(i),
                             compare, narrow))
                return false;
        }
        return true;
    }
    return compare(id, &mine, &theirs);
}

bool PairIntersect(uint32_t id, const tagKWZPARAM& mine, const tagKWZPARAM& theirs, KwzParamCompareFn compare)
{
    return PairNarrows(id, mine, theirs, compare, &IKwzParameterSet::Intersect);
}

KwzParamCompareFn OrDefault(KwzParamCompareFn compare)
{
    // Applied once at the start of each public comparison, so that the helpers can call the
    // function unchecked.
    return compare ? compare : KwzParamIsEqual;
}

}  // namespace

CKwzParameterSetImpl::CKwzParameterSetImpl(uint32_t setId) : m_setId(setId) {}

CKwzParameterSetImpl::~CKwzParameterSetImpl()
{
    // The buckets hold plain pointers, so the vector would not free the nodes by itself.
    FreeNodes();
}

bool CKwzParameterSetImpl::Initialize()
{
    try {
        // Lookups take the id modulo the bucket count, so the table must not stay at size zero.
        // Doing this outside the constructor lets a failed allocation be reported as false.
        m_buckets.assign(kInitialBuckets, nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

CKwzParameterSetImpl::Node* CKwzParameterSetImpl::Find(uint32_t id) const
{
    // With 193 buckets, ids 7 and 200 both land in bucket 7 and are told apart by the id kept in
    // the node.
    for (Node* node = m_buckets[id % m_buckets.size()]; node; node = node->next) {
        if (node->id == id)
            return node;
    }
    return nullptr;
}

// The bucket argument must be the node's own bucket; it is moved on only when the next node lies
// in a later chain. Null means the given node was the last.
CKwzParameterSetImpl::Node* CKwzParameterSetImpl::Following(const Node* node, size_t& bucket) const
{
    if (node->next)
        return node->next;
    for (size_t b = bucket + 1; b < m_buckets.size(); ++b) {
        if (m_buckets[b]) {
            bucket = b;
            return m_buckets[b];
        }
    }
    return nullptr;
}

// Ordinals start at 1 and follow bucket order, so finding one means counting from the first
// bucket. Step checks the range before calling.
CKwzParameterSetImpl::Node* CKwzParameterSetImpl::NodeAt(KWZPOSITION ordinal, size_t& bucket) const
{
    for (size_t b = 0; b < m_buckets.size(); ++b) {
        for (Node* node = m_buckets[b]; node; node = node->next) {
            if (--ordinal == 0) {
                bucket = b;
                return node;
            }
        }
    }
    return nullptr;
}

bool CKwzParameterSetImpl::Reserve(size_t count)
{
    // The table grows once there would be more items than buckets: adding item 194 to 193 buckets
    // moves to 389, the first listed prime not below 194.
    if (count <= m_buckets.size())
        return true;
    const auto* prime = std::lower_bound(std::begin(kBucketPrimes), std::end(kBucketPrimes), count);
    const size_t size = prime == std::end(kBucketPrimes) ? kBucketPrimes[std::size(kBucketPrimes) - 1] : *prime;
    std::vector<Node*> fresh;
    try {
        // The new table is allocated before any node is moved, so a failure leaves the set as it
        // was.
        fresh.assign(size, nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Each old chain is taken from its front and pushed onto the front of the new one.
    for (Node*& head : m_buckets) {
        while (Node* node = head) {
            head = node->next;
            Node*& target = fresh[node->id % size];
            node->next = target;
            target = node;
        }
    }
    m_buckets.swap(fresh);
    // Rehashing changes the node order, so the remembered ordinal may now belong to another node.
    Invalidate();
    return true;
}

void CKwzParameterSetImpl::FreeNodes()
{
    for (Node*& head : m_buckets) {
        while (Node* node = head) {
            // The successor is saved in the head before the node is deleted. The bucket array
            // itself stays, which keeps the set usable after RemoveAll.
            head = node->next;
            delete node;
        }
    }
    m_count = 0;
    Invalidate();
}

// Expects an owning value. On success the node owns it and the caller's value is a view; on
// failure the caller's value still owns it and releases it.
bool CKwzParameterSetImpl::Store(uint32_t id, CKwzParam& value)
{
    Node* node = Find(id);
    if (!node) {
        // Growing must come before the bucket is chosen, because it replaces the table and changes
        // which bucket the id belongs to.
        if (!Reserve(m_count + 1))
            return false;
        Node*& head = m_buckets[id % m_buckets.size()];
        node = new (std::nothrow) Node{head, id, CKwzParam()};
        if (!node) {
            _IntSetLastError(2);
            return false;
        }
        head = node;
        ++m_count;
        // A node pushed to the front of a chain shifts the ordinals behind it. Replacing the value
        // of an existing id keeps the order, so that path leaves the cursor alone.
        Invalidate();
    }
    // Assignment gives only a view; exchanging the borrowed flags afterwards turns it into a
    // transfer, so the value has one owner.
    node->value = value;
    node->value.flags &= static_cast<uint16_t>(~KWZ_PARAM_BORROWED);
    value.flags |= KWZ_PARAM_BORROWED;
    return true;
}

// Returns the node at the position and advances the position, which becomes 0 together with the
// last node. With three items it runs 1, 2, 3, 0.
CKwzParameterSetImpl::Node* CKwzParameterSetImpl::Step(KWZPOSITION& position)
{
    if (position == 0 || position > m_count) {
        position = 0;
        return nullptr;
    }
    size_t bucket = 0;
    Node* node = nullptr;
    // A straight walk continues from the remembered node. A second walk at another position misses
    // the cursor and falls back to counting from the start.
    if (m_cursorOrdinal == position) {
        node = m_cursorNode;
        bucket = m_cursorBucket;
    } else {
        node = NodeAt(position, bucket);
    }
    if (Node* next = Following(node, bucket)) {
        ++position;
        m_cursorOrdinal = position;
        m_cursorNode = next;
        m_cursorBucket = bucket;
    } else {
        position = 0;
        Invalidate();
    }
    return node;
}

uint32_t CKwzParameterSetImpl::GetSetID()
{
    return m_setId;
}

int64_t CKwzParameterSetImpl::GetItemCount()
{
    return static_cast<int64_t>(m_count);
}

KWZPOSITION CKwzParameterSetImpl::EnumItem()
{
    return m_count ? 1 : 0;
}

uint32_t CKwzParameterSetImpl::NextItem(KWZPOSITION& position, CKwzParam& value)
{
    Node* node = Step(position);
    if (!node)
        return 0;
    // The caller gets a borrowed view, valid only while the stored item keeps its value.
    value = node->value;
    return node->id;
}

bool CKwzParameterSetImpl::NextItemID(KWZPOSITION& position, uint32_t& id)
{
    Node* node = Step(position);
    if (node)
        id = node->id;
    // The answer says whether more items follow, so it is already false when the last id is
    // delivered.
    return position != 0;
}

bool CKwzParameterSetImpl::GetItemValue(uint32_t id, CKwzParam& value)
{
    Node* node = Find(id);
    if (!node)
        return false;
    value = node->value;
    return true;
}

const tagKWZPARAM* CKwzParameterSetImpl::GetItemParam(uint32_t id)
{
    Node* node = Find(id);
    // Nodes do not move when the table grows, so the pointer holds until the item is removed;
    // replacing the value changes what it shows.
    return node ? &node->value : KwzParamEmptyItem();
}

IKwzParameterSet* CKwzParameterSetImpl::GetSet(uint32_t id)
{
    return GetItemParam(id)->GetSet();
}

IKwzParameterArray* CKwzParameterSetImpl::GetArray(uint32_t id)
{
    return GetItemParam(id)->GetArray();
}

bool CKwzParameterSetImpl::SetItemValue(uint32_t id, CKwzParam& value)
{
    if (value.IsBorrowed()) {
        // A view has an owner already (perhaps the very item it replaces): the set
        // stores a copy of its own.
        CKwzParam copy;
        return KwzParamCopy(copy, value) && Store(id, copy);
    }
    return Store(id, value);
}

bool CKwzParameterSetImpl::RemoveItem(uint32_t id)
{
    // Walking the links instead of the nodes lets the first node of a chain be removed in the same
    // way as a later one.
    for (Node** link = &m_buckets[id % m_buckets.size()]; *link; link = &(*link)->next) {
        Node* node = *link;
        if (node->id == id) {
            *link = node->next;
            --m_count;
            // The cursor may point at this very node, and the ordinals behind it shift down by
            // one.
            Invalidate();
            delete node;
            return true;
        }
    }
    return false;
}

bool CKwzParameterSetImpl::SetItemSet(uint32_t id, IKwzParameterSet* set)
{
    if (!set)
        return false;
    // Takes over the caller's reference: the local value owns it until Store succeeds and releases
    // it if Store fails.
    CKwzParam value;
    value.ParamInit(KWZ_PARAM_SET);
    value.value = AddressOf(set);
    return Store(id, value);
}

bool CKwzParameterSetImpl::SetItemArray(uint32_t id, IKwzParameterArray* array)
{
    if (!array)
        return false;
    CKwzParam value;
    value.ParamInit(KWZ_PARAM_ARRAY);
    value.value = AddressOf(array);
    return Store(id, value);
}

IKwzParameterSet* CKwzParameterSetImpl::CreateItemSet(uint32_t id, uint32_t setId)
{
    IKwzParameterSet* set = KwzCreateParameterSet(setId);
    // The creation reference passes to the item, so the returned pointer is borrowed. After a
    // failed store the set has already been released and null is returned.
    return set && SetItemSet(id, set) ? set : nullptr;
}

IKwzParameterArray* CKwzParameterSetImpl::CreateItemArray(uint32_t id, int64_t count)
{
    IKwzParameterArray* array = KwzCreateParameterArray(count);
    return array && SetItemArray(id, array) ? array : nullptr;
}

bool CKwzParameterSetImpl::ItemExist(uint32_t id)
{
    return Find(id) != nullptr;
}

IKwzParameterSet* CKwzParameterSetImpl::RemoveAll(uint32_t setId)
{
    FreeNodes();
    m_setId = setId;
    // Returned without adding a reference.
    return this;
}

bool CKwzParameterSetImpl::Merge(IKwzParameterSet* other)
{
    if (!other)
        return false;
    // The other set may be nested in this one and lose its last reference here.
    const CKwzComPtr<IKwzParameterSet> hold(other, true);
    CKwzParam value;
    for (KWZPOSITION position = other->EnumItem(); position;) {
        const uint32_t id = other->NextItem(position, value);
        IKwzParameterSet* theirs = value.GetSet();
        // Only when both sides hold a set are they merged item by item; otherwise, arrays
        // included, the other's value replaces this one as a deep copy. A failure keeps what was
        // merged up to then.
        if (IKwzParameterSet* mine = GetSet(id); mine && theirs) {
            if (!mine->Merge(theirs))
                return false;
            continue;
        }
        CKwzParam copy;
        if (!KwzParamCopy(copy, value) || !SetItemValue(id, copy))
            return false;
    }
    return true;
}

bool CKwzParameterSetImpl::Clear()
{
    // Empties values but keeps the ids, the item count and the nested containers, which are
    // cleared in place; a nested array keeps its length.
    for (Node* head : m_buckets) {
        for (Node* node = head; node; node = node->next) {
            if (IKwzParameterArray* array = node->value.GetArray())
                array->Clear();
            else if (IKwzParameterSet* set = node->value.GetSet()) {
                if (!set->Clear())
                    return false;
            } else {
                KwzParamClear(node->value);
            }
        }
    }
    return true;
}

IKwzParameterSet* CKwzParameterSetImpl::Clone()
{
    IKwzParameterSet* clone = KwzCreateParameterSet(m_setId);
    // Merging into a fresh set finds no nested sets to join, so each item is deep-copied and the
    // clone shares no containers with this set.
    if (clone && !clone->Merge(this)) {
        clone->Release();
        return nullptr;
    }
    return clone;
}

bool CKwzParameterSetImpl::IsEquivalent(IKwzParameterSet* other, KwzParamCompareFn compare)
{
    // Ids are unique, so equal counts and every id of this set present in the other
    // means the two hold the same ids.
    if (!other || other->GetSetID() != m_setId || other->GetItemCount() != GetItemCount())
        return false;
    compare = OrDefault(compare);
    for (Node* head : m_buckets) {
        for (Node* node = head; node; node = node->next) {
            const tagKWZPARAM* theirs = other->GetItemParam(node->id);
            if (IsMissing(theirs) || !PairEqual(Comparison::Equivalent, node->id, node->value, *theirs, compare))
                return false;
        }
    }
    return true;
}

// Items found only in the other set are ignored, also inside directly nested sets. A set without
// items is a subset of any set with the same set id.
bool CKwzParameterSetImpl::IsSubsetOf(IKwzParameterSet* other, KwzParamCompareFn compare)
{
    if (!other || other->GetSetID() != m_setId)
        return false;
    compare = OrDefault(compare);
    for (Node* head : m_buckets) {
        for (Node* node = head; node; node = node->next) {
            const tagKWZPARAM* theirs = other->GetItemParam(node->id);
            if (IsMissing(theirs) || !PairEqual(Comparison::Subset, node->id, node->value, *theirs, compare))
                return false;
        }
    }
    return true;
}

bool CKwzParameterSetImpl::Intersect(IKwzParameterSet* other, KwzParamCompareFn compare)
{
    if (!other || other->GetSetID() != m_setId)
        return false;
    // The other set may be nested in this one and lose its last reference here.
    const CKwzComPtr<IKwzParameterSet> hold(other, true);
    compare = OrDefault(compare);
    // Ids are collected first because removing an item during the walk would delete the node being
    // visited. If this list cannot grow, nothing is dropped, though nested sets may already be
    // narrowed.
    std::vector<uint32_t> dropped;
    try {
        for (Node* head : m_buckets) {
            for (Node* node = head; node; node = node->next) {
                const tagKWZPARAM* theirs = other->GetItemParam(node->id);
                if (IsMissing(theirs) || !PairIntersect(node->id, node->value, *theirs, compare))
                    dropped.push_back(node->id);
            }
        }
    } catch (const std::bad_alloc&) {
        _IntSetLastError(2);
        return false;
    }
    for (uint32_t id : dropped)
        RemoveItem(id);
    return true;
}

// Ends with the ids of both sets, where an empty value marks a disagreement: {1:5, 2:7} with {2:8,
// 3:9} becomes {1:5, 2:empty, 3:9} when the compare function finds 7 and 8 different.
bool CKwzParameterSetImpl::MergeMixed(IKwzParameterSet* other, KwzParamCompareFn compare)
{
    if (!other || other->GetSetID() != m_setId)
        return false;
    // The other set may be nested in this one and lose its last reference here.
    const CKwzComPtr<IKwzParameterSet> hold(other, true);
    compare = OrDefault(compare);
    CKwzParam value;
    for (KWZPOSITION position = other->EnumItem(); position;) {
        const uint32_t id = other->NextItem(position, value);
        Node* mine = Find(id);
        if (!mine) {
            CKwzParam copy;
            if (!KwzParamCopy(copy, value) || !SetItemValue(id, copy))
                return false;
            continue;
        }
        // An item that is already empty stays so, which lets a disagreement survive when further
        // sets are merged in.
        if (mine->value.type == KWZ_PARAM_EMPTY || PairIntersect(id, mine->value, value, compare))
            continue;
        // A nested set keeps what the intersection left of it.
        if (mine->value.type != KWZ_PARAM_SET)
            KwzParamClear(mine->value);
    }
    return true;
}

// Keeps this set's ids and adds none from the other: {1:5, 2:7, 3:1} with {2:8, 3:1, 4:9} becomes
// {1:5, 2:empty, 3:1} when 7 and 8 compare as different.
bool CKwzParameterSetImpl::GetUnion(IKwzParameterSet* other, KwzParamCompareFn compare)
{
    if (!other || other->GetSetID() != m_setId)
        return false;
    // The other set may be nested in this one and lose its last reference here.
    const CKwzComPtr<IKwzParameterSet> hold(other, true);
    compare = OrDefault(compare);
    std::vector<uint32_t> differing;
    try {
        for (Node* head : m_buckets) {
            for (Node* node = head; node; node = node->next) {
                const tagKWZPARAM* theirs = other->GetItemParam(node->id);
                // Covers both an id missing from the other set and one stored there as empty;
                // neither counts as a disagreement.
                if (theirs->type == KWZ_PARAM_EMPTY)
                    continue;
                // Agreement is asked of a nested set too: it keeps what agreed of it.
                if (!PairNarrows(node->id, node->value, *theirs, compare, &IKwzParameterSet::GetUnion) &&
                    theirs->type != KWZ_PARAM_SET)
                    differing.push_back(node->id);
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (uint32_t id : differing) {
        CKwzParam empty;
        // The id is still stored, so its value is replaced in place and the item count stays the
        // same.
        SetItemValue(id, empty);
    }
    return true;
}

bool CKwzParameterSetImpl::RemoveNullItem()
{
    for (Node*& head : m_buckets) {
        for (Node** link = &head; *link;) {
            Node* node = *link;
            if (node->value.type != KWZ_PARAM_EMPTY) {
                // Nested sets are cleaned too but stay even if nothing is left in them; arrays are
                // not entered.
                if (IKwzParameterSet* set = node->value.GetSet())
                    set->RemoveNullItem();
                link = &node->next;
                continue;
            }
            *link = node->next;
            --m_count;
            delete node;
        }
    }
    // Done once after the walk, which does not use the cursor itself.
    Invalidate();
    return true;
}

IKwzParameterSet* KwzCreateParameterSet(uint32_t setId)
{
    auto* set = new (std::nothrow) BaseComObject<CKwzParameterSetImpl>(setId);
    if (!set || !set->Initialize()) {
        // No reference has been added yet, so a set whose table could not be allocated is deleted
        // directly; deleting null does nothing.
        delete set;
        _IntSetLastError(2);
        return nullptr;
    }
    // This first reference belongs to the caller.
    set->AddRef();
    return set;
}
