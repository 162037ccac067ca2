/*
 * Holds the engine's update callback, returns the previous one when it is replaced, and forwards
 * update contexts to it.
 */
#include "engine/shell/PlvEngineUpdate.h"

namespace {
PLVENGINEUPDATEPROC g_engineUpdate = nullptr;
}

PLVENGINEUPDATEPROC PlvSetEngineUpdateProc(PLVENGINEUPDATEPROC proc)
{
    PLVENGINEUPDATEPROC previous = g_engineUpdate;
    g_engineUpdate = proc;
    return previous;
}

void PlvEngineOnUpdate(const CPlvUpdateCtx& ctx)
{
    if (g_engineUpdate != nullptr)
        g_engineUpdate(ctx);
}
