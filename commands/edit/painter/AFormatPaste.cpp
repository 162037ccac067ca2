/*
 * Pastes the stored format in steps that must run in order: initialise merges it into the run's
 * set, execute applies it and notes a single use, and finish cleans up.
 */
#include "commands/edit/painter/AFormatPaste.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/edit/painter/PlvFormatPainter.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

bool AFormatPaste::OnBind()
{
    m_singleUse = false;
    return true;
}

uint32_t AFormatPaste::OnGetSetID()
{
    return PLVSET_FORMAT;
}

bool AFormatPaste::OnInitialize(CKwzParameterSet& set)
{
    IKwzParameterSet* kept = PlvGetAxonDataStore()->PlvGetStoredSet(PLVSET_FORMAT);
    return kept != nullptr && set.Merge(CKwzParameterSet(kept, true));
}

bool AFormatPaste::OnExecute(CKwzParameterSet& set)
{
    if (set.IsEmpty() || !PlvFormatPaste(*PlvGetAxonDataStore(), PlvAsMarker(_GetMarker()), set))
        return false;
    // Only an item that is there and reads 0 means a single use; a set without the item leaves the
    // mode running. A failed paste returns before this test.
    if (set.ItemExist(PLVFORMAT_ITEM_KEEP_PAINTING) && set.GetUInt(PLVFORMAT_ITEM_KEEP_PAINTING) == 0)
        m_singleUse = true;
    return true;
}

void AFormatPaste::OnFinish()
{
    if (!m_singleUse)
        return;
    m_singleUse = false;
    PlvEndPointerMode(PlvAsMarker(_GetMarker()));
    PlvGetAxonDataStore()->PlvRemoveStoredSet(PLVSET_FORMAT);
}
