// Gradient stops as the painters hand them on: packed ARGB colours with positions 0..1.
#pragma once

#include <cstdint>

namespace Present::Util {

// True when the first position is exactly 0 and the last exactly 1.
bool _IsStopRangeFull(const float* positions, int count);
// Pads the stops to cover 0..1: a stop at 0 in the first colour when the first
// position is not 0, one at 1 in the last colour when the last is not 1. Answers the
// new count; writes nothing when the range is already full. The outputs hold count + 2.
int _CompleteStops(const uint32_t* colors, const float* positions, uint32_t* outColors, float* outPositions, int count);
// The stops in reverse order, positions mirrored (1 - position).
void _ReverseStops(const uint32_t* colors, const float* positions, uint32_t* outColors, float* outPositions, int count);
void _CopyStops(const uint32_t* colors, const float* positions, uint32_t* outColors, float* outPositions, int count);

}  // namespace Present::Util
