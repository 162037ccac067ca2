/*
 * Checks conversions between text and numbers, Base64, code pages and UTF-16 or UTF-32. The cases
 * centre on edges: what a parser skips, where it stops, how overflow ends, and what is left in a
 * buffer that is too small. Many conversions write a terminator that their size argument counts
 * but their result doesn't, so the expected numbers often differ by one. Base64 functions either
 * allocate the output, which the caller frees with std::free, or fill a buffer the caller passes
 * with its size.
 */
#include "foundation/KwzConvert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(KwzConvert, OwnParsers)
{
    struct IntCase {
        const wchar_t* text;
        int32_t value;
    };
    // Blanks and tabs are skipped but a line break is not, and digits must follow the sign
    // directly. Overflow wraps to 32 bits: 4294967297 is 2^32 + 1 and gives 1, and 2147483648
    // gives INT32_MIN.
    const IntCase ints[] = {
        {L"  -42abc", -42}, {L"+7", 7},         {L"x1", 0},
        {L"\t12", 12},      {L"\n12", 0},       {L"", 0},
        {L"- 5", 0},        {L"4294967297", 1}, {L"2147483648", INT32_MIN},
    };
    for (const auto& c : ints)
        EXPECT_EQ(_IntParseInt(c.text), c.value) << c.text;
    EXPECT_EQ(_IntParseInt(nullptr), 0);
    EXPECT_EQ(_IntParseLong(L" -9223372036854775808"), INT64_MIN);
    // 2^64 + 1 wraps to 1 in the same way.
    EXPECT_EQ(_IntParseLong(L"18446744073709551617"), 1);

    EXPECT_EQ(_IntParseDouble(L"1.5e3"), 1500.0);
    EXPECT_EQ(_IntParseDouble(L"-.5"), -0.5);
    // The expected value is written as the steps the parser takes. EXPECT_EQ compares doubles
    // exactly, and scaling by 0.1 can differ from the literal in the last bit, as 3 * 0.1 does
    // from 0.3.
    EXPECT_EQ(_IntParseDouble(L"2E-2"), 2 * 0.1 * 0.1);
    EXPECT_EQ(_IntParseDouble(L"0.3"), 3 * 0.1);
    EXPECT_EQ(_IntParseDouble(L"12px"), 12.0);
    EXPECT_EQ(_IntParseDouble(L"1,5"), 1.0);
    EXPECT_EQ(_IntParseDouble(L"abc"), 0.0);
    EXPECT_EQ(_IntParseDouble(L"1e999999999999"), HUGE_VAL);
    EXPECT_EQ(_IntParseDouble(L"1e-999999999999"), 0.0);
}

TEST(KwzConvert, ParseDoubleOverflowWithHugeNegativeExponentStaysInfinite)
{
    // Enough digits to overflow to infinity, then an exponent of about -2^31 * 10: the
    // scaling stops at infinity rather than step through the whole exponent (a loop that
    // did would run past the test's time limit; bench/foundation/ConvertBench.cpp
    // measures the parse against a plain number's).
    const std::wstring text = std::wstring(400, L'9') + L"e-99999999999";
    // 400 nines are near 1e400, beyond the largest double of about 1.8e308. Once infinite, the
    // value stays so however often it is scaled down.
    EXPECT_EQ(_IntParseDouble(text.c_str()), HUGE_VAL);
    EXPECT_EQ(_IntParseDouble((L"-" + text).c_str()), -HUGE_VAL);
}

TEST(KwzConvert, LibraryParsersIgnoreTheProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "the machine has no de_DE.UTF-8 locale, whose decimal comma this test needs";
    }
    // In this locale a parser that follows it would stop at the point and give 2.
    EXPECT_EQ(_IntWtof(L" 2.5xyz"), 2.5);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(KwzConvert, TextToInteger)
{
    EXPECT_EQ(_IntWtoi(L" -17z"), -17);
    EXPECT_EQ(_IntWtol(L"123"), 123);
    EXPECT_EQ(_IntWtoi64(L"-9000000000"), -9000000000LL);
    EXPECT_EQ(_IntWcstoll(L"-ff", nullptr, 16), -255);
    EXPECT_EQ(_IntWcstoull(L"18446744073709551615", nullptr, 10), UINT64_MAX);
    EXPECT_EQ(_IntWcstoul(L"42"), 42u);
    EXPECT_EQ(_IntWtoi(nullptr), 0);
}

