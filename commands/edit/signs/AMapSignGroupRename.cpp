/*
 * Looks up the group by the set's GUID and hands the whole set to the sign handler as the new
 * properties.
 */
#include "commands/edit/signs/AMapSignGroupRename.h"

#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

bool AMapSignGroupRename::OnExecute(CKwzParameterSet& set)
{
    IPlvSignManagerHandler* handler = PlvGetSignHandler(_GetMarker());
    CPlvSignManager* signs = PlvGetSignManager(_GetMarker());
    if (handler == nullptr || signs == nullptr || set.IsEmpty() || !set.ItemExist(PLVSIGN_ITEM_GUID))
        return false;
    // The cast gives null for a group not found as well as for another implementation, so one test
    // covers both.
    auto* group = dynamic_cast<CPlvSignGroup*>(signs->FindGroup(set.GetGUID(PLVSIGN_ITEM_GUID)));
    return group != nullptr && handler->SetSignGroupProperty(group, set.GetInterface());
}
