/*
 * Hands both the enable state and the deletion to the shared topic item helpers, passing the note
 * kind; the run's parameter set is ignored.
 */
#include "commands/edit/ANoteDelete.h"

#include "commands/edit/PlvItemCommands.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

IKwzAxon* ANoteDelete::_GetInstance()
{
    static ANoteDelete axon;
    return &axon;
}

bool ANoteDelete::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_NOTE);
}

bool ANoteDelete::OnExecute(CKwzParameterSet&)
{
    return PlvDeleteTopicItems(_GetMarker(), _GetSheet(), PLVCTRLID_NOTE);
}
