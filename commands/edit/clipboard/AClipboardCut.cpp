/*
 * Chains a copy, the recording of the selection and the delete command, each step running only if
 * the one before it succeeded.
 */
#include "commands/edit/clipboard/AClipboardCut.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "engine/edit/CPlvMarker.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

bool AClipboardCut::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    // Copying comes first, since the deletion removes what it reads.
    if (marker == nullptr || !PlvCopyToClipboard(marker) || !marker->_RecordSelection())
        return false;
    return PlvAxonExecuteWithSet(PLVAXON_DELETE, marker, set.GetInterface());
}
