#include <gtest/gtest.h>

#include <vector>

#include "engine/format/CPlvCtxCache.h"

namespace {

// Counts the live objects so that deletion on release shows.
struct Counted {
    Counted() { ++live; }
    ~Counted() { --live; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    inline static int live = 0;
};

using Cache = CPlvCtxCache<Counted, 5>;

class CtxCacheTest : public ::testing::Test {
protected:
    void SetUp() override { Cache::_Release(nullptr); }
    void TearDown() override { Cache::_Release(nullptr); }
};

// Six nested runs take the five cached objects and a sixth of their own, which is
// deleted when given back; the cached ones stay and are reused in order.
TEST_F(CtxCacheTest, NestedRunsUseTheFiveAndOneUncached)
{
    std::vector<Counted*> taken;
    for (int i = 0; i < 6; ++i)
        taken.push_back(Cache::_Get());
    EXPECT_EQ(Counted::live, 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Cache::_IsCached(taken[i]));
    EXPECT_FALSE(Cache::_IsCached(taken[5]));
    Cache::_Release(taken[5]);
    EXPECT_EQ(Counted::live, 5);

    Cache::_Release(taken[2]);
    Cache::_Release(taken[0]);
    // The first free entry answers first.
    EXPECT_EQ(Cache::_Get(), taken[0]);
    EXPECT_EQ(Cache::_Get(), taken[2]);
    EXPECT_EQ(Counted::live, 5);

    // The engine's exit deletes every cached object, busy or not.
    Cache::_Release(nullptr);
    EXPECT_EQ(Counted::live, 0);
    EXPECT_FALSE(Cache::_IsCached(taken[0]));
}

}  // namespace
