// One group of a sheet's signs: type, GUID, name and the signs in order. An ordered
// group keeps its signs sorted by the first field of their GUIDs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignItem.h"

class CKwzArchive;
class CKwzDataBlock;
class CKwzXMLBlock;
class CPlvSignManager;
class IKWZXMLElement;
class IKwzShapeMapperCtx;

// What a group's parameter set (525) exchanges.
struct PLVSIGNGROUPPROPS {
    uint32_t type = 0;
    wchar_t name[PLVSIGN_TEXT_SIZE] = {};
};

class CPlvSignGroup final : public IPlvSignGroup {
public:
    CPlvSignGroup() = default;
    // Copies every field and every sign (each copy re-references its picture).
    CPlvSignGroup(const CPlvSignGroup& other);
    CPlvSignGroup& operator=(const CPlvSignGroup& other);
    ~CPlvSignGroup() override = default;

    // Owned by value: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    const _GUID* GetGUID() override { return &m_guid; }
    uint32_t GetType() override { return m_props.type; }
    const wchar_t* GetName() override { return m_props.name; }
    uint32_t GetCount() override { return _GetCount(); }
    bool GetProperty(IKwzParameterSet* set) override;
    uint32_t EnumItem() override { return m_signs.empty() ? 0 : 1; }
    IPlvSignItem* GetNextItem(uint32_t& cursor) override { return _GetNextItem(cursor); }
    IPlvSignItem* FindItem(const _GUID& guid) override { return _FindSignItem(guid); }
    IPlvSignItem* GetNextItemAfter(const _GUID& guid) override { return _GetNextItemAfter(guid); }

    const _GUID& _GetGUID() const { return m_guid; }
    uint32_t _GetType() const { return m_props.type; }
    const wchar_t* _GetName() const { return m_props.name; }
    uint32_t _GetCount() const { return static_cast<uint32_t>(m_signs.size()); }
    bool _IsEmpty() const { return m_signs.empty(); }
    // The sign at a 0-based position; null beyond the end.
    CPlvSignItem* _GetSign(uint32_t index) const { return index < m_signs.size() ? m_signs[index].get() : nullptr; }
    // At most 60 characters are kept.
    void _SetName(const wchar_t* name);
    // The GUID, the type unless it is 0xFFFFFFFF, the name unless it is null.
    void _Set(const _GUID& guid, uint32_t type, const wchar_t* name);
    // Drops every sign.
    void _Release();
    // Drops every sign and clears name, GUID and type.
    void _Reset();
    // other becomes a copy: type, GUID, name and every sign with its reference count.
    void _CopyTo(CPlvSignGroup& other) const;
    bool _GetProperty(CKwzParameterSet& set);
    bool _SetProperty(CKwzParameterSet& set);

    CPlvSignItem* _GetNextItem(uint32_t& cursor) const;
    CPlvSignItem* _FindSignItem(const _GUID& guid) const;
    CPlvSignItem* _GetNextItemAfter(const _GUID& guid) const;
    CPlvSignItem* _FindSignItemByImagePath(const wchar_t* path) const;
    // The first sign whose picture is the payload of id or equivalent to it.
    CPlvSignItem* _FindSignItemByBinID(uint32_t id) const override;

    // Appends a copy; answers the stored sign, null when nothing was appended.
    CPlvSignItem* _AddSignItem(const CPlvSignItem& sign);
    // A new sign from a set 524: a null GUID gets a new GUID and the group's type; a
    // GUID the group already holds is refused. An ordered group places it after the
    // signs whose GUID's first field is not greater. Answers the stored sign or null.
    CPlvSignItem* _NewSignItem(CKwzParameterSet& set);
    // The same with a given GUID (null: a new one) and keyword, and the group's type.
    CPlvSignItem* _InsertSignItem(const _GUID& guid, const wchar_t* keyword);
    // Removes the first sign with the GUID: a referenced sign of a general group or of
    // Resources only gets the delete mark (when asked), one of another group moves to a
    // general group; an unreferenced one goes to the manager's holding group unless
    // keepOutOfHolding. False when no sign has the GUID.
    bool _RemoveSignItem(const _GUID& guid, bool keepOutOfHolding, CPlvSignManager& manager, bool markDeleted);
    // Erases the first sign with the sign's GUID; answers whether one was erased.
    bool _EraseSignItem(const CPlvSignItem& sign);
    // Erases the first sign with the GUID; a general group left empty is deleted from the
    // manager (this group is then gone).
    bool _DropSignItem(CPlvSignManager& manager, const _GUID& guid);
    // Empties the group before it is dropped: referenced signs move to a general group,
    // unreferenced ones are held unless noHold. Referenced signs that must stay (those of
    // Resources and of the general groups themselves) block the emptying, and get the
    // delete mark when asked. Answers whether the group is empty now.
    bool _ClearSignItems(bool noHold, CPlvSignManager& manager, bool markDeleted);

    // The snapshot an undo item keeps: type, GUID and the name buffer.
    void _SaveSnapshot(CKwzArchive& archive) const;
    void _LoadSnapshot(CKwzArchive& archive);

    // Marks the binary-data ids of the signs' pictures as used for a save.
    void _CollectBinData(IKwzShapeMapperCtx* mapper) const;
    // Record 68 and the sign records below it; reading appends the signs. Reading
    // answers whether the group's own record was read; whole (when given) tells whether
    // every sign it announced was read too.
    bool _Serialize(CKwzDataBlock& block, bool* whole = nullptr);
    // Writing appends "m:signGroup" to the block's parent element; reading takes the
    // group element itself.
    void _SerializePLVX(CKwzXMLBlock& block, IKWZXMLElement* element);

private:
    static const KWZPARAMFIELD s_exchange[];

    // Places a copy by the group's order; null when it cannot be stored.
    CPlvSignItem* Insert(const CPlvSignItem& sign);
    void EraseAt(size_t index);
    // The position of the first sign with the GUID, or the count.
    size_t IndexOf(const _GUID& guid) const;

    PLVSIGNGROUPPROPS m_props;
    _GUID m_guid{};
    // Signs own a picture reference each and are pointed at by callers, so they live on
    // the heap and never move when the list changes.
    std::vector<std::unique_ptr<CPlvSignItem>> m_signs;
};
