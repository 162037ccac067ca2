// The host's string-encoding numbers and the conversions by number.
#include "foundation/KwzStringEncoding.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

TEST(StringEncoding, EveryNumberOnceWithANameIconvKnows)
{
    std::set<uint32_t> seen;
    std::set<std::string> shown;
    for (const KWZSTRINGENCODING& encoding : KwzStringEncodings()) {
        EXPECT_TRUE(seen.insert(encoding.number).second) << encoding.number;
        EXPECT_TRUE(shown.insert(encoding.displayName).second) << "listed once: " << encoding.displayName;
        std::string bytes;
        EXPECT_TRUE(KwzStringEncodingEncode(encoding.number, L"A", false, bytes)) << encoding.iconvName;
    }
    EXPECT_STREQ(KwzStringEncodingName(0), "UTF-8");
    EXPECT_EQ(KwzStringEncodingName(0x12345), nullptr);
    EXPECT_STREQ(KwzFindStringEncoding(0)->displayName, "Unicode (UTF-8)");
    EXPECT_STREQ(KwzFindStringEncoding(KWZ_STRENC_UTF16BE)->displayName, "Unicode (UTF-16BE)");
    EXPECT_EQ(KwzFindStringEncoding(0x12345), nullptr);
}

TEST(StringEncoding, DecodesByNumber)
{
    struct Case {
        const char* name;
        uint32_t number;
        std::string bytes;
        bool decoded;
        std::wstring text;
    };
    const Case cases[] = {
        {"Utf8", KWZ_STRENC_UTF8, "\xC3\xA9t\xC3\xA9", true, L"\u00E9t\u00E9"},
        {"SystemIsUtf8", 0, "\xF0\x9F\x98\x80", true, L"\U0001F600"},
        {"BrokenUtf8", KWZ_STRENC_UTF8, "a\xFF", false, L""},
        {"Latin1TakesEveryByte", KWZ_STRENC_LATIN1, "\xFF\xE9", true, L"\u00FF\u00E9"},
        {"UnicodeWithLittleEndianMark", KWZ_STRENC_UNICODE,
         std::string("\xFF\xFE"
                     "A\0",
                     4),
         true, L"A"},
        {"UnicodeWithBigEndianMark", KWZ_STRENC_UNICODE, std::string("\xFE\xFF\0A", 4), true, L"A"},
        {"Utf16BigEndianPair", KWZ_STRENC_UTF16BE, std::string("\xD8\x3D\xDE\x00", 4), true, L"\U0001F600"},
        {"ShiftJis", 8, "\x82\xA0", true, L"\u3042"},
        {"UnicodeWithoutMarkIsBigEndian", KWZ_STRENC_UNICODE, std::string("\0A", 2), true, L"A"},
        {"Utf32WithMark", KWZ_STRENC_UTF32,
         std::string("\xFF\xFE\0\0"
                     "A\0\0\0",
                     8),
         true, L"A"},
        {"UnknownNumber", 0x12345, "abc", false, L""},
        {"Empty", KWZ_STRENC_LATIN1, "", true, L""},
    };
    // Forward, then backward: no conversion keeps what an earlier one found in its mark.
    const size_t count = std::size(cases);
    for (size_t step = 0; step < 2 * count; ++step) {
        const Case& c = cases[step < count ? step : 2 * count - 1 - step];
        std::wstring out = L"old";
        EXPECT_EQ(KwzStringEncodingDecode(c.number, c.bytes.data(), c.bytes.size(), out), c.decoded) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
    }
}

