// Character-relative lengths: decoding both kinds and encoding an absolute length.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/select/position/PlvMakeURC.h"

TEST(PlvMakeURC, DecodesRelativeAndAbsoluteValues)
{
    const struct {
        int32_t urc;
        int32_t length;
    } cases[] = {
        {201, 500},            // 1.00 ch
        {100, 50},             // absolute 50 units
        {-199, -499},          // half added before a division toward zero
        {0, 0},       {3, 5},  // 0.01 ch
        {-100, -50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlvGetValueURC(nullptr, c.urc), c.length) << c.urc;
}

TEST(PlvMakeURC, HoldsRelativeValuesBeyondTheLengthRangeAtItsEnds)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        int32_t urc;
        int32_t length;
    } cases[] = {
        {858993459, 2147483645},  // the most hundredths that still fit
        {858993461, kMax},
        {1000000001, kMax},  // would wrap to a negative length
        {kMax, kMax},
        {-858993457, -2147483644},  // the fewest hundredths that still fit
        {-858993459, kMin},
        {kMin + 1, kMin},
        {kMin, -1073741824},  // absolute values always fit
        {kMax - 1, 1073741823},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlvGetValueURC(nullptr, c.urc), c.length) << c.urc;
}

TEST(PlvMakeURC, EncodesAbsoluteLengthsAsHundredthsOfACharacter)
{
    const struct {
        int32_t length;
        int32_t urc;
    } cases[] = {{7200, 2881}, {500, 201}, {0, 1}, {2, 1}, {3, 3}, {-500, -197}};  // the division truncates toward zero
    for (const auto& c : cases)
        EXPECT_EQ(PlvMakeURC(nullptr, c.length), c.urc) << c.length;
    // Encoding keeps a length to the nearest hundredth of a character (5 units).
    for (int32_t length : {0, 500, 1250, 7200, 123456})
        EXPECT_EQ(PlvGetValueURC(nullptr, PlvMakeURC(nullptr, length)), length / 5 * 5) << length;
}
