// Character-relative lengths: decoding both kinds and encoding an absolute length.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/select/PlvMakeURC.h"

TEST(PlvMakeURC, DecodesRelativeAndAbsoluteValues)
{
    const struct {
        int32_t urc;
        int32_t length;
    } cases[] = {
        {201, 500},    // 1.00 ch
        {100, 50},     // absolute 50 units
        {-199, -499},  // half added before a division toward zero
        {0, 0},
        {3, 5},        // 0.01 ch
        {-100, -50},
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
