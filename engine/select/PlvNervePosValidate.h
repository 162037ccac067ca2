// The entry through which the map model asks for a position on a map to be laid out
// before its geometry is read (a topic may have moved since the position was taken):
// the map is laid out up to the position's topic and the answer climbs through the
// controls that hold nested maps to the top-level map. The formatter installs its
// validator here when the engine starts; until then nothing is validated and every
// position counts as invalid.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CPlvNerve;
class CPlvNervePos;
class IPlvMarkerCore;

// (position, controller or null, x out, y out; each out may be null): the top-level
// branch container of the position, or null.
using PLVNERVEPOSVALIDATOR = CPlvNerve* (*)(const CPlvNervePos& position, IPlvMarkerCore* marker, int32_t* x,
                                            int32_t* y);

struct PlvNervePosValidator : KwzSlot<PLVNERVEPOSVALIDATOR, PlvNervePosValidator> {};

// Validates the position; null without a validator.
inline CPlvNerve* PlvNervePosValidate(const CPlvNervePos& position, IPlvMarkerCore* marker, int32_t* x = nullptr,
                                      int32_t* y = nullptr)
{
    PLVNERVEPOSVALIDATOR validator = PlvNervePosValidator::Get();
    return validator != nullptr ? validator(position, marker, x, y) : nullptr;
}
