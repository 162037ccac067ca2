// Every stream of a compound file by its path from the root, read through the storage
// layer: what two saves of the same book are compared by.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/support/CfbPaths.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/cfb/CKwzStream.h"

// Empty when the file does not open.
inline std::map<std::wstring, std::vector<uint8_t>> CompoundFileStreams(const std::wstring& path)
{
    std::map<std::wstring, std::vector<uint8_t>> streams;
    CKwzMainStorage file;
    if (!file.Open(path.c_str(), 0x10, false))
        return streams;
    POLE::DirTreeT<void>* tree = file._GetIStorage()->dirtree();
    for (uint64_t i = 1; i < tree->entryCount(); ++i) {
        const POLE::DirEntryT<void>* entry = tree->entry(i);
        const std::wstring where = CfbPathOf(*tree, i);
        if (entry->type() != POLE::DirEntryT<void>::kStream || where.empty())
            continue;
        CKwzStream stream;
        std::vector<uint8_t> bytes;
        if (file.OpenStream(where.c_str(), stream, 0x10)) {
            bytes.resize(static_cast<size_t>(stream._GetLength()));
            if (!bytes.empty())
                stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        streams[where] = bytes;
    }
    return streams;
}