TEST(KwzConvert, NumberToText)
{
    // Room for the longest result, 64 binary digits, with a sign and a terminator.
    wchar_t buffer[70];
    const std::wstring ones(64, L'1');
    struct Case {
        // A copy is needed: the rows write into the same buffer, so a pointer would show only the
        // last result.
        std::wstring got;
        const wchar_t* expected;
    };
    // Bases 1 and 36 are refused with empty text, while 35 still works and writes 34 as 'y'. The
    // two minimum values have no positive counterpart in their type, so negating them there would
    // overflow.
    const Case cases[] = {
        {_IntItow(-255, buffer, 16), L"-ff"},
        {_IntItow(0, buffer, 10), L"0"},
        {_IntItow(35, buffer, 36), L""},
        {_IntItow(35, buffer, 1), L""},
        {_IntItow(34, buffer, 35), L"y"},
        {_IntItow(INT32_MIN, buffer, 10), L"-2147483648"},
        {_IntI64tow(INT64_MIN, buffer, 10), L"-9223372036854775808"},
        {_IntI64tow(-5, buffer, 2), L"-101"},
        {_IntUi64tow(UINT64_MAX, buffer, 10), L"18446744073709551615"},
        {_IntUi64tow(UINT64_MAX, buffer, 2), ones.c_str()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);

    wchar_t small[4];
    // "-12" and its terminator fill the 4 places exactly; "-123" needs 5, so it is refused and the
    // buffer emptied.
    EXPECT_EQ(_IntItow_s(-12, small, 4, 10), 0);
    EXPECT_EQ(std::wstring(small), L"-12");
    EXPECT_EQ(_IntItow_s(-123, small, 4, 10), KWZ_ERANGE);
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(_IntUi64tow_s(1, nullptr, 4, 10), KWZ_EINVAL);
    EXPECT_EQ(_IntI64tow_s(7, small, 0, 10), KWZ_EINVAL);
}

std::string Encode(const std::vector<uint8_t>& bytes)
{
    // A null pointer asks the encoder to allocate. The returned length leaves out the terminator,
    // while _IntBase64EncodedSize counts it.
    char* text = nullptr;
    const long n = _IntBase64Encode(bytes.data(), bytes.size(), &text);
    std::string out = text;
    EXPECT_EQ(n, static_cast<long>(out.size()));
    EXPECT_EQ(_IntBase64EncodedSize(bytes.size()), out.size() + 1);
    std::free(text);
    return out;
}

TEST(KwzConvert, Base64EncodeLayout)
{
    EXPECT_EQ(Encode({0x4D, 0x61, 0x6E}), "TWFu");
    EXPECT_EQ(Encode({0x4D}), "TQ==");
    EXPECT_EQ(Encode({0x4D, 0x61}), "TWE=");
    EXPECT_EQ(Encode({}), "");

    // 54 bytes make 72 characters, a full line, and a full line gets its line break even when
    // nothing follows: 73 characters. Bytes past 54 start a new line with its own padding.
    const std::string of54 = Encode(std::vector<uint8_t>(54, 0xFF));
    ASSERT_EQ(of54.size(), 73u);
    EXPECT_EQ(of54.back(), '\n');
    // A full line of zero bytes, made by appending: GCC 12 at -O2 takes a sum of strings
    // made in place for a write past the first one's buffer (-Warray-bounds).
    std::string line(72, 'A');
    line += '\n';
    const std::string of57 = Encode(std::vector<uint8_t>(57, 0));
    EXPECT_EQ(of57, line + "AAAA");
    const std::string of55 = Encode(std::vector<uint8_t>(55, 0));
    EXPECT_EQ(of55, line + "AA==");
    const std::string of108 = Encode(std::vector<uint8_t>(108, 0));
    EXPECT_EQ(of108, line + line);
}

TEST(KwzConvert, Base64EncodeIntoCallerBufferIsBounded)
{
    const uint8_t bytes[] = {1, 2, 3, 4};
    // Four bytes encode to 8 characters, and the terminator makes 9.
    char exact[9];
    char* p = exact;
    EXPECT_EQ(_IntBase64Encode(bytes, 4, &p, sizeof exact), 8);
    EXPECT_STREQ(exact, "AQIDBA==");
    // Filled beforehand, so that the empty text afterwards shows the failed call cleared it.
    char small[8] = "xxxxxxx";
    p = small;
    EXPECT_EQ(_IntBase64Encode(bytes, 4, &p, sizeof small), -1);
    EXPECT_STREQ(small, "");
}

TEST(KwzConvert, Base64Decode)
{
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    // White space between characters is skipped. A group cut short yields nothing but keeps the
    // bytes before it, so "TWFuTQ" gives three. Padding ends the data, so what follows "TQ==" is
    // ignored.
    const Case cases[] = {
        {"TWFu", {0x4D, 0x61, 0x6E}},
        {"TQ==", {0x4D}},
        {"TWE=", {0x4D, 0x61}},
        {"TW Fu\n", {0x4D, 0x61, 0x6E}},
        {"TQ", {}},
        {"TWFuTQ", {0x4D, 0x61, 0x6E}},
        {"T!Fu", {}},
        {"T===", {}},
        {"TWFu=", {}},
        {"", {}},
        {"TQ==TWFu", {0x4D}},
    };
    for (const auto& c : cases) {
        uint8_t* out = nullptr;
        const size_t n = _IntBase64Decode(c.text, &out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes) << c.text;
        // With no bytes to expect, nothing is allocated and the pointer stays null, which
        // std::free accepts.
        if (c.bytes.empty() && _IntBase64DecodedSize(c.text) == 0) {
            EXPECT_EQ(out, nullptr) << c.text;
        }
        std::free(out);
    }
    EXPECT_EQ(_IntBase64Decode(nullptr, nullptr), 0u);

    const std::vector<uint8_t> data = {0, 1, 2, 250, 251, 252, 253};
    const std::string text = Encode(data);
    uint8_t exact[7];
    uint8_t* p = exact;
    EXPECT_EQ(_IntBase64Decode(text.c_str(), &p, sizeof exact), 7u);
    EXPECT_EQ(std::vector<uint8_t>(exact, exact + 7), data);
    uint8_t small[6];
    p = small;
    // A buffer one byte short gives 0, not the six bytes that would fit.
    EXPECT_EQ(_IntBase64Decode(text.c_str(), &p, sizeof small), 0u);
}

TEST(KwzConvert, Base64RoundTripsAcrossLines)
{
    std::vector<uint8_t> data(1000);
    // As 7 is odd, the pattern runs through all 256 byte values; 1000 bytes also fill 18 lines and
    // part of another.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::string text = Encode(data);
    uint8_t* out = nullptr;
    ASSERT_EQ(_IntBase64Decode(text.c_str(), &out), data.size());
    EXPECT_EQ(std::vector<uint8_t>(out, out + data.size()), data);
    std::free(out);
}

TEST(KwzConvert, CodePagesToWide)
{
    wchar_t wide[16];
    // A length of -1 means up to the terminator, which the result of 1 leaves out.
    EXPECT_EQ(_IntMultiByteToWideChar(0, 65001, "\xC3\xA9", -1, wide, 16), 1);
    EXPECT_EQ(std::wstring(wide), L"\u00e9");
    EXPECT_EQ(_IntMultiByteToWideChar(0, 0, "\xF0\x9F\x98\x80x", -1, wide, 16), 2);
    EXPECT_EQ(std::wstring(wide), L"\U0001F600x");
    wide[0] = L'#';
    // The one place goes to the terminator, so no character is converted.
    EXPECT_EQ(_IntMultiByteToWideChar(0, 65001, "\xC3\xA9", -1, wide, 1), 0);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(_IntMultiByteToWideChar(0, 65001, "abcdef", 3, wide, 16), 3);
    EXPECT_EQ(std::wstring(wide), L"abc");
    // Text that is too long is cut: three characters and the terminator fill the 4 places.
    EXPECT_EQ(_IntMultiByteToWideChar(0, 65001, "abcdef", -1, wide, 4), 3);
    EXPECT_EQ(std::wstring(wide), L"abc");
    // Invalid bytes: overlong form, encoded surrogate, cut sequence, stray continuation.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "a\xE2\x82", "\x80"}) {
        // The mark shows that a failed conversion empties the buffer and doesn't leave old text.
        wide[0] = L'#';
        EXPECT_EQ(_IntMultiByteToWideChar(0, 65001, bad, -1, wide, 16), 0);
        EXPECT_EQ(wide[0], 0);
    }
    EXPECT_EQ(_IntMultiByteToWideChar(0, 1252, "\x80\xE9", -1, wide, 16), 2);
    EXPECT_EQ(std::wstring(wide), L"\u20ac\u00e9");
    EXPECT_EQ(_IntMultiByteToWideChar(0, 932, "\x82\xA0", -1, wide, 16), 1);
    EXPECT_EQ(std::wstring(wide), L"\u3042");
    EXPECT_EQ(_IntMultiByteToWideChar(0, 99999, "a", -1, wide, 16), 0);
    EXPECT_EQ(_IntCodePageToEncoding(99999), KWZ_ENCODING_INVALID);
    EXPECT_EQ(_IntCodePageToEncoding(0), KWZ_CP_UTF8);
}

