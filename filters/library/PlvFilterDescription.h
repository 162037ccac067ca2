// What a library filter writes into its description: its fixed id, capability bits and
// sort keys, and the "docgroups" keys of its display name, file-dialog pattern and
// extension. The working format of every library filter is the native document.
#pragma once

#include <cstdint>

#include "engine/files/filter/KwzFilterInfo.h"

struct PLVFILTERDESC {
    // The filter id: fixed, whatever the host's texts say, so that no host table can hide
    // a filter or rename it.
    const wchar_t* id;
    uint32_t flags;
    uint32_t orderKey;
    uint32_t groupKey;
    uint32_t typeKey;
    const char* descriptionKey;
    const char* patternKey;
    const char* extensionKey;
};

// Fills the description when its size field is at least KWZFILTERINFO_SIZE, else leaves
// it untouched. A text longer than its field is cut there and terminated.
void PlvFillFilterInfo(tagKWZFILTERINFO* info, const PLVFILTERDESC& desc);
