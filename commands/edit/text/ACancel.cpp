/*
 * Ends the pointer mode, then cancels the selection, and lets the command's ID decide whether the
 * caret also leaves the text. False comes only from a missing controller; having nothing selected
 * is no failure.
 */
#include "commands/edit/text/ACancel.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "params/axon/PlvAxonIDs.h"

bool ACancel::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    PlvEndPointerMode(marker);
    range->_CancelSelection();
    if (GetID() == PLVAXON_CANCEL_LEAVE_TEXT)
        range->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    return true;
}
