/*
 * Finds fixed paths and texts by linear search, expanding a path into its own table entry when it
 * is first asked for.
 */
#include "foundation/KwzKeyedTables.h"

#include "foundation/KwzPathVar.h"

const wchar_t* KwzGetKeyedPath(uint32_t key, KwzKeyedPath* table, int count)
{
    for (int i = 0; i < count; ++i) {
        KwzKeyedPath& entry = table[i];
        if (entry.key != key)
            continue;
        // An empty cache means not yet expanded, so a path that expands to nothing is tried again
        // at each lookup.
        if (entry.cache[0] == L'\0' && entry.path != nullptr)
            _IntExpandPath(entry.path, entry.cache);
        return entry.cache[0] != L'\0' ? entry.cache : nullptr;
    }
    return nullptr;
}

const wchar_t* KwzGetKeyedText(uint32_t key, const KwzKeyedText* table, int count)
{
    for (int i = 0; i < count; ++i) {
        if (table[i].key == key)
            return table[i].text;
    }
    return nullptr;
}
