// The bridge's answers: 32-bit result codes in 64-bit values, a failure with bit 31 set.
#pragma once

#include <cstdint>

inline bool PlvFailed(int64_t result)
{
    return (result & 0x80000000) != 0;
}

inline bool PlvSucceeded(int64_t result)
{
    return !PlvFailed(result);
}
