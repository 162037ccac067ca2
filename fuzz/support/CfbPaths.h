// Paths of a compound file's directory entries, for harnesses that walk every entry.
#pragma once

#include <cstdint>
#include <string>

#include "storage/cfb/DirTreeT.h"

// The entry's path from the root, by its parents; empty when they do not lead there.
inline std::wstring CfbPathOf(POLE::DirTreeT<void>& tree, uint64_t index)
{
    std::wstring path;
    for (uint64_t steps = 0; steps <= tree.entryCount(); ++steps) {
        POLE::DirEntryT<void>* entry = tree.entry(index);
        if (entry == nullptr || !entry->valid())
            return std::wstring();
        if (index == 0)
            return path;
        path = L"/" + entry->name() + path;
        index = entry->parent();
    }
    return std::wstring();
}
