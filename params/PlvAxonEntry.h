// The engine's entry points into the command manager: each builds the context
// {command id, controller} and hands it to the engine's command manager.
#pragma once

#include <cstdint>

class IKwzParameterSet;
class IPlvMarker;

// 0 without a controller, engine or manager; else the manager's Execute (positive
// means the command ran).
int32_t PlvAxonExecute(IPlvMarker* marker, uint32_t id);
// 0 without a controller, engine or manager; else the manager's ExecuteEx.
int32_t PlvAxonExecuteEx(IPlvMarker* marker, uint32_t id, uint32_t steps, IKwzParameterSet* set);
// The manager's OnInitialize; false without an engine or manager.
bool PlvAxonOnInitialize(IPlvMarker* marker, uint32_t id, IKwzParameterSet** set);
// The manager's OnApply; false without an engine or manager.
bool PlvAxonOnApply(IPlvMarker* marker, uint32_t id, IKwzParameterSet* set);
// Closes a dialog-style exchange; nothing is left to do. Answers 1.
int32_t PlvAxonOnFinalize(IPlvMarker* marker, uint32_t id);
