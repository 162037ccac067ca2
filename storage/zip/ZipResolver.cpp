/*
 * Every call passes straight to one ZipFormat, whose 1 or 0 becomes true or false here, while
 * entry pointers and the entry list come back unchanged. The ZipFormat is made in the constructor
 * and lives as long as the resolver, so the open package, its entries and the extraction limit
 * carry over from call to call.
 */
#include "storage/zip/ZipResolver.h"

ZipResolver::ZipResolver() : m_format(std::make_unique<ZipFormat>()) {}

ZipResolver::~ZipResolver() = default;

bool ZipResolver::Open(const wchar_t* path)
{
    return m_format->Open(path) == 1;
}

bool ZipResolver::Save(const wchar_t* path)
{
    return m_format->Save(path) == 1;
}

bool ZipResolver::Close()
{
    return m_format->Close() == 1;
}

bool ZipResolver::AddFile(const wchar_t* name, const wchar_t* sourcePath)
{
    return m_format->AddFile(name, sourcePath) == 1;
}

bool ZipResolver::AddMemory(const wchar_t* name, const uint8_t* block, uint32_t size)
{
    return m_format->AddMemory(name, block, size) == 1;
}

bool ZipResolver::HasEntry(const wchar_t* name)
{
    return m_format->HasEntry(name) == 1;
}

const ZipEntryInfo* ZipResolver::GetEntry(const wchar_t* name)
{
    return m_format->GetEntry(name);
}

bool ZipResolver::ExtractToFile(const wchar_t* name, const wchar_t* targetPath)
{
    return m_format->ExtractToFile(name, targetPath) == 1;
}

bool ZipResolver::ExtractToMemory(const wchar_t* name, uint8_t* buffer, uint32_t capacity, uint32_t* extracted)
{
    return m_format->ExtractToMemory(name, buffer, capacity, extracted) == 1;
}

// Hands out the format's own vector by reference, not a copy, so what the caller sees changes with
// later adds, opens and Close.
const std::vector<ZipEntryInfo>& ZipResolver::GetEntries() const
{
    return m_format->GetEntries();
}

void ZipResolver::SetExtractLimit(uint64_t bytes)
{
    m_format->SetExtractLimit(bytes);
}

void ZipResolver::SetBudget(ZipBudget budget)
{
    m_format->SetBudget(budget);
}
