/*
 * Ends the view's pointer mode, then drops the stored format set, and reports success without
 * checking either step.
 */
#include "commands/edit/painter/AFormatClear.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvPointerMode.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "params/PlvHostIds.h"

bool AFormatClear::OnExecute(CKwzParameterSet&)
{
    PlvEndPointerMode(PlvAsMarker(_GetMarker()));
    PlvGetAxonDataStore()->PlvRemoveStoredSet(PLVSET_FORMAT);
    return true;
}
