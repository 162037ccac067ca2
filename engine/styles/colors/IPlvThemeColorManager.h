// The engine's list of named theme colour schemes the user can choose from, and the
// recently used colours, as the engine interface and the commands reach them.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;
class IPlvThemeColorItem;

class IPlvThemeColorManager : public IUnknown {
public:
    // Lists the default scheme, the built-in scheme files and the user's; true.
    virtual bool Load() = 0;
    virtual int32_t GetCount() = 0;
    // The schemes added through the manager and read from the user's folder.
    virtual int32_t GetCustomCount() = 0;
    // Null for an index outside the list.
    virtual IPlvThemeColorItem* GetItem(int32_t index) = 0;
    // The first item using that scheme of the table, or null.
    virtual IPlvThemeColorItem* FindItemByThemeColorID(uint32_t id) = 0;
    // The item's parameter set (514); false for an index outside the list.
    virtual bool GetItemProperties(int32_t index, IKwzParameterSet* set) = 0;
    // Applies a set to the item at index and rewrites its scheme file; false for an
    // index outside the list, an unusable set, a copy without a name or a name another
    // item has.
    virtual bool SetItemProperties(int32_t index, IKwzParameterSet* set) = 0;
    // Appends an item made from the set and answers its index; with countOnly only the
    // count. 0 for an unusable set, -1 for an empty or listed name.
    virtual int32_t AddItem(bool countOnly, IKwzParameterSet* set) = 0;
    // Removes a custom item other than the first, with its scheme file; with testOnly
    // only answers whether it could.
    virtual bool DeleteItem(bool testOnly, int32_t index) = 0;
    // The index of the first item of exactly that name, or -1.
    virtual int32_t FindItemByName(const wchar_t* name) = 0;
    // Remembers a colour as the newest of at most ten; a known colour stays where it is.
    virtual void AddRecentColor(uint32_t color) = 0;
    virtual int32_t GetRecentColorCount() = 0;
    // The n-th colour counted from the newest (0); 0 outside the list.
    virtual uint32_t GetRecentColor(int32_t n) = 0;
    // The index of the first item using that scheme of the table, or -1.
    virtual int32_t IndexOfThemeColorID(uint32_t id) = 0;
};
