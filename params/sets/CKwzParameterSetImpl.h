// The parameter set object behind IKwzParameterSet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/BaseComObject.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"

// Items live in a chained hash table keyed by the id itself: 193 buckets at first,
// growing along a fixed series of primes, new items at the front of their chain.
// Enumeration visits the buckets in ascending order and each chain from its front;
// the stored forms write items in that order, so it must not change.
class CKwzParameterSetImpl : public BaseComObjectRoot, public IKwzParameterSet {
public:
    explicit CKwzParameterSetImpl(uint32_t setId);
    ~CKwzParameterSetImpl() override;

    CKwzParameterSetImpl(const CKwzParameterSetImpl&) = delete;
    CKwzParameterSetImpl& operator=(const CKwzParameterSetImpl&) = delete;

    // False when the bucket table cannot be allocated.
    bool Initialize();

    uint32_t GetSetID() override;
    int64_t GetItemCount() override;
    KWZPOSITION EnumItem() override;
    uint32_t NextItem(KWZPOSITION& position, CKwzParam& value) override;
    bool NextItemID(KWZPOSITION& position, uint32_t& id) override;
    bool GetItemValue(uint32_t id, CKwzParam& value) override;
    const tagKWZPARAM* GetItemParam(uint32_t id) override;
    IKwzParameterSet* GetSet(uint32_t id) override;
    IKwzParameterArray* GetArray(uint32_t id) override;
    bool SetItemValue(uint32_t id, CKwzParam& value) override;
    bool RemoveItem(uint32_t id) override;
    bool SetItemSet(uint32_t id, IKwzParameterSet* set) override;
    bool SetItemArray(uint32_t id, IKwzParameterArray* array) override;
    IKwzParameterSet* CreateItemSet(uint32_t id, uint32_t setId) override;
    IKwzParameterArray* CreateItemArray(uint32_t id, int64_t count) override;
    bool ItemExist(uint32_t id) override;
    IKwzParameterSet* RemoveAll(uint32_t setId) override;
    bool Merge(IKwzParameterSet* other) override;
    bool Clear() override;
    IKwzParameterSet* Clone() override;
    bool IsEquivalent(IKwzParameterSet* other, KwzParamCompareFn compare) override;
    bool IsSubsetOf(IKwzParameterSet* other, KwzParamCompareFn compare) override;
    bool Intersect(IKwzParameterSet* other, KwzParamCompareFn compare) override;
    bool MergeMixed(IKwzParameterSet* other, KwzParamCompareFn compare) override;
    bool GetUnion(IKwzParameterSet* other, KwzParamCompareFn compare) override;
    bool RemoveNullItem() override;

private:
    struct Node {
        Node* next;
        uint32_t id;
        CKwzParam value;
    };

    Node* Find(uint32_t id) const;
    // The node at a 1-based ordinal of the enumeration order, with its bucket.
    Node* NodeAt(KWZPOSITION ordinal, size_t& bucket) const;
    // The node after the given one in enumeration order, moving bucket along.
    Node* Following(const Node* node, size_t& bucket) const;
    // Grows the table so that count items fit; false when it cannot be allocated.
    bool Reserve(size_t count);
    // Releases every node.
    void FreeNodes();
    // Takes over what a freshly built owning value holds; the value becomes a view.
    bool Store(uint32_t id, CKwzParam& value);
    // Advances a walk: reads the node at the position and moves it on.
    Node* Step(KWZPOSITION& position);
    // The items removed or inserted: any remembered walk position is stale.
    void Invalidate() { m_cursorOrdinal = 0; }

    uint32_t m_setId;
    std::vector<Node*> m_buckets;
    size_t m_count = 0;
    // The node of the position a walk will ask for next, so that each step of a walk
    // costs O(1) instead of a count from the start of the table.
    KWZPOSITION m_cursorOrdinal = 0;
    Node* m_cursorNode = nullptr;
    size_t m_cursorBucket = 0;
};
