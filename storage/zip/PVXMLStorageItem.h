// One named part of a package: a memory block or a file to be written, or an entry of
// an opened package.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/CKwzStringW.h"

inline constexpr int32_t kPVXMLItemMemory = 0;
inline constexpr int32_t kPVXMLItemFile = 1;  // a file to write, or an opened entry

struct PVXMLStorageItem {
    int32_t kind = kPVXMLItemMemory;
    CKwzStringW name;      // entry name inside the package, forward slashes
    CKwzStringW filePath;  // the file that becomes the entry (kind 1 when writing)
    std::string data;      // the block (kind 0)
    uint32_t size = 0;     // the block's size, or the entry's uncompressed size
};