TEST(StringEncoding, TheLastCharacterComesThroughInEveryEncoding)
{
    // Some code pages hold a letter back in case a combining mark follows it: the end of
    // the text must still give it out. Each text ends in a letter that can take a mark.
    struct Case {
        const char* name;
        uint32_t number;
        std::string bytes;
        std::wstring text;
    };
    const Case cases[] = {
        {"HebrewLetterLast", 0x80000505, "a\xE0", L"a\u05D0"},
        {"HebrewLetterWithPoint", 0x80000505, "\xE0\xC8", L"\uFB2F"},
        {"VietnameseLatinLast", 0x80000508, "ab", L"ab"},
        {"VietnameseLetterLast", 0x80000508, "a\xC2", L"a\u00C2"},
        {"VietnameseLetterWithTone", 0x80000508, "a\xEC", L"\u00E1"},
    };
    for (const Case& c : cases) {
        std::wstring out;
        EXPECT_TRUE(KwzStringEncodingDecode(c.number, c.bytes.data(), c.bytes.size(), out)) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
    }
    // Every encoding of the table gives back a text ending in a Latin letter whole.
    for (const KWZSTRINGENCODING& encoding : KwzStringEncodings()) {
        std::string bytes;
        ASSERT_TRUE(KwzStringEncodingEncode(encoding.number, L"Ab", false, bytes)) << encoding.iconvName;
        std::wstring back;
        EXPECT_TRUE(KwzStringEncodingDecode(encoding.number, bytes.data(), bytes.size(), back)) << encoding.iconvName;
        EXPECT_EQ(back, L"Ab") << encoding.iconvName;
    }
}

TEST(StringEncoding, EncodesByNumberLossyOrNot)
{
    std::string out;
    ASSERT_TRUE(KwzStringEncodingEncode(KWZ_STRENC_UNICODE, L"A\U0001F600", false, out));
    EXPECT_EQ(out, std::string("\xFF\xFE"
                               "A\0\x3D\xD8\x00\xDE",
                               8));
    ASSERT_TRUE(KwzStringEncodingEncode(KWZ_STRENC_UTF8, L"\u00E9", false, out));
    EXPECT_EQ(out, "\xC3\xA9");
    // A character the encoding lacks fails the conversion, or becomes a question mark.
    EXPECT_FALSE(KwzStringEncodingEncode(KWZ_STRENC_ASCII, L"a\u00E9b", false, out));
    EXPECT_EQ(out, "");
    ASSERT_TRUE(KwzStringEncodingEncode(KWZ_STRENC_ASCII, L"a\u00E9b", true, out));
    EXPECT_EQ(out, "a?b");
    ASSERT_TRUE(KwzStringEncodingEncode(KWZ_STRENC_LATIN1, std::wstring(10000, L'\u20AC'), true, out));
    EXPECT_EQ(out, std::string(10000, '?'));
    // A stateful encoding ends in its initial state.
    ASSERT_TRUE(KwzStringEncodingEncode(21, L"\u3042a", false, out));
    EXPECT_EQ(out, "\x1B$B$\"\x1B(Ba");
    EXPECT_FALSE(KwzStringEncodingEncode(0x12345, L"a", true, out));
}

TEST(StringEncoding, AStatefulEncodingWritesOnlyWhatReadsBack)
{
    // The codes such an encoding shifts by, in the text itself, would read back as
    // another text or not at all; a character it lacks still becomes a question mark.
    constexpr uint32_t kIso2022Jp = 21;
    constexpr uint32_t kIso2022Kr = 0x80000840;
    struct Case {
        const char* name;
        uint32_t number;
        std::wstring text;
        bool lossy;
        bool written;
    };
    const Case cases[] = {
        {"Korean text", kIso2022Kr, L"a한b", false, true},
        {"escape and shift in", kIso2022Kr, L"", true, false},
        {"shift out", kIso2022Kr, L"a", true, false},
        {"escape", kIso2022Jp, L"(Ba", true, false},
        {"a lacking character made a question mark", kIso2022Jp, L"aéあ", true, true},
        {"a lacking character refused", kIso2022Jp, L"aé", false, false},
    };
    for (const Case& c : cases) {
        std::string out = "left over";
        EXPECT_EQ(KwzStringEncodingEncode(c.number, c.text, c.lossy, out), c.written) << c.name;
        if (!c.written) {
            EXPECT_EQ(out, "") << c.name;
            continue;
        }
        std::wstring back;
        EXPECT_TRUE(KwzStringEncodingDecode(c.number, out.data(), out.size(), back)) << c.name;
        EXPECT_EQ(back.size(), c.text.size()) << c.name;
    }
}

}  // namespace
