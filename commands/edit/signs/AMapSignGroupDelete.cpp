/*
 * Passes the group's GUID from the caller's set to the sign handler, whose answer is the command's
 * result.
 */
#include "commands/edit/signs/AMapSignGroupDelete.h"

#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

bool AMapSignGroupDelete::OnExecute(CKwzParameterSet& set)
{
    IPlvSignManagerHandler* handler = PlvGetSignHandler(_GetMarker());
    // The checks run left to right, so the GUID is read only once the item is known to exist.
    return handler != nullptr && !set.IsEmpty() && set.ItemExist(PLVSIGN_ITEM_GUID) &&
           handler->DeleteSignGroup(set.GetGUID(PLVSIGN_ITEM_GUID));
}
