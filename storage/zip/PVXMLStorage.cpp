#include "storage/zip/PVXMLStorage.h"

#include <new>

PVXMLStorage::PVXMLStorage() = default;

PVXMLStorage::~PVXMLStorage() = default;

void PVXMLStorage::_AddItem(std::unique_ptr<PVXMLStorageItem> item)
{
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
    if (name == nullptr || (data == nullptr && size != 0))
        return false;
    try {
        auto item = std::make_unique<PVXMLStorageItem>();
        item->kind = kPVXMLItemMemory;
        item->name = name;
        const auto* bytes = static_cast<const uint8_t*>(data);
        item->data.assign(bytes, bytes + size);
        item->size = size;
        _AddItem(std::move(item));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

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
    bool added = true;
    for (const auto& item : m_items) {
        if (item->kind == kPVXMLItemFile)
            added = m_resolver.AddFile(item->name, item->filePath);
        else
            added = m_resolver.AddMemory(item->name, item->data.empty() ? &kNoBytes : item->data.data(), item->size);
        // A part that cannot be read would be missing from the document: fail instead.
        if (!added)
            break;
    }
    const bool saved = added && m_resolver.Save(path);
    m_resolver.Close();
    _ClearItems();
    return saved;
}

bool PVXMLStorage::Open(const wchar_t* path)
{
    if (!m_resolver.Open(path))
        return false;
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
    uint32_t extracted = 0;
    return m_resolver.ExtractToMemory(name, buffer, capacity, &extracted) ? extracted : 0;
}

bool PVXMLStorage::ExtractEntry(const wchar_t* name, const wchar_t* targetPath)
{
    return HasEntry(name) && m_resolver.ExtractToFile(name, targetPath);
}

bool PVXMLStorage::HasEntry(const wchar_t* name)
{
    return m_resolver.HasEntry(name);
}
