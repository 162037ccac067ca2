// Owner of one zip format: forwards every request and answers true exactly when the
// format answered 1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "storage/zip/ZipFormat.h"

class ZipResolver {
public:
    ZipResolver();
    virtual ~ZipResolver();
    ZipResolver(const ZipResolver&) = delete;
    ZipResolver& operator=(const ZipResolver&) = delete;

    bool Open(const wchar_t* path);
    bool Save(const wchar_t* path);
    bool Close();
    bool AddFile(const wchar_t* name, const wchar_t* sourcePath);
    bool AddMemory(const wchar_t* name, const uint8_t* block, uint32_t size);
    bool HasEntry(const wchar_t* name);
    // The entry HasEntry finds, null when there is none.
    const ZipEntryInfo* GetEntry(const wchar_t* name);
    bool ExtractToFile(const wchar_t* name, const wchar_t* targetPath);
    bool ExtractToMemory(const wchar_t* name, uint8_t* buffer, uint32_t capacity, uint32_t* extracted = nullptr);
    const std::vector<ZipEntryInfo>& GetEntries() const;
    // Why the last open or extraction failed.
    ZipRefusal LastRefusal() const { return m_format->LastRefusal(); }
    void SetExtractLimit(uint64_t bytes);
    void SetBudget(ZipBudget budget);

private:
    std::unique_ptr<ZipFormat> m_format;
};
