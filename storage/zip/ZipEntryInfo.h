// One entry of a zip package: read from the central directory, or added for writing.
#pragma once

#include <cstdint>

#include "foundation/CKwzStringW.h"

// What an entry's data comes from, or goes to.
inline constexpr int32_t kZipActionNone = 0;    // entries read from a package
inline constexpr int32_t kZipActionFile = 1;    // the file named by path
inline constexpr int32_t kZipActionMemory = 2;  // the memory block

struct ZipEntryInfo {
    uint64_t index = 0;  // entries in the list when this one was appended
    int32_t action = kZipActionNone;
    int32_t folderFlag = 0;     // bit 0 of the external attributes
    int32_t storedFlag = 0;     // 1 stored, 0 deflated
    CKwzStringW name;           // forward slashes
    CKwzStringW path;           // source file when writing, target file when extracting
    uint8_t* buffer = nullptr;  // not owned
    uint32_t bufferSize = 0;    // the block's size when writing, the capacity when extracting
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t crcFieldPosition = 0;  // local header offset + 14
    uint32_t localHeaderOffset = 0;
};
