// The built-in sign catalogue as the engine reads it from the program's resources:
// groups of icons, each icon with the GUID and type number of its catalogue entry, the
// path of its picture (with path variables) and its keyword.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"
#include "foundation/KwzSlot.h"

class IPresentObject;

class IPlvFileSignItem : public IUnknown {
public:
    virtual const _GUID* GetGUID() = 0;
    // The type number of the catalogue entry.
    virtual uint32_t GetType() = 0;
    // The picture's path as the catalogue writes it, path variables unexpanded.
    virtual const wchar_t* GetPath() = 0;
    virtual const wchar_t* GetKeyword() = 0;
    virtual void SetKeyword(const wchar_t* text) = 0;
    // A drawing-library image of the icon's picture (the three numbers go to the
    // designer unchanged); null when no picture can be found or made.
    virtual IPresentObject* CreateImage(int32_t a, int32_t b, uint32_t c) = 0;
};

class IPlvFileSignGroup : public IUnknown {
public:
    virtual const _GUID* GetGUID() = 0;
    virtual uint32_t GetType() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual void SetName(const wchar_t* name) = 0;
    // Appends an icon with a new GUID and type 0.
    virtual IPlvFileSignItem* AddItem(const wchar_t* path, const wchar_t* keyword) = 0;
    virtual bool RemoveItem(const _GUID& guid) = 0;
    virtual IPlvFileSignItem* FindItem(const _GUID& guid) = 0;
    // The icon after the first with that GUID; null after the last (no wrapping).
    virtual IPlvFileSignItem* GetNextItemAfter(const _GUID& guid) = 0;
    // 1-based cursors: EnumItem answers 1 when there is an icon, else 0; GetNextItem
    // answers the icon at the cursor and advances it (0 after the last).
    virtual uint32_t EnumItem() = 0;
    virtual IPlvFileSignItem* GetNextItem(uint32_t& cursor) = 0;
};

class IPlvFileSignManager : public IUnknown {
public:
    // Reads the catalogue file; true whatever the file held.
    virtual bool Load() = 0;
    virtual void Clear() = 0;
    virtual bool HasGroup(const _GUID& guid) = 0;
    // Appends a group with a new GUID, type 0 and the name.
    virtual IPlvFileSignGroup* AddGroup(const wchar_t* name) = 0;
    virtual bool RemoveGroup(const _GUID& guid) = 0;
    // The first icon with that GUID, groups in order.
    virtual IPlvFileSignItem* FindItem(const _GUID& guid) = 0;
    // The first group that has that GUID or holds an icon with it.
    virtual IPlvFileSignGroup* FindGroup(const _GUID& guid) = 0;
    virtual uint32_t EnumGroup() = 0;
    virtual IPlvFileSignGroup* GetNextGroup(uint32_t& cursor) = 0;
};

// The built-in catalogue as the binary-data manager finds it: the engine makes and loads
// it on the first request, and installs that request when it is made.
using PLVSIGNCATALOGUEPROC = IPlvFileSignManager* (*)();
struct PlvSignCatalogueProc : KwzSlot<PLVSIGNCATALOGUEPROC, PlvSignCatalogueProc> {};

// The catalogue; null without an installed request.
inline IPlvFileSignManager* PlvGetSignCatalogue()
{
    PLVSIGNCATALOGUEPROC request = PlvSignCatalogueProc::Get();
    return request != nullptr ? request() : nullptr;
}
