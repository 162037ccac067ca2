/*
 * Checks date presets, which are small codes counted up from KWZ_DATE_PRESET, together with the
 * formatting and parsing of dates. A fixture fixes the time zone and replaces the clock with one
 * that returns a global, so a test sets that global before it asks for anything relative to today.
 * Expected times are built with the same calendar helper in the same zone. The cases cover the
 * ranges presets stand for, their texts, buffer limits, and text read back into times.
 */
#include "foundation/CKwzDatePresets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/CKwzTime.h"
#include "foundation/KwzClock.h"

namespace {

int64_t g_now = 0;

int64_t FixedClock()
{
    return g_now;
}

// Must run after the fixture has set the zone, since the expected values are calendar times in
// UTC.
int64_t At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return CKwzTime(year, month, day, hour, minute, second, -1).GetTime();
}

// Runs in UTC with the clock stood still.
class CKwzDatePresetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ reliably only after tzset, so this has to come
        // before any time is built.
        tzset();
        // The earlier clock is kept so that TearDown can put it back and later tests don't inherit
        // the frozen one.
        previous_ = KwzSetClock(&FixedClock);
    }
    void TearDown() override { KwzSetClock(previous_); }

    static std::pair<int64_t, int64_t> Range(int index)
    {
        // Both ends start at -1, a value no expected range holds, so an end left unwritten shows
        // up as a mismatch.
        int64_t start = -1;
        int64_t end = -1;
        KwzGetDatePresets().GetRange(KWZ_DATE_PRESET + index, start, end);
        return {start, end};
    }

    KwzClockFunction previous_ = nullptr;
};

using Span = std::pair<int64_t, int64_t>;

}  // namespace

TEST_F(CKwzDatePresetsTest, RangesOnAWednesday)
{
    g_now = At(2024, 3, 6, 15, 30);
    struct Case {
        int index;
        Span range;
    };
    // Weeks run from Sunday to Saturday, so Wednesday the 6th lies in the 3rd to the 9th. Ranges
    // end on the last second of their final day. Index 5 covers the two weeks after this one, and
    // index 7 starts today where index 6 starts on the 1st.
    const Case cases[] = {
        {0, {0, 0}},
        {1, {At(2024, 3, 6), At(2024, 3, 6, 23, 59, 59)}},
        {2, {At(2024, 3, 7), At(2024, 3, 7, 23, 59, 59)}},
        {3, {At(2024, 3, 3), At(2024, 3, 9, 23, 59, 59)}},
        {4, {At(2024, 3, 10), At(2024, 3, 16, 23, 59, 59)}},
        {5, {At(2024, 3, 10), At(2024, 3, 23, 23, 59, 59)}},
        {6, {At(2024, 3, 1), At(2024, 3, 31, 23, 59, 59)}},
        {7, {At(2024, 3, 6), At(2024, 3, 31, 23, 59, 59)}},
        {8, {At(2024, 4, 1), At(2024, 4, 30, 23, 59, 59)}},
    };
    // The order matters: index 8 has to come last, because the check after the loop expects its
    // April range to be repeated for index 9.
    for (const Case& c : cases)
        EXPECT_EQ(Range(c.index), c.range) << c.index;
    // An unknown index answers the range computed last.
    EXPECT_EQ(Range(9), (Span{At(2024, 4, 1), At(2024, 4, 30, 23, 59, 59)}));
}

TEST_F(CKwzDatePresetsTest, WeekAndMonthEdges)
{
    g_now = At(2024, 3, 3, 8);  // a Sunday: this week starts today
    EXPECT_EQ(Range(3).first, At(2024, 3, 3));
    g_now = At(2024, 3, 9, 8);  // a Saturday: next week starts tomorrow
    EXPECT_EQ(Range(4).first, At(2024, 3, 10));
    g_now = At(2024, 12, 15);  // December: next month is January of the next year
    EXPECT_EQ(Range(8), (Span{At(2025, 1, 1), At(2025, 1, 31, 23, 59, 59)}));
    // 2052 is a leap year, so the month ends on the 29th, and its seconds no longer fit a signed
    // 32-bit count.
    g_now = At(2052, 2, 10);  // past 2038
    EXPECT_EQ(Range(6), (Span{At(2052, 2, 1), At(2052, 2, 29, 23, 59, 59)}));
}

