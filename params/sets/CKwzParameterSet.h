// Client wrapper of a parameter set: holds one reference and offers typed getters and
// setters by item id.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParamItems.h"
#include "params/sets/IKwzParameterSet.h"

class CKwzParameterArray;
class IKwzBinDataManager;

// Every member but the holding ones requires a held set (check with IsEmpty).
class CKwzParameterSet : public CKwzParamItems<CKwzParameterSet, uint32_t> {
public:
    CKwzParameterSet() = default;
    // Holds the pointer; adds a reference of its own when addRef is set.
    CKwzParameterSet(IKwzParameterSet* set, bool addRef) : m_set(set, addRef) {}
    CKwzParameterSet(const CKwzParameterSet& other) = default;
    // Takes over the caller's reference to the new set; the old one is released.
    CKwzParameterSet& operator=(IKwzParameterSet* set);
    // Shares the other wrapper's set.
    CKwzParameterSet& operator=(const CKwzParameterSet& other) = default;
    ~CKwzParameterSet() = default;

    // True when no set is held (not: when the set has no items).
    bool IsEmpty() const { return !m_set; }
    bool operator!() const { return !m_set; }
    IKwzParameterSet* GetInterface() const { return m_set; }

    uint32_t GetSetID() const;
    int64_t GetItemCount() const;
    void RemoveAll(uint32_t setId);
    bool RemoveItem(uint32_t id);
    bool ItemExist(uint32_t id) const;
    // The type code of the stored item; 0 when missing.
    uint16_t GetType(uint32_t id) const;
    KWZPOSITION EnumItem() const;
    uint32_t NextItem(KWZPOSITION& position, CKwzParam& value) const;
    bool NextItemID(KWZPOSITION& position, uint32_t& id) const;
    const tagKWZPARAM* GetItemParam(uint32_t id) const;
    bool GetItemValue(uint32_t id, CKwzParam& value) const;
    bool SetItemValue(uint32_t id, CKwzParam& value);

    // No reference added.
    IKwzParameterSet* GetSet(uint32_t id) const;
    IKwzParameterArray* GetArray(uint32_t id) const;
    IKwzBinDataManager* GetBinDataManager(uint32_t id) const;
    // True when GetUInt(id) differs from the number (a missing item reads as 0).
    bool IsChanged(uint32_t id, uint32_t number) const;
    // As IsChanged over all 64 bits, so colours that differ only in their opacity or
    // kind differ.
    bool IsChanged64(uint32_t id, uint64_t number) const;

    // The out wrapper shares the nested object (its old one released); true when it
    // holds one afterwards.
    bool GetItemSet(uint32_t id, CKwzParameterSet& out) const;
    bool GetItemArray(uint32_t id, CKwzParameterArray& out) const;
    bool CreateItemSet(uint32_t id, uint32_t setId, CKwzParameterSet& out);
    bool CreateItemArray(uint32_t id, int64_t count, CKwzParameterArray& out);
    // The item gets a reference of its own, so the other wrapper keeps its own; false
    // (nothing stored) when the other wrapper is empty.
    bool SetItemSet(uint32_t id, const CKwzParameterSet& set);
    bool SetItemArray(uint32_t id, const CKwzParameterArray& array);

    bool Merge(const CKwzParameterSet& other);
    // The out wrapper takes over the clone; true when one was made.
    bool Clone(CKwzParameterSet& out) const;
    bool IsEquivalent(const CKwzParameterSet& other, KwzParamCompareFn compare) const;
    bool Clear();
    bool RemoveNullItem();

private:
    CKwzComPtr<IKwzParameterSet> m_set;
};
