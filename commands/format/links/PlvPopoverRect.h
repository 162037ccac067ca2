// Where a pop-over opens: the caret topic's rectangle, or that of its first item of a
// kind, in pixels of the view, with the side the map grows to, handed to the user
// interface as a nested rectangle set.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class IPlvMarkerCore;

// Items of the rectangle set.
inline constexpr uint32_t PLVPOPOVER_ITEM_TOP = 0x4000;
inline constexpr uint32_t PLVPOPOVER_ITEM_LEFT = 0x4001;
inline constexpr uint32_t PLVPOPOVER_ITEM_RIGHT = 0x4002;
inline constexpr uint32_t PLVPOPOVER_ITEM_BOTTOM = 0x4003;
inline constexpr uint32_t PLVPOPOVER_ITEM_GROWTH = 0x4004;

// Stores the rectangle of the caret topic's first item of the control id under the item;
// false, the set unchanged, without a controller, a caret topic or such an item, and when
// the controller cannot measure it (only a view's controller can).
bool PlvSetSomaRect(CKwzParameterSet& set, uint32_t item, IPlvMarkerCore* marker, uint32_t ctrlID);
// The same for the caret topic itself.
bool PlvSetNeuronRect(CKwzParameterSet& set, uint32_t item, IPlvMarkerCore* marker);
