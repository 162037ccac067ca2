/*
 * Applies sign changes to a listening container and checks which ones get through, with their
 * arguments intact, and that no link work is left pending afterwards.
 */
#include "engine/model/nerve/CPlvRootNerve.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/model/support/ModelTestKinds.h"

namespace {

// A map whose containers report the sign changes they hear of.
class SignListeningMap : public CPlvMarkerNerve {
public:
    struct Heard {
        uint32_t sign;
        uint32_t change;
        bool force;
    };
    void _OnSignChange(IPlvSignManager*, const _GUID& sign, uint32_t change, bool force) override
    {
        // The first GUID field is enough to tell the test's two signs apart, 7 and 0.
        heard.push_back({sign.Data1, change, force});
    }
    std::vector<Heard> heard;
};

}  // namespace

TEST(RootNerveTest, SignChangesReachTheChainUnlessNothingChanged)
{
    SignListeningMap map;
    ASSERT_TRUE(map._Init(nullptr, nullptr));
    map._ApplySignChange(nullptr, _GUID{}, 1, false);
    EXPECT_TRUE(map.heard.empty());
    map._ApplySignChange(nullptr, _GUID{7, 0, 0, {}}, 2, false);
    // This call differs from the first one only in the force argument, which is enough to have it
    // delivered.
    map._ApplySignChange(nullptr, _GUID{}, 1, true);
    ASSERT_EQ(map.heard.size(), 2u);
    EXPECT_EQ(map.heard[0].sign, 7u);
    EXPECT_EQ(map.heard[0].change, 2u);
    EXPECT_FALSE(map.heard[0].force);
    EXPECT_TRUE(map.heard[1].force);
    // The links were brought up to date first.
    EXPECT_EQ(map._GetUpdateFlags(), 0);
}
