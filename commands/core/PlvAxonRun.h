// Running another command from inside a command: with the manager's full run, or with a
// ready set and none of the enable, fill and ask steps. The inner run's undo group nests
// in the caller's, so the whole stays one undo step.
#pragma once

#include <cstdint>

class IKwzParameterSet;
class IPlvMarker;

// The command of the id on the controller with the set: bound, executed and finished by
// the engine's command manager, whatever its UI-state callback and flags say. False for
// an id without a command, without a controller or without a manager.
bool PlvAxonExecuteWithSet(uint32_t id, IPlvMarker* marker, IKwzParameterSet* set);
// The manager's full run of the id on the controller, its result narrowed: 1 done, 0
// execution failed, -1 no command, disabled or failed preparation, -2 cancelled; 0
// without a controller.
int8_t PlvRunAxon(uint32_t id, IPlvMarker* marker);
