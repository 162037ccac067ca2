/*
 * Checks the wide-string helpers at the edges of their buffers, with letters outside ASCII, and in
 * edits made in place. Buffers are filled with # beforehand, so a write past the permitted size
 * shows. Failure is reported by false, an error code or a null pointer, and the tests also check
 * what each failure leaves in the buffer.
 */
#include "foundation/KwzStrUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/KwzConvert.h"

using namespace CommonMain::Util::StringUtil;

namespace {

TEST(KwzStrUtil, UstrlcpyAndWcscpyz)
{
    struct Case {
        size_t size;
        bool result;
        const wchar_t* text;
    };
    // True needs one place to spare: size 4 holds abc and its terminator in full but still answers
    // false, as do the sizes that cut the text.
    const Case cases[] = {{5, true, L"abc"}, {4, false, L"abc"}, {3, false, L"ab"}, {1, false, L""}};
    for (const auto& c : cases) {
        wchar_t buffer[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', 0};
        EXPECT_EQ(Ustrlcpy(buffer, L"abc", c.size), c.result) << c.size;
        EXPECT_EQ(std::wstring(buffer), c.text);
        EXPECT_EQ(buffer[c.size], L'#');
    }
    wchar_t untouched[2] = {L'#', 0};
    EXPECT_FALSE(Wcscpyz(untouched, 0, L"abc"));
    EXPECT_EQ(untouched[0], L'#');
}

TEST(KwzStrUtil, Comparisons)
{
    EXPECT_LT(Ustricmp(L"abc", L"ABD"), 0);
    EXPECT_EQ(Ustricmp(L"aBc", L"AbC"), 0);
    // Ustricmp leaves letters outside ASCII unfolded, while _IntWcsicmp below folds them.
    EXPECT_NE(Ustricmp(L"\u00e4", L"\u00c4"), 0);
    EXPECT_GT(Ustricmp(L"abc", L"AB"), 0);
    EXPECT_EQ(_IntWcsicmp(L"\u00e4X", L"\u00c4x"), 0);
    EXPECT_EQ(KwzWideToLower(L'\u0416'), L'\u0436');
    EXPECT_TRUE(KwzIsWideSpace(L'\u3000'));
    EXPECT_FALSE(KwzIsWideSpace(L'x'));
    // Only the first character counts, and it is folded: unfolded, a (97) would come after B (66).
    EXPECT_LT(_IntWcsicmp(L"a", L"B", 1), 0);
    EXPECT_EQ(_IntMemicmp("aBc\xE4", "AbC\xE4", 4), 0);
    EXPECT_NE(_IntMemicmp("abc", "abd", 3), 0);
}

TEST(KwzStrUtil, CaseAndReverseInPlace)
{
    wchar_t text[] = L"abZ\u00e4";
    EXPECT_EQ(std::wstring(_IntWcsupr(text)), L"ABZ\u00e4");
    EXPECT_EQ(std::wstring(_IntWcslwr(text)), L"abz\u00e4");
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    for (const Case& c : {Case{L"abcdef", L"fedcba"}, Case{L"abc", L"cba"}, Case{L"a", L"a"}, Case{L"", L""}}) {
        std::wstring copy = c.in;
        EXPECT_EQ(std::wstring(_IntWcsrev(copy.data())), c.out);
    }
}

TEST(KwzStrUtil, BoundedCopiesNeverPassTheirSize)
{
    wchar_t buffer[6];
    EXPECT_EQ(_IntWcscpy_s(buffer, 6, L"abcde"), 0);
    EXPECT_EQ(std::wstring(buffer), L"abcde");
    // A copy that does not fit empties the buffer, whereas a failed _IntWcscat_s below keeps the
    // old text.
    EXPECT_EQ(_IntWcscpy_s(buffer, 6, L"abcdef"), KWZ_ERANGE);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(_IntWcscpy_s(nullptr, 6, L"a"), KWZ_EINVAL);

    EXPECT_EQ(_IntWcscpy_s(buffer, 6, L"ab"), 0);
    EXPECT_EQ(_IntWcscat_s(buffer, 6, L"cde"), 0);
    EXPECT_EQ(std::wstring(buffer), L"abcde");
    EXPECT_EQ(_IntWcscat_s(buffer, 6, L"f"), KWZ_ERANGE);
    EXPECT_EQ(std::wstring(buffer), L"abcde");

    wchar_t padded[6] = {L'#', L'#', L'#', L'#', L'#', L'#'};
    EXPECT_EQ(_IntWcsncpy_s(padded, 6, L"ab", 4), 0);
    // A short source is padded with zeros up to the count of 4, and the places after that stay
    // untouched.
    EXPECT_EQ(std::wstring(padded, 6), std::wstring(L"ab\0\0#", 5) + L"#");
    EXPECT_EQ(_IntWcsncpy_s(padded, 6, L"abcdefgh", 3), 0);
    EXPECT_EQ(std::wstring(padded), L"abc");
    // The terminator of a count-long copy must fit too.
    EXPECT_EQ(_IntWcsncpy_s(padded, 6, L"abcdefgh", 6), KWZ_ERANGE);
    EXPECT_EQ(padded[0], 0);
}

TEST(KwzStrUtil, TokenizerKeepsOnePosition)
{
    // An array rather than a pointer to a literal, since the tokenizer writes into the text.
    // Neighbouring delimiters count as one, so no empty token comes between b and c.
    wchar_t text[] = L"a, b,,c";
    EXPECT_EQ(std::wstring(_IntWcstok(text, L", ")), L"a");
    EXPECT_EQ(std::wstring(_IntWcstok(nullptr, L", ")), L"b");
    EXPECT_EQ(std::wstring(_IntWcstok(nullptr, L", ")), L"c");
    EXPECT_EQ(_IntWcstok(nullptr, L", "), nullptr);
}

}  // namespace
