/*
 * Finds the group through the sign's GUID, then asks the handler to delete that sign from it.
 */
#include "commands/edit/signs/AMapSignItemDelete.h"

#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

bool AMapSignItemDelete::OnExecute(CKwzParameterSet& set)
{
    IPlvSignManagerHandler* handler = PlvGetSignHandler(_GetMarker());
    CPlvSignManager* signs = PlvGetSignManager(_GetMarker());
    if (handler == nullptr || signs == nullptr || set.IsEmpty() || !set.ItemExist(PLVSIGN_ITEM_GUID))
        return false;
    const _GUID guid = set.GetGUID(PLVSIGN_ITEM_GUID);
    // One GUID serves twice: here it finds the group, and below it names the sign within that
    // group.
    auto* group = dynamic_cast<CPlvSignGroup*>(signs->FindGroup(guid));
    return group != nullptr && handler->DeleteSignItem(group, guid);
}
