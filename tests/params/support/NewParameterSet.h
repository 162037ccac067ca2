// A new, empty parameter set of an id, held by the wrapper that owns it.
#pragma once

#include <cstdint>

#include "params/CKwzParameterSet.h"
#include "params/IKwzParameterSet.h"

inline CKwzParameterSet NewSet(uint32_t setId = 1)
{
    return CKwzParameterSet(KwzCreateParameterSet(setId), false);
}
