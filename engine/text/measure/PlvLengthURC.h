// Character-relative lengths (URC values) and the tab grid of the line breaker.
//
// A URC value is a signed 32-bit length whose bit 0 tells its unit: set, (value >> 1)
// hundredths of a character unit; clear, (value >> 1) engine length units. A text
// list's character unit is 500 length units.
#pragma once

#include <cstdint>
#include <limits>

class CPlvList;

// The character unit of every text list, in engine length units.
inline constexpr int32_t PLV_URC_CHAR_UNIT = 500;

// A length beyond the 32-bit range held at the nearest end of it.
inline int32_t PlvClampLength32(int64_t length)
{
    if (length > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (length < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(length);
}

// The absolute length of a URC value in the list. Relative values are rounded half up
// from hundredths of the character unit. A value read from a file may hold up to 2^30
// hundredths, whose length is more than twice what 32 bits hold: such lengths are held
// at the nearest end of the range rather than wrapped to the other sign.
inline int32_t PlvGetValueURC(const CPlvList*, int32_t value)
{
    if ((value & 1) == 0)
        return value >> 1;
    const int64_t hundredths = value >> 1;
    return PlvClampLength32((int64_t{PLV_URC_CHAR_UNIT} * hundredths + 50) / 100);
}

// The length rounded up to the next multiple of pitch (a length already on the grid is
// kept); a pitch of 0 or below leaves it unchanged. A result beyond the 32-bit range is
// held at its largest value.
inline int32_t PlvFitToNextGrid(int64_t length, int32_t pitch)
{
    int64_t fitted = length;
    if (pitch > 0) {
        int64_t remainder = length % pitch;
        if (remainder < 0)
            remainder += pitch;
        if (remainder != 0)
            fitted += pitch - remainder;
    }
    return PlvClampLength32(fitted);
}

// The length rounded toward zero to a multiple of pitch; a pitch of 0 or below leaves it
// unchanged.
inline int32_t PlvFitToGrid(int32_t length, int32_t pitch)
{
    if (pitch <= 0)
        return length;
    return (length / pitch) * pitch;
}
