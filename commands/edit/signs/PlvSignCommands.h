// The sign groups and signs of the command controller's sheet, reached through its
// sign-manager handler, which records every change as an undo step.
#pragma once

#include <cstdint>

class CPlvSignManager;
class IPlvMarkerCore;
class IPlvSignManagerHandler;

// The controller's sign-manager handler and its sign manager; null when it has none.
IPlvSignManagerHandler* PlvGetSignHandler(IPlvMarkerCore* marker);
CPlvSignManager* PlvGetSignManager(IPlvMarkerCore* marker);
