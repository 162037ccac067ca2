// The command data store: what commands keep between their runs. Sets kept by set id
// (each an independent clone: the format painter's copied format, the print panel's and
// the sort command's last settings), values kept by command id (the format painter's
// font switch), and the text buffer the item-text helpers write into. The commands'
// store and the find commands' store are two process-wide instances; both are emptied
// when the engine stops, since their sets may hold the engine's payloads.
#pragma once

#include <cstdint>
#include <map>

#include "foundation/CKwzStringW.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvAxonDataStore {
public:
    CPlvAxonDataStore() = default;
    CPlvAxonDataStore(const CPlvAxonDataStore&) = delete;
    CPlvAxonDataStore& operator=(const CPlvAxonDataStore&) = delete;

    // Keeps a clone of the set under the id, replacing what was kept; false (the earlier
    // set kept) when the set is empty or no clone can be made.
    bool PlvStoreSet(uint32_t setID, const CKwzParameterSet& set);
    // The kept set, no reference added; null when none is kept.
    IKwzParameterSet* PlvGetStoredSet(uint32_t setID) const;
    bool PlvHasStoredSet(uint32_t setID) const;
    void PlvRemoveStoredSet(uint32_t setID);
    // The value kept under the command id; 0 when there is none.
    int32_t PlvGetStoredValue(uint32_t key) const;
    void PlvSetStoredValue(uint32_t key, int32_t value);
    // The item-text helpers' buffer; what they answer points into it.
    CKwzStringW& _GetTextBuffer() { return m_text; }
    // Forgets every set, value and text.
    void _Clear();

private:
    std::map<uint32_t, CKwzParameterSet> m_sets;
    std::map<uint32_t, int32_t> m_values;
    CKwzStringW m_text;
};

// The commands' store and the find commands' store, made on first use.
CPlvAxonDataStore* PlvGetAxonDataStore();
CPlvAxonDataStore* PlvGetFindDataStore();
// Empties both stores; the table installs it as the engine's stop step.
void PlvReleaseAxonDataStores();
