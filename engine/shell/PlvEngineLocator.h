// The process-wide engine, for the engine's own folders: the engine object enters itself
// here when it is made and clears the entry when it is destroyed. The layers below the
// engine never read it; each reaches what it needs through a slot of its own, which the
// engine fills.
#pragma once

#include "engine/shell/IPlvEngine.h"

inline IPlvEngine* g_pPlvEngine = nullptr;

inline IPlvEngine* PlvGetEngineInline()
{
    return g_pPlvEngine;
}
