// The one keeper of binary payloads for every open book: a table of storages (storage 1
// is the engine's temporary storage; others are bound to a document file during a save
// or load) and a table of ids, each id one reference naming the address of an item.
// Moving content between books only takes new references; ids are renumbered only when
// a document is written or read, by the id mapper of the document files, which drives
// the non-virtual operations below.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "engine/book/CPlvBinDataStorage.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/PLVBINDATA.h"

class CKwzStorage;

class CPlvBinDataManager : public IPlvBinDataManager {
public:
    CPlvBinDataManager() = default;
    // Releases the held id, then destroys the ids and the storages (and so every local
    // copy).
    ~CPlvBinDataManager() override;
    CPlvBinDataManager(const CPlvBinDataManager&) = delete;
    CPlvBinDataManager& operator=(const CPlvBinDataManager&) = delete;

    // The engine owns the manager: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // ---- IKwzBinDataManager ------------------------------------------------------------
    _GUID GetInstUUID(uint32_t id) override;
    uint32_t AddRefData(uint32_t id) override;
    uint32_t CopyData(uint32_t id) override;
    void ReleaseData(uint32_t id) override;
    bool IsEquivalent(uint32_t a, uint32_t b) override;
    bool MapID(IKwzShapeMapperCtx* mapper, uint32_t* id, bool saving) override;
    // No transfer contexts exist: both answer false.
    bool TransferData(void* target, uint32_t* id, _GUID* identifier, uint32_t* value, bool saving) override;
    bool IsSameContext() override;

    // ---- IPlvBinDataManager ------------------------------------------------------------
    uint32_t AddLinkFile(const wchar_t* path) override;
    uint32_t AddEmbeddedFile(const wchar_t* path, uint32_t flags) override;
    uint32_t AddTakenFile(const wchar_t* path, uint32_t flags) override;
    bool GetCurrentFile(uint32_t id, wchar_t* buffer) override;
    uint32_t GetDataType(uint32_t id) override;
    uint32_t GetDataFlags(uint32_t id) override;
    void SetDataFlags(uint32_t id, uint32_t flags) override;
    void SetModified(uint32_t id, bool modified) override;
    uint32_t GetHeldID() override { return m_heldID; }
    uint32_t GetFirstLinkPosition() override;
    uint32_t GetNextLink(uint32_t& position) override;
    const wchar_t* GetLinkTarget(uint32_t id) override;
    bool SetLinkTarget(uint32_t id, const wchar_t* path) override;
    const wchar_t* GetDataPath(uint32_t id) override;
    bool GetTempFileName(uint32_t id, wchar_t* buffer) override;
    bool GetFile(uint32_t id, wchar_t* buffer) override;
    bool GetInstInfo(uint32_t id, _GUID* guid, uint32_t* userID) override;
    bool AssignHolder(uint32_t& holder, uint32_t id) override;
    bool GetDimension(uint32_t id, CKwzSize& size) override;
    bool SetDimension(uint32_t id, const CKwzSize& size) override;
    uint32_t FindByPath(const wchar_t* path, bool embedded) override { return _FindByPath(path, embedded); }
    uint32_t FindByInstUUID(const _GUID& guid, bool embedded, bool skipOnline) override
    {
        return _FindByInstUUID(guid, embedded, skipOnline);
    }
    uint32_t AddFile(const wchar_t* path, uint32_t flags, bool embedded) override;
    uint32_t AddResource(const _GUID& resource, const wchar_t* path) override;
    uint32_t AddOnline(uint32_t userID, const _GUID& guid) override;
    bool SetOnlineFile(const _GUID& guid, const wchar_t* path, uint32_t flags, const _GUID& resource) override;

