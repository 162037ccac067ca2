// Tables of named folders and texts keyed by 32-bit numbers, which other subsystems keep
// for their fixed paths and names.
#pragma once

#include <cstdint>

struct KwzKeyedPath {
    uint32_t key;
    const wchar_t* path;  // written with path variables ("${Temp}/...")
    wchar_t cache[1024];  // the expansion, filled at the first lookup
};

struct KwzKeyedText {
    uint32_t key;
    const wchar_t* text;
};

// The expanded path of the first entry with the key; null when there is none or the
// path expands to nothing.
const wchar_t* KwzGetKeyedPath(uint32_t key, KwzKeyedPath* table, int count);
// The text of the first entry with the key, or null.
const wchar_t* KwzGetKeyedText(uint32_t key, const KwzKeyedText* table, int count);
