// The relative URC value (hundredths of a character unit) nearest an absolute length.
#pragma once

#include <cstdint>

#include "engine/text/measure/PlvLengthURC.h"

inline int32_t PlvMakeURC(const CPlvList*, int32_t length)
{
    const int64_t hundredths = (int64_t{length} * 100 + PLV_URC_CHAR_UNIT / 2) / PLV_URC_CHAR_UNIT;
    return static_cast<int32_t>(hundredths * 2 + 1);
}
