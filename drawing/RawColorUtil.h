// Tests of the special markers of a packed colour (bits 60-63).
#pragma once

#include <cstdint>

namespace Present::Util::RawColorUtil {
inline bool IsNoneColor(uint64_t value)
{
    return (value >> 60) == 1;
}
inline bool IsAutoColor(uint64_t value)
{
    return (value >> 60) == 2;
}
}  // namespace Present::Util::RawColorUtil
