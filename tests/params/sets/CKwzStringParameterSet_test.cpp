/*
 * Checks a parameter set keyed by text that can be written as one line and read back. Setters
 * store typed items and make the cached line invalid, and GetText builds it again on demand.
 * SetText parses such a line, either strictly, where a fault fails the call and leaves a default
 * set, or leniently, where the items before the fault are kept. The round trip ties both
 * directions together, and the getters are checked for type, length and truncation.
 */
#include "params/sets/CKwzStringParameterSet.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Turns a null text into a visible marker, because building a std::wstring from a null pointer is
// undefined.
std::wstring Text(CKwzStringParameterSet& set)
{
    const wchar_t* text = set.GetText();
    return text ? text : L"<null>";
}

TEST(CKwzStringParameterSet, WritesTheOneLineForm)
{
    CKwzStringParameterSet set;
    EXPECT_STREQ(set.GetName(), L"DefaultSet");
    EXPECT_TRUE(set.SetInt(L"width", 12));
    EXPECT_TRUE(set.SetWString(L"title", L"a b"));
    // Each item is key, type and value, closed by a blank. Strings carry their length first, so "a
    // b" becomes 3:a b and its inner blank does not end the item.
    EXPECT_EQ(Text(set), L"width:int:12 title:wstring:3:a b ");
    EXPECT_TRUE(set._GetBufferValid());

    EXPECT_TRUE(set.SetBool(L"on", true));
    // A setter makes the built text stale; the next GetText has to build it anew.
    EXPECT_FALSE(set._GetBufferValid());
    EXPECT_TRUE(set.SetFloat(L"ratio", 0.25));
    EXPECT_TRUE(set.SetUInt(L"mask", 4294967295u));
    // A single character is stored as a wstring of length 1 and not as a type of its own.
    EXPECT_TRUE(set.SetWChar(L"sep", L';'));
    EXPECT_EQ(Text(set),
              L"width:int:12 title:wstring:3:a b on:bool:1 ratio:float:0.25 mask:uint:4294967295 sep:wstring:1:; ");
    EXPECT_EQ(set.GetTextLength(), static_cast<int>(Text(set).size()));
}

