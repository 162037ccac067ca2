// The view's pointer modes as commands start and end them (the format painter, the
// placement of a floating topic), the engine settings that mirror the current mode, and
// the on-screen hints that go with them.
#pragma once

#include <cstdint>

#include "params/PlvHostIds.h"

class IPlvEngine;
class IPlvMarker;

// Items of the pointer mode set (PLVSET_ENGINE_SETTINGS) and of the engine settings.
inline constexpr uint32_t PLVMODE_ITEM_ON = 0x4000;
inline constexpr uint32_t PLVMODE_ITEM_ARGUMENT = 0x4001;
inline constexpr uint32_t PLVMODE_ITEM_KIND = 0x4002;
// The line shape relationship drawing gives the new relationship (-1: the map's own).
inline constexpr uint32_t PLVMODE_ITEM_LINE_SHAPE = 0x4004;
// Mode kinds, and the arguments the commands give them.
inline constexpr uint32_t PLVMODE_KIND_FORMAT_PAINTER = 1;
inline constexpr uint32_t PLVMODE_KIND_FLOATING_TOPIC = 2;
inline constexpr uint32_t PLVMODE_KIND_RELATIONSHIP = 3;
inline constexpr uint32_t PLVMODE_ARGUMENT_ONCE = 1;
inline constexpr uint32_t PLVMODE_ARGUMENT_MANY = 2;

// Has the controller's view enter the mode of the kind with the argument; false without a
// view or when the request cannot be made.
bool PlvBeginPointerMode(IPlvMarker* marker, uint32_t kind, uint32_t argument);
// Relationship drawing (argument once) with the line shape.
bool PlvBeginRelationshipDrawing(IPlvMarker* marker, int32_t lineShape);
// Ends the current pointer mode of the controller's view; nothing without a view.
void PlvEndPointerMode(IPlvMarker* marker);
// Whether the controller's view is in the mode of the kind.
bool PlvIsPointerMode(IPlvMarker* marker, uint32_t kind);
// Whether the engine's settings say that a pointer mode is on.
bool PlvIsAnyPointerModeOn(IPlvEngine* engine);
// Asks the host to show the on-screen hint (PLV_ONSCREEN_*) in the controller's window.
bool PlvShowPointerHint(IPlvMarker* marker, int32_t number);