TEST_F(CKwzDatePresetsTest, FormatDate)
{
    const int64_t t = At(2024, 3, 5, 14, 20, 30);
    struct Case {
        int kind, style;
        const wchar_t* text;
    };
    // Kind 0 gives date and time and kind 1 the date alone. Kind 2 depends on the style: the half
    // of the day before the date for style 1, the time alone for style 0. Hour 14 is written as PM
    // 02 in the 12-hour styles.
    const Case cases[] = {
        {0, 1, L"03/05/2024 PM 02:20:30"},
        {0, 2, L"2024-03-05 PM 02:20:30"},
        {0, 0, L"03/05/24 14:20:30"},
        {1, 1, L"03/05/2024"},
        {1, 2, L"2024-03-05"},
        {1, 7, L"03/05/24"},
        {2, 1, L"PM 03/05/2024"},
        {2, 0, L"14:20:30"},
    };
    wchar_t buffer[128];
    for (const Case& c : cases) {
        ASSERT_TRUE(KwzFormatDate(t, buffer, 128, c.kind, c.style));
        EXPECT_STREQ(buffer, c.text) << c.kind << "/" << c.style;
    }
    buffer[0] = L'x';
    buffer[1] = L'\0';
    EXPECT_TRUE(KwzFormatDate(t, buffer, 128, 5, 1));  // unknown kind: nothing written
    EXPECT_STREQ(buffer, L"x");
    // An unknown preset fails and leaves the buffer as it was, unlike a text that is too long,
    // which empties it.
    EXPECT_FALSE(KwzFormatDate(KWZ_DATE_PRESET + 9, buffer, 128, 1, 1));
    EXPECT_STREQ(buffer, L"x");
    ASSERT_TRUE(KwzFormatDate(KWZ_DATE_PRESET, buffer, 128, 1, 1));
    EXPECT_STREQ(buffer, L"<None>");
    // The month is the second field and the day the fourth; the third has no part in the text.
    const KwzSystemTime record{2050, 1, 0, 2, 0, 0, 0, 0};
    ASSERT_TRUE(KwzFormatDate(record, buffer, 128, 1, 2));
    EXPECT_STREQ(buffer, L"2050-01-02");
}

TEST_F(CKwzDatePresetsTest, CopiesStayInsideTheBuffer)
{
    wchar_t buffer[12];
    std::wmemset(buffer, L'#', 12);
    EXPECT_FALSE(KwzFormatDate(At(2024, 3, 5), buffer, 10, 1, 1));  // ten characters and a terminator
    EXPECT_STREQ(buffer, L"");
    // The refused copy wrote only the terminator at index 0, so the filler behind it is still
    // there.
    EXPECT_EQ(buffer[1], L'#');
    EXPECT_TRUE(KwzFormatDate(At(2024, 3, 5), buffer, 11, 1, 1));
    EXPECT_FALSE(KwzFormatDate(KWZ_DATE_PRESET + 7, buffer, 12, 1, 1));  // "Through End of Month"
    // The text would be two eight-character dates, 16 characters against room for 11.
    EXPECT_FALSE(KwzFormatDueDate(KWZ_DATE_PRESET + 1, buffer, 12, false));
    EXPECT_STREQ(buffer, L"");
}

TEST_F(CKwzDatePresetsTest, RangesAndMonthDaysAsText)
{
    g_now = At(2024, 3, 6, 9);
    wchar_t buffer[128];
    // Start and end follow each other with no separator; callers that want one use
    // KwzFormatDateText.
    ASSERT_TRUE(KwzFormatDueDate(KWZ_DATE_PRESET + 1, buffer, 128, false));
    EXPECT_STREQ(buffer, L"03/06/2403/06/24");
    ASSERT_TRUE(KwzFormatDueDate(KWZ_DATE_PRESET + 3, buffer, 128, true));
    EXPECT_STREQ(buffer, L"03/0303/09");
    ASSERT_TRUE(KwzFormatDueDate(At(2030, 12, 25), buffer, 128, false));
    EXPECT_STREQ(buffer, L"12/25/30");

    CKwzDatePresets& presets = KwzGetDatePresets();
    // 2023 has no 29 February, so the text must come straight from the fields; normalising the
    // date first would give 1 March.
    ASSERT_TRUE(presets.FormatMonthDay(KwzSystemTime{2023, 2, 0, 29, 0, 0, 0, 0}, buffer, 128));
    EXPECT_STREQ(buffer, L"02/29");  // the leap day survives
    ASSERT_TRUE(presets.FormatMonthDay(KwzSystemTime{2023, 9, 0, 19, 0, 0, 0, 0}, buffer, 128));
    EXPECT_STREQ(buffer, L"09/19");
    EXPECT_STREQ(presets.GetName(KWZ_DATE_PRESET + 4), L"Next Week");
    EXPECT_EQ(presets.GetName(KWZ_DATE_PRESET + 9), nullptr);
}

