/*
 * Checks time spans, conversions between file times, calendar records and seconds, and a time
 * class built on them. File times count 100-nanosecond ticks from 1601, while the other side
 * counts seconds from 1970, so the cases gather where the two scales meet, overflow or lose
 * precision. Tests that use the fixture start with the time zone set to UTC, because composing and
 * formatting go through local time.
 */
#include "foundation/CKwzTime.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>

namespace {

class CKwzTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TZ belongs to the whole process and the last test changes it, so it is set anew before
        // each test of the fixture; tzset makes the C library read it.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

}  // namespace

TEST(CKwzTimeSpanTest, FieldsOfASpan)
{
    // One second short of two days, hence 172799 seconds and 47 whole hours.
    const CKwzTimeSpan span(1, 23, 59, 59);
    EXPECT_EQ(span.GetTimeSpan(), 2 * 86400 - 1);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 23);
    EXPECT_EQ(span.GetMinutes(), 59);
    EXPECT_EQ(span.GetSeconds(), 59);
    EXPECT_EQ(span.GetTotalHours(), 47);
    const CKwzTimeSpan negative(-90);
    EXPECT_EQ(negative.GetTotalMinutes(), -1);  // truncated toward zero
    // The remainder keeps the sign: -90 is -1 minute and -30 seconds.
    EXPECT_EQ(negative.GetSeconds(), -30);
    EXPECT_TRUE(negative < span);
    EXPECT_EQ((span + negative).GetTimeSpan(), 2 * 86400 - 91);
}

TEST_F(CKwzTimeTest, FileTimeConversions)
{
    int64_t nanoseconds = -1;
    // 15 ticks of 100 ns are 1500 ns and no whole second. Starting at -1 shows that the output was
    // written.
    EXPECT_EQ(KwzFileTimeToTime(KwzMakeFileTime(KWZ_FILETIME_UNIX_EPOCH + 15), &nanoseconds), 0);
    EXPECT_EQ(nanoseconds, 1500);
    // The third field is the day of the week; it is passed as 0 although the day was a Thursday,
    // so the conversion doesn't depend on it.
    EXPECT_EQ(KwzFileTimeValue(KwzSystemTimeToFileTime({1970, 1, 0, 1, 0, 0, 0, 0})), KWZ_FILETIME_UNIX_EPOCH);
    const int64_t leap = KwzFileTimeValue(KwzSystemTimeToFileTime({2000, 2, 0, 29, 23, 59, 59, 0}));
    const int64_t march = KwzFileTimeValue(KwzSystemTimeToFileTime({2000, 3, 0, 1, 0, 0, 0, 0}));
    // 2000 is a leap year, so 29 February runs into 1 March one second later, which is 10000000
    // ticks.
    EXPECT_EQ(march - leap, 10000000);
    EXPECT_EQ(KwzCompareFileTime(KwzTimeToFileTime(5), KwzTimeToFileTime(4)), -1);
    EXPECT_EQ(KwzCompareFileTime(KwzTimeToFileTime(4), KwzTimeToFileTime(5)), 1);
    // Three ticks apart still compares equal, so the comparison is coarser than a tick.
    EXPECT_EQ(KwzCompareFileTime(KwzMakeFileTime(KWZ_FILETIME_UNIX_EPOCH + 3), KwzTimeToFileTime(0)), 0);
}

TEST_F(CKwzTimeTest, FileTimesAtTheEndsOfTheRangeDoNotOverflow)
{
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t highest = std::numeric_limits<int64_t>::max();
    // Dividing by 10 before subtracting keeps the expected value within 64 bits; the lowest value
    // less the epoch would not fit.
    EXPECT_EQ(KwzFileTimeToTime(KwzMakeFileTime(lowest)), (lowest / 10 - KWZ_FILETIME_UNIX_EPOCH / 10) / 1000000);
    // Seconds times 10000000 would overflow, so the result stops at the end of the range.
    EXPECT_EQ(KwzFileTimeValue(KwzTimeToFileTime(highest)), highest);
    EXPECT_EQ(KwzFileTimeValue(KwzTimeToFileTime(lowest)), lowest);
}

