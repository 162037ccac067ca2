// Foreign packages for the importer tests, packed at test time from parts written by hand
// in the test: the parts go into a zip package in the order given; and the packed bytes
// altered as no writer writes them.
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

// Sets the 32-bit field at the offset in the central directory's header of the entry
// (the entry's index in directory order) of the packed bytes: 16 the CRC, 24 the
// uncompressed size, 42 the local header's offset.
inline void PatchDirectoryField(std::string& package, size_t entry, size_t offset, uint32_t value)
{
    const auto get = [&package](size_t at) {
        uint32_t out = 0;
        for (size_t i = 4; i-- > 0;)
            out = out << 8 | static_cast<uint8_t>(package[at + i]);
        return out;
    };
    size_t at = get(package.size() - 22 + 16);
    for (size_t i = 0; i < entry; ++i)
        at += 46 + (get(at + 28) & 0xFFFF) + (get(at + 30) & 0xFFFF) + (get(at + 32) & 0xFFFF);
    for (size_t i = 0; i < 4; ++i)
        package[at + offset + i] = static_cast<char>(value >> (8 * i));
}
