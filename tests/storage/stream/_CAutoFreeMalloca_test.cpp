#include <gtest/gtest.h>

#include <cstdlib>

#include "storage/stream/_CAutoFreeMalloca.h"

TEST(_CAutoFreeMalloca, ReleasesOwnedBlocksOnly)
{
    int onStack[3];
    {
        _CAutoFreeMalloca owned(true);
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(owned.AddAddress(std::malloc(16)), nullptr);
        EXPECT_EQ(owned.GetCount(), 5);
        // The leak checker fails this program if the blocks outlive the list.
    }
    _CAutoFreeMalloca borrowed(false);
    EXPECT_EQ(borrowed.AddAddress(onStack), onStack);
}
