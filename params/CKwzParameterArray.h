// Client wrapper of a parameter array: holds one reference and offers typed getters
// and setters by index.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"
#include "params/CKwzParam.h"
#include "params/IKwzParameterArray.h"

class IKwzBinDataManager;

// Every member but the holding ones requires a held array (check with IsEmpty).
class CKwzParameterArray {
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

    // Typed setters: a value of the given code at the index; the array grows to reach it.
    bool SetInt(int64_t index, uint16_t code, int32_t number);
    bool SetUInt(int64_t index, uint16_t code, uint32_t number);
    bool SetInt64(int64_t index, uint16_t code, int64_t number);
    bool SetUInt64(int64_t index, uint16_t code, uint64_t number);
    bool SetFloat(int64_t index, uint16_t code, float number);
    bool SetDouble(int64_t index, uint16_t code, double number);
    bool SetString(int64_t index, const wchar_t* text);
    bool SetGUID(int64_t index, const _GUID& guid);
    // A new reference to the payload; false when the manager is null.
    bool SetBinData(int64_t index, uint32_t dataId, IKwzBinDataManager* manager);

    // Typed getters: the empty item's answers outside the array or for another type.
    int32_t GetInt(int64_t index) const;
    uint32_t GetUInt(int64_t index) const;
    uint64_t GetUInt64(int64_t index) const;
    float GetFloat(int64_t index) const;
    double GetDouble(int64_t index) const;
    const wchar_t* GetString(int64_t index) const;
    _GUID GetGUID(int64_t index) const;
    uint32_t GetBinData(int64_t index) const;

private:
    CKwzComPtr<IKwzParameterArray> m_array;
};
