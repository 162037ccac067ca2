/*
 * Keeps payload items in numbered slots and frees them by reference count. _NewItem copies a
 * prototype into a free slot and ties it to this storage; after that the items report their own
 * content-id changes and their release, which keeps m_contentUse and m_freeSlots current. Indexes
 * are 1-based, so 0 can mean no item.
 */
#include "engine/book/CPlvBinDataStorage.h"

#include "foundation/KwzCharClass.h"

CPlvBinDataStorage::~CPlvBinDataStorage()
{
    // The items must go while m_freeSlots and m_contentUse still exist. Both are declared after
    // m_items, so without this line they would be destroyed before the items that report to them.
    m_items.clear();
}

CPlvBinDataItem* CPlvBinDataStorage::_Get(uint32_t slot)
{
    return slot < m_items.size() ? &m_items[slot] : nullptr;
}

CPlvBinDataItem* CPlvBinDataStorage::_GetItem(uint16_t index)
{
    return index != 0 ? _Get(index - 1u) : nullptr;
}

void CPlvBinDataStorage::_IncRef(uint16_t index)
{
    if (CPlvBinDataItem* item = _GetItem(index))
        ++item->m_refCount;
}

uint16_t CPlvBinDataStorage::_NewItem(const CPlvBinDataItem& prototype, bool stored, uint16_t contentID)
{
    uint16_t content = 0;
    // Links and items of a temporary storage carry content id 0. Otherwise a stored item keeps the
    // prototype's id, and for a new one 0xFFFF asks for the next free id.
    if (!prototype._IsLink() && !_IsTemp()) {
        content = stored ? prototype._GetContentID() : contentID != 0xFFFF ? contentID : _NextContentID();
        if (content == 0)
            return 0;
    }
    uint32_t slot = 0;
    if (!m_freeSlots.empty()) {
        slot = *m_freeSlots.begin();
    } else {
        if (m_items.size() >= kMaxItems)
            return 0;
        slot = static_cast<uint32_t>(m_items.size());
        m_items.emplace_back();
        // The new slot counts as free until the copying below succeeds, so a failure leaves it for
        // the next call.
        m_freeSlots.insert(static_cast<uint16_t>(slot));
    }
    CPlvBinDataItem& item = m_items[slot];
    item.m_type = prototype.m_type;
    item.m_sourceTime = prototype.m_sourceTime;
    item.m_resourceGUID = prototype.m_resourceGUID;
    if (!item._SetPath(prototype.m_path) || (!prototype._IsLink() && !item._SetFormat(prototype.m_format))) {
        item._Reset();
        return 0;
    }
    m_freeSlots.erase(static_cast<uint16_t>(slot));
    item.m_storage = this;
    item.m_itemIndex = static_cast<uint16_t>(slot + 1);
    item.m_storageIndex = _GetStorageIndex();
    item._SetStored(stored);
    item.SetContentID(content);
    if (prototype._IsOnline()) {
        item.m_userID = prototype.m_userID;
        item.m_instUUID = prototype.m_instUUID;
    } else if (item.m_instUUID == _GUID{}) {
        item.m_instUUID = PlvCreateGUID();
    }
    item.m_refCount = 1;
    return item.m_itemIndex;
}

uint16_t CPlvBinDataStorage::_NextContentID()
{
    if (m_contentUse.size() >= kMaxItems)
        return 0;
    const uint16_t start = m_lastContentID == 0xFFFF ? 1 : static_cast<uint16_t>(m_lastContentID + 1);
    uint16_t candidate = start;
    // The search skips 0 when it wraps: with 0xFFFE handed out last and 0xFFFF in use, it goes on
    // at 1. It ends once it is back at its start.
    do {
        if (m_contentUse.find(candidate) == m_contentUse.end()) {
            m_lastContentID = candidate;
            return candidate;
        }
        candidate = candidate == 0xFFFF ? 1 : static_cast<uint16_t>(candidate + 1);
    } while (candidate != start);
    return 0;
}

void CPlvBinDataStorage::_DecRef(uint16_t index, bool removeStored)
{
    CPlvBinDataItem* item = _GetItem(index);
    if (item == nullptr || item->m_refCount == 0)
        return;
    if (--item->m_refCount != 0)
        return;
    if (removeStored && item->_IsStored() && item->m_contentID != 0) {
        CKwzStringW name;
        item->_GetContentName(name);
        _DeleteStream(name);
    }
    item->_DeleteTempFile(true);
}

void CPlvBinDataStorage::_Reset()
{
    // Items go before the free slots are cleared: a slot number left over would point into an
    // empty deque.
    m_items.clear();
    m_freeSlots.clear();
    m_contentUse.clear();
    m_lastContentID = 0;
    ResetStorage();
}

void CPlvBinDataStorage::_OnContentIDChange(uint16_t before, uint16_t after)
{
    if (before == after)
        return;
    // Uses are counted because several items can carry one id: with two items on 5, the first to
    // leave lowers the count to 1 and 5 stays taken.
    if (before != 0) {
        auto it = m_contentUse.find(before);
        if (it != m_contentUse.end() && --it->second == 0)
            m_contentUse.erase(it);
    }
    if (after != 0)
        ++m_contentUse[after];
}

void CPlvBinDataStorage::_OnItemFreed(uint16_t index)
{
    if (index != 0 && index <= m_items.size())
        m_freeSlots.insert(static_cast<uint16_t>(index - 1));
}
