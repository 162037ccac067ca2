/*
 * Checks the running CRC-32 against a known value and against zlib, both in one call and fed in
 * pieces.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "storage/deflate/Crc32.h"

TEST(Crc32, ResetAnswersZeroAndKnownValue)
{
    // A null pointer restarts the sum whatever the state held. The state and the answer differ:
    // all ones in the state answers 0.
    uint32_t state = 0;
    EXPECT_EQ(Crc32Update(state, nullptr, 0), 0u);
    EXPECT_EQ(state, 0xFFFFFFFFu);
    EXPECT_EQ(Crc32Update(state, "abc", 3), 0x352441C2u);
}

TEST(Crc32, PiecewiseEqualsWholeAndMatchesZlib)
{
    std::vector<uint8_t> bytes(10007);
    std::mt19937 random(7);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    uint32_t whole = 0;
    Crc32Update(whole, nullptr, 0);
    const uint32_t expected = Crc32Update(whole, bytes.data(), bytes.size());
    EXPECT_EQ(expected, crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));

    uint32_t split = 0;
    Crc32Update(split, nullptr, 0);
    uint32_t answer = 0;
    // at advances by the old step before step grows, giving pieces of 1, 4, 13, 40 and so on; the
    // ninth is cut to the 5091 bytes left.
    for (size_t at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 + 1)
        answer = Crc32Update(split, bytes.data() + at, std::min(step, bytes.size() - at));
    EXPECT_EQ(answer, expected);
}
