/*
 * Fills the caller's shape set from the marker's background and writes such a set back, answering
 * false without a marker or with an empty set. The write runs twice, with true and then false, and
 * a failed first write skips the second.
 */
#include "commands/format/look/ABackgroundInsertPicture.h"

#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t ABackgroundInsertPicture::OnGetSetID()
{
    return PLVSET_SHAPE;
}

bool ABackgroundInsertPicture::OnInitialize(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    return marker != nullptr && !set.IsEmpty() && marker->_GetBackgroundShape(set.GetInterface());
}

bool ABackgroundInsertPicture::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    return marker != nullptr && !set.IsEmpty() && marker->_SetBackgroundShape(true, set.GetInterface()) &&
           marker->_SetBackgroundShape(false, set.GetInterface());
}
