// The sign catalogue of a sheet: an ordered list of sign groups, the look-ups by GUID,
// image path and picture, and the counting of marker references. A sign of a general
// group that loses its last reference moves to a holding group (never listed, found or
// saved) and comes back when a marker refers to it again; the general groups are made
// on demand and dropped when they empty that way.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignGroup.h"

class CKwzDataBlock;
class CKwzXMLBlock;
class IKwzProgress;
class IKwzShapeMapperCtx;

// Modes of _ReferSign.
inline constexpr int PLVSIGN_REFER_ADD = 0;
inline constexpr int PLVSIGN_REFER_RELEASE = 1;
// Releases without holding a second copy of a sign the holding group has already.
inline constexpr int PLVSIGN_REFER_RELEASE_ONCE = 2;

struct PLVGUIDHASH {
    size_t operator()(const _GUID& guid) const
    {
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&guid), sizeof guid));
    }
};

// Where the first group and the first sign of each GUID are, list order kept; built for
// one value of PlvSignGeneration.
struct PLVSIGNINDEX {
    uint64_t generation = ~uint64_t{0};
    std::unordered_map<_GUID, uint32_t, PLVGUIDHASH> ownGroup;  // groups by their own GUID
    std::unordered_map<_GUID, uint32_t, PLVGUIDHASH> group;     // by own GUID or a sign's
    std::unordered_map<_GUID, std::pair<uint32_t, uint32_t>, PLVGUIDHASH> sign;
};

class CPlvSignManager final : public IPlvSignManager {
public:
    CPlvSignManager() = default;
    CPlvSignManager(const CPlvSignManager&) = delete;
    CPlvSignManager& operator=(const CPlvSignManager&) = delete;
    ~CPlvSignManager() override = default;

    // Owned by its sheet: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    bool Initialize() override { return true; }
    bool HasGroup(const _GUID& guid) override { return _HasSignGroup(guid); }
    uint32_t EnumGroup() override { return m_groups.empty() ? 0 : 1; }
    IPlvSignGroup* GetNextGroup(uint32_t& cursor) override { return _GetNextGroup(cursor); }
    IPlvSignGroup* FindGroup(const _GUID& guid) override { return _FindSignGroup(guid, nullptr, false); }
    IPlvSignItem* FindItem(const _GUID& guid) override { return _GetSignItem(guid); }
    IPlvSignItem* FindItemByImagePath(const wchar_t* path) override { return _FindSignItemByImagePath(path); }
    bool GetDirty() override { return _GetDirty(); }
    void ClearDirty() override { _SetDirty(false); }
    bool RelinkImage(const _GUID& instance) override;

    bool _GetDirty() const { return (m_flags & 1) != 0; }
    void _SetDirty(bool on) override { m_flags = on ? m_flags | 1 : m_flags & ~1u; }
    uint32_t _GetCount() const { return static_cast<uint32_t>(m_groups.size()); }
    // The group at a 0-based position; null beyond the end.
    CPlvSignGroup* _GetGroup(uint32_t index) const { return index < m_groups.size() ? m_groups[index].get() : nullptr; }
    bool _HasSignGroup(const _GUID& guid) const;
    CPlvSignGroup* _GetNextGroup(uint32_t& cursor) const;
    // The first group, in list order, that has the GUID or holds a sign with it; index
    // (when given) gets its 1-based position, 0 when none. With createGeneral, the GUID
    // of a general group finds or makes that group when nothing else is found.
    CPlvSignGroup* _FindSignGroup(const _GUID& guid, uint32_t* index, bool createGeneral) override;
    // The first sign with the GUID, groups in order.
    CPlvSignItem* _GetSignItem(const _GUID& guid) const;
    CPlvSignItem* _FindSignItemByImagePath(const wchar_t* path) const;
    CPlvSignItem* _FindSignItemByBinID(uint32_t id) const;
    // The reserved groups, made (empty, named from the engine's texts) when missing.
    CPlvSignGroup* _GetGeneralIconGroup() override;
    CPlvSignGroup* _GetGeneralTextMarkerGroup() override;
    CPlvSignGroup* _GetResourceGroup() override;
    static bool _IsGeneralGroup(const _GUID& guid);
    // False for the five reserved GUIDs.
    static bool _IsUserGroup(const _GUID& guid);
    // Resources and the general groups: their referenced signs stay when deleted.
    static bool _IsStayingGroup(const _GUID& guid);

