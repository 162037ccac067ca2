// The typed setters and getters that the parameter-set and parameter-array wrappers
// share. A wrapper reaches an item by its key (an item id, an array index) through its
// own GetItemParam and SetItemValue; everything here goes through those two.
#pragma once

#include <cstdint>

#include "params/sets/CKwzParam.h"

class IKwzBinDataManager;

template <class Wrapper, class Key>
class CKwzParamItems {
public:
    // A value of the given code replaces the item under the key.
    bool SetInt(Key key, uint16_t code, int32_t number) { return SetNumber(key, code, number); }
    bool SetUInt(Key key, uint16_t code, uint32_t number) { return SetNumber(key, code, number); }
    bool SetInt64(Key key, uint16_t code, int64_t number) { return SetNumber(key, code, number); }
    bool SetUInt64(Key key, uint16_t code, uint64_t number) { return SetNumber(key, code, number); }
    bool SetFloat(Key key, uint16_t code, float number) { return SetNumber(key, code, number); }
    bool SetDouble(Key key, uint16_t code, double number) { return SetNumber(key, code, number); }
    bool SetString(Key key, const wchar_t* text)
    {
        CKwzParam value;
        return value.InitString(text) && Self().SetItemValue(key, value);
    }
    bool SetGUID(Key key, const _GUID& guid)
    {
        CKwzParam value;
        return value.InitGUID(guid) && Self().SetItemValue(key, value);
    }
    // A new reference to the payload; false when the manager is null.
    bool SetBinData(Key key, uint32_t dataId, IKwzBinDataManager* manager)
    {
        CKwzParam value;
        return value.InitBinData(dataId, manager, false) && Self().SetItemValue(key, value);
    }

    // The empty item's answers (0, an empty text, the zero GUID) for a missing key or an
    // item of another type.
    int32_t GetInt(Key key) const { return Item(key)->GetInt(); }
    uint32_t GetUInt(Key key) const { return Item(key)->GetUInt(); }
    uint64_t GetUInt64(Key key) const { return Item(key)->GetUInt64(); }
    float GetFloat(Key key) const { return Item(key)->GetFloat(); }
    double GetDouble(Key key) const { return Item(key)->GetDouble(); }
    const wchar_t* GetString(Key key) const { return Item(key)->GetString(); }
    _GUID GetGUID(Key key) const { return Item(key)->GetGUID(); }
    uint32_t GetBinData(Key key) const { return Item(key)->GetBinData(); }

protected:
    CKwzParamItems() = default;
    ~CKwzParamItems() = default;

private:
    template <class Number>
    bool SetNumber(Key key, uint16_t code, Number number)
    {
        CKwzParam value(code, number);
        return Self().SetItemValue(key, value);
    }
    Wrapper& Self() { return static_cast<Wrapper&>(*this); }
    const tagKWZPARAM* Item(Key key) const { return static_cast<const Wrapper&>(*this).GetItemParam(key); }
};
