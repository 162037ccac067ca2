/*
 * Turns one of nine consecutive command ids into a built-in priority sign and lets the icon marker
 * command do the work. The sign is written into the command's own set, which is then handed on
 * whole. The answer is that of the icon marker command.
 */
#include "commands/edit/markers/AInsertSomaIconMarkerPriority.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t AInsertSomaIconMarkerPriority::OnGetSetID()
{
    return PLVSET_ICON_MARKER;
}

bool AInsertSomaIconMarkerPriority::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvSignManager* signs = PlvGetSignManager(_GetMarker());
    if (marker == nullptr || signs == nullptr || set.IsEmpty() || GetID() < PLVAXON_ICON_MARKER_PRIORITY_1 ||
        GetID() > PLVAXON_ICON_MARKER_PRIORITY_9)
        return false;
    // The range check above keeps this subtraction from wrapping. Id 33091 lies 2 above the first
    // id, 33089, and so gives the third priority sign.
    const _GUID sign = PlvBuiltInSignGUID(PLVSIGN_PRIORITY_FIRST + (GetID() - PLVAXON_ICON_MARKER_PRIORITY_1));
    set.SetGUID(PLVICONMARKER_ITEM_SIGN, sign);
    // The icon marker command takes a sign the sheet lacks from the catalogue into the
    // sheet's priority group.
    if (!_IsKnown(signs, sign))
        return false;
    return PlvAxonExecuteWithSet(PLVAXON_INSERT_ICON_MARKER, marker, set.GetInterface());
}

// The sheet is asked first and the catalogue second. The icon marker command would insert even a
// sign unknown to both, so the check has to be made here.
bool AInsertSomaIconMarkerPriority::_IsKnown(CPlvSignManager* signs, const _GUID& sign)
{
    if (signs->FindItem(sign) != nullptr)
        return true;
    IPlvEngine* engine = _GetEngine();
    IPlvFileSignManager* catalogue = engine != nullptr ? engine->_GetIconFileManager() : nullptr;
    return catalogue != nullptr && catalogue->FindItem(sign) != nullptr;
}
