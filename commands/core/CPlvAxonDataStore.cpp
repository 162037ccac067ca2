/*
 * Keeps what commands leave behind between runs in two separate stores, made on first use and
 * alive until the process ends; _Clear empties a store but leaves it usable.
 */
#include "commands/core/CPlvAxonDataStore.h"

bool CPlvAxonDataStore::PlvStoreSet(uint32_t setID, const CKwzParameterSet& set)
{
    // The clone goes into a local first, so a failed one leaves the earlier set in place.
    CKwzParameterSet clone;
    if (set.IsEmpty() || !set.Clone(clone))
        return false;
    m_sets[setID] = clone;
    return true;
}

IKwzParameterSet* CPlvAxonDataStore::PlvGetStoredSet(uint32_t setID) const
{
    const auto found = m_sets.find(setID);
    // The pointer is borrowed from the store: replacing, removing or clearing this id's set may
    // end it.
    return found != m_sets.end() ? found->second.GetInterface() : nullptr;
}

bool CPlvAxonDataStore::PlvHasStoredSet(uint32_t setID) const
{
    return m_sets.contains(setID);
}

void CPlvAxonDataStore::PlvRemoveStoredSet(uint32_t setID)
{
    m_sets.erase(setID);
}

int32_t CPlvAxonDataStore::PlvGetStoredValue(uint32_t key) const
{
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second : 0;
}

void CPlvAxonDataStore::PlvSetStoredValue(uint32_t key, int32_t value)
{
    m_values[key] = value;
}

void CPlvAxonDataStore::_Clear()
{
    m_sets.clear();
    m_values.clear();
    m_text.Empty();
}

CPlvAxonDataStore* PlvGetAxonDataStore()
{
    static CPlvAxonDataStore store;
    return &store;
}

CPlvAxonDataStore* PlvGetFindDataStore()
{
    static CPlvAxonDataStore store;
    return &store;
}

void PlvReleaseAxonDataStores()
{
    PlvGetAxonDataStore()->_Clear();
    PlvGetFindDataStore()->_Clear();
}
