/*
 * Completes, reverses or copies gradient stops held as parallel colour and position arrays,
 * writing into arrays the caller provides.
 */
#include "drawing/type/GradientStops.h"

#include <algorithm>

namespace Present::Util {

bool _IsStopRangeFull(const float* positions, int count)
{
    // The count test comes first so that an empty array is never read.
    return count > 0 && positions[0] == 0 && positions[count - 1] == 1;
}

int _CompleteStops(const uint32_t* colors, const float* positions, uint32_t* outColors, float* outPositions, int count)
{
    // With a full range the outputs stay untouched, so the caller must go on with its input
    // arrays.
    if (count <= 0 || _IsStopRangeFull(positions, count))
        return count > 0 ? count : 0;
    int written = 0;
    if (positions[0] != 0) {
        outColors[0] = colors[0];
        outPositions[0] = 0;
        written = 1;
    }
    _CopyStops(colors, positions, outColors + written, outPositions + written, count);
    written += count;
    // Two stops at 0.25 and 0.75 come out as 0, 0.25, 0.75, 1, and the answer is 4.
    if (positions[count - 1] != 1) {
        outColors[written] = colors[count - 1];
        outPositions[written] = 1;
        ++written;
    }
    return written;
}

void _ReverseStops(const uint32_t* colors, const float* positions, uint32_t* outColors, float* outPositions, int count)
{
    // The outputs must be other arrays than the inputs: in place, the second half would read
    // entries already overwritten.
    for (int i = 0; i < count; ++i) {
        outColors[i] = colors[count - 1 - i];
        outPositions[i] = 1 - positions[count - 1 - i];
    }
}

void _CopyStops(const uint32_t* colors, const float* positions, uint32_t* outColors, float* outPositions, int count)
{
    if (count <= 0)
        return;
    std::copy(colors, colors + count, outColors);
    std::copy(positions, positions + count, outPositions);
}

}  // namespace Present::Util