// Converters are kept and shared: one left mid-way by a failed conversion, in the
// double-byte mode of a stateful code page, must not read the next text in that mode,
// and threads converting at once must not share one.
TEST(KwzConvert, KeptConvertersStartEveryConversionAfresh)
{
    wchar_t wide[16];
    // ESC $ B switches to double-byte mode, and FF then fails there. If that mode were kept, the
    // next call would read "AB" as one character instead of two.
    EXPECT_EQ(_IntMultiByteToWideChar(0, 50220, "\x1B$B0!\xFF", -1, wide, 16), 0);
    EXPECT_EQ(_IntMultiByteToWideChar(0, 50220, "AB", -1, wide, 16), 2);
    EXPECT_EQ(std::wstring(wide), L"AB");

    std::vector<std::thread> threads;
    // One counter per thread, so no lock is needed; they are read after the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&wrong, t] {
            wchar_t out[16];
            for (int i = 0; i < 300; ++i) {
                // Adding t makes neighbouring threads start on different code pages.
                const bool japanese = (i + t) % 2 == 0;
                const int n = japanese ? _IntMultiByteToWideChar(0, 932, "\x82\xA0\x82\xA2", -1, out, 16)
                                       : _IntMultiByteToWideChar(0, 1252, "\x80\xE9", -1, out, 16);
                if (n != 2 || std::wstring(out) != (japanese ? L"\u3042\u3044" : L"\u20ac\u00e9"))
                    ++wrong[static_cast<size_t>(t)];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(KwzConvert, WideToCodePagesStopsBeforeWhatDoesNotFit)
{
    char bytes[16];
    // The characters take 1, 2 and 4 bytes, 7 in total.
    EXPECT_EQ(_IntWideCharToMultiByte(0, 0, L"a\u00e9\U0001F600", -1, bytes, 16), 7);
    EXPECT_STREQ(bytes, "a\xC3\xA9\xF0\x9F\x98\x80");
    // A character that would not fit whole is left out.
    EXPECT_EQ(_IntWideCharToMultiByte(0, 65001, L"a\u00e9", -1, bytes, 3), 1);
    // The terminator leaves 2 of the 3 bytes; 'a' takes one, and the next character needs two.
    EXPECT_STREQ(bytes, "a");
    // Stops before what the code page cannot represent.
    EXPECT_EQ(_IntWideCharToMultiByte(0, 1252, L"\u00e9\u3042z", -1, bytes, 16), 1);
    // The 'z' could be represented but is not written, because conversion ends at the character
    // before it.
    EXPECT_STREQ(bytes, "\xE9");
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
    EXPECT_EQ(_IntWideCharToMultiByte(0, 65001, lone, -1, bytes, 16), 1);
    EXPECT_EQ(_IntWideCharToMultiByte(0, 65001, L"abc", -1, bytes, 1), 0);
    EXPECT_STREQ(bytes, "");

    char converted[16];
    // E9 becomes C3 A9, so four bytes turn into five.
    EXPECT_EQ(_IntConvertCodePage(0, 1252, "caf\xE9", -1, 65001, converted, 16), 5);
    EXPECT_STREQ(converted, "caf\xC3\xA9");

    wchar_t wide[4];
    EXPECT_EQ(_IntEncodingToWide(_IntCodePageToEncoding(28591), 0, "\xE9tude", -1, wide, 4), 3);
    EXPECT_EQ(std::wstring(wide), L"\u00e9tu");
    EXPECT_EQ(_IntWideToEncoding(_IntCodePageToEncoding(65001), 0, L"\u00e9t", -1, bytes, 16), 3);
    EXPECT_EQ(_IntWideToEncoding(KWZ_ENCODING_INVALID, 0, L"x", -1, bytes, 16), 0);
}

TEST(KwzConvert, Utf16ToUtf32)
{
    struct Case {
        std::vector<uint16_t> in;
        int mode;
        int result;
        std::wstring out;
    };
    // The pair D83D DE00 joins to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Strict mode stops at
    // an unpaired surrogate and keeps what came before; lenient mode copies it through. Four
    // characters overrun the three places of the target.
    const Case cases[] = {
        {{0xD83D, 0xDE00}, KWZ_UTF_STRICT, KWZ_UTF_OK, L"\U0001F600"},
        {{0x41, 0xDE00}, KWZ_UTF_STRICT, KWZ_UTF_ILLEGAL, L"A"},
        {{0xDE00, 0x41}, KWZ_UTF_LENIENT, KWZ_UTF_OK, {static_cast<wchar_t>(0xDE00), L'A'}},
        {{0xD83D, 0x41}, KWZ_UTF_STRICT, KWZ_UTF_ILLEGAL, L""},
        {{0xD83D, 0x41}, KWZ_UTF_LENIENT, KWZ_UTF_OK, {static_cast<wchar_t>(0xD83D), L'A'}},
        {{0x41, 0xD83D}, KWZ_UTF_STRICT, KWZ_UTF_ILLEGAL, L"A"},
        {{0x41, 0xD83D}, KWZ_UTF_LENIENT, KWZ_UTF_OK, {L'A', static_cast<wchar_t>(0xD83D)}},
        {{0x41, 0x42, 0x43, 0x44}, KWZ_UTF_STRICT, KWZ_UTF_TARGET_FULL, L"ABC"},
    };
    for (const auto& c : cases) {
        wchar_t target[3] = {};
        const uint16_t* source = c.in.data();
        wchar_t* out = target;
        // Starts at a value no row expects, so the count must be set on failure too.
        size_t written = 99;
        EXPECT_EQ(_IntUTF16ToUTF32(&source, source + c.in.size(), &out, target + 3, c.mode, &written), c.result);
        EXPECT_EQ(std::wstring(target, written), c.out);
        EXPECT_EQ(source, c.in.data());  // the start pointers are not advanced
        EXPECT_EQ(out, target);
    }
}

TEST(KwzConvert, Utf32ToUtf16)
{
    struct Case {
        std::wstring in;
        int mode;
        int result;
        std::vector<uint16_t> out;
    };
    const wchar_t tooBig = static_cast<wchar_t>(0x110000);
    const wchar_t surrogate = static_cast<wchar_t>(0xDC00);
    // 0x110000 is one past the last code point: strict mode reports it but still converts the 'b'
    // after it, whereas a surrogate stops it at once. Lenient mode writes FFFD for the first and
    // keeps the second. In "ab\U0001F600" one place is left for a pair that needs two, so neither
    // half is written.
    const Case cases[] = {
        {L"\U0001F600", KWZ_UTF_STRICT, KWZ_UTF_OK, {0xD83D, 0xDE00}},
        {{L'a', tooBig, L'b'}, KWZ_UTF_STRICT, KWZ_UTF_ILLEGAL, {0x61, 0x62}},
        {{L'a', tooBig, L'b'}, KWZ_UTF_LENIENT, KWZ_UTF_OK, {0x61, 0xFFFD, 0x62}},
        {{L'a', surrogate, L'b'}, KWZ_UTF_STRICT, KWZ_UTF_ILLEGAL, {0x61}},
        {{L'a', surrogate, L'b'}, KWZ_UTF_LENIENT, KWZ_UTF_OK, {0x61, 0xDC00, 0x62}},
        {L"ab\U0001F600", KWZ_UTF_STRICT, KWZ_UTF_TARGET_FULL, {0x61, 0x62}},
        {L"abcd", KWZ_UTF_STRICT, KWZ_UTF_TARGET_FULL, {0x61, 0x62, 0x63}},
    };
    for (const auto& c : cases) {
        uint16_t target[3] = {};
        const wchar_t* source = c.in.data();
        uint16_t* out = target;
        size_t written = 99;
        EXPECT_EQ(_IntUTF32ToUTF16(&source, source + c.in.size(), &out, target + 3, c.mode, &written), c.result);
        EXPECT_EQ(std::vector<uint16_t>(target, target + written), c.out);
    }
}

}  // namespace
