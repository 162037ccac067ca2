// The entry through which the text and map models ask for a text position to be laid
// out before its geometry is read: the list is paginated up to the position and the
// answer climbs through the controls that own nested lists to the top-level list. The
// formatter installs its validator here when the engine starts; until then nothing is
// validated and every position counts as invalid.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CPlvList;
class CPlvListPos;
class IPlvMarkerCore;

// (position, controller or null, page out, x out, y out; each out may be null): the
// top-level list that holds the position, or null.
using PLVLISTPOSVALIDATOR = CPlvList* (*)(const CPlvListPos& position, IPlvMarkerCore* marker, int32_t* page,
                                          int32_t* x, int32_t* y);

struct PlvListPosValidator : KwzSlot<PLVLISTPOSVALIDATOR, PlvListPosValidator> {};

// Validates the position; null without a validator.
inline CPlvList* PlvListPosValidate(const CPlvListPos& position, IPlvMarkerCore* marker, int32_t* page, int32_t* x,
                                    int32_t* y)
{
    PLVLISTPOSVALIDATOR validator = PlvListPosValidator::Get();
    return validator != nullptr ? validator(position, marker, page, x, y) : nullptr;
}
