// The sign lists that text marker and resource items keep under item 0x4001 of their
// properties: reading one out of a parameter set, writing one in, and taking signs off;
// and whether the task a resource item carries beside its list holds anything.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/KwzTypes.h"

class CKwzParameterSet;

// The item of a text marker's or resource's properties that lists its signs.
inline constexpr uint32_t PLVSIGNLIST_ITEM = 0x4001;

using PlvSignList = std::vector<_GUID>;

// The set's list in order; false, and the list emptied, when the set holds none.
bool PlvGetSignList(const CKwzParameterSet& set, PlvSignList& list);
// The list becomes the set's item; an empty list is written as one null GUID, which the
// items read as "no signs". False when the set cannot take it.
bool PlvSetSignList(CKwzParameterSet& set, const PlvSignList& list);
bool PlvListHasSign(const PlvSignList& list, const _GUID& sign);
// The list without every occurrence of the removed signs, in the list's order.
PlvSignList PlvListWithout(const PlvSignList& list, const PlvSignList& removed);
// Whether the task details (a resource item's nested set 0x4002) hold a start or due
// date, a duration above 0 or a completion rate; the duration unit alone is nothing.
bool PlvTaskHasValue(const CKwzParameterSet& details);
