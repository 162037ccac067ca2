// The manager's tables: ids and the addresses they name, storages and their binding to
// document storages, and the answers about one payload that the interface gives.
#include "engine/book/CPlvBinDataManager.h"

#include <cwchar>
#include <map>
#include <new>
#include <vector>

#include "drawing/rendering/RenderingEngine.h"
#include "engine/book/PlvBinDataPaths.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/shell/PlvLoadString.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzStrUtil.h"
#include "params/sets/PlvBinDataManagerSlot.h"

namespace {

// An id is its entry number plus one, so a full table of this size gives 0xFFFFFFFE as its highest
// id. Loops that run while id <= m_ids.size() can then step one past the end without wrapping to
// 0.
constexpr uint32_t kMaxIDs = 0xFFFFFFFEu;
// A storage index is its slot plus one in 16 bits, so slots end at 0xFFFE and index 0xFFFF. No
// slot can have this number, which lets _FindStorage use it as the mark for "no free slot seen".
constexpr uint32_t kMaxStorages = 0xFFFF;

// A text into a path buffer of PLVBINDATA_PATH_SIZE characters, cut to fit.
void CopyPath(wchar_t* buffer, const wchar_t* text)
{
    // A null text is written as an empty one, so the buffer ends up terminated either way.
    CommonMain::Util::StringUtil::Ustrlcpy(buffer, text != nullptr ? text : L"", PLVBINDATA_PATH_SIZE);
}

}  // namespace

CPlvBinDataManager* PlvBinMan()
{
    // The cast keeps null as null, so callers have to test the result before the engine exists.
    return static_cast<CPlvBinDataManager*>(PlvGetBinDataManager());
}

CPlvBinDataManager::~CPlvBinDataManager()
{
    // The held id is released while its entry and its storage are still there to find. The
    // remaining ids are dropped without releasing their items one by one, since the storages go
    // right after them.
    _ClearHeldID();
    m_ids.clear();
    m_storages.clear();
}

PRESULT CPlvBinDataManager::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// ---- Ids ---------------------------------------------------------------------------------

PLVBINDATA CPlvBinDataManager::_GetData(uint32_t id) const
{
    // Id 1 is entry 0. A freed entry stays in the table holding the null address, so the ids after
    // it keep their numbers.
    return id != 0 && id <= m_ids.size() ? m_ids[id - 1] : PLVBINDATA{};
}

CPlvBinDataItem* CPlvBinDataManager::_GetItem(const PLVBINDATA& address)
{
    // A null address, an unbound storage and an unknown item all end in null here, and callers
    // need only the one test.
    CPlvBinDataStorage* storage = address._IsNull() ? nullptr : _GetStorage(address.storage);
    return storage != nullptr ? storage->_GetItem(address.item) : nullptr;
}

CPlvBinDataItem* CPlvBinDataManager::LiveItem(uint32_t id)
{
    CPlvBinDataItem* item = GetBinDataItem(id);
    // An address can still lead to an item whose count has dropped to zero. The interface methods
    // go through here so that they treat such an item as absent.
    return item != nullptr && item->_GetRefCount() > 0 ? item : nullptr;
}

_GUID CPlvBinDataManager::_GetInstUUID(uint32_t id)
{
    CPlvBinDataItem* item = LiveItem(id);
    return item != nullptr ? item->_GetInstUUID() : _GUID{};
}

void CPlvBinDataManager::_IncRef(const PLVBINDATA& address)
{
    // Null addresses are passed over in silence, which lets _SetID call this and _DecRef without
    // looking at what it was given.
    if (CPlvBinDataStorage* storage = address._IsNull() ? nullptr : _GetStorage(address.storage))
        storage->_IncRef(address.item);
}

void CPlvBinDataManager::_DecRef(const PLVBINDATA& address, bool removeStored)
{
    if (CPlvBinDataStorage* storage = address._IsNull() ? nullptr : _GetStorage(address.storage))
        storage->_DecRef(address.item, removeStored);
}

