// Client wrapper of a parameter array: holds one reference and offers typed getters
// and setters by index.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParamItems.h"
#include "params/sets/IKwzParameterArray.h"

// Every member but the holding ones requires a held array (check with IsEmpty). The
// typed setters grow the array to reach the index.
class CKwzParameterArray : public CKwzParamItems<CKwzParameterArray, int64_t> {
public:
    CKwzParameterArray() = default;
    // Holds the pointer; adds a reference of its own when addRef is set.
    CKwzParameterArray(IKwzParameterArray* array, bool addRef) : m_array(array, addRef) {}
    CKwzParameterArray(const CKwzParameterArray& other) = default;
    // Takes over the caller's reference to the new array; the old one is released.
    CKwzParameterArray& operator=(IKwzParameterArray* array);
    // Shares the other wrapper's array.
    CKwzParameterArray& operator=(const CKwzParameterArray& other) = default;
    ~CKwzParameterArray() = default;

    // True when no array is held.
    bool IsEmpty() const { return !m_array; }
    bool operator!() const { return !m_array; }
    IKwzParameterArray* GetInterface() const { return m_array; }

    int64_t GetCount() const;
    bool SetCount(int64_t count);
    bool Copy(const CKwzParameterArray& other);
    const tagKWZPARAM* GetItemParam(int64_t index) const;
    bool GetItemValue(int64_t index, CKwzParam& value) const;
    bool SetItemValue(int64_t index, CKwzParam& value);

private:
    CKwzComPtr<IKwzParameterArray> m_array;
};
