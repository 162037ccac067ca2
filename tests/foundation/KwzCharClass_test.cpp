/*
 * Checks the grouping of characters into numbered classes, the creation and comparison of GUIDs,
 * and an id generator that takes its first value from the clock. The id test swaps in a fixed
 * clock, so the ids it expects are exact.
 */
#include "foundation/KwzCharClass.h"

#include <gtest/gtest.h>

#include "foundation/KwzClock.h"
#include "foundation/KwzPlatform.h"

TEST(KwzCharClassTest, ClassesOfCharacters)
{
    struct Case {
        wchar_t character;
        int charClass;
    };
    // Neighbouring values pin the edges of ranges: 0x02AF is in class 1 and 0x02B0 in class 5.
    const Case cases[] = {
        {L'A', 1},   {0x02AF, 1}, {0x02B0, 5}, {0x0430, 5}, {0x0627, 4},  {0x1100, 0},  {0x1E00, 1},
        {0x2017, 5}, {0x2018, 1}, {0x201F, 1}, {0x3005, 3}, {0x3007, 5},  {0x3042, 3},  {0x3105, 2},
        {0x3239, 3}, {0x33CD, 3}, {0x4E00, 2}, {0xAC00, 0}, {0xD83F, 1},  {0xD840, 2},  {0xE000, 6},
        {0xF670, 4}, {0xF900, 2}, {0xFE70, 4}, {0xFFFF, 5}, {0x1F600, 6}, {0x10041, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_IntGetCharClass(c.character, 1), c.charClass) << std::hex << static_cast<uint32_t>(c.character);
}

TEST(KwzCharClassTest, GuidsAreNewAndCompareByBytes)
{
    const _GUID a = PlvCreateGUID();
    const _GUID b = PlvCreateGUID();
    EXPECT_FALSE(PlvIsEqualGUID(a, b));
    EXPECT_TRUE(PlvIsEqualGUID(a, a));
    _GUID c = a;
    // One flipped bit in the last byte must be enough to make the two differ.
    c.Data4[7] ^= 1;
    EXPECT_FALSE(PlvIsEqualGUID(a, c));
}

namespace {

// A clock whose first id seed, (file time / 1000000) & 0x3FFFFFFF, is 0x3FFFFFFE:
// seconds * 10 + 116444736000 = 0x3FFFFFFE (mod 2^30) has this solution (1985-06-28).
int64_t ClockBeforeWrap()
{
    return 488809011;
}

}  // namespace

TEST(KwzCharClassTest, GeneratedIdsAreThirtyBitsAndNeverZero)
{
    const KwzClockFunction previous = KwzSetClock(&ClockBeforeWrap);
    // The reset has to follow the clock change, so that the next id is seeded from the fixed
    // clock.
    PlvResetGeneratedID();
    EXPECT_EQ((static_cast<uint64_t>(ClockBeforeWrap()) * 10 + 116444736000ull) & 0x3FFFFFFF, 0x3FFFFFFEu);
    EXPECT_EQ(PlvGetTimeSeconds(), static_cast<uint32_t>(ClockBeforeWrap() * 10 + 116444736000LL));
    EXPECT_EQ(PlvGenerateID(), 0x3FFFFFFEu);
    EXPECT_EQ(PlvGenerateID(), 0x3FFFFFFFu);
    EXPECT_EQ(PlvGenerateID(), 1u);  // wraps past 0
    EXPECT_EQ(PlvGenerateID(), 2u);
    // Clock and id counter outlive the test, so both are put back for later ones.
    KwzSetClock(previous);
    PlvResetGeneratedID();
}