uint32_t CPlvBinDataManager::_AddID(const PLVBINDATA& address, bool addRef)
{
    CPlvBinDataItem* item = _GetItem(address);
    // An item without references is refused, so a new id cannot bring it back.
    if (item == nullptr || item->_GetRefCount() == 0)
        return 0;
    uint32_t entry = 0;
    if (!m_freeIDs.empty()) {
        // The set is ordered, so its first element is the lowest entry: with entries 2 and 5 free,
        // entry 2 is reused and the answer is id 3.
        entry = *m_freeIDs.begin();
        m_freeIDs.erase(m_freeIDs.begin());
        m_ids[entry] = address;
    } else {
        try {
            // Throwing here sends a full table down the same path as a failed push_back, so the
            // caller's reference is dealt with in one place.
            if (m_ids.size() >= kMaxIDs)
                throw std::bad_alloc();
            m_ids.push_back(address);
        } catch (const std::bad_alloc&) {
            if (!addRef)
                _DecRef(address, true);
            return 0;
        }
        entry = static_cast<uint32_t>(m_ids.size() - 1);
    }
    // The reference is taken only once the entry exists, so the failure path above has nothing of
    // its own to undo.
    if (addRef)
        _IncRef(address);
    return entry + 1;
}

void CPlvBinDataManager::_SetID(uint32_t id, const PLVBINDATA& address, bool removeStored)
{
    if (id == 0 || id > m_ids.size())
        return;
    // A copy is needed, because the entry is overwritten below and the old address is still
    // compared after that.
    const PLVBINDATA old = m_ids[id - 1];
    // The new reference comes before the release of the old one. When both addresses are the same
    // item with a count of 1, the other order would take it to zero in between.
    _IncRef(address);
    _DecRef(old, removeStored);
    m_ids[id - 1] = address;
    // The picture decoded for the id was the old item's.
    if (!(address == old))
        Present::Rendering::ForgetKeptPicture(id);
    // m_freeIDs changes only when the entry goes from used to null or back. Freeing an id that is
    // already free therefore alters nothing, and _AddID never finds a used entry in the set.
    if (address._IsNull() && !old._IsNull())
        m_freeIDs.insert(id - 1);
    else if (!address._IsNull() && old._IsNull())
        m_freeIDs.erase(id - 1);
}

uint32_t CPlvBinDataManager::_GetFirstID() const
{
    for (uint32_t id = 1; id <= m_ids.size(); ++id)
        if (_IsValidID(id))
            return id;
    return 0;
}

PLVBINDATA CPlvBinDataManager::_GetNextID(uint32_t& position, uint32_t& id) const
{
    // Answers for the current position, then moves position to the next valid id, or to 0 at the
    // end. With ids 1 and 3 valid in a table of 4, position 1 gives id 1 and becomes 3; the next
    // call gives id 3 and leaves 0. Start from _GetFirstID and stop when position is 0.
    const PLVBINDATA address = _GetData(position);
    id = position;
    uint32_t next = position;
    do {
        ++next;
    } while (next <= m_ids.size() && !_IsValidID(next));
    position = next <= m_ids.size() ? next : 0;
    return address;
}

void CPlvBinDataManager::_ClearHeldID()
{
    // ReleaseData ignores 0, so clearing twice does no harm.
    ReleaseData(m_heldID);
    m_heldID = 0;
}

// ---- Storages ------------------------------------------------------------------------------

CPlvBinDataStorage* CPlvBinDataManager::__GetStorage(uint32_t slot)
{
    return slot < m_storages.size() ? &m_storages[slot] : nullptr;
}

CPlvBinDataStorage* CPlvBinDataManager::_GetStorage(uint16_t index)
{
    CPlvBinDataStorage* storage = index != 0 ? __GetStorage(index - 1u) : nullptr;
    // The slot must also carry the index asked for. A free slot has index 0 and so is not handed
    // out, though it is still in the table.
    return storage != nullptr && storage->_GetStorageIndex() == index ? storage : nullptr;
}