    // A group from a set 525 with the GUID (null: a new one), appended; null when the set
    // cannot be applied.
    CPlvSignGroup* _NewSignGroup(CKwzParameterSet& set, const _GUID& guid);
    // Appends a copy (signs with their counts) unless a group with that GUID is found.
    bool _AddSignGroup(const CPlvSignGroup& group);
    // Deletes the group with that own GUID, copying it into copyTarget first when given;
    // the group stays when referenced signs must stay in it. False when none has it.
    bool _DeleteSignGroup(const _GUID& guid, CPlvSignGroup* copyTarget);
    bool _DeleteGeneralGroup(const _GUID& guid);
    bool _DeleteGeneralSignGroup();

    // A copy of a referenced sign of a deleted or emptied group goes to General Icons
    // (icon groups) or General Text Markers (others); answers whether it was appended.
    bool _RehomeSign(const CPlvSignGroup* group, const CPlvSignItem& sign);
    // A copy of a sign released from General Icons, General Text Markers, or (while
    // delete-marked) Resources goes to the matching holding group.
    bool _HoldSign(const _GUID& groupGUID, const CPlvSignItem& sign);
    bool _IsHeldSign(const _GUID& groupGUID, const CPlvSignItem& sign) const;
    // Brings a held sign back to its group; the sign in its new place, or null.
    CPlvSignItem* _RestoreSign(const _GUID& guid);
    // Counts a marker's reference (PLVSIGN_REFER_ modes).
    void _ReferSign(const _GUID& guid, int mode) override;
    bool _RemoveUnusedSign(const _GUID& group, const _GUID& sign) override;

    // Drops every group and both holding groups' signs.
    void _RemoveAll();
    // Task priorities, Task complete and Resources, all empty; dirty.
    void _ResetDefault();
    // Takes the other manager's groups once each, in its order, then any default group it
    // lacks; dirty.
    void _CopyFrom(const CPlvSignManager& other);

    void _CollectBinData(IKwzShapeMapperCtx* mapper) const;
    // Record 67 with the group and sign records below it. Reading starts from an empty
    // list and sets the dirty flag; it stops at the first record that cannot be read.
    // The progress, when given, advances by 5 per group.
    void _Serialize(CKwzDataBlock& block, IKwzProgress* progress);
    // "m:signManager" under the block's parent element. Reading (only with an id mapper)
    // resizes the list to the stored count and overwrites it group by group, leaving the
    // dirty flag alone.
    void _SerializePLVX(CKwzXMLBlock& block);

    const CPlvSignGroup& _GetIconHoldingGroup() const { return m_iconHolding; }
    const CPlvSignGroup& _GetTextHoldingGroup() const { return m_textHolding; }

private:
    // The index of the list as it is now.
    const PLVSIGNINDEX& Index() const;
    // find (index, guid) through the index, confirmed against the list.
    template <class T, class Find>
    T* Lookup(const _GUID& guid, Find find) const;
    // The group whose own GUID it is.
    CPlvSignGroup* FindOwnGroup(const _GUID& guid) const;
    size_t IndexOfGroup(const CPlvSignGroup* group) const;
    // Finds or appends a reserved group.
    CPlvSignGroup* ReservedGroup(uint32_t reserved);
    CPlvSignGroup* AppendGroup(const CPlvSignGroup& group);
    // The holding group a sign released from that group goes to; null for none.
    const CPlvSignGroup* HoldingGroupFor(const _GUID& groupGUID, const CPlvSignItem& sign) const;
    void EraseGroup(const CPlvSignGroup* group);

    std::vector<std::unique_ptr<CPlvSignGroup>> m_groups;
    uint32_t m_flags = 0;  // bit 0: dirty
    CPlvSignGroup m_iconHolding;
    CPlvSignGroup m_textHolding;
    mutable PLVSIGNINDEX m_index;
};
