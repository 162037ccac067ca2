// Where a shape of a size goes in a container from start to end by its alignment kind:
// 0 start, 1 centre, 2 end, 3 inside, 4 outside (inside and outside swap sides on even
// pages); the offset moves it away from the edge it is aligned to.
#pragma once

#include <cstdint>

inline constexpr uint32_t PLVALIGN_START = 0;
inline constexpr uint32_t PLVALIGN_CENTER = 1;
inline constexpr uint32_t PLVALIGN_END = 2;
inline constexpr uint32_t PLVALIGN_INSIDE = 3;
inline constexpr uint32_t PLVALIGN_OUTSIDE = 4;

// Any other kind aligns to the start. Positions are held to 32 bits.
int32_t PlvCalcAlignPos(uint32_t kind, int32_t start, int32_t end, int32_t offset, int32_t size, bool even);