PLVBINDATA CPlvBinDataManager::_NewTempItem(const CPlvBinDataItem& prototype)
{
    CPlvBinDataStorage* temp = _GetTempStorage();
    if (temp == nullptr || !temp->_IsTemp())
        return PLVBINDATA{};
    const uint16_t item = temp->_NewItem(prototype, false, 0xFFFF);
    // Slot 0 has storage index 1, hence the 1 in the address. Item number 0 means that no item was
    // made.
    return item != 0 ? PLVBINDATA{1, item} : PLVBINDATA{};
}

uint16_t CPlvBinDataManager::_StgNewBinItem(uint16_t storageIndex, const CPlvBinDataItem& prototype, bool stored,
                                            uint16_t contentID)
{
    CPlvBinDataStorage* storage = _GetStorage(storageIndex);
    return storage != nullptr ? storage->_NewItem(prototype, stored, contentID) : 0;
}

bool CPlvBinDataManager::_StgCompressMode(uint16_t storageIndex, int32_t mode)
{
    CPlvBinDataStorage* storage = _GetStorage(storageIndex);
    if (storage == nullptr)
        return false;
    // A negative mode only asks and leaves the flag as it is.
    if (mode < 0)
        return storage->_IsCompressMode();
    storage->_SetCompressMode((mode & 1) != 0);
    return mode != 0;
}

uint16_t CPlvBinDataManager::_FindStorage(CKwzStorage* storage, bool attach)
{
    uint32_t freeSlot = kMaxStorages;
    // The walk does not stop at a free slot, as the storage may be bound further on and must not
    // be bound twice. When several slots are free, the last one seen is used.
    for (uint32_t slot = 0; slot < m_storages.size(); ++slot) {
        CPlvBinDataStorage& candidate = m_storages[slot];
        if (candidate._GetStorageIndex() == 0)
            freeSlot = slot;
        else if (candidate._IsAttached(storage))
            return candidate._GetStorageIndex();
    }
    if (!attach)
        return 0;
    if (freeSlot == kMaxStorages) {
        if (m_storages.size() >= kMaxStorages)
            return 0;
        try {
            // Growing a deque at its end leaves its elements where they are, so pointers from
            // _GetStorage stay good. A vector would not promise that.
            m_storages.emplace_back();
        } catch (const std::bad_alloc&) {
            return 0;
        }
        freeSlot = static_cast<uint32_t>(m_storages.size() - 1);
    }
    // The first storage attached to an empty table gets slot 0 and so index 1, which is why the
    // temporary storage has to be attached before any document's.
    m_storages[freeSlot]._Attach(storage, static_cast<int32_t>(freeSlot + 1));
    return static_cast<uint16_t>(freeSlot + 1);
}

void CPlvBinDataManager::_ReleaseFileStorage(CKwzStorage* file)
{
    const uint16_t index = _FindStorage(file, false);
    CPlvBinDataStorage* storage = _GetStorage(index);
    // Index 0 means the file is not bound, and index 1 is the temporary storage, which is where
    // the items would be moved to.
    if (index > 1 && storage != nullptr && !storage->_IsTemp())
        _FreeStorage(*storage);
}

void CPlvBinDataManager::_FreeStorage(CPlvBinDataStorage& storage)
{
    // One walk over the ids finds every entry of every item, so each item moves once.
    std::map<uint16_t, std::vector<uint32_t>> entries;
    const uint16_t index = storage._GetStorageIndex();
    // The ids are collected before anything moves, because each move rewrites entries of m_ids. If
    // entries 4 and 7 name the same item, it gets the list 5, 8 and is moved once with both ids.
    for (uint32_t entry = 0; entry < m_ids.size(); ++entry)
        if (m_ids[entry].storage == index && !m_ids[entry]._IsNull())
            entries[m_ids[entry].item].push_back(entry + 1);
    for (const auto& [item, ids] : entries)
        MoveItemToTemp(PLVBINDATA{index, item}, ids);
    // The reset comes last, since the moves still read the old items and may load their data from
    // this storage. Items that no id names are not moved.
    storage._Reset();
}

