/*
 * Hands the picture control kind to shared topic-item helpers, one for enabling and one for
 * deletion, whose results it returns unchanged.
 */
#include "commands/edit/pictures/ASomaPictureDelete.h"

#include "commands/core/PlvItemCommands.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

bool ASomaPictureDelete::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvEnableForTopicItems(ctx, state, PLVCTRLID_PICTURE);
}

bool ASomaPictureDelete::OnExecute(CKwzParameterSet&)
{
    return PlvDeleteTopicItems(_GetMarker(), _GetSheet(), PLVCTRLID_PICTURE);
}
