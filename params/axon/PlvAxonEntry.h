// The engine's entry points into the command manager: each builds the context
// {command id, controller} and hands it to the engine's command manager.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class IKwzAxonManager;
class IKwzParameterSet;
class IPlvMarkerCore;

// The command manager the entries hand their contexts to: the engine installs its own
// when it is made and takes it out before it goes.
struct PlvAxonManagerSlot : KwzSlot<IKwzAxonManager*, PlvAxonManagerSlot> {};

// 0 without a controller or manager; else the manager's Execute (positive
// means the command ran).
int32_t PlvAxonExecute(IPlvMarkerCore* marker, uint32_t id);
// 0 without a controller or manager; else the manager's ExecuteEx.
int32_t PlvAxonExecuteEx(IPlvMarkerCore* marker, uint32_t id, uint32_t steps, IKwzParameterSet* set);
// The manager's OnInitialize; false without a manager.
bool PlvAxonOnInitialize(IPlvMarkerCore* marker, uint32_t id, IKwzParameterSet** set);
// The manager's OnApply; false without a manager.
bool PlvAxonOnApply(IPlvMarkerCore* marker, uint32_t id, IKwzParameterSet* set);
// Closes a dialog-style exchange; nothing is left to do. Answers 1.
int32_t PlvAxonOnFinalize(IPlvMarkerCore* marker, uint32_t id);
