// The entry through which the map model asks for a position on a map to be checked
// against an editing controller (a topic may have moved since the position was taken).
// The positions subsystem installs its validator here when the engine starts; until
// then nothing is validated and every position counts as invalid.
#pragma once

#include "foundation/KwzSlot.h"

class CPlvNerve;
class CPlvNervePos;
class IPlvMarker;

// (position in and out, controller): the branch container of the valid position, or
// null.
using PLVNERVEPOSVALIDATOR = CPlvNerve* (*)(CPlvNervePos& position, IPlvMarker* marker);

struct PlvNervePosValidator : KwzSlot<PLVNERVEPOSVALIDATOR, PlvNervePosValidator> {};

// Validates the position against the controller; null without a validator.
inline CPlvNerve* PlvNervePosValidate(CPlvNervePos& position, IPlvMarker* marker)
{
    PLVNERVEPOSVALIDATOR validator = PlvNervePosValidator::Get();
    return validator != nullptr ? validator(position, marker) : nullptr;
}
