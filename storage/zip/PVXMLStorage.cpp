/*
 * Keeps a list of named items and an index from each name to its first item, and leaves the zip
 * work to m_resolver. For writing, items are gathered first and reach the resolver only in Save,
 * which empties the list whether or not it succeeds. For reading, Open fills the list from the
 * package's entries; sizes are then answered from the list, while the bytes come from the
 * resolver.
 */
#include "storage/zip/PVXMLStorage.h"

#include <cstdint>
#include <new>
#include <utility>

PVXMLStorage::PVXMLStorage() = default;

PVXMLStorage::~PVXMLStorage() = default;

void PVXMLStorage::_AddItem(std::unique_ptr<PVXMLStorageItem> item)
{
    // The size before the append is the new item's position. try_emplace keeps an existing key, so
    // adding a, b, a leaves a at 0. Positions stay right because items are only appended or
    // cleared all together.
    m_firstByName.try_emplace(static_cast<const wchar_t*>(item->name), m_items.size());
    m_items.push_back(std::move(item));
}

void PVXMLStorage::_ClearItems()
{
    m_items.clear();
    m_firstByName.clear();
}

bool PVXMLStorage::AddMemoryItem(const wchar_t* name, const void* data, uint32_t size)
{
    // A null block is accepted only with size 0, which makes an empty item.
    if (name == nullptr || (data == nullptr && size != 0))
        return false;
    try {
        return AddMemoryItem(name, std::string(static_cast<const char*>(data), size));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool PVXMLStorage::AddMemoryItem(const wchar_t* name, std::string bytes)
{
    if (name == nullptr || bytes.size() > UINT32_MAX)
        return false;
    auto item = std::make_unique<PVXMLStorageItem>();
    item->kind = kPVXMLItemMemory;
    item->name = name;
    // Taken before the move below, which may leave bytes empty.
    item->size = static_cast<uint32_t>(bytes.size());
    item->data = std::move(bytes);
    _AddItem(std::move(item));
    return true;
}

bool PVXMLStorage::SetMemoryItem(const wchar_t* name, std::string bytes)
{
    if (name == nullptr || bytes.size() > UINT32_MAX)
        return false;
    const auto found = m_firstByName.find(name);
    if (found == m_firstByName.end() || m_items[found->second]->kind != kPVXMLItemMemory)
        return false;
    // The item is changed where it stands, so its position in m_firstByName still holds.
    PVXMLStorageItem& item = *m_items[found->second];
    item.size = static_cast<uint32_t>(bytes.size());
    item.data = std::move(bytes);
    return true;
}

// The item's size stays 0, so GetEntrySize answers 0 for a file waiting to be saved.
bool PVXMLStorage::AddFileItem(const wchar_t* name, const wchar_t* filePath)
{
    if (name == nullptr || filePath == nullptr)
        return false;
    auto item = std::make_unique<PVXMLStorageItem>();
    item->kind = kPVXMLItemFile;
    item->name = name;
    item->filePath = filePath;
    _AddItem(std::move(item));
    return true;
}

bool PVXMLStorage::Save(const wchar_t* path)
{
    static const uint8_t kNoBytes = 0;
    m_entryTooLarge = false;
    bool added = true;
    for (const auto& item : m_items) {
        if (item->kind == kPVXMLItemFile)
            added = m_resolver.AddFile(item->name, item->filePath);
        else
            added = m_resolver.AddMemory(
                item->name, item->data.empty() ? &kNoBytes : reinterpret_cast<const uint8_t*>(item->data.data()),
                item->size);
        // A part that cannot be read would be missing from the document: fail instead.
        if (!added)
            break;
    }
    const bool saved = added && m_resolver.Save(path);
    m_resolver.Close();
    // The resolver was given pointers into the items' data, so the items go only after it has
    // saved and closed.
    _ClearItems();
    return saved;
}

bool PVXMLStorage::Open(const wchar_t* path)
{
    m_entryTooLarge = false;
    if (!m_resolver.Open(path))
        return false;
    // Each item copies the name and declared size, not the data; filePath stays empty.
    for (const ZipEntryInfo& entry : m_resolver.GetEntries()) {
        auto item = std::make_unique<PVXMLStorageItem>();
        item->kind = kPVXMLItemFile;
        item->name = entry.name;
        item->size = entry.uncompressedSize;
        _AddItem(std::move(item));
    }
    return true;
}

bool PVXMLStorage::Close()
{
    _ClearItems();
    m_resolver.Close();
    return true;
}

uint32_t PVXMLStorage::GetEntrySize(const wchar_t* name)
{
    if (name == nullptr)
        return 0;
    const auto found = m_firstByName.find(name);
    return found != m_firstByName.end() ? m_items[found->second]->size : 0;
}

uint32_t PVXMLStorage::ReadEntry(const wchar_t* name, uint8_t* buffer, uint32_t capacity)
{
    m_entryTooLarge = false;
    uint32_t extracted = 0;
    // An empty entry also answers 0, so the result alone does not tell it from a failure.
    return m_resolver.ExtractToMemory(name, buffer, capacity, &extracted) ? extracted : 0;
}

bool PVXMLStorage::ReadWholeEntry(const wchar_t* name, uint32_t maxBytes, std::string& out)
{
    out.clear();
    m_entryTooLarge = false;
    const ZipEntryInfo* entry = m_resolver.GetEntry(name);
    if (entry == nullptr)
        return false;
    // An entry declaring more than may be read is refused as the zip reader refuses one
    // too large for the buffer given.
    m_entryTooLarge = entry->uncompressedSize > maxBytes;
    // An entry of exactly maxBytes is still read.
    if (m_entryTooLarge)
        return false;
    try {
        out.resize(entry->uncompressedSize);
    } catch (const std::bad_alloc&) {
        m_entryTooLarge = true;
        return false;
    }
    uint32_t extracted = 0;
    // out already has the declared size, which serves as the capacity; extracting fewer bytes
    // counts as failure.
    if (m_resolver.ExtractToMemory(name, reinterpret_cast<uint8_t*>(out.data()), static_cast<uint32_t>(out.size()),
                                   &extracted) &&
        extracted == out.size())
        return true;
    // Drops whatever a failed extraction had already written into out.
    out.clear();
    return false;
}

bool PVXMLStorage::ExtractEntry(const wchar_t* name, const wchar_t* targetPath)
{
    m_entryTooLarge = false;
    return HasEntry(name) && m_resolver.ExtractToFile(name, targetPath);
}

bool PVXMLStorage::HasEntry(const wchar_t* name)
{
    return m_resolver.HasEntry(name);
}
