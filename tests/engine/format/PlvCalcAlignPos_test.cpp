/*
 * Runs PlvCalcAlignPos over a table of rows and compares each result with the position expected
 * for that kind, span and page parity.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/format/PlvCalcAlignPos.h"

namespace {

struct AlignCase {
    uint32_t kind;
    int32_t start;
    int32_t end;
    // Counts inward from the aligned edge: at the end, 100 - 50 - 10 gives 40.
    int32_t offset;
    int32_t size;
    // Swaps the edges for inside and outside: inside is the start on odd pages, the end on even
    // ones.
    bool even;
    int32_t pos;
};

TEST(PlvCalcAlignPos, EveryKindOnOddAndEvenPages)
{
    // The negative centre row pins what is halved: (-101 + 0 - 50) / 2 is -75, plus 5 is -70,
    // while start plus half the free space would give -71. Kind 7 lands as start does, 20 + 10.
    const AlignCase cases[] = {
        {PLVALIGN_START, 0, 100, 10, 50, false, 10},
        {PLVALIGN_CENTER, 0, 101, 0, 50, false, 25},
        // Centring truncates toward zero, then adds the offset.
        {PLVALIGN_CENTER, -101, 0, 5, 50, false, -70},
        {PLVALIGN_END, 0, 100, 10, 50, true, 40},
        {PLVALIGN_INSIDE, 0, 100, 10, 50, true, 40},
        {PLVALIGN_INSIDE, 0, 100, 10, 50, false, 10},
        {PLVALIGN_OUTSIDE, 0, 100, 10, 50, true, 10},
        {PLVALIGN_OUTSIDE, 0, 100, 10, 50, false, 40},
        {7, 20, 100, 10, 50, true, 30},
        // Positions beyond 32 bits are held at the edge instead of wrapping.
        {PLVALIGN_END, INT32_MIN, INT32_MIN, 0, INT32_MAX, false, INT32_MIN},
    };
    for (const AlignCase& c : cases)
        EXPECT_EQ(PlvCalcAlignPos(c.kind, c.start, c.end, c.offset, c.size, c.even), c.pos)
            << "kind " << c.kind << " even " << c.even;
}

}  // namespace
