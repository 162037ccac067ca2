/*
 * Carries the sort settings from one run to the next through the data store: initializing fills
 * the dialog's set from the stored one or from defaults, and executing stores the set before
 * handing it to the sort manager, so even a sort that fails shapes the next dialog.
 */
#include "commands/format/topics/ASort.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/sort/IPlvSortManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kKeys = 0x4001;
constexpr uint32_t kDelimiter = 0x4007;
constexpr uint32_t kRange = 0x400F;
constexpr uint32_t kLevels = 0x4010;

bool FillDefaults(CKwzParameterSet& set)
{
    CKwzParameterArray keys;
    // Key 0 can be written only once the array exists; if it cannot be made, the other defaults
    // are not written either.
    if (!set.CreateItemArray(kKeys, 1, keys))
        return false;
    keys.SetUInt(0, KWZ_PARAM_UINT8, 0);
    set.SetUInt(kDelimiter, KWZ_PARAM_UINT8, 2);
    set.SetUInt(kRange, KWZ_PARAM_UINT8, 1);
    set.SetUInt(kLevels, KWZ_PARAM_UINT8, 1);
    return true;
}

}  // namespace

uint32_t ASort::OnGetSetID()
{
    return PLVSET_SORT;
}

bool ASort::OnInitialize(CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    if (IKwzParameterSet* last = PlvGetAxonDataStore()->PlvGetStoredSet(PLVSET_SORT))
        return set.Merge(CKwzParameterSet(last, true));
    return FillDefaults(set);
}

bool ASort::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    IPlvSortManager* sorter = marker != nullptr ? marker->_GetSortManager() : nullptr;
    if (sorter == nullptr || set.IsEmpty())
        return false;
    // Stored only past the checks, so a call without a sort manager leaves the previously stored
    // set in place.
    PlvGetAxonDataStore()->PlvStoreSet(PLVSET_SORT, set);
    return sorter->SortTopics(set.GetInterface());
}
