// A reference-counted map from 32-bit item ids to parameter values, under a 32-bit set
// id that names the kind of record it describes.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/KwzParamCompare.h"

class IKwzParameterArray;

// No operation throws. Pointers to nested objects and to stored items are answered
// without a reference and stay valid while the item holding them stays in place.
class IKwzParameterSet : public IUnknown {
public:
    virtual uint32_t GetSetID() = 0;
    virtual int64_t GetItemCount() = 0;
    // 1 when the set has items, else 0.
    virtual KWZPOSITION EnumItem() = 0;
    // Answers the id at the position and writes a borrowed view of its value into
    // value (releasing what value owned); the position moves to the next item, or 0.
    // Adding or removing items during a walk shifts the ordinals.
    virtual uint32_t NextItem(KWZPOSITION& position, CKwzParam& value) = 0;
    // As NextItem without the value; answers whether a further item follows.
    virtual bool NextItemID(KWZPOSITION& position, uint32_t& id) = 0;
    // A borrowed view of the stored value; false when the id is missing.
    virtual bool GetItemValue(uint32_t id, CKwzParam& value) = 0;
    // The stored item, or the process-wide empty item when the id is missing.
    virtual const tagKWZPARAM* GetItemParam(uint32_t id) = 0;
    virtual IKwzParameterSet* GetSet(uint32_t id) = 0;
    virtual IKwzParameterArray* GetArray(uint32_t id) = 0;
    // Stores the value, replacing (and releasing) any item under the id. A value that
    // owns what it holds hands it over and becomes a borrowed view; a borrowed value is
    // stored as a deep copy of its own, so no value ever has two owners.
    virtual bool SetItemValue(uint32_t id, CKwzParam& value) = 0;
    // True when an item was removed.
    virtual bool RemoveItem(uint32_t id) = 0;
    // Store a nested object, taking over the caller's reference (released again when
    // the store fails); false for a null pointer.
    virtual bool SetItemSet(uint32_t id, IKwzParameterSet* set) = 0;
    virtual bool SetItemArray(uint32_t id, IKwzParameterArray* array) = 0;
    // A new empty set or array stored under the id; the item holds the only reference.
    virtual IKwzParameterSet* CreateItemSet(uint32_t id, uint32_t setId) = 0;
    virtual IKwzParameterArray* CreateItemArray(uint32_t id, int64_t count) = 0;
    virtual bool ItemExist(uint32_t id) = 0;
    // Removes every item and takes the new set id; answers this set.
    virtual IKwzParameterSet* RemoveAll(uint32_t setId) = 0;
    // Deep copies of the other set's items replace this set's items of the same ids;
    // nested sets present on both sides are merged recursively.
    virtual bool Merge(IKwzParameterSet* other) = 0;
    // Empties every item, recursing into nested sets and arrays; the ids stay.
    virtual bool Clear() = 0;
    // A deep copy holding one reference; null on failure.
    virtual IKwzParameterSet* Clone() = 0;
    // The comparisons take an item comparison; null selects KwzParamIsEqual.
    virtual bool IsEquivalent(IKwzParameterSet* other, KwzParamCompareFn compare) = 0;
    virtual bool IsSubsetOf(IKwzParameterSet* other, KwzParamCompareFn compare) = 0;
    // Drops the items that the other set lacks or holds differently.
    virtual bool Intersect(IKwzParameterSet* other, KwzParamCompareFn compare) = 0;
    // Adds the items only the other set has; marks items that differ as empty.
    virtual bool MergeMixed(IKwzParameterSet* other, KwzParamCompareFn compare) = 0;
    // The common value of several selected objects, as the user interface shows it: an
    // item the other set holds with a value, differently, becomes empty; a nested set
    // keeps what agrees, recursively, and counts as differing when nothing is left.
    // Items the other lacks or holds empty stay, and nothing is added (unlike
    // MergeMixed). False, with nothing changed, for a null set or different set ids.
    virtual bool GetUnion(IKwzParameterSet* other, KwzParamCompareFn compare) = 0;
    // Removes empty items here and in every nested set (not in arrays).
    virtual bool RemoveNullItem() = 0;
};

// A new set with no items holding one reference; null when it cannot be allocated.
IKwzParameterSet* KwzCreateParameterSet(uint32_t setId);