TEST_F(CKwzDatePresetsTest, Parse)
{
    const CKwzDatePresets& presets = KwzGetDatePresets();
    struct Case {
        const wchar_t* text;
        int64_t value;
    };
    // Preset names give back their codes. Hour 12 is the special case of the 12-hour clock: AM 12
    // is hour 0 and PM 12 stays 12. In the last row, the numbers after the seconds are ignored.
    const Case cases[] = {
        {L"Tomorrow", KWZ_DATE_PRESET + 2},
        {L"<None>", KWZ_DATE_PRESET},
        {L"2024/3/5 10:20:30", At(2024, 3, 5, 10, 20, 30)},
        {L"2024/3/5 PM 2:20:30", At(2024, 3, 5, 14, 20, 30)},
        {L"2024-03-05 AM 12:05:00", At(2024, 3, 5, 0, 5)},  // FormatDate's own 12-hour text
        {L"2024-03-05 PM 12:05:00", At(2024, 3, 5, 12, 5)},
        {L"2060/1/2", At(2060, 1, 2)},
        {L"2024/3/5 1:2:3:4:5", At(2024, 3, 5, 1, 2, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(presets.Parse(c.text), c.value) << c.text;

    const int64_t t = At(2024, 7, 8, 23, 1, 2);
    wchar_t buffer[128];
    // 23:01:02 is written as PM 11:01:02, so reading it back must add the 12 hours again.
    ASSERT_TRUE(KwzFormatDate(t, buffer, 128, 0, 2));
    EXPECT_EQ(presets.Parse(buffer), t) << buffer;
}

TEST_F(CKwzDatePresetsTest, DateTextsOfTimesAndPresets)
{
    g_now = At(2024, 3, 6, 9);  // a Wednesday
    struct Row {
        const char* name;
        int64_t value;
        bool withoutYear;
        const wchar_t* text;
    } rows[] = {
        {"time", At(2030, 12, 25, 13), false, L"12/25/30"},
        {"time without year", At(2030, 12, 25, 13), true, L"12/25"},
        {"today is one day", KWZ_DATE_PRESET + 1, false, L"03/06/24"},
        {"this week spans days", KWZ_DATE_PRESET + 3, true, L"03/03 - 03/09"},
        {"none is empty", KWZ_DATE_PRESET, false, L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wchar_t buffer[64];
        ASSERT_TRUE(KwzFormatDateText(row.value, buffer, 64, row.withoutYear));
        EXPECT_STREQ(buffer, row.text);
    }
}

TEST_F(CKwzDatePresetsTest, DateTextIsCutAndAlwaysTerminated)
{
    g_now = At(2024, 3, 6, 9);
    wchar_t buffer[8];
    std::wmemset(buffer, L'#', 8);
    // Room for 6 means five characters and a terminator, so the range text is cut after "03/03"
    // and the call still succeeds. KwzFormatDate refuses in that situation.
    ASSERT_TRUE(KwzFormatDateText(KWZ_DATE_PRESET + 3, buffer, 6, false));
    EXPECT_STREQ(buffer, L"03/03");
    EXPECT_EQ(buffer[6], L'#');
    EXPECT_FALSE(KwzFormatDateText(KWZ_DATE_PRESET + 9, buffer, 8, false));
    EXPECT_STREQ(buffer, L"");
    EXPECT_FALSE(KwzFormatDateText(0, buffer, 0, false));
    EXPECT_FALSE(KwzFormatDateText(0, nullptr, 8, false));
}
