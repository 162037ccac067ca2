/*
 * Hands the whole task to the controller and returns its answer; without a controller it fails.
 */
#include "commands/format/levels/ADetailBalanceMap.h"

#include "commands/core/PlvAxonContext.h"
#include "engine/edit/CPlvMarker.h"

bool ADetailBalanceMap::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    return marker != nullptr && marker->_ResetTopicPositions(1);
}
