/*
 * Goes from the marker to its controller, then to the sign-manager handler and the sign manager,
 * passing on a null met at any step, so callers need to check only the final result.
 */
#include "commands/edit/signs/PlvSignCommands.h"

#include "commands/core/PlvAxonContext.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"

IPlvSignManagerHandler* PlvGetSignHandler(IPlvMarkerCore* marker)
{
    CPlvMarker* controller = PlvGetController(marker);
    return controller != nullptr ? controller->_GetSignManagerHandler() : nullptr;
}

CPlvSignManager* PlvGetSignManager(IPlvMarkerCore* marker)
{
    IPlvSignManagerHandler* handler = PlvGetSignHandler(marker);
    return handler != nullptr ? handler->GetSignManager() : nullptr;
}
