/*
 * Compares the text and return value of two wide printf families with fixed expectations. One is
 * an engine that takes a buffer size; the other first rewrites plain string and character
 * conversions to their wide forms. Two variadic helpers run a single format and return text and
 * result together, so many cases fit in tables. Both families return the length without the
 * terminator, or a negative value when the text does not fit.
 */
#include "foundation/KwzFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct Formatted {
    std::wstring text;
    int result;
};

// The buffer is not initialised, so the engine must terminate it even for an empty format.
Formatted Own(const wchar_t* format, ...)
{
    wchar_t buffer[256];
    va_list args;
    va_start(args, format);
    const int result = _IntWvsprintf(buffer, 256, format, args);
    va_end(args);
    return {buffer, result};
}

// Widens the format first, so a plain %s or %c takes a wide argument. After a failure the buffer
// is not read and the text is empty.
Formatted Platform(const wchar_t* format, ...)
{
    wchar_t buffer[KWZ_SWPRINTF_LIMIT];
    buffer[0] = 0;
    va_list args;
    va_start(args, format);
    const std::wstring widened = KwzWidenStringConversions(format);
    const int result = _IntVswprintf(buffer, widened.c_str(), args);
    va_end(args);
    return {result >= 0 ? std::wstring(buffer) : std::wstring(), result};
}

struct Case {
    Formatted got;
    const wchar_t* expected;
};

TEST(KwzFormat, OwnEngineConversions)
{
    // A precision switches off zero padding, so %08.3d of -5 gives four spaces and -005. A
    // negative star width aligns left, and a negative star precision counts as none. An unknown
    // conversion loses its percent sign and the rest is copied, as in I64d, while a format that
    // ends inside a conversion prints nothing for it.
    const Case cases[] = {
        {Own(L"%s", static_cast<const wchar_t*>(nullptr)), L"<NULL>"},
        {Own(L"%5.2s", L"abcdef"), L"   ab"},
        {Own(L"%-4s|", L"ab"), L"ab  |"},
        {Own(L"%05s", L"ab"), L"000ab"},
        {Own(L"%u", 4294967295u), L"4294967295"},
        {Own(L"%x", 4294967295u), L"ffffffff"},
        {Own(L"%hu", 65535), L"65535"},
        {Own(L"%hd", 65535), L"-1"},
        {Own(L"%lld", -9223372036854775807LL), L"-9223372036854775807"},
        {Own(L"%ld", INT64_MIN), L"-9223372036854775808"},
        {Own(L"%qu", UINT64_MAX), L"18446744073709551615"},
        {Own(L"%D|%U|%O", int64_t{-5}, uint64_t{7}, uint64_t{8}), L"-5|7|10"},
        {Own(L"%#o", 8), L"010"},
        {Own(L"%#o", 0), L"0"},
        {Own(L"%#x", 0), L"0"},
        {Own(L"%#06x", 255), L"0x00ff"},
        {Own(L"%#X", 255), L"0XFF"},
        {Own(L"%-5d|", 42), L"42   |"},
        {Own(L"%+d", 0), L"+0"},
        {Own(L"% d", 7), L" 7"},
        {Own(L"%+ d", 7), L"+7"},
        {Own(L"%*d", -6, 1), L"1     "},
        {Own(L"%*d", 4, 1), L"   1"},
        {Own(L"%.*d", -1, 0), L"0"},
        {Own(L"%.0d|", 0), L"|"},
        {Own(L"%08.3d", -5), L"    -005"},
        {Own(L"%-08d|", -5), L"-5      |"},
        {Own(L"%08d", -5), L"-0000005"},
        {Own(L"%%"), L"%"},
        {Own(L"%I64d"), L"I64d"},
        {Own(L"%3%"), L"  %"},
        {Own(L"ab%"), L"ab"},
        {Own(L"ab%-0"), L"ab"},
        {Own(L"%c%c", L'x', 0x1F600), L"x\U0001F600"},
        {Own(L"%p", reinterpret_cast<void*>(0x1f)), L"0x1f"},
        {Own(L""), L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.text, c.expected);
        EXPECT_EQ(c.got.result, static_cast<int>(std::wstring(c.expected).size())) << c.expected;
    }
}

