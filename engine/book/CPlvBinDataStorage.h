// The items of one storage of the binary-data manager: slots reused lowest first,
// content ids handed out after the last one, references counted per item.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <unordered_map>

#include "engine/book/CKwzBinDataStorage.h"
#include "engine/book/CPlvBinDataItem.h"

class CPlvBinDataStorage : public CKwzBinDataStorage {
public:
    // Item and content numbers are 16-bit: a storage holds at most this many of each.
    static constexpr uint32_t kMaxItems = 0xFFFF;

    CPlvBinDataStorage() = default;
    // Destroys every item, each deleting its local copy.
    ~CPlvBinDataStorage() override;

    // Slot n (0-based), holding item index n + 1; null beyond the slots.
    CPlvBinDataItem* _Get(uint32_t slot);
    // The item of a 1-based index; null for 0 or beyond the slots.
    CPlvBinDataItem* _GetItem(uint16_t index);
    uint32_t _GetSlotCount() const { return static_cast<uint32_t>(m_items.size()); }
    void _IncRef(uint16_t index);
    // A new item like the prototype in the lowest free slot; its index, 0 on failure
    // (a full storage, no content id left, out of memory).
    uint16_t _NewItem(const CPlvBinDataItem& prototype, bool stored, uint16_t contentID);
    // The first content id after the last one handed out (0xFFFF followed by 1) that no
    // item carries; 0 when every one is taken.
    uint16_t _NextContentID();
    uint16_t _GetLastContentID() const { return m_lastContentID; }
    // Drops one reference; at the last, removes the stored stream when asked and the
    // item has one, deletes the local copy and frees the slot.
    void _DecRef(uint16_t index, bool removeStored);
    // Storage index 0, compress flag cleared, last content id 0, every item destroyed,
    // then _Detach.
    void _Reset();

private:
    friend class CPlvBinDataItem;

    // Kept by the items themselves, so their slots and content ids are known without a
    // walk over the storage.
    void _OnContentIDChange(uint16_t before, uint16_t after);
    void _OnItemFreed(uint16_t index);

    // By value; a deque, so items never move while the storage grows.
    std::deque<CPlvBinDataItem> m_items;
    std::set<uint16_t> m_freeSlots;
    std::unordered_map<uint16_t, uint32_t> m_contentUse;
    uint16_t m_lastContentID = 0;
};
