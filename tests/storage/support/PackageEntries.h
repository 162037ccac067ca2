// The entries of a package with their bytes, in package order; none when it does not
// open.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "storage/zip/ZipResolver.h"

inline std::vector<std::pair<std::wstring, std::string>> PackageEntries(const std::wstring& path)
{
    std::vector<std::pair<std::wstring, std::string>> entries;
    ZipResolver zip;
    if (!zip.Open(path.c_str()))
        return entries;
    for (const ZipEntryInfo& entry : zip.GetEntries()) {
        std::string bytes(entry.uncompressedSize, '\0');
        zip.ExtractToMemory(entry.name, reinterpret_cast<uint8_t*>(bytes.data()), entry.uncompressedSize);
        entries.emplace_back(static_cast<const wchar_t*>(entry.name), std::move(bytes));
    }
    return entries;
}
