/*
 * Pins the _Int platform calls to exact results for GUID text, times, arithmetic, memory, user
 * name and kernel text. The time tests build a calendar record with Record, turn it into
 * 100-nanosecond ticks counted from 1601, and compare the ticks or the text made from them. The
 * clock, TZ and USER are shared by the whole process, so the fixture sets TZ before each time
 * test, and the tests that replace the clock or USER put the former value back at their end.
 */
#include "foundation/KwzPlatform.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "foundation/KwzClock.h"

namespace {

constexpr _GUID kSample = {0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};

class KwzPlatformTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// Day of week and milliseconds stay 0. The conversion gives the right ticks even where 0 is not
// the date's weekday, as for Thursday 1970-01-01.
KwzSystemTime Record(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0)
{
    return KwzSystemTime{y, mo, 0, d, h, mi, s, 0};
}

int64_t FileTimeOf(const KwzSystemTime& time)
{
    _FILETIME ft{};
    EXPECT_TRUE(_IntSystemTimeToFileTime(&time, &ft));
    return KwzFileTimeValue(ft);
}

}  // namespace

TEST(KwzPlatformGuid, TextRoundTripInBothCases)
{
    wchar_t text[80] = {};
    // 38 counts 32 digits, 4 hyphens and 2 braces, but not the terminator. The size 71 is enough,
    // while 70 is already refused in the next test.
    ASSERT_EQ(_IntStringFromGUID2(kSample, text, 71), 38);
    EXPECT_STREQ(text, L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");

    _GUID back{};
    ASSERT_EQ(_IntGUIDFromString(text, &back), KWZ_S_OK);
    EXPECT_TRUE(back == kSample);
    _GUID lower{};
    ASSERT_EQ(_IntGUIDFromString(L"{6b29fc40-ca47-1067-b31d-00dd010662da}", &lower), KWZ_S_OK);
    EXPECT_TRUE(_IntIsEqualGUID2(lower, kSample));
    EXPECT_TRUE(_IntIsEqualGUID(lower, kSample));
}

TEST(KwzPlatformGuid, BufferOf70OrLessWritesNothing)
{
    wchar_t text[80] = {L'x', 0};
    EXPECT_EQ(_IntStringFromGUID2(kSample, text, 70), 0);
    EXPECT_STREQ(text, L"x");
}

TEST(KwzPlatformGuid, TextWithoutBraceReadsShifted)
{
    _GUID shifted{};
    // The parser goes by position and skips the first character unchecked, so the digits start at
    // B: B29FC40 followed by the hyphen as 0 gives 0xB29FC400.
    ASSERT_EQ(_IntGUIDFromString(L"6B29FC40-CA47-1067-B31D-00DD010662DA}", &shifted), KWZ_S_OK);
    EXPECT_FALSE(shifted == kSample);
    EXPECT_EQ(shifted.Data1, 0xB29FC400u);  // the hyphen at position 8 reads as 0
}

TEST(KwzPlatformGuid, ShortTextIsRejectedAndGuidKept)
{
    // The last text has 36 characters and fails, while the 37 without an opening brace pass in the
    // test above.
    for (const wchar_t* text : {L"", L"{6B29FC40}", L"{6B29FC40-CA47-1067-B31D-00DD010662D"}) {
        _GUID guid = kSample;
        EXPECT_EQ(_IntGUIDFromString(text, &guid), KWZ_E_FAIL) << text;
        EXPECT_TRUE(guid == kSample);
    }
    _GUID guid{};
    EXPECT_EQ(_IntGUIDFromString(nullptr, &guid), KWZ_E_FAIL);
}

TEST(KwzPlatformGuid, NewGuidsAreRandomVersion4)
{
    _GUID a{}, b{};
    ASSERT_EQ(_IntCoCreateGuid(&a), KWZ_S_OK);
    ASSERT_EQ(_IntCoCreateGuid(&b), KWZ_S_OK);
    EXPECT_FALSE(a == b);
    // Part 3 is read big-endian from the UUID bytes, so the version sits in its top nibble.
    EXPECT_EQ(a.Data3 >> 12, 4);
    EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
}

TEST_F(KwzPlatformTime, SystemTimeToFileTime)
{
    struct Case {
        KwzSystemTime time;
        int64_t fileTime;
    };
    // 1970 lies 116444736000000000 ticks after 1601. For 2000-02-29 12:00 the 951825600 seconds
    // since 1970 add 9518256000000000 ticks, which gives 125962992000000000.
    const Case cases[] = {
        {Record(1970, 1, 1), 116444736000000000LL},
        {Record(2000, 2, 29, 12), 125962992000000000LL},
        {Record(1601, 1, 1), 0},
        // Beyond the 32-bit second range on both sides.
        {Record(2100, 1, 1), 116444736000000000LL + 4102444800LL * 10000000},
        {Record(1900, 1, 1), 116444736000000000LL - 2208988800LL * 10000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTimeOf(c.time), c.fileTime) << c.time.wYear;
        KwzSystemTime back{};
        const _FILETIME ft = KwzMakeFileTime(c.fileTime);
        ASSERT_TRUE(_IntFileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.time.wYear);
        EXPECT_EQ(back.wMonth, c.time.wMonth);
        EXPECT_EQ(back.wDay, c.time.wDay);
        EXPECT_EQ(back.wHour, c.time.wHour);
    }
    EXPECT_FALSE(_IntSystemTimeToFileTime(nullptr, nullptr));
}

TEST_F(KwzPlatformTime, DosDateTimeWords)
{
    _FILETIME ft{};
    uint16_t date = 1, time = 1;
    const KwzSystemTime june = Record(2024, 6, 15, 10, 20, 31);
    ASSERT_TRUE(_IntSystemTimeToFileTime(&june, &ft));
    ASSERT_TRUE(_IntFileTimeToDosDateTime(&ft, &date, &time));
    // The date word is 2024 - 1980 = 44 shifted by 9 (0x5800), month 6 shifted by 5 (0xC0) and day
    // 15 (0x0F). The time word is 10 shifted by 11 (0x5000), 20 shifted by 5 (0x280) and 31 / 2 =
    // 15, so the odd second is lost.
    EXPECT_EQ(date, 0x58CF);
    EXPECT_EQ(time, 0x528F);

    // Years count from 1980 in these words, so 1979 cannot be held. Seven year bits would reach
    // 2107, yet the call already refuses 2038.
    for (const KwzSystemTime& outside : {Record(1979, 12, 31), Record(2038, 1, 1)}) {
        // Starting from 1 shows that a refused time sets both words to 0.
        date = time = 1;
        ASSERT_TRUE(_IntSystemTimeToFileTime(&outside, &ft));
        EXPECT_FALSE(_IntFileTimeToDosDateTime(&ft, &date, &time));
        EXPECT_EQ(date, 0);
        EXPECT_EQ(time, 0);
    }
}

TEST_F(KwzPlatformTime, DateAndTimeFormats)
{
    const KwzSystemTime t = Record(2024, 3, 5, 13, 5, 9);
    wchar_t out[64] = {};
    EXPECT_EQ(_IntGetDateFormat(0, 0, &t, nullptr, out, 64), 10);
    EXPECT_STREQ(out, L"2024-03-05");
    // The hour runs on a 12-hour clock without a marker, so 13 becomes 01.
    EXPECT_EQ(_IntGetTimeFormat(0, 0, &t, nullptr, out, 64), 8);
    EXPECT_STREQ(out, L"01-05-09");
    // A short buffer gets a cut, terminated text.
    wchar_t small[5] = {};
    _IntGetDateFormat(0, 0, &t, nullptr, small, 5);
    EXPECT_STREQ(small, L"2024");

    EXPECT_EQ(_IntFormatISOTime(&t, out, 64), 20);
    EXPECT_STREQ(out, L"2024-03-05T13:05:09Z");
    out[0] = L'\0';
    // The result is still the needed length though no text is written, so a caller has to compare
    // it with the buffer size to know whether the text is there.
    EXPECT_EQ(_IntFormatISOTime(&t, out, 20), 20);  // no room for the terminator
    EXPECT_STREQ(out, L"");
}

TEST_F(KwzPlatformTime, FileTimeToTextIsLocal24Hour)
{
    const KwzSystemTime t = Record(2050, 7, 4, 15, 30, 0);
    _FILETIME ft{};
    ASSERT_TRUE(_IntSystemTimeToFileTime(&t, &ft));
    wchar_t out[64] = {};
    ASSERT_TRUE(_IntFileTimeToText(out, 64, &ft, true));
    EXPECT_STREQ(out, L"2050-07-04 15:30:00");
    ASSERT_TRUE(_IntFileTimeToText(out, 64, &ft, false));
    EXPECT_STREQ(out, L"2050-07-04");

    // EST5 is five hours behind UTC with no daylight rule, so 15:30 in July reads 10:30. The C
    // library takes up the new TZ at tzset.
    setenv("TZ", "EST5", 1);
    tzset();
    ASSERT_TRUE(_IntFileTimeToText(out, 64, &ft, true));
    EXPECT_STREQ(out, L"2050-07-04 10:30:00");

    wchar_t small[8] = {};
    // The 19 characters do not fit in 8, and this call fails where _IntGetDateFormat cuts the
    // text.
    EXPECT_FALSE(_IntFileTimeToText(small, 8, &ft, true));
    EXPECT_FALSE(_IntFileTimeToText(out, 64, nullptr, true));
}

TEST_F(KwzPlatformTime, CurrentTimeFollowsTheClock)
{
    const KwzClockFunction previous = KwzSetClock([]() -> int64_t { return 951825600; });  // 2000-02-29 12:00
    KwzSystemTime now{};
    _IntGetSystemTime(&now);
    EXPECT_EQ(now.wYear, 2000);
    EXPECT_EQ(now.wDay, 29);
    EXPECT_EQ(now.wDayOfWeek, 2);
    _FILETIME ft{};
    ASSERT_TRUE(_IntGetSystemTimeAsFileTime(&ft));
    EXPECT_EQ(KwzFileTimeValue(ft), 125962992000000000LL);
    KwzSetClock(previous);
}

TEST(KwzPlatformArithmetic, MulDiv)
{
    struct Case {
        int32_t a, b, c, result;
    };
    // Halves round upwards: -1.5 gives -1 and 3.5 gives 4. The product 10000000000 keeps its low
    // 32 bits, 1410065408, and a zero divisor gives -1.
    const Case cases[] = {
        {1, 283465, 1000, 283}, {200, 7200, 132, 10909},         {-3, 1, 2, -1},
        {7, 1, 2, 4},           {100000, 100000, 1, 1410065408}, {5, 5, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_IntMulDiv(c.a, c.b, c.c), c.result) << c.a << "," << c.b << "," << c.c;
}

TEST(KwzPlatformArithmetic, CountersAndLastError)
{
    int32_t counter = 1;
    EXPECT_EQ(_IntInterlockedDecrement(&counter), 0);
    EXPECT_EQ(_IntInterlockedIncrement(&counter), 1);
    EXPECT_EQ(_IntInterlockedIncrement(&counter), 2);
    _IntSetLastError(5);
    EXPECT_EQ(_IntGetLastError(), 0u);
    EXPECT_DOUBLE_EQ(_IntHypot(3, 4), 5);
}

TEST(KwzPlatformMemory, CopiesAndHeapSizes)
{
    wchar_t* copy = _IntWcsdup(L"Grüße");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, L"Grüße");
    _IntFree(copy);

    void* block = _IntHeapAlloc(0, 40);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(_IntHeapSize(block), 40u);
    EXPECT_EQ(_IntHeapFree(block), 0);
    int unseen = 0;
    EXPECT_EQ(_IntHeapSize(&unseen), 0u);

    char destination[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(_IntMemcpy_s(destination, 4, "wxyz", 4), 0);
    EXPECT_EQ(std::string(destination, 4), "wxyz");
    EXPECT_NE(_IntMemcpy_s(destination, 3, "1234", 4), 0);  // too long: nothing copied
    EXPECT_EQ(std::string(destination, 4), "wxyz");
}

TEST(KwzPlatformUser, UserNameFromEnvironment)
{
    const char* saved = std::getenv("USER");
    // Copied, because setenv may invalidate the pointer that getenv gave.
    const std::string keep = saved != nullptr ? saved : "";
    setenv("USER", "plover", 1);
    wchar_t name[64] = {};
    // Goes in as the buffer's capacity and comes back as the length without the terminator, so it
    // is set again before each call.
    uint32_t count = 64;
    ASSERT_TRUE(_IntGetUserName(name, &count));
    EXPECT_STREQ(name, L"plover");
    EXPECT_EQ(count, 6u);
    count = 3;
    EXPECT_FALSE(_IntGetUserName(name, &count));  // does not fit
    setenv("USER", "J\xC3\xBCrgen", 1);           // UTF-8 whatever the locale
    count = 64;
    ASSERT_TRUE(_IntGetUserName(name, &count));
    EXPECT_STREQ(name, L"J\u00FCrgen");
    if (saved != nullptr)
        setenv("USER", keep.c_str(), 1);
    else
        unsetenv("USER");
}

TEST(KwzPlatformSystem, TheSystemTextNamesTheKernelItRunsOn)
{
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    const std::wstring text = _IntGetOSVersionText();
    const std::string named = std::string(system.sysname) + ' ' + system.release + " Version";
    // Widening byte by byte is enough for a kernel name and release in ASCII.
    EXPECT_EQ(text, std::wstring(named.begin(), named.end()));
}
