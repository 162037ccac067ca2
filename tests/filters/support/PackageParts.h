// Foreign packages for the importer tests, packed at test time from parts written by hand
// in the test: the parts go into a zip package in the order given.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "storage/zip/PVXMLStorage.h"

using PackagePart = std::pair<std::wstring, std::string>;

inline bool PackParts(const std::wstring& path, const std::vector<PackagePart>& parts)
{
    PVXMLStorage package;
    for (const auto& [name, bytes] : parts)
        if (!package.AddMemoryItem(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())))
            return false;
    return package.Save(path.c_str());
}
