// The live-preview bus of a property handler: the fixed-length records a snapshot takes
// of the things it previews, kept back to back in one byte buffer until the snapshot is
// released. The bus copies the records' bytes and reads nothing of them; every record
// holds one reference on a shape id of its owner's table, which the owner's release
// function gives back whenever a record leaves the bus.
#pragma once

#include <cstdint>
#include <vector>

class CPlvPreviewbus {
public:
    // Gives back the reference a record holds.
    using PLVPREVIEWRELEASE = void (*)(const void* record);

    CPlvPreviewbus(uint32_t itemLength, PLVPREVIEWRELEASE release) : m_itemLength(itemLength), m_release(release) {}
    // Releases the references of the records still held.
    virtual ~CPlvPreviewbus();
    CPlvPreviewbus(const CPlvPreviewbus&) = delete;
    CPlvPreviewbus& operator=(const CPlvPreviewbus&) = delete;

    // Releases every record's reference and empties the bus.
    virtual void _Clear();
    virtual bool _HasItem(int32_t index) { return _GetItem(index) != nullptr; }
    // The value is always 0; the item is the record at the index. False out of range.
    virtual bool _QueryItem(int32_t index, int64_t* value, void** item);
    virtual bool _IsEmpty() { return m_count == 0; }

    uint32_t _GetItemLength() const { return m_itemLength; }
    int32_t _GetItemCount() const { return static_cast<int32_t>(m_count); }
    // The record at the index; null when the index is negative or past the last.
    void* _GetItem(int32_t index);
    // Copies the record in at the index (-1 appends), later records moving up. False,
    // nothing changed, when the buffer cannot grow or the index is past the end.
    bool _InsertItem(int32_t index, const void* record);

private:
    uint32_t m_itemLength;
    uint32_t m_count = 0;
    std::vector<uint8_t> m_items;
    PLVPREVIEWRELEASE m_release;
};
