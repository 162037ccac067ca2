// The common value of several selected objects, as the user interface shows it: the
// set of the first object is compared with each other object's set in turn.
#pragma once

#include <cstdint>

#include "params/sets/KwzParamCompare.h"

class CKwzParameterSet;
class IKwzParameterSet;

// An item of mine that the other set holds with a value, differently, becomes empty; a
// nested set keeps what agrees, recursively, and counts as differing when nothing is
// left. Items the other lacks or holds empty stay, and nothing is added (unlike
// MergeMixed). False, with nothing changed, for a null set or different set ids. A null
// comparison selects KwzParamIsEqual.
bool KwzParamSetGetUnion(IKwzParameterSet* mine, IKwzParameterSet* other, KwzParamCompareFn compare);

// True when GetUInt64(id) differs from the number: all 64 bits count, so colours that
// differ only in their opacity or kind differ (a missing item reads as 0).
bool KwzParamSetIsChanged64(const CKwzParameterSet& set, uint32_t id, uint64_t number);
