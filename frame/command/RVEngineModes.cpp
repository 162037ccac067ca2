/*
 * Fetches a window's modes and turns a failed call into an empty optional, because a zeroed struct
 * would read as "nothing is edited".
 */
#include "frame/command/RVEngineModes.h"

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"

std::optional<PLVMODES> RVEngineModes::read(uint64_t windowID)
{
    PLVMODES modes{};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_MODES, windowID, 0, &modes)))
        return std::nullopt;
    return modes;
}
