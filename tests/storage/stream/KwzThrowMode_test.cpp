/*
 * Checks that KwzRaiseError returns false with throw mode off and throws a uint32_t with it on.
 */
#include "storage/stream/KwzThrowMode.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(KwzThrowMode, RaiseErrorThrowsOnlyInThrowMode)
{
    const bool previous = KwzSetThrowMode(false);
    EXPECT_FALSE(KwzRaiseError(6));
    KwzSetThrowMode(true);
    EXPECT_THROW(KwzRaiseError(10), uint32_t);
    KwzSetThrowMode(previous);
}
