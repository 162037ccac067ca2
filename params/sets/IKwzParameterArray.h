// A reference-counted sequence of parameter values indexed from 0.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"
#include "params/sets/CKwzParam.h"

class IKwzParameterSet;

// No operation throws. Pointers to nested objects and to elements are answered without
// a reference and stay valid while the element holding them stays in place.
class IKwzParameterArray : public IUnknown {
public:
    virtual int64_t GetCount() = 0;
    // Grows with empty items or shrinks, releasing the removed values.
    virtual bool SetCount(int64_t count) = 0;
    // A borrowed view of the element; false outside the array.
    virtual bool GetItemValue(int64_t index, CKwzParam& value) = 0;
    // The element, or the process-wide empty item outside the array.
    virtual const tagKWZPARAM* GetItemParam(int64_t index) = 0;
    // Stores the value at the index, growing the array to reach it; false for a
    // negative index. Ownership moves as in IKwzParameterSet::SetItemValue.
    virtual bool SetItemValue(int64_t index, CKwzParam& value) = 0;
    virtual IKwzParameterSet* GetSet(int64_t index) = 0;
    // Store a nested object, taking over the caller's reference (released again when
    // the store fails); false for a null pointer.
    virtual bool SetItemSet(int64_t index, IKwzParameterSet* set) = 0;
    virtual IKwzParameterArray* GetArray(int64_t index) = 0;
    virtual bool SetItemArray(int64_t index, IKwzParameterArray* array) = 0;
    // Takes the other array's count and deep copies of its elements.
    virtual bool Copy(IKwzParameterArray* other) = 0;
    // Empties every element; the count stays.
    virtual bool Clear() = 0;
    // A deep copy holding one reference; null on failure.
    virtual IKwzParameterArray* Clone() = 0;
};

// A new array of count empty items holding one reference; null when it cannot be made.
IKwzParameterArray* KwzCreateParameterArray(int64_t count);
