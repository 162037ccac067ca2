// Sort key values that a topic's attached items give: the priority and progress icons
// and the task information's dates, completion and resources.
#pragma once

#include <cstdint>

class CKeyObjectTopic;
class CPlvNeuron;

// Sign numbers of the priority icons (above 99, at most 109) and of the progress icons
// (above 199, at most 300): the first 32 bits of the sign's GUID.
inline constexpr uint32_t PLV_SORT_PRIORITY_FIRST = 100;
inline constexpr uint32_t PLV_SORT_PRIORITY_LAST = 109;
inline constexpr uint32_t PLV_SORT_PROGRESS_FIRST = 200;
inline constexpr uint32_t PLV_SORT_PROGRESS_LAST = 300;
// Integer value of a missing key: after every value from 0 on in either direction.
inline constexpr uint32_t PLV_SORT_MISSING_ASCENDING = 0x7FFFFFFF;
inline constexpr uint32_t PLV_SORT_MISSING_DESCENDING = 0xFFFFFFFF;
// Characters of the resource names a key holds.
inline constexpr int PLV_SORT_RESOURCE_TEXT = 1024;

// Sets the value of a key kind 12 to 21 from the topic's items: for 12 and 13 the last
// priority icon, for 18 and 19 the last progress icon or task completion rate (-1 when
// unset), both else the missing value; for 14 to 17 the first task item's start or due
// date as the locale's date text, for 20 and 21 its resource names, both else an empty
// text. False for another kind or when no item gave a value.
bool PlvMakeItemKey(CPlvNeuron& topic, CKeyObjectTopic& key, uint32_t kind);