bool CPlvBinDataManager::_MoveToTemp(const PLVBINDATA& address)
{
    // All ids of the address have to move together: the data is taken out of the old item, and an
    // id left behind would name an item without it.
    std::vector<uint32_t> ids;
    for (uint32_t entry = 0; entry < m_ids.size(); ++entry)
        if (m_ids[entry] == address)
            ids.push_back(entry + 1);
    return MoveItemToTemp(address, ids);
}

bool CPlvBinDataManager::MoveItemToTemp(const PLVBINDATA& address, const std::vector<uint32_t>& ids)
{
    CPlvBinDataItem* old = _GetItem(address);
    if (old == nullptr)
        return false;
    const PLVBINDATA moved = _NewTempItem(*old);
    // The data is taken over before the ids are re-pointed, while the old item still has its
    // references. An item not yet loaded is read from its storage here, so that storage must still
    // be attached.
    if (CPlvBinDataItem* item = _GetItem(moved))
        item->_TakeOverTempFile(*old, nullptr, 0);
    // If no temporary item could be made, moved is null; the loop then frees the ids and the
    // answer is false.
    for (uint32_t id : ids)
        _SetID(id, moved, false);
    // References that did not come from the listed ids can keep the old item alive.
    if (old->_GetRefCount() > 0)
        old->_DeleteTempFile(true);
    // Drops the reference the new item was made with, which leaves it one for each id in the list.
    _DecRef(moved, true);
    return !moved._IsNull();
}

uint16_t CPlvBinDataManager::_SwapStorage(CKwzStorage* storage, uint16_t storageIndex)
{
    // With an index, the slot is bound to the new storage, or emptied into the temporary storage
    // when storage is null, and the answer is 0. With index 0, the slot bound to storage is
    // detached and its index returned, to be passed to a later call.
    if (storageIndex != 0) {
        if (CPlvBinDataStorage* slot = _GetStorage(storageIndex)) {
            if (storage != nullptr) {
                slot->_Detach();
                slot->_Attach(storage, -1);
            } else {
                _FreeStorage(*slot);
            }
        }
        return 0;
    }
    const uint16_t index = _FindStorage(storage, false);
    if (CPlvBinDataStorage* slot = _GetStorage(index))
        slot->_Detach();
    return index;
}

bool CPlvBinDataManager::_SetResourceGUIDIfEmpty(uint32_t id, const _GUID& resource)
{
    CPlvBinDataItem* item = LiveItem(id);
    // An identifier already set is never replaced, and online items are refused.
    if (item == nullptr || item->_IsOnline() || item->_GetResourceGUID() != _GUID{})
        return false;
    item->_SetResourceGUID(resource);
    return true;
}

// ---- IKwzBinDataManager ------------------------------------------------------------------

_GUID CPlvBinDataManager::GetInstUUID(uint32_t id)
{
    return _GetInstUUID(id);
}

uint32_t CPlvBinDataManager::AddRefData(uint32_t id)
{
    // The answer is a second id for the same item, not the id passed in, and each of the two has
    // to be released on its own.
    return id != 0 ? _AddID(_GetData(id), true) : 0;
}

void CPlvBinDataManager::ReleaseData(uint32_t id)
{
    if (id != 0)
        _SetID(id, PLVBINDATA{}, true);
}

bool CPlvBinDataManager::IsEquivalent(uint32_t a, uint32_t b)
{
    // Equal ids match before any look-up, so two zeros or the same freed id count as equivalent.
    if (a == b)
        return true;
    const PLVBINDATA first = _GetData(a);
    const PLVBINDATA second = _GetData(b);
    if (first._IsNull() || second._IsNull())
        return false;
    if (first == second)
        return true;
    // Different items match only when both are links to the same path. Embeddings in separate
    // items differ here even if their bytes are equal.
    CPlvBinDataItem* itemA = LiveItem(a);
    CPlvBinDataItem* itemB = LiveItem(b);
    return itemA != nullptr && itemB != nullptr && itemA->_IsLink() && itemB->_IsLink() &&
           PlvIsSamePath(itemA->_GetPath(), itemB->_GetPath());
}

