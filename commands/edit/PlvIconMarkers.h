// The icon markers of a topic and the signs they show: which markers a topic carries,
// whether two signs are of one group of the sheet's sign manager, and whether a sign's
// group lets a topic carry only one of its signs.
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
// Whether the sign's group (or the group of that GUID) has the group type: its signs
// exclude each other on a topic.
bool PlvIsExclusiveGroup(IPlvSignManager* signs, const _GUID& sign);
