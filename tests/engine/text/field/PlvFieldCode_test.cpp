// Field codes: the parts of a code and its escapes, the path forms, the date codes with
// their era and year forms, the letter forms and their pictures, and static dates.
#include "engine/text/field/PlvFieldCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/CKwzDatePresets.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"

namespace {

std::wstring CodeString(const CKwzStringW& text)
{
    return static_cast<const wchar_t*>(text);
}

// Formats into a zeroed buffer and expects success, so a format that yields no text must still
// answer true. The capacity must not exceed the 128 cells of the buffer, because the formatter is
// told that number and not the real size.
std::wstring Date(const wchar_t* format, const KwzSystemTime& time, int capacity = 128)
{
    wchar_t out[128] = {};
    EXPECT_TRUE(PlvFormatFieldDate(out, capacity, format, time));
    return out;
}

// The weekday comes last here but third in KwzSystemTime, before the day, so the values are
// reordered below. It is not worked out from the date: a case that checks weekday names must pass
// it, and the default 0 reads as Sunday.
KwzSystemTime At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 0, uint16_t minute = 0,
                 uint16_t second = 0, uint16_t weekday = 0)
{
    return KwzSystemTime{year, month, weekday, day, hour, minute, second, 0};
}

TEST(FieldCode, PartsAndEscapes)
{
    struct Case {
        const char* name;
        const wchar_t* code;
        const wchar_t* main;
        const wchar_t* query;
        int32_t number;
        const wchar_t* text;
    };
    // Each C++ literal doubles its backslashes, so the code in the "two backslashes" case is
    // a\\?b: the pair becomes one backslash and the question mark then separates. A single
    // backslash is dropped only before a separator, which is why ordinary paths keep theirs. After
    // the question mark, "#12" fills the number and leaves the query empty.
    const Case cases[] = {
        {"an escaped semicolon is part of the value", L"a\\;b;c", L"a;b", L"", 0, L""},
        {"a number in place of a query", L"name?#12|label", L"name", L"", 12, L"label"},
        {"a query and a text", L"name?q|t", L"name", L"q", 0, L"t"},
        {"a bar before the question mark stays in the main text", L"x|y?z", L"x|y", L"z", 0, L""},
        {"an escaped question mark", L"a\\?b", L"a?b", L"", 0, L""},
        {"two backslashes are one and escape nothing after them", L"a\\\\?b", L"a\\", L"b", 0, L""},
        {"a folder path ending in a backslash", L"C:\\docs\\\\|shown", L"C:\\docs\\", L"", 0, L"shown"},
        {"a backslash before no separator stays", L"C:\\docs\\a.txt", L"C:\\docs\\a.txt", L"", 0, L""},
        {"a lone backslash at the end stays", L"end\\", L"end\\", L"", 0, L""},
        {"a number without digits", L"n?#x", L"n", L"", 0, L""},
        {"an escaped number sign is a query", L"n?\\#5", L"n", L"#5", 0, L""},
        {"empty", L"", L"", L"", 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start with old values, so the expected empty strings and zeros prove that
        // the parser resets the parts a code does not have.
        CKwzStringW main(L"old"), query(L"old"), text(L"old");
        int32_t number = -1;
        PlvParseFieldCode(c.code, main, query, number, text);
        EXPECT_EQ(CodeString(main), c.main);
        EXPECT_EQ(CodeString(query), c.query);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(CodeString(text), c.text);
    }
}

TEST(FieldCode, PathForms)
{
    struct Case {
        const char* name;
        const wchar_t* format;
        const wchar_t* path;
        const wchar_t* out;
    };
    // The whole path needs exactly "$P$F". With one more character only the first two count, so
    // "$P$Fx" gives the folder. The folder keeps its closing separator, so joining the $P and $F
    // results gives the path again.
    const Case cases[] = {
        {"the whole path", L"$P$F", L"C:\\maps\\plan.qdm", L"C:\\maps\\plan.qdm"},
        {"name and extension", L"$F", L"C:\\maps\\plan.qdm", L"plan.qdm"},
        {"drive and folder", L"$P", L"C:\\maps\\plan.qdm", L"C:\\maps\\"},
        {"a slash path", L"$P", L"/home/ann/plan.qdm", L"/home/ann/"},
        {"only two characters count", L"$Fxyz", L"C:\\maps\\plan.qdm", L"plan.qdm"},
        {"the whole-path form and one more character", L"$P$Fx", L"C:\\maps\\plan.qdm", L"C:\\maps\\"},
        {"the printer the platform cannot name", L"$p", L"C:\\plan.qdm", L"?"},
        {"an unknown form", L"$q", L"C:\\plan.qdm", L"{?}"},
        {"the o form leaves the text", L"$o", L"C:\\plan.qdm", L"kept"},
        {"no dollar sign leaves the text", L"F", L"C:\\plan.qdm", L"kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some forms leave the output alone instead of clearing it, which shows only when it
        // starts with text.
        CKwzStringW out(L"kept");
        PlvFormatFieldPath(out, c.format, c.path);
        EXPECT_EQ(CodeString(out), c.out);
    }
}

TEST(FieldDate, CustomCodes)
{
    struct Case {
        const char* name;
        const wchar_t* format;
        KwzSystemTime time;
        const wchar_t* out;
    };
    // A zero asks for two digits from the next code alone: in ":02/3" the month becomes 01 and the
    // day stays 2. The code 4 turns hour 13 into 1 but keeps midnight as 0. An opening parenthesis
    // writes am or pm only as the last code, as in 15pm; elsewhere it is plain text. A month of 14
    // is written as 13 with blanks for its name, and a weekday of 9 becomes Sunday. An unknown
    // code after a tilde is swallowed with the tilde, and the codes after it still run.
    const Case cases[] = {
        {"zeros give two digits", L":1-02-03", At(2024, 1, 2), L"2024-01-02"},
        {"a zero counts for the next code only", L":02/3", At(2024, 1, 2), L"01/2"},
        {"the year is always four digits", L":1 !", At(905, 1, 2), L"0905 05"},
        {"1st", L":#", At(2024, 1, 1), L"1st"},
        {"2nd", L":#", At(2024, 1, 2), L"2nd"},
        {"3rd", L":#", At(2024, 1, 3), L"3rd"},
        {"11th", L":#", At(2024, 1, 11), L"11th"},
        {"12th", L":#", At(2024, 1, 12), L"12th"},
        {"13th", L":#", At(2024, 1, 13), L"13th"},
        {"22nd", L":#", At(2024, 1, 22), L"22nd"},
        {"31st", L":#", At(2024, 1, 31), L"31st"},
        {"midnight on the 12-hour clock", L":4 &", At(2024, 1, 1, 0), L"0 a.m."},
        {"noon on the 12-hour clock", L":4 & + <|", At(2024, 1, 1, 12), L"12 p.m. P.M. pmPM"},
        {"the afternoon", L":4:05", At(2024, 1, 1, 13, 7), L"1:07"},
        {"a parenthesis as the last code", L":$(", At(2024, 1, 1, 15), L"15pm"},
        {"a parenthesis elsewhere", L":($)", At(2024, 1, 1, 15), L"(15)"},
        {"names", L":_ ^ * @", At(2024, 7, 1, 0, 0, 0, 1), L"Monday Mon. July Jul."},
        {"an invalid month and weekday", L":*/@/2/_", At(2024, 14, 1, 0, 0, 0, 9), L" /   ./13/Sunday"},
        {"Korean", L":6 7", At(2024, 1, 1, 9, 0, 0, 2), L"\uD654 \uC624\uC804"},
        {"Japanese and Chinese", L":~6 ~9 ~7", At(2024, 1, 1, 18, 0, 0, 3), L"\u6C34 \u4E09 \u4E0B\u5348"},
        {"a semicolon ends the codes", L":1;2", At(2024, 1, 2), L"2024"},
        {"an escaped semicolon is written", L":1\\;2", At(2024, 1, 2), L"2024;1"},
        {"a backslash at the end ends the text", L":1\\", At(2024, 1, 2), L"2024"},
        {"a tilde at the end writes nothing", L":1~", At(2024, 1, 2), L"2024"},
        {"an unknown extended code writes nothing", L":1~x2", At(2024, 1, 2), L"20241"},
        {"other characters as they stand", L":at 3", At(2024, 1, 2), L"at 2"},
        {"no colon, no letter form", L"xyz", At(2024, 1, 2), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Date(c.format, c.time), c.out);
    }
    // The text stops at the capacity, its terminator included.
    EXPECT_EQ(Date(L":1-02-03", At(2024, 7, 1), 6), L"2024-");
    // The cut can fall inside the text of a single code: seven characters of the long date and the
    // terminator fill the 8 cells.
    EXPECT_EQ(Date(L":~D", At(2025, 12, 14, 0, 0, 0, 0), 8), L"Sunday,");
    wchar_t out[1] = {L'x'};
    // One cell holds just the terminator and still counts as success, while a capacity of 0 is
    // refused because not even that fits.
    EXPECT_TRUE(PlvFormatFieldDate(out, 1, L":1", At(2024, 1, 1)));
    EXPECT_EQ(out[0], L'\0');
    EXPECT_FALSE(PlvFormatFieldDate(out, 0, L":1", At(2024, 1, 1)));
}

TEST(FieldDate, JapaneseEras)
{
    struct Case {
        const char* name;
        KwzSystemTime time;
        const wchar_t* out;
    };
    // The number is the year minus the era's first year plus 1, so 2019 in Heisei gives 2019 -
    // 1989 + 1 = 31. Year 1 is written with the character U+5143 instead of a digit. Eras change
    // on a day, not at New Year, so 1912 is year 45 on 29 July and year 1 of the next era on 30
    // July. The cases sit on both sides of each change to catch a comparison that is off by a day.
    const Case cases[] = {
        {"before the first era", At(1867, 12, 31), L""},
        {"the first era from the start of 1868", At(1868, 1, 1), L"\u660E\u6CBB\u5143"},
        {"the last day of Meiji", At(1912, 7, 29), L"\u660E\u6CBB45"},
        {"the first day of Taisho", At(1912, 7, 30), L"\u5927\u6B63\u5143"},
        {"the last day of Taisho", At(1926, 12, 24), L"\u5927\u6B6315"},
        {"the first day of Showa", At(1926, 12, 25), L"\u662D\u548C\u5143"},
        {"the last day of Showa", At(1989, 1, 7), L"\u662D\u548C64"},
        {"the first day of Heisei", At(1989, 1, 8), L"\u5E73\u6210\u5143"},
        {"January 2019 is still Heisei", At(2019, 1, 15), L"\u5E73\u621031"},
        {"the last day of Heisei", At(2019, 4, 30), L"\u5E73\u621031"},
        {"the first day of Reiwa", At(2019, 5, 1), L"\u4EE4\u548C\u5143"},
        {"2024", At(2024, 3, 1), L"\u4EE4\u548C6"},
        {"the last year", At(9998, 1, 1), L"\u4EE4\u548C7980"},
        {"from 9999 on nothing", At(9999, 1, 1), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlvFormatJapaneseEra(c.time.wYear, c.time.wMonth, c.time.wDay), c.out);
        // The date code must agree with the direct call, also for dates outside the eras, where
        // both give empty text.
        EXPECT_EQ(Date(L":~!", c.time), c.out);
    }
}

TEST(FieldDate, RepublicOfChinaYears)
{
    struct Case {
        int year;
        const wchar_t* out;
    };
    // From 1912 on the number is the year minus 1911, so 2024 gives 113, and year 1 is again
    // written with U+5143. Earlier years count backwards as 1912 minus the year, with U+524D in
    // front: 1911 gives 1 and 0 gives 1912. There is no year 0 between the two.
    const Case cases[] = {{1911, L"\u6C11\u570B\u524D1"},
                          {1912, L"\u6C11\u570B\u5143"},
                          {1913, L"\u6C11\u570B2"},
                          {2024, L"\u6C11\u570B113"},
                          {0, L"\u6C11\u570B\u524D1912"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(PlvFormatRocYear(c.year), c.out);
        EXPECT_EQ(Date(L":~1", At(static_cast<uint16_t>(c.year), 6, 1)), c.out);
    }
}

TEST(FieldDate, LetterFormsAndPictures)
{
    // The hour differs between the 12-hour and 24-hour clocks, and the minute and second have one
    // digit each, so a missing padding zero would show.
    const KwzSystemTime afternoon = At(2025, 12, 14, 14, 5, 9, 0);
    struct Case {
        const char* name;
        const wchar_t* format;
        KwzSystemTime time;
        const wchar_t* out;
    };
    // With nothing after the colon the letter picks a fixed form; with a picture, the picture
    // decides the text. The same letter differs after a tilde: "T:" gives 14:05 but "~T" adds the
    // seconds, and "t:" gives 2:05 PM but "~t" gives 14:05. Midnight is 12 in "t:" and in %I,
    // unlike the 0 of the code 4. Invalid months and weekdays are handled as in the custom codes,
    // and a percent sign without a known conversion is copied.
    const Case cases[] = {
        {"the long date", L"D:", afternoon, L"Sunday, December 14, 2025"},
        {"the short date", L"d:", afternoon, L"2025-12-14"},
        {"the 24-hour time", L"T:", afternoon, L"14:05"},
        {"the 12-hour time", L"t:", afternoon, L"2:05 PM"},
        {"the 12-hour time after midnight", L"t:", At(2025, 1, 2, 0, 30), L"12:30 AM"},
        {"the extended forms", L":~D / ~d / ~T / ~t", afternoon,
         L"Sunday, December 14, 2025 / 2025-12-14 / 14:05:09 / 14:05"},
        {"a picture", L"D:%A %d %B %Y", afternoon, L"Sunday 14 December 2025"},
        {"every conversion", L"T:%a %b %m/%d/%y %H %I:%M:%S %p %%", afternoon, L"Sun Dec 12/14/25 14 02:05:09 PM %"},
        {"a picture in the time forms", L"t:%I %p", At(2025, 1, 2, 0, 30), L"12 AM"},
        {"unknown conversions are text", L"d:%n%Z %s %", afternoon, L"%n%Z %s %"},
        {"an invalid month and weekday", L"d:%b|%B|%m|%a", At(2025, 0, 1, 0, 0, 0, 7), L"   | |13|Sun"},
        {"a semicolon ends the picture", L"d:%Y;%m", afternoon, L"2025"},
        {"another letter", L"x:%Y", afternoon, L""},
        {"no colon", L"D", afternoon, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Date(c.format, c.time), c.out);
    }
    // Only the first 255 characters of a picture are read.
    const std::wstring picture = L"d:" + std::wstring(254, L'x') + L"%Y";
    // Here the buffer is the tighter limit: 127 x's and the terminator fill the 128 cells.
    EXPECT_EQ(Date(picture.c_str(), afternoon, 128), std::wstring(127, L'x'));
    // With 300 cells the buffer is larger than the picture, so the cut seen below comes from the
    // picture limit.
    wchar_t out[300] = {};
    ASSERT_TRUE(PlvFormatFieldDate(out, 300, picture.c_str(), afternoon));
    EXPECT_EQ(std::wstring(out), std::wstring(254, L'x') + L"%");
}

TEST(FieldDate, StaticDateDescriptions)
{
    const wchar_t* const full =
        L"<date><Format>OnlyDate</Format><TimePreset>PresetNextWeek</TimePreset><Year>2024</Year>"
        L"<Month>3</Month><DayOfWeek>6</DayOfWeek><Day>2</Day><Hour>5</Hour><Minute>10</Minute>"
        L"<Second>30</Second><Milliseconds>250</Milliseconds></date>";
    int kind = -1;
    int64_t preset = 0;
    KwzSystemTime time{};
    ASSERT_TRUE(PlvParseStaticDate(full, kind, preset, time));
    EXPECT_EQ(kind, 1);
    // Presets are stored as an offset from KWZ_DATE_PRESET, and "PresetNextWeek" is offset 4.
    EXPECT_EQ(preset, KWZ_DATE_PRESET + 4);
    EXPECT_EQ(time.wYear, 2024);
    EXPECT_EQ(time.wDayOfWeek, 6);
    EXPECT_EQ(time.wMilliseconds, 250);

    // A missing child answers false with the fields before it stored; unlisted words
    // leave the kind and the preset.
    kind = 7;
    preset = 3;
    // The time is cleared so that values from the full description cannot pass for newly read
    // ones.
    time = KwzSystemTime{};
    // DayOfWeek is the first child missing, and reading stops there: year and month are stored,
    // but the day stays 0 although a Day of 31 is present. The root is named x here and its
    // children are read all the same. A caller must therefore not take the time as unchanged after
    // a false answer.
    EXPECT_FALSE(
        PlvParseStaticDate(L"<x><Format>Weekly</Format><TimePreset>Soon</TimePreset><Year>1999</Year>"
                           L"<Month>12</Month><Day>31</Day></x>",
                           kind, preset, time));
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(preset, 3);
    EXPECT_EQ(time.wYear, 1999);
    EXPECT_EQ(time.wMonth, 12);
    EXPECT_EQ(time.wDay, 0);
    // Text that is not XML and a null pointer are both answered with false, so a caller need not
    // test for null first.
    EXPECT_FALSE(PlvParseStaticDate(L"not a date", kind, preset, time));
    EXPECT_FALSE(PlvParseStaticDate(nullptr, kind, preset, time));
}

}  // namespace
