// The engine's update dispatch: an update context built by the model goes to the
// engine, which hands it to every editing controller of the same map. The engine object
// installs its dispatch here when it is made and removes it when it is destroyed.
#pragma once

class CPlvUpdateCtx;

using PLVENGINEUPDATEPROC = void (*)(const CPlvUpdateCtx& ctx);

// Installs the engine's dispatch (null removes it); answers the previous one.
PLVENGINEUPDATEPROC PlvSetEngineUpdateProc(PLVENGINEUPDATEPROC proc);

// Passes the context to the engine's dispatch; nothing happens before the engine exists.
void PlvEngineOnUpdate(const CPlvUpdateCtx& ctx);
