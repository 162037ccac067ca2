// The document package as the document layer sees it: named items written as one zip
// package, or the entries of an opened package, read or extracted by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/zip/PVXMLStorageItem.h"
#include "storage/zip/ZipResolver.h"

class PVXMLStorage {
public:
    PVXMLStorage();
    virtual ~PVXMLStorage();
    PVXMLStorage(const PVXMLStorage&) = delete;
    PVXMLStorage& operator=(const PVXMLStorage&) = delete;

    // Size of the first item named exactly so (case-sensitive); 0 when none. A non-zero
    // size tells the document reader that the part exists.
    virtual uint32_t GetEntrySize(const wchar_t* name);
    // Extracts the entry into the buffer; answers the bytes extracted, 0 on failure.
    virtual uint32_t ReadEntry(const wchar_t* name, uint8_t* buffer, uint32_t capacity);
    virtual bool ExtractEntry(const wchar_t* name, const wchar_t* targetPath);
    // Extracts the entry HasEntry finds into out, whole; false, out empty, when there is
    // none, it declares more than maxBytes, memory runs out or it does not extract. An
    // entry declaring more than maxBytes, or more than memory holds, is refused as
    // ZipRefusal::kTooLarge.
    bool ReadWholeEntry(const wchar_t* name, uint32_t maxBytes, std::string& out);
    // Entry names compare with the letters a to z folded.
    virtual bool HasEntry(const wchar_t* name);

    // Keeps a copy of the block; false only when memory runs out.
    bool AddMemoryItem(const wchar_t* name, const void* data, uint32_t size);
    // Keeps the bytes themselves; false for a block of 4 GB or more.
    bool AddMemoryItem(const wchar_t* name, std::string bytes);
    // Gives the first memory item of the name new bytes, in its place among the items;
    // false when there is none or the block is of 4 GB or more.
    bool SetMemoryItem(const wchar_t* name, std::string bytes);
    // The file is read only when the package is saved.
    bool AddFileItem(const wchar_t* name, const wchar_t* filePath);
    // Writes every item, in the order added, as the package at path, then forgets the
    // items. False when any item cannot be read, the package cannot be written whole or
    // unpacks to more than the budget of its size (ZipRefusal::kTooLarge); a file
    // already at path is then left as it was.
    bool Save(const wchar_t* path);
    // Opens the package and appends one item per entry, in directory order.
    bool Open(const wchar_t* path);
    // Forgets every item and closes the package.
    bool Close();

    // Changes the total that extractions from the opened package may produce.
    void SetExtractLimit(uint64_t bytes) { m_resolver.SetExtractLimit(bytes); }
    // The budget every package opened takes its extraction limit from, and every package
    // saved must fit (ZipFormat::SetBudget).
    void SetBudget(ZipBudget budget) { m_resolver.SetBudget(budget); }
    // Why the last Open, Save, ReadEntry, ExtractEntry or ReadWholeEntry that reached the
    // package failed.
    ZipRefusal LastRefusal() const { return m_entryTooLarge ? ZipRefusal::kTooLarge : m_resolver.LastRefusal(); }

private:
    // Appends the item; the first item of each name is the one found by name.
    void _AddItem(std::unique_ptr<PVXMLStorageItem> item);
    void _ClearItems();

    std::vector<std::unique_ptr<PVXMLStorageItem>> m_items;
    // The first item of each name (a package's parts are asked for by name many times).
    std::unordered_map<std::wstring, size_t> m_firstByName;
    ZipResolver m_resolver;
    // Whether the last ReadWholeEntry refused its entry for the bytes it declares.
    bool m_entryTooLarge = false;
};
