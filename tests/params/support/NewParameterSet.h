// A new, empty parameter set of an id, held by the wrapper that owns it.
#pragma once

#include <cstdint>

#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

inline CKwzParameterSet NewSet(uint32_t setId = 1)
{
    return CKwzParameterSet(KwzCreateParameterSet(setId), false);
}
