/*
 * Shares the whole procedure of AShow1Level and differs only in passing a depth of 2; a missing
 * controller or an empty set answers false.
 */
#include "commands/format/levels/AShow2Level.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/format/levels/AShow1Level.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t AShow2Level::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AShow2Level::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    return marker != nullptr && !set.IsEmpty() && AShow1Level::_ShowOnTargets(marker, set, 2);
}
