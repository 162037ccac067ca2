// The engine's update dispatch: an update context built by the model goes to the
// engine, which hands it to every editing controller of the same map. The engine object
// installs its dispatch here when it is made and removes it when it is destroyed.
#pragma once

#include "foundation/KwzSlot.h"

class CPlvUpdateCtx;

using PLVENGINEUPDATEPROC = void (*)(const CPlvUpdateCtx& ctx);

// The installed dispatch; null before the engine exists and after it is destroyed.
struct PlvEngineUpdateProc : KwzSlot<PLVENGINEUPDATEPROC, PlvEngineUpdateProc> {};

// Passes the context to the engine's dispatch; nothing happens before the engine exists.
inline void PlvEngineOnUpdate(const CPlvUpdateCtx& ctx)
{
    if (PLVENGINEUPDATEPROC proc = PlvEngineUpdateProc::Get())
        proc(ctx);
}
