/*
 * Ends the pointer mode first, then drops the stored format; the run answers true whatever the two
 * steps find.
 */
#include "commands/edit/AFormatClear.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonSetIDs.h"
#include "commands/core/PlvPointerMode.h"
#include "engine/edit/IPlvMarkerCore.h"

bool AFormatClear::OnExecute(CKwzParameterSet&)
{
    PlvEndPointerMode(PlvAsMarker(_GetMarker()));
    PlvGetAxonDataStore()->PlvRemoveStoredSet(PLVAXON_SET_FORMAT);
    return true;
}