bool CPlvBinDataManager::MapID(IKwzShapeMapperCtx* mapper, uint32_t* id, bool saving)
{
    if (id == nullptr)
        return true;
    // Saving without a mapper replaces the id with a newly referenced one that the caller must
    // release. Loading without a mapper leaves the id as it is.
    if (saving)
        *id = mapper != nullptr ? mapper->GetIndex(KWZ_IDMAP_BINDATA, *id) : AddRefData(*id);
    else if (mapper != nullptr)
        *id = mapper->GetID(KWZ_IDMAP_BINDATA, *id);
    return true;
}

bool CPlvBinDataManager::TransferData(void*, uint32_t*, _GUID*, uint32_t*, bool)
{
    return false;
}

bool CPlvBinDataManager::IsSameContext()
{
    return false;
}

// ---- Questions about one payload ---------------------------------------------------------

bool CPlvBinDataManager::GetCurrentFile(uint32_t id, wchar_t* buffer)
{
    CPlvBinDataItem* item = LiveItem(id);
    CKwzStringW file;
    const bool found = item != nullptr && item->_GetFile(&file, true);
    // The buffer is optional, so a caller can pass null just to ask whether there is a file.
    if (buffer != nullptr)
        CopyPath(buffer, file);
    return found;
}

uint32_t CPlvBinDataManager::GetDataType(uint32_t id)
{
    CPlvBinDataItem* item = LiveItem(id);
    return item != nullptr ? item->_GetType() : 0xFFFFFFFFu;
}

uint32_t CPlvBinDataManager::GetDataFlags(uint32_t id)
{
    CPlvBinDataItem* item = LiveItem(id);
    // The state sits above the type word, and SetDataFlags takes it out again with the same shift.
    // A missing item gives 0.
    return item != nullptr ? item->_GetTypeWord() | uint32_t{item->_GetState()} << PLVBINDATA_FLAGS_STATE_SHIFT : 0;
}

void CPlvBinDataManager::SetDataFlags(uint32_t id, uint32_t flags)
{
    // Only the state bits are used; type bits in flags are ignored, so the kind of an item cannot
    // be changed this way.
    if (CPlvBinDataItem* item = LiveItem(id))
        item->_SetState(static_cast<uint8_t>((flags >> PLVBINDATA_FLAGS_STATE_SHIFT) & PLVBINDATA_STATE_MASK));
}

void CPlvBinDataManager::SetModified(uint32_t id, bool modified)
{
    CPlvBinDataItem* item = LiveItem(id);
    // Only loaded data can be marked: in the other states there is no current local copy to save.
    if (item != nullptr && !item->_IsLink() && item->_GetState() == PLVBINDATA_STATE_LOADED)
        item->_SetModified(modified);
}

uint32_t CPlvBinDataManager::GetFirstLinkPosition()
{
    for (uint32_t id = 1; id <= m_ids.size(); ++id)
        if (CPlvBinDataItem* item = LiveItem(id); item != nullptr && item->_IsLink())
            return id;
    return 0;
}

uint32_t CPlvBinDataManager::GetNextLink(uint32_t& position)
{
    const uint32_t answer = position;
    uint32_t next = position;
    position = 0;
    // Position 0 stays 0, so calling again after the last link does not start over. Otherwise the
    // scan begins just after the id being returned.
    while (answer != 0 && ++next <= m_ids.size()) {
        if (CPlvBinDataItem* item = LiveItem(next); item != nullptr && item->_IsLink()) {
            position = next;
            break;
        }
    }
    return answer;
}

const wchar_t* CPlvBinDataManager::GetLinkTarget(uint32_t id)
{
    CPlvBinDataItem* item = LiveItem(id);
    return item != nullptr && item->_IsLink() ? static_cast<const wchar_t*>(item->_GetPath()) : nullptr;
}