// The seconds travel in 64 bits: no wrap outside 1901-12-13 to 2038-01-19.
TEST_F(CKwzTimeTest, DatesBefore1901AndAfter2038)
{
    struct Case {
        KwzSystemTime record;
        int64_t seconds;
    };
    // 2147483648 is one past the largest signed 32-bit value, and -2147483649 one below the
    // smallest.
    const Case cases[] = {
        {{2038, 1, 0, 19, 3, 14, 8, 0}, 2147483648LL},
        {{2100, 12, 0, 31, 23, 59, 59, 0}, 4133980799LL},
        {{1901, 12, 0, 13, 20, 45, 51, 0}, -2147483649LL},
        {{1800, 1, 0, 1, 0, 0, 0, 0}, -5364662400LL},
    };
    for (const Case& c : cases) {
        const _FILETIME ft = KwzSystemTimeToFileTime(c.record);
        EXPECT_EQ(KwzFileTimeToTime(ft), c.seconds) << c.record.wYear;
        const KwzSystemTime back = KwzFileTimeToSystemTime(ft);
        EXPECT_EQ(back.wYear, c.record.wYear);
        EXPECT_EQ(back.wSecond, c.record.wSecond);
        // The class gives 0 for a record of 1899, as CompositionAndFields shows, so the 1800 row
        // checks the free functions only.
        if (c.record.wYear >= 1900) {
            const CKwzTime local(c.record);
            EXPECT_EQ(local.GetTime(), c.seconds);
            EXPECT_EQ(local.GetYear(), c.record.wYear);
            EXPECT_EQ(CKwzTime(ft).GetTime(), c.seconds);
        }
    }
}

TEST_F(CKwzTimeTest, CompositionAndFields)
{
    const CKwzTime t(2024, 13, 1, 10, 20, 30);  // month 13: January of the next year
    EXPECT_EQ(t.GetYear(), 2025);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetHour(), 10);
    EXPECT_EQ(CKwzTime(0).GetDayOfWeek(), 5);  // 1970-01-01 was a Thursday
    EXPECT_EQ(CKwzTime(KwzSystemTime{1899, 12, 0, 31, 0, 0, 0, 0}).GetTime(), 0);

    KwzSystemTime st{};
    ASSERT_TRUE(t.GetAsUTCSystemTime(st));
    EXPECT_EQ(st.wYear, 2025);
    EXPECT_EQ(st.wDayOfWeek, 3);  // Wednesday
    EXPECT_EQ(st.wMilliseconds, 0);
    EXPECT_EQ(t.GetLocalTm(nullptr), nullptr);

    const CKwzTime later = t + CKwzTimeSpan(1, 0, 0, 0);
    EXPECT_EQ((later - t).GetDays(), 1);
    EXPECT_TRUE(later > t);

    // Fields parsed from text can be any int; composing them must not overflow.
    const CKwzTime extreme(std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 1, 0, 0, 0);
    (void)extreme.GetTime();
    // 1 January of the year 2,147,485,546: the year does not fit an int.
    EXPECT_EQ(CKwzTime(67768036128604800LL).GetYear(), 0);
    // The month still comes out right, so only the year that doesn't fit falls back to 0.
    EXPECT_EQ(CKwzTime(67768036128604800LL).GetMonth(), 1);
}

TEST_F(CKwzTimeTest, ValidFileTimes)
{
    EXPECT_TRUE(CKwzTime::IsValidFileTime(KwzMakeFileTime(0)));  // 1601 composes to the time 0
    EXPECT_TRUE(CKwzTime::IsValidFileTime(KwzTimeToFileTime(4133980799LL)));
}

TEST_F(CKwzTimeTest, FormatLocalAndUtc)
{
    const CKwzTime t(4133980799LL);  // 2100-12-31 23:59:59 UTC
    EXPECT_STREQ(t.Format(L"%Y-%m-%d %H:%M:%S"), L"2100-12-31 23:59:59");
    EXPECT_STREQ(t.Format(nullptr), L"");
    // POSIX reverses the sign: JST-9 is nine hours ahead of UTC, so 23:59 on 31 December becomes
    // 08:59 on 1 January.
    setenv("TZ", "JST-9", 1);
    tzset();
    EXPECT_STREQ(t.Format(L"%Y-%m-%d %H"), L"2101-01-01 08");
    EXPECT_STREQ(t.FormatGmt(L"%Y-%m-%d %H"), L"2100-12-31 23");
}
