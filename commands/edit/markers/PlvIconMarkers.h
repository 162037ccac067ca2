// The icon markers of a topic and the signs they show: which markers a topic carries,
// whether two signs are of one group of the sheet's sign manager, whether a sign's group
// lets a topic carry only one of its signs, and the built-in task signs.
#pragma once

#include <vector>

#include "foundation/KwzTypes.h"

class CPlvNeuron;
class CPlvSomaComponent;
class IPlvSignManager;

// The topic's icon markers in item order; none for a null topic.
std::vector<CPlvSomaComponent*> PlvIconMarkersOf(CPlvNeuron* topic);
// The sign an icon marker shows; the null GUID for another item.
_GUID PlvSignOf(CPlvSomaComponent* marker);
bool PlvSameGUID(const _GUID& a, const _GUID& b);
bool PlvIsNullGUID(const _GUID& guid);
// Whether both signs have a group in the sign manager and it is the same one.
bool PlvSameSignGroup(IPlvSignManager* signs, const _GUID& a, const _GUID& b);
// Whether the sign's group in the sign manager is the group of that GUID.
bool PlvSignInGroup(IPlvSignManager* signs, const _GUID& sign, const _GUID& group);
// Whether the sign's group (or the group of that GUID) has the group type: its signs
// exclude each other on a topic.
bool PlvIsExclusiveGroup(IPlvSignManager* signs, const _GUID& sign);

// The built-in signs carry their catalogue number in the GUID's first field, the rest
// zero, as the reserved groups do: "Priority1" to "Priority9" are 101 to 109, the
// completion signs of the task-completion group 200 to 300.
inline constexpr uint32_t PLVSIGN_PRIORITY_FIRST = 101;
inline constexpr uint32_t PLVSIGN_PRIORITY_COUNT = 9;
_GUID PlvBuiltInSignGUID(uint32_t number);
// The completion rate in per cent that a built-in completion sign stands for; -1 for any
// other sign.
int32_t PlvCompletionRateOf(const _GUID& sign);
// The built-in completion sign of the rate; the null GUID for a rate without one.
_GUID PlvCompletionSignOf(int32_t rate);
