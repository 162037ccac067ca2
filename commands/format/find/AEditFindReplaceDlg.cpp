/*
 * Prepares the set the find panel opens with and supplies the defaults that AEditFind also uses
 * for counting.
 */
#include "commands/format/find/AEditFindReplaceDlg.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "engine/edit/find/IPlvFindnReplace.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kItemDirection = 0x4003;
constexpr uint32_t kBothDirections = 3;
constexpr uint32_t kItemTopics = 0x400A;
// The option items the defaults write as 0, in the panel's order.
constexpr uint32_t kOffItems[] = {0x4004, 0x4005, 0x4006, 0x4007, 0x400B, 0x400C, 0x400D,
                                  0x400E, 0x400F, 0x4014, 0x4015, 0x4016, 0x4017};

}  // namespace

// Writes no find text, so a set of bare defaults does not pass AEditFind's test for a search worth
// keeping.
void AEditFindReplaceDlg::_WriteDefaults(CKwzParameterSet& set)
{
    set.SetUInt(kItemDirection, KWZ_PARAM_UINT8, kBothDirections);
    for (uint32_t item : kOffItems)
        set.SetUInt(item, KWZ_PARAM_UINT8, 0);
    set.SetUInt(kItemTopics, KWZ_PARAM_UINT8, 1);
}

uint32_t AEditFindReplaceDlg::OnGetSetID()
{
    return PLVSET_FIND_REPLACE;
}

bool AEditFindReplaceDlg::OnInitialize(CKwzParameterSet& set)
{
    // A kept search is merged alone, without the defaults beneath it, so an option missing from it
    // stays as the given set has it.
    if (IKwzParameterSet* kept = PlvGetFindDataStore()->PlvGetStoredSet(PLVSET_FIND_REPLACE))
        return set.Merge(CKwzParameterSet(kept, true));
    _WriteDefaults(set);
    return true;
}
