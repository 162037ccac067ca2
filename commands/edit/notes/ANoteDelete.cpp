/*
 * Ties the enabling check and the deletion to the same item kind through the shared topic-item
 * helpers, so both look for notes.
 */
#include "commands/edit/notes/ANoteDelete.h"

#include "commands/core/PlvItemCommands.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

bool ANoteDelete::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_NOTE);
}

bool ANoteDelete::OnExecute(CKwzParameterSet&)
{
    return PlvDeleteTopicItems(_GetMarker(), _GetSheet(), PLVCTRLID_NOTE);
}