TEST(KwzFormat, OwnEngineFloatsMatchTheCStandardInAnyLocale)
{
    // 2.675 is stored slightly below its decimal value and gives 2.67; 2.5 is an exact tie and
    // goes to the even 2. %g picks its style after rounding to six digits: 99999.96 becomes
    // 100000, but 999999.5 becomes 1e+06. Infinity is padded with spaces even under the zero flag.
    const Case cases[] = {
        {Own(L"%.3f", 0.05), L"0.050"},
        {Own(L"%.3f", 0.7), L"0.700"},
        {Own(L"%.2f", 2.675), L"2.67"},
        {Own(L"%f", 1.5), L"1.500000"},
        {Own(L"%.0f", 2.5), L"2"},
        {Own(L"%#.0f", 2.0), L"2."},
        {Own(L"%e", 1500.0), L"1.500000e+03"},
        {Own(L"%E", 1e-300), L"1.000000E-300"},
        {Own(L"%g", 0.0001), L"0.0001"},
        {Own(L"%g", 0.00001), L"1e-05"},
        {Own(L"%g", 123456.0), L"123456"},
        {Own(L"%g", 1234567.0), L"1.23457e+06"},
        {Own(L"%G", 1e-10), L"1E-10"},
        {Own(L"%.0g", 15.0), L"2e+01"},
        {Own(L"%g", 99999.96), L"100000"},
        {Own(L"%g", 999999.5), L"1e+06"},
        {Own(L"%#g", 1.0), L"1.00000"},
        {Own(L"%g", 0.0), L"0"},
        {Own(L"%+08.2f", 3.14159), L"+0003.14"},
        {Own(L"%-8.1f|", -0.25), L"-0.2    |"},
        {Own(L"%Lf", 1.25L), L"1.250000"},
        {Own(L"%5f", std::numeric_limits<double>::infinity()), L"  inf"},
        {Own(L"%05f", -std::numeric_limits<double>::infinity()), L" -inf"},
        {Own(L"%F", 1.0), L"F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.text, c.expected);
    EXPECT_EQ(Own(L"%f", std::nan("")).text, L"nan");
}

TEST(KwzFormat, OwnEngineLongPrecisionIsExact)
{
    wchar_t buffer[2048];
    // The zero, the point and 1500 decimals make 1502 characters. From index 3 on, only zeros may
    // follow.
    ASSERT_EQ(_IntWsprintf(buffer, 2048, L"%.1500f", 0.5), 1502);
    EXPECT_EQ(std::wstring(buffer, 6), L"0.5000");
    EXPECT_EQ(std::wstring(buffer).find_first_not_of(L'0', 3), std::wstring::npos);
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.40e", 1.0 / 3);
    // One digit, the point, 40 decimals and e-01 make 46 characters.
    ASSERT_EQ(_IntWsprintf(buffer, 2048, L"%.40e", 1.0 / 3), 46);
    EXPECT_EQ(std::wstring(buffer), std::wstring(reference, reference + 46));
}

TEST(KwzFormat, OwnEngineStoresCountForN)
{
    // Both start at -1 so that a store is visible. Neither %n nor %ln prints anything, so both see
    // 3; %ln stores 64 bits.
    int count = -1;
    int64_t wide = -1;
    EXPECT_EQ(Own(L"abc%n%lnde", &count, &wide).text, L"abcde");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(wide, 3);
}

TEST(KwzFormat, OwnEngineNeverWritesPastTheBuffer)
{
    wchar_t buffer[8];
    // The fill reveals a write beyond the six places the calls are told about.
    std::wmemset(buffer, L'#', 8);
    // The piece that does not fit is dropped; what came before stays terminated.
    EXPECT_EQ(_IntWsprintf(buffer, 6, L"ab%sxy", L"cdefg"), -1);
    EXPECT_EQ(std::wstring(buffer), L"ab");
    EXPECT_EQ(buffer[6], L'#');
    // Five characters and the terminator fill six places exactly. One more fails, and since the
    // text is a single piece, nothing of it remains.
    EXPECT_EQ(_IntWsprintf(buffer, 6, L"abcde"), 5);
    EXPECT_EQ(_IntWsprintf(buffer, 6, L"abcdef"), -1);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(_IntWsprintf(buffer, 6, L"%2000000000d", 1), -1);
    EXPECT_EQ(_IntWsprintf(buffer, 0, L"x"), -1);
    EXPECT_EQ(buffer[0], 0);
}

TEST(KwzFormat, WideningRewritesOnlyTheExactSequences)
{
    // Only a percent sign directly followed by s or c is rewritten. A width or precision in
    // between prevents it, and %%s changes because its second percent sign meets the s.
    EXPECT_EQ(KwzWidenStringConversions(L"%s;%c;%-20s;%.5s;%%s"), L"%ls;%lc;%-20s;%.5s;%%ls");
    EXPECT_EQ(KwzWidenStringConversions(nullptr), L"");
}

TEST(KwzFormat, PlatformFamily)
{
    wchar_t buffer[KWZ_SWPRINTF_LIMIT];
    EXPECT_EQ(_IntSwprintf(buffer, L"%s=%c", L"k\u00e9y", L'v'), 5);
    EXPECT_EQ(std::wstring(buffer), L"k\u00e9y=v");
    // %10s is not rewritten, so it takes a narrow string, unlike the plain %s above.
    EXPECT_EQ(_IntSwprintf(buffer, L"[%10s]", "narrow"), 12);
    EXPECT_EQ(std::wstring(buffer), L"[    narrow]");
    EXPECT_EQ(Platform(L"%%s").text, L"%ls");
    EXPECT_EQ(Platform(L"%08.3f", 3.14159).text, L"0003.142");
    const std::wstring fits(1023, L'a');
    EXPECT_EQ(_IntSwprintf(buffer, L"%s", fits.c_str()), 1023);
    const std::wstring tooLong(1024, L'a');
    EXPECT_LT(_IntSwprintf(buffer, L"%s", tooLong.c_str()), 0);
}

}  // namespace
