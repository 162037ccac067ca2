/*
 * Works in 64 bits and narrows only the chosen position, so no intermediate sum wraps.
 */
#include "engine/format/PlvCalcAlignPos.h"

#include "engine/text/measure/PlvLengthURC.h"

int32_t PlvCalcAlignPos(uint32_t kind, int32_t start, int32_t end, int32_t offset, int32_t size, bool even)
{
    const int64_t s = start;
    const int64_t e = end;
    const int64_t fromStart = s + offset;
    const int64_t fromEnd = e - size - offset;
    int64_t pos = fromStart;
    switch (kind) {
        // From 0 to 100, size 20 and offset 5 give 40 + 5 = 45 here and 100 - 20 - 5 = 75 at the
        // end.
        case PLVALIGN_CENTER: pos = (s + e - size) / 2 + offset; break;
        case PLVALIGN_END: pos = fromEnd; break;
        case PLVALIGN_INSIDE: pos = even ? fromEnd : fromStart; break;
        case PLVALIGN_OUTSIDE: pos = even ? fromStart : fromEnd; break;
        default: break;
    }
    return PlvClampLength32(pos);
}
