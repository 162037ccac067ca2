/*
 * Checks a semicolon-separated list of key:value options that CKwzFileArg reads from, and edits in
 * place in, a buffer owned by the caller. Lookups take a default for a missing key; setters remove
 * the key's old tokens and append the new one at the end. An object made without a buffer answers
 * with the defaults.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "storage/options/CKwzFileArg.h"

namespace {

// Gives the text a writable buffer of full size, since setters may lengthen it. The text and its
// terminator must fit in kBufferSize.
struct Options {
    explicit Options(const wchar_t* text) { std::wcscpy(buffer, text); }
    wchar_t buffer[CKwzFileArg::kBufferSize];
};

}  // namespace

TEST(CKwzFileArg, LookupsMatchKeysAsPrefixes)
{
    Options options(L";autosave:false;currentframe:true;compressX:1;name:;page:12;title:a:b");
    const CKwzFileArg args(options.buffer);
    EXPECT_FALSE(args.GetBool(L"autosave", true));
    EXPECT_TRUE(args.GetBool(L"currentframe", false));
    EXPECT_TRUE(args.GetBool(L"backup", true));
    EXPECT_TRUE(args.HasArg(L"auto"));
    EXPECT_TRUE(args.HasArg(L"compress"));
    EXPECT_TRUE(args.GetBool(L"compress", false)) << "a key that only begins a token has an empty value";
    EXPECT_TRUE(args.GetBool(L"name", false));
    EXPECT_EQ(args.GetInt(L"page", 7), 12);
    wchar_t out[CKwzFileArg::kBufferSize];
    // Only the first colon separates key from value, so the later one stays in the value.
    args.GetString(L"title", out, L"none");
    EXPECT_STREQ(out, L"a:b");
    args.GetString(L"name", out, L"none");
    EXPECT_STREQ(out, L"");
    args.GetString(L"missing", out, L"none");
    EXPECT_STREQ(out, L"none");
    args.GetString(L"missing", out, nullptr);
    EXPECT_STREQ(out, L"");
}

TEST(CKwzFileArg, IntegerValues)
{
    const struct {
        const wchar_t* text;
        int expected;
    } cases[] = {{L"page", 0}, {L"page:12", 12}, {L"", 7}, {L"page:x", 0}, {L"page:-3;page:4", -3}};
    // A key without a number reads as 0, and the default of 7 appears only when the key is
    // missing. Of two tokens for one key the first counts, giving -3.
    for (const auto& c : cases) {
        Options options(c.text);
        EXPECT_EQ(CKwzFileArg(options.buffer).GetInt(L"page", 7), c.expected) << c.text;
    }
    EXPECT_EQ(CKwzFileArg().GetInt(L"page", 7), 7);
    EXPECT_TRUE(CKwzFileArg().GetBool(L"page", true));
}

TEST(CKwzFileArg, SettersReplaceTheKeysTokensAtTheEnd)
{
    const struct {
        const wchar_t* before;
        // Removal goes by prefix as well, so setting k also drops kk:1. Empty tokens vanish from
        // the result.
        const wchar_t* after;
    } cases[] = {{L"a:1;k:2;b", L"a:1;b;k:v"}, {L"", L"k:v"}, {L"k;;kk:1;x", L"x;k:v"}, {L";a;", L"a;k:v"}};
    for (const auto& c : cases) {
        Options options(c.before);
        CKwzFileArg(options.buffer).SetString(L"k", L"v");
        EXPECT_STREQ(options.buffer, c.after) << c.before;
    }
    Options options(L"x:1");
    CKwzFileArg args(options.buffer);
    args.SetBool(L"flag", false);
    args.SetInt(L"n", -42);
    args.SetBool(L"x", true);
    // x moves to the end because its old token was removed before the new one was added.
    EXPECT_STREQ(options.buffer, L"flag:false;n:-42;x:true");
    EXPECT_TRUE(args.RemoveArg(L"n"));
    EXPECT_STREQ(options.buffer, L"flag:false;x:true");
    EXPECT_FALSE(CKwzFileArg().RemoveArg(L"n"));
}

TEST(CKwzFileArg, OptionsThatWouldPassTheLimitAreDropped)
{
    const std::wstring filler(1015, L'f');
    Options options(filler.c_str());
    CKwzFileArg args(options.buffer);
    args.SetString(L"k", L"12345");  // 1015 + 1 + 7 = 1023: fits
    EXPECT_EQ(std::wcslen(options.buffer), 1023u);
    // 1015 + 1 + 8 = 1024, one character past the longest text that fits.
    args.SetString(L"k", L"123456");  // would make 1024
    EXPECT_EQ(std::wcslen(options.buffer), 1015u) << "the old token is gone, the new one is not added";
    EXPECT_FALSE(args.HasArg(L"k"));
}
