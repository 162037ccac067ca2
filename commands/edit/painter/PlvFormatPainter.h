// The format painter's capture and application: the look of a topic, callout, boundary or
// relationship taken into a format set (its own properties cut to what a format carries,
// its drawing properties, for a topic its branch line and, unless the store's font switch
// leaves them out, its character and paragraph formats), and a format set applied to the
// current selection. The topic insertion commands carry a neighbour's look onto a new
// topic with the same two steps.
#pragma once

#include <cstdint>

#include "params/PlvHostIds.h"

class CKwzParameterSet;
class CPlvAxonDataStore;
class IPlvMarker;

// Items of a format set (PLVSET_FORMAT).
inline constexpr uint32_t PLVFORMAT_ITEM_KEEP_PAINTING = 0x7000;  // 1 the painter stays after an application
inline constexpr uint32_t PLVFORMAT_ITEM_DRAWING = 0x7001;        // the box's or item's drawing properties
inline constexpr uint32_t PLVFORMAT_ITEM_FIBER = 0x7002;          // a topic's branch line
inline constexpr uint32_t PLVFORMAT_ITEM_CHAR = 0x7003;           // the character format
inline constexpr uint32_t PLVFORMAT_ITEM_PARA = 0x7004;           // the paragraph format
inline constexpr uint32_t PLVFORMAT_ITEM_SOURCE = 0x7005;         // PLVFORMAT_SOURCE_*
inline constexpr uint32_t PLVFORMAT_ITEM_OWN = 0x7006;            // the object's own properties

// What the format was taken from.
inline constexpr uint32_t PLVFORMAT_SOURCE_TOPIC = 1;
inline constexpr uint32_t PLVFORMAT_SOURCE_CALLOUT = 2;
inline constexpr uint32_t PLVFORMAT_SOURCE_RELATIONSHIP = 3;
inline constexpr uint32_t PLVFORMAT_SOURCE_BOUNDARY = 4;

// The own properties a format carries, per source, each list ending at its 0: a topic's
// shape catalogue, branch line catalogue, branch anchor and picture placement; a
// boundary's shape and catalogue; a relationship's catalogue.
inline constexpr uint32_t PLVFORMAT_KEEP_TOPIC[] = {0x4007, 0x4009, 0x400E, 0x4017, 0x4018, 0x4019, 0};
inline constexpr uint32_t PLVFORMAT_KEEP_BOUNDARY[] = {0x4000, 0x4001, 0};
inline constexpr uint32_t PLVFORMAT_KEEP_RELATIONSHIP[] = {0x4001, 0};

// Captures the format of the controller's selection into the set: the first selected
// boundary or relationship, else (an edit mode needed) the caret topic. False, the set
// partly written, when there is nothing to take or a part cannot be read.
bool PlvFormatCopy(CPlvAxonDataStore& store, IPlvMarker* marker, CKwzParameterSet& set);
// Applies the format set to the controller's selection: to selected boundaries or
// relationships their drawing properties (and the first one its own properties when the
// format is of its kind); else, in an edit mode, the character and paragraph formats
// through the handlers and the topic parts to the target topics. Stops with false at the
// first part that fails; what was applied before stays in the run's undo step.
bool PlvFormatPaste(CPlvAxonDataStore& store, IPlvMarker* marker, CKwzParameterSet& set);
// Removes from the set every item whose id is not in the list (ended by its first 0).
void PlvFormatKeepItems(CKwzParameterSet& set, const uint32_t* list);
// Marks the target topics, with their children, for new measurement; true.
bool PlvFormatInvalidateTopics(CPlvAxonDataStore& store, IPlvMarker* marker);