TEST(CKwzStringParameterSet, RoundTripKeepsEveryTypeAndAwkwardValues)
{
    CKwzStringParameterSet child(L"inner");
    child.SetInt(L"n", -7);
    child.SetWString(L"s", L"x: y");

    CKwzStringParameterSet set(L"outer");
    // Spelled as a subtraction because 2147483648 does not fit an int, so its negated literal
    // would have a wider type.
    set.SetInt(L"i", -2147483647 - 1);
    set.SetBool(L"b", false);
    set.SetFloat(L"f", -1.5e-3);
    // Above 2147483647, so reading it as a signed number would not bring it back.
    set.SetUInt(L"u", 3000000000u);
    // Colons, a double blank and a trailing blank would mislead a parser that looked for
    // separators instead of counting characters.
    set.SetWString(L"w", L"colons: and  blanks : ");
    set.SetWString(L"empty", L"");
    // No key is passed: the child's own name, inner, becomes the key.
    ASSERT_TRUE(set.SetSet(child));

    CKwzStringParameterSet copy;
    ASSERT_TRUE(copy.SetText(set.GetText(), true));
    EXPECT_EQ(Text(copy), Text(set));

    int32_t i = 0;
    // Starts as the opposite of the stored value, so a getter that reports success without writing
    // is noticed.
    bool b = true;
    double f = 0;
    uint32_t u = 0;
    CKwzStringW w;
    EXPECT_TRUE(copy.GetInt(L"i", i));
    EXPECT_EQ(i, -2147483647 - 1);
    EXPECT_TRUE(copy.GetBool(L"b", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(copy.GetFloat(L"f", f));
    EXPECT_DOUBLE_EQ(f, -1.5e-3);
    EXPECT_TRUE(copy.GetUInt(L"u", u));
    EXPECT_EQ(u, 3000000000u);
    EXPECT_TRUE(copy.GetWString(L"w", w));
    EXPECT_TRUE(w == L"colons: and  blanks : ");
    EXPECT_TRUE(copy.GetWString(L"empty", w));
    EXPECT_TRUE(w.IsEmpty());

    std::unique_ptr<CKwzStringParameterSet> inner = copy.GetSet(L"inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(inner->GetName(), L"inner");
    int32_t n = 0;
    EXPECT_TRUE(inner->GetInt(L"n", n));
    EXPECT_EQ(n, -7);
    EXPECT_TRUE(inner->GetWString(L"s", w));
    EXPECT_TRUE(w == L"x: y");

    CKwzStringParameterSet target(L"stale");
    target.SetInt(L"old", 1);
    EXPECT_TRUE(copy.GetSet(L"inner", target));
    EXPECT_STREQ(target.GetName(), L"inner");
    // Filling an existing set replaces its name and its items; nothing of the old content is mixed
    // in.
    EXPECT_EQ(target.FindItem(L"old"), nullptr);
    EXPECT_FALSE(copy.GetSet(L"i", target));
    EXPECT_EQ(copy.GetSet(L"missing"), nullptr);
}

TEST(CKwzStringParameterSet, StrictAndLenientParsing)
{
    struct Case {
        const wchar_t* text;
        bool strictOk;
        size_t lenientItems;
    };
    // The closing character is required, so a:int:5 without a blank is not an item. After counted
    // text it may be any character, as the ! shows. The nested set's 8 covers "x:int:1 " with its
    // blank, and a second blank closes the item itself.
    const Case cases[] = {
        {L"", true, 0},
        {L"a:int:5 ", true, 1},
        {L"a:int:5", false, 0},
        {L"a:int:5 b:bool:1", false, 1},
        {L"a:int:5 b:array:1 ", false, 1},
        {L"a:int:5 b:what:1 ", false, 1},
        {L"a:wstring:3:abc", false, 0},
        {L"a:wstring:3:abc!b:int:2 ", true, 2},
        {L"a:wstring:9:abc ", false, 0},
        {L"a:wstring:-1:abc ", false, 0},
        {L"a:wstring:3", false, 0},
        {L"nokey", false, 0},
        {L"a:int", false, 0},
        {L"a:set:8:x:int:1  b:int:2 ", true, 2},
    };
    for (const Case& c : cases) {
        CKwzStringParameterSet strict(L"named");
        // Gives the strict parser a name and an item to lose, so the checks can see that a failure
        // resets both.
        strict.SetInt(L"before", 1);
        EXPECT_EQ(strict.SetText(c.text, true), c.strictOk) << c.text;
        if (!c.strictOk) {
            EXPECT_STREQ(strict.GetName(), L"DefaultSet") << c.text;
            EXPECT_EQ(strict.FindItem(L"before"), nullptr) << c.text;
        }

        CKwzStringParameterSet lenient;
        // Lenient parsing reports success even when it stops at the first fault, so the caller
        // cannot tell from the result that items were dropped.
        EXPECT_TRUE(lenient.SetText(c.text, false)) << c.text;
        size_t items = 0;
        for (const wchar_t* key : {L"a", L"b"})
            items += lenient.FindItem(key) ? 1 : 0;
        EXPECT_EQ(items, c.lenientItems) << c.text;
        // After a lenient stop the text form describes exactly the items kept.
        CKwzStringParameterSet reread;
        EXPECT_TRUE(reread.SetText(lenient.GetText(), true)) << c.text;
        EXPECT_EQ(Text(reread), Text(lenient)) << c.text;
    }

    CKwzStringParameterSet set;
    set.SetInt(L"x", 1);
    // A null text fails even in lenient mode, and still clears the set.
    EXPECT_FALSE(set.SetText(nullptr, false));
    EXPECT_EQ(set.FindItem(L"x"), nullptr);
}

TEST(CKwzStringParameterSet, SettersOverwriteInPlaceAndGettersCheckTheType)
{
    CKwzStringParameterSet set;
    set.SetWString(L"k", L"text");
    set.SetInt(L"after", 2);
    set.SetInt(L"k", 5);
    // The item k keeps its first place although it was written last, and its type changes with the
    // value.
    EXPECT_EQ(Text(set), L"k:int:5 after:int:2 ");
    EXPECT_EQ(set.FindItem(L"k")->nState, 1);

    int32_t i = 0;
    CKwzStringW w;
    bool b = false;
    EXPECT_FALSE(set.GetWString(L"k", w));
    EXPECT_FALSE(set.GetBool(L"k", b));
    // Keys are compared with their case.
    EXPECT_FALSE(set.GetInt(L"K", i));
    EXPECT_EQ(set.GetWString(L"k", nullptr, 0), -1);

    set.AddItem(L"odd", 7, L"v");
    // One item of a kind that has no text form makes the whole text null and its length -1; it is
    // not skipped.
    EXPECT_EQ(set.GetText(), nullptr);
    EXPECT_EQ(set.GetTextLength(), -1);
}

TEST(CKwzStringParameterSet, WideStringAndCharacterGetters)
{
    CKwzStringParameterSet set;
    set.SetWString(L"s", L"hello");
    set.SetWString(L"two", L"ab");
    set.SetWChar(L"one", L'z');

    wchar_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(set.GetWString(L"s", buffer, 8), 5);
    EXPECT_STREQ(buffer, L"hello");
    // The full length comes back even when the text is cut: size 5 holds four characters and the
    // terminator, so a result not below the size means truncation.
    EXPECT_EQ(set.GetWString(L"s", buffer, 5), 5);
    EXPECT_STREQ(buffer, L"hell");
    EXPECT_EQ(set.GetWString(L"s", buffer, 6), 5);
    EXPECT_STREQ(buffer, L"hello");
    // A null buffer just asks for the length.
    EXPECT_EQ(set.GetWString(L"s", nullptr, 4), 5);

    wchar_t ch = 0;
    EXPECT_TRUE(set.GetWChar(L"one", ch));
    EXPECT_EQ(ch, L'z');
    EXPECT_FALSE(set.GetWChar(L"two", ch));
    // The call fails for a two-character text but has already written the first one, so the result
    // must be checked before using the character.
    EXPECT_EQ(ch, L'a');
}

TEST(CKwzStringParameterSet, ResetForgetsEverything)
{
    CKwzStringParameterSet set(L"name");
    set.SetInt(L"a", 1);
    // Builds the text first, so that the buffer check after Reset has something to undo.
    set.GetText();
    set.Reset();
    EXPECT_STREQ(set.GetName(), L"DefaultSet");
    EXPECT_FALSE(set._GetBufferValid());
    EXPECT_EQ(set.FindItem(L"a"), nullptr);
    EXPECT_EQ(Text(set), L"");
}

}  // namespace
