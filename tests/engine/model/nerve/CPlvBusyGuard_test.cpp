/*
 * Checks that a busy guard raises the site's count while it lives and lowers it when it ends, so
 * two nested guards count 2.
 */
#include "engine/model/nerve/CPlvBusyGuard.h"

#include <gtest/gtest.h>

#include "tests/engine/model/support/PresentDoubles.h"

namespace {

TEST(CPlvBusyGuard, TellsTheSiteForItsLifetime)
{
    {
        // Without an engine nothing is told.
        CPlvBusyGuard quiet(1);
        EXPECT_EQ(quiet._GetFlag(), 1);
    }
    ScopedPresentEngine present;
    {
        CPlvBusyGuard outer(0);
        CPlvBusyGuard inner(0);
        EXPECT_EQ(present.site.busy, 2);
    }
    EXPECT_EQ(present.site.busy, 0);
}

}  // namespace