    // ---- Ids and items -----------------------------------------------------------------
    // The address of an id; null for 0, an id beyond the table or a freed one.
    PLVBINDATA _GetData(uint32_t id) const;
    bool _IsValidID(uint32_t id) const { return !_GetData(id)._IsNull(); }
    CPlvBinDataItem* GetBinDataItem(uint32_t id) { return _GetItem(_GetData(id)); }
    CPlvBinDataItem* _GetItem(const PLVBINDATA& address);
    _GUID _GetInstUUID(uint32_t id);
    void _IncRef(const PLVBINDATA& address);
    void _DecRef(const PLVBINDATA& address, bool removeStored);
    // Registers an address in the lowest free entry; with addRef the item gains a
    // reference, without it the call takes over the reference the caller brought (and
    // releases it when no entry can be had). The new id, or 0.
    uint32_t _AddID(const PLVBINDATA& address, bool addRef);
    // Re-points an id: a reference to the new address, the old one released.
    void _SetID(uint32_t id, const PLVBINDATA& address, bool removeStored);
    // Iteration over the valid ids in order, for the id mapper.
    uint32_t _GetFirstID() const;
    PLVBINDATA _GetNextID(uint32_t& position, uint32_t& id) const;

    // ---- Storages ----------------------------------------------------------------------
    // Slot n of the table; _GetStorage takes a storage index (none for 0 or beyond).
    CPlvBinDataStorage* __GetStorage(uint32_t slot);
    CPlvBinDataStorage* _GetStorage(uint16_t index);
    CPlvBinDataStorage* _GetTempStorage() { return __GetStorage(0); }
    // A new item in the temporary storage like the prototype; the null address when
    // none can be made.
    PLVBINDATA _NewTempItem(const CPlvBinDataItem& prototype);
    uint16_t _StgNewBinItem(uint16_t storageIndex, const CPlvBinDataItem& prototype, bool stored, uint16_t contentID);
    // mode < 0 asks the compress flag; otherwise sets it from bit 0.
    bool _StgCompressMode(uint16_t storageIndex, int32_t mode);
    // The index of the storage bound to that document storage; with attach a free slot
    // (or a new one) is bound when there is none. 0 when none.
    uint16_t _FindStorage(CKwzStorage* storage, bool attach);
    // Binds the engine's temporary storage, which becomes storage 1.
    uint16_t _AttachTempStorage(CKwzStorage* tempStorage) { return _FindStorage(tempStorage, true); }
    // A document file closed: what still lives in its storage moves to the temporary one.
    void _ReleaseFileStorage(CKwzStorage* file);
    void _FreeStorage(CPlvBinDataStorage& storage);
    bool _MoveToTemp(const PLVBINDATA& address);
    uint16_t _SwapStorage(CKwzStorage* storage, uint16_t storageIndex);
    bool _SetResourceGUIDIfEmpty(uint32_t id, const _GUID& resource) override;
    void _ClearHeldID();

    // ---- Look-ups and creation ----------------------------------------------------------
    uint32_t _FindByPath(const wchar_t* path, bool embedded);
    uint32_t _FindByInstUUID(const _GUID& guid, bool embedded, bool skipOnline);
    uint32_t _FindByResource(const _GUID& resource, const wchar_t* path);
    uint32_t _NewLink(const wchar_t* path, const _GUID& resource);
    // With take, the file itself becomes the local copy (AddTakenFile).
    uint32_t _NewEmbedding(const wchar_t* path, uint32_t flags, const _GUID& resource, bool take = false);

private:
    // The item of a valid id that still has references, else null.
    CPlvBinDataItem* LiveItem(uint32_t id);
    // _MoveToTemp of an address whose entries are known.
    bool MoveItemToTemp(const PLVBINDATA& address, const std::vector<uint32_t>& ids);
    // A new temporary item like the prototype taking its data from the file at path,
    // a copy of it or, with take, the file itself; the prototype's kind, path, format and
    // times are set by the caller.
    uint32_t NewItemFromFile(const CPlvBinDataItem& prototype, const wchar_t* path, bool take);

    std::deque<CPlvBinDataStorage> m_storages;
    std::vector<PLVBINDATA> m_ids;
    std::set<uint32_t> m_freeIDs;  // entries (id - 1) whose address is null
    uint32_t m_heldID = 0;
};

// The engine's manager, which is always this class; null before the engine exists.
CPlvBinDataManager* PlvBinMan();
