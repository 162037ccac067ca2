// The saved topic queries of a sheet, in order.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;
class IPlvPowerItem;

class IPlvPowerQueryManager : public IUnknown {
public:
    virtual uint32_t GetCount() = 0;
    // Null for an index not below the count. Items answered stay valid until the list
    // next changes.
    virtual IPlvPowerItem* GetItem(uint32_t index) = 0;
    // False for an index not below the count.
    virtual bool GetItemProperties(uint32_t index, IKwzParameterSet* set) = 0;
    virtual bool SetItemProperties(uint32_t index, IKwzParameterSet* set) = 0;
    // Appends a new query made from the set.
    virtual void AddItem(IKwzParameterSet* set) = 0;
    // False for an index not below the count; with testOnly true and nothing changes;
    // otherwise removes the query and answers whether another one follows it.
    virtual bool RemoveItem(bool testOnly, uint32_t index) = 0;
    // The first query whose name equals the text exactly, or null.
    virtual IPlvPowerItem* FindItem(const wchar_t* name) = 0;
    virtual bool HasItems() = 0;
    // Cursor walk from position 1: answers the query at the position and moves on, the
    // position becoming 0 after the last; a position of 0 or beyond answers null and
    // becomes 0.
    virtual IPlvPowerItem* EnumItem(uint64_t& position) = 0;
};
