/*
 * Both the state query and the deletion pass the same control kind to the shared topic item
 * helpers, so what enables the command is what it deletes.
 */
#include "commands/edit/delete/ADeleteHyperlink.h"

#include "commands/core/PlvItemCommands.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

bool ADeleteHyperlink::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_HYPERLINK);
}

bool ADeleteHyperlink::OnExecute(CKwzParameterSet&)
{
    return PlvDeleteTopicItems(_GetMarker(), _GetSheet(), PLVCTRLID_HYPERLINK);
}
