// The sign catalogue of a sheet as topic items, the engine's flat interface and the
// editing commands see it: groups of signs, each sign the definition of a marker (an
// icon's picture and keyword, a text marker's text, a task resource's name) that topic
// items refer to by GUID.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/IUnknown.h"

class CKwzStringW;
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

    // The engine's side, for the topic items that show signs.
    // The picture's file path; "..." when the picture exists only as binary data.
    virtual const CKwzStringW& _GetImagePath() const = 0;
    // One marker more or less refers to the sign; the count never drops below 0.
    virtual uint32_t _AddRefer() = 0;
    virtual void _ReleaseRefer() = 0;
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

    // The engine's side: the first sign whose picture is the payload of id or
    // equivalent to it.
    virtual IPlvSignItem* _FindSignItemByBinID(uint32_t id) const = 0;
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

    // The engine's side, for the topic items that show signs.
    virtual void _SetDirty(bool on) = 0;
    // The first group, in list order, that has the GUID or holds a sign with it; index
    // (when given) gets its 1-based position, 0 when none. With createGeneral, the GUID
    // of a general group finds or makes that group when nothing else is found.
    virtual IPlvSignGroup* _FindSignGroup(const _GUID& guid, uint32_t* index, bool createGeneral) = 0;
    // The reserved groups, made (empty, named from the engine's texts) when missing.
    virtual IPlvSignGroup* _GetGeneralIconGroup() = 0;
    virtual IPlvSignGroup* _GetGeneralTextMarkerGroup() = 0;
    virtual IPlvSignGroup* _GetResourceGroup() = 0;
    // Counts a marker's reference: mode 0 adds one (bringing back a sign the manager
    // holds for it), other modes release one (PLVSIGN_REFER_ modes of the manager).
    virtual void _ReferSign(const _GUID& guid, int mode) = 0;
    // Takes a sign that no marker refers to out of the group with the own GUID again,
    // without holding a copy; false when the group does not hold it.
    virtual bool _RemoveUnusedSign(const _GUID& group, const _GUID& sign) = 0;
};
