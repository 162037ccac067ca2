// The entry through which the caret's geometry asks for a map position to be validated:
// the map laid out, the position's topic and text validated and the caret record of the
// position computed. The formatter installs its validator here when the engine starts;
// until then nothing is validated and every position counts as invalid.
#pragma once

#include "foundation/KwzSlot.h"

class CPlvMapPos;
class IPlvMarkerCore;

using PLVMAPPOSVALIDATOR = bool (*)(CPlvMapPos& position, IPlvMarkerCore* marker);

struct PlvMapPosValidator : KwzSlot<PLVMAPPOSVALIDATOR, PlvMapPosValidator> {};

// Validates the position; false without a validator.
inline bool PlvMapPosValidate(CPlvMapPos& position, IPlvMarkerCore* marker)
{
    PLVMAPPOSVALIDATOR validator = PlvMapPosValidator::Get();
    return validator != nullptr && validator(position, marker);
}
