// The sign catalogue of a sheet as topic items, the engine's flat interface and the
// editing commands see it: groups of signs, each sign the definition of a marker (an
// icon's picture and keyword, a text marker's text, a task resource's name) that topic
// items refer to by GUID.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;

// Type bits of signs and groups.
inline constexpr uint32_t PLVSIGN_TYPE_DEFAULT = 0x01;  // supplied by the system
inline constexpr uint32_t PLVSIGN_TYPE_ORDERED = 0x02;  // a group whose signs stay sorted by GUID
inline constexpr uint32_t PLVSIGN_TYPE_ICON = 0x04;
inline constexpr uint32_t PLVSIGN_TYPE_TEXT = 0x08;
inline constexpr uint32_t PLVSIGN_TYPE_SYSTEM = 0x10;

// Keywords and group names hold at most 60 characters and a terminator.
inline constexpr size_t PLVSIGN_TEXT_SIZE = 61;
inline constexpr size_t PLVSIGN_TEXT_MAX = PLVSIGN_TEXT_SIZE - 1;

// Parameter sets: a sign's properties (set 524) and a group's (set 525).
inline constexpr uint32_t PLVSIGN_SET_ITEM = 524;
inline constexpr uint32_t PLVSIGN_SET_GROUP = 525;
inline constexpr uint32_t PLVSIGN_ITEM_GUID = 0x4000;
inline constexpr uint32_t PLVSIGN_ITEM_TYPE = 0x4001;
inline constexpr uint32_t PLVSIGN_ITEM_TEXT = 0x4002;  // keyword, or a group's name
inline constexpr uint32_t PLVSIGN_ITEM_IMAGE = 0x4003;

// The five reserved groups; only their first GUID field is set.
inline constexpr uint32_t PLVSIGNGROUP_TASK_PRIORITIES = 0x063;
inline constexpr uint32_t PLVSIGNGROUP_TASK_COMPLETE = 0x0C7;
inline constexpr uint32_t PLVSIGNGROUP_GENERAL_ICONS = 0x1F5;
inline constexpr uint32_t PLVSIGNGROUP_RESOURCES = 0x259;
inline constexpr uint32_t PLVSIGNGROUP_GENERAL_TEXT_MARKERS = 0x2BE;

inline _GUID PlvReservedSignGroupGUID(uint32_t group)
{
    return _GUID{group, 0, 0, {}};
}

class IPlvSignItem : public IUnknown {
public:
    virtual const _GUID* GetGUID() = 0;
    virtual uint32_t GetType() = 0;
    // A host's value; nothing in the engine sets it.
    virtual void* GetUserData() = 0;
    virtual const wchar_t* GetKeyword() = 0;
    // The binary-data id of the picture; 0 for none.
    virtual uint32_t GetBinID() = 0;
    // Some marker refers to the sign.
    virtual bool IsReference() = 0;
    // Fills the set (524) from the sign; false for a null set.
    virtual bool GetProperty(IKwzParameterSet* set) = 0;
    // The user deleted the sign while markers still referred to it.
    virtual bool GetDeleteState() = 0;
};

class IPlvSignGroup : public IUnknown {
public:
    virtual const _GUID* GetGUID() = 0;
    virtual uint32_t GetType() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual uint32_t GetCount() = 0;
    // Fills the set (525) from the group; false for a null set.
    virtual bool GetProperty(IKwzParameterSet* set) = 0;
    // 1-based cursors: EnumItem answers 1 when there is a sign, else 0; GetNextItem
    // answers the sign at the cursor and advances it (0 after the last, and for a cursor
    // of 0 or beyond the end, which answers null).
    virtual uint32_t EnumItem() = 0;
    virtual IPlvSignItem* GetNextItem(uint32_t& cursor) = 0;
    virtual IPlvSignItem* FindItem(const _GUID& guid) = 0;
    // The sign after the first with that GUID; the first sign after the last; null when
    // no sign has the GUID.
    virtual IPlvSignItem* GetNextItemAfter(const _GUID& guid) = 0;
};

class IPlvSignManager : public IUnknown {
public:
    virtual bool Initialize() = 0;
    // A group of the list has that GUID (signs are not searched).
    virtual bool HasGroup(const _GUID& guid) = 0;
    virtual uint32_t EnumGroup() = 0;
    virtual IPlvSignGroup* GetNextGroup(uint32_t& cursor) = 0;
    // The first group that has the GUID or holds a sign with it.
    virtual IPlvSignGroup* FindGroup(const _GUID& guid) = 0;
    virtual IPlvSignItem* FindItem(const _GUID& guid) = 0;
    virtual IPlvSignItem* FindItemByImagePath(const wchar_t* path) = 0;
    virtual bool GetDirty() = 0;
    virtual void ClearDirty() = 0;
    // A picture that arrived for the embedded payload with that instance GUID is given
    // to the sign still waiting for it (image path "...").
    virtual bool RelinkImage(const _GUID& instance) = 0;
};