bool CPlvBinDataManager::SetLinkTarget(uint32_t id, const wchar_t* path)
{
    CPlvBinDataItem* item = LiveItem(id);
    if (item == nullptr || !item->_IsLink() || !item->_SetPath(path))
        return false;
    // The state belonged to the old target; without the reset, a failure there would stick to the
    // new one.
    item->_SetState(PLVBINDATA_STATE_NONE);
    return true;
}

const wchar_t* CPlvBinDataManager::GetDataPath(uint32_t id)
{
    CPlvBinDataItem* item = LiveItem(id);
    return item != nullptr ? static_cast<const wchar_t*>(item->_GetPath()) : nullptr;
}

bool CPlvBinDataManager::GetTempFileName(uint32_t id, wchar_t* buffer)
{
    // Unlike in GetCurrentFile, the buffer is required, and it must hold PLVBINDATA_PATH_SIZE
    // characters.
    buffer[0] = 0;
    CPlvBinDataItem* item = LiveItem(id);
    if (item != nullptr && item->_IsOnline()) {
        // For an online item the buffer receives a message to show, not a path, although the
        // answer is true.
        PlvLoadString("engine", "ENGINE_IDS_UNDO_ITEM_ONLINE_WAITING", buffer, PLVBINDATA_PATH_SIZE);
        return true;
    }
    // The length is checked before the format is appended, with room for the closing zero: a name
    // of 40 characters and a format of 4 need 45.
    if (item == nullptr || !item->_IsEmbedding() || _IntGetTempFileName(L"Kwz/BinData/", L"QDM", 1, L"", buffer) == 0 ||
        std::wcslen(buffer) + item->_GetFormat().GetLength() >= PLVBINDATA_PATH_SIZE) {
        buffer[0] = 0;
        return false;
    }
    std::wcscat(buffer, item->_GetFormat());
    return true;
}

bool CPlvBinDataManager::GetFile(uint32_t id, wchar_t* buffer)
{
    CPlvBinDataItem* item = LiveItem(id);
    CKwzStringW file;
    bool found = false;
    if (item != nullptr && item->_IsLink()) {
        // A link answers with its target path without checking that the file exists.
        file = item->_GetPath();
        found = true;
    } else if (item != nullptr && item->_IsEmbedding()) {
        // An embedding not yet loaded is copied out of its storage first, so this call can change
        // the item's state, to failed as well as to loaded.
        found = item->_LoadFromStorage(nullptr, 0) && item->_GetTempFilePath(file, false);
    }
    CopyPath(buffer, found ? static_cast<const wchar_t*>(file) : L"");
    return found;
}

bool CPlvBinDataManager::GetInstInfo(uint32_t id, _GUID* guid, uint32_t* userID)
{
    CPlvBinDataItem* item = LiveItem(id);
    // For a missing item guid is zeroed, but userID keeps whatever the caller had in it.
    if (guid != nullptr)
        *guid = item != nullptr ? item->_GetInstUUID() : _GUID{};
    if (item != nullptr && userID != nullptr)
        *userID = item->_GetUserID();
    return item != nullptr;
}

bool CPlvBinDataManager::AssignHolder(uint32_t& holder, uint32_t id)
{
    // The new reference is taken before the old is released, so assigning a holder its own id does
    // not lose the item. With holder and id both 5, a new id such as 9 is taken, 5 is released and
    // the holder becomes 9. Passing 0 empties the holder and answers false.
    const uint32_t taken = AddRefData(id);
    if (holder != 0)
        ReleaseData(holder);
    holder = taken;
    return taken != 0;
}

bool CPlvBinDataManager::GetDimension(uint32_t id, CKwzSize& size)
{
    CPlvBinDataItem* item = LiveItem(id);
    return item != nullptr && item->_GetDimension(size);
}

bool CPlvBinDataManager::SetDimension(uint32_t id, const CKwzSize& size)
{
    CPlvBinDataItem* item = LiveItem(id);
    if (item == nullptr)
        return false;
    item->_SetDimension(size);
    return true;
}
