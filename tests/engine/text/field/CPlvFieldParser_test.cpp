// Hyperlink descriptions: what the reader takes of each child, what it leaves as it was,
// and the writer's form read back; comment lists read in order; user-info values
// decoded from their "U+" form within the out buffer.
#include "engine/text/field/CPlvFieldParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Holds the outputs of one read, each preset to a value that the expected results use as a sign of
// no change: 99 for the type, 7 for the option, and a preset text for each string. A child that
// the reader ignores therefore shows up as its preset, not as a zero or an empty string.
struct Parsed {
    uint32_t type = 99;
    int32_t absolute = 7;
    CKwzStringW link;
    CKwzStringW subject;
    CKwzStringW text;

    Parsed()
    {
        link = L"preset link";
        subject = L"preset subject";
        text = L"preset text";
    }
    // The fields go in by reference, so a second Read on the same object would start from the
    // first one's results. Tests take a new Parsed for each description to keep the presets
    // meaningful.
    bool Read(const wchar_t* description)
    {
        return CPlvFieldParser::_ParseHyperlink(description, type, absolute, link, subject, text);
    }
};

std::wstring Str(const CKwzStringW& text)
{
    return static_cast<const wchar_t*>(text);
}

TEST(FieldParserTest, ReaderTakesPresentValuesAndLeavesTheRest)
{
    struct Case {
        const char* name;
        const wchar_t* description;
        bool parses;
        uint32_t type;
        int32_t absolute;
        const wchar_t* link;
        const wchar_t* subject;
        const wchar_t* text;
    };
    // A present type is stored even when its word is unlisted (ftp gives 0), while a missing type
    // leaves 99. For the option, "relative" gives 0 and "Relative" gives 1, because case counts.
    // An empty link replaces the preset, but an empty subject or text does not.
    const Case cases[] = {
        {"every child",
         L"<hyperlink><type>email</type><option>relative</option><link>a@b</link>"
         L"<subject>Hi</subject><text>Mail</text></hyperlink>",
         true, 3, 0, L"a@b", L"Hi", L"Mail"},
        {"an unlisted type reads as 0", L"<hyperlink><type>ftp</type></hyperlink>", true, 0, 7, L"preset link",
         L"preset subject", L"preset text"},
        {"the option compares exactly", L"<hyperlink><option>Relative</option></hyperlink>", true, 99, 1,
         L"preset link", L"preset subject", L"preset text"},
        {"an empty link is taken, empty subject and text are not",
         L"<hyperlink><link></link><subject></subject><text></text></hyperlink>", true, 99, 7, L"", L"preset subject",
         L"preset text"},
        {"entities are decoded", L"<hyperlink><link>a&amp;b&lt;c</link></hyperlink>", true, 99, 7, L"a&b<c",
         L"preset subject", L"preset text"},
        {"no XML at all", L"web link", false, 99, 7, L"preset link", L"preset subject", L"preset text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parsed parsed;
        // The outputs are compared after a failed read too, so the "no XML at all" case also
        // proves that a failure stores nothing.
        EXPECT_EQ(parsed.Read(c.description), c.parses);
        EXPECT_EQ(parsed.type, c.type);
        EXPECT_EQ(parsed.absolute, c.absolute);
        EXPECT_EQ(Str(parsed.link), c.link);
        EXPECT_EQ(Str(parsed.subject), c.subject);
        EXPECT_EQ(Str(parsed.text), c.text);
    }
    // This call returns the type instead of filling an output, so it has no preset to leave alone:
    // a missing type and broken XML both come back as PLVLINK_UNKNOWN.
    EXPECT_EQ(CPlvFieldParser::_GetHyperlinkType(L"<hyperlink><type>current</type></hyperlink>"), PLVLINK_CURRENT);
    EXPECT_EQ(CPlvFieldParser::_GetHyperlinkType(L"<hyperlink/>"), PLVLINK_UNKNOWN);
    EXPECT_EQ(CPlvFieldParser::_GetHyperlinkType(L"<hyper"), PLVLINK_UNKNOWN);
}

TEST(FieldParserTest, WrittenDescriptionsReadBack)
{
    CKwzStringW description;
    // The link and text hold characters that XML reserves, so the written form must escape them.
    // Option 0 is written as "relative", and the empty subject becomes a self-closed element
    // rather than being dropped.
    ASSERT_TRUE(CPlvFieldParser::_MakeHyperlink(description, PLVLINK_FILE, 0, L"C:\\a <b>.txt", L"", L"x&y"));
    EXPECT_EQ(Str(description),
              L"<hyperlink><type>file</type><option>relative</option><link>C:\\a &lt;b&gt;.txt</link>"
              L"<subject/><text>x&amp;y</text></hyperlink>");
    Parsed parsed;
    ASSERT_TRUE(parsed.Read(description));
    EXPECT_EQ(parsed.type, PLVLINK_FILE);
    EXPECT_EQ(parsed.absolute, 0);
    EXPECT_EQ(Str(parsed.link), L"C:\\a <b>.txt");
    // The empty subject does not survive the round trip as an empty value: the reader skips an
    // empty subject, so the preset stays. A caller that reuses a string keeps its old content
    // here.
    EXPECT_EQ(Str(parsed.subject), L"preset subject");
    EXPECT_EQ(Str(parsed.text), L"x&y");
    // A type number without a word makes the writer answer false; 7 is such a number.
    EXPECT_FALSE(CPlvFieldParser::_MakeHyperlink(description, 7, 1, L"", L"", L""));

    // A type word the reader does not know is written back as "unknown".
    Parsed ftp;
    ASSERT_TRUE(ftp.Read(L"<hyperlink><type>ftp</type><link>ftp://host/a</link></hyperlink>"));
    // The description had no option, so ftp.absolute is still the preset 7 when it is handed on.
    // The writer accepts it, unlike a type of 7.
    ASSERT_TRUE(CPlvFieldParser::_MakeHyperlink(description, ftp.type, ftp.absolute, ftp.link, L"", L""));
    EXPECT_NE(Str(description).find(L"<type>unknown</type>"), std::wstring::npos);
    Parsed again;
    ASSERT_TRUE(again.Read(description));
    // Reading the word "unknown" stores PLVLINK_UNKNOWN over the preset 99, so a further write and
    // read gives the same type. The link survives although the original type word is lost.
    EXPECT_EQ(again.type, PLVLINK_UNKNOWN);
    EXPECT_EQ(Str(again.link), L"ftp://host/a");
}

TEST(FieldParserTest, CommentListsAppendTheirCommentsInOrder)
{
    // The list starts with one entry, so the test can tell appending from clearing: one kept plus
    // two parsed makes three.
    std::vector<CPlvFieldParser::COMMENT> comments(1);
    comments[0].text = L"kept";
    ASSERT_TRUE(CPlvFieldParser::_ParseComments(
        L"<comments><comment><name>Ann</name><date>2026-12-01</date><text>first</text></comment>"
        L"<note>skipped</note><comment><text>second &amp; last</text></comment></comments>",
        comments));
    // This must hold before the entries are indexed, so it ends the test on failure instead of
    // reading past the vector.
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(Str(comments[0].text), L"kept");
    EXPECT_EQ(Str(comments[1].name), L"Ann");
    EXPECT_EQ(Str(comments[1].date), L"2026-12-01");
    EXPECT_EQ(Str(comments[1].text), L"first");
    // The second comment has no name, and its field is empty rather than carrying over "Ann" from
    // the comment before it.
    EXPECT_EQ(Str(comments[2].name), L"");
    EXPECT_EQ(Str(comments[2].text), L"second & last");

    // No comments is a list all the same; text that is no XML changes nothing.
    EXPECT_TRUE(CPlvFieldParser::_ParseComments(L"<comments/>", comments));
    EXPECT_FALSE(CPlvFieldParser::_ParseComments(L"plain words", comments));
    EXPECT_FALSE(CPlvFieldParser::_ParseComments(nullptr, comments));
    // The size covers all three calls above: an empty list succeeds without clearing, and the two
    // failures leave the earlier entries in place.
    EXPECT_EQ(comments.size(), 3u);
}

TEST(FieldParserTest, UnicodeTextDecodesWithinItsBuffer)
{
    struct Case {
        const char* name;
        const wchar_t* source;
        const wchar_t* out;
        // Counts the characters decoded from groups, not the wide units written. Plain text is
        // copied but counts 0, so a count of 0 does not mean an empty result.
        uint32_t count;
    };
    // A bad group ends the text and keeps what came before it: in "U+\41\1F\42" the 41 gives A, 1F
    // is a control character, and 42 is never reached. A group holds up to nine digits, so
    // 000000041 is still A, while a tenth digit makes the whole group invalid.
    const Case cases[] = {
        {"two Hangul syllables", L"U+\\D55C\\AE00", L"\uD55C\uAE00", 2},
        {"groups after spaces", L"U+ 41 42", L"AB", 2},
        {"nothing after the mark", L"U+", L"", 0},
        {"nine digits make one group", L"U+\\000000041\\42", L"AB", 2},
        {"a tenth digit is no group", L"U+\\0000000041", L"", 0},
        {"nine digits beyond 32 bits end the text", L"U+\\41\\FFFFFFFFF\\42", L"A", 1},
        {"beyond the last character", L"U+\\41\\110000", L"A", 1},
        {"a surrogate", L"U+\\41\\D83D\\DE00", L"A", 1},
        {"a control character", L"U+\\41\\1F\\42", L"A", 1},
        {"any other character ends the groups", L"U+\\41x\\42", L"A", 1},
        {"above the basic plane", L"U+\\1F600", L"\U0001F600", 1},
        {"plain text is copied", L"plain", L"plain", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wchar_t out[16];
        // The filler leaves no zero in the buffer, so the terminator that the comparison needs has
        // to come from the decoder.
        std::fill(std::begin(out), std::end(out), L'#');
        EXPECT_EQ(CPlvFieldParser::_DecodeUnicodeText(c.source, out, 16), c.count);
        EXPECT_STREQ(out, c.out);
    }

    // An over-long value, encoded or plain, stops one short of the capacity and never
    // writes past it.
    std::wstring encoded = L"U+";
    std::wstring plain;
    for (int i = 0; i < 40; ++i) {
        encoded += L"\\4A";
        plain += L'J';
    }
    for (const std::wstring& source : {encoded, plain}) {
        wchar_t out[12];
        std::fill(std::begin(out), std::end(out), L'#');
        // The buffer has 12 cells but the decoder is told 10. Nine J's and the terminator fill
        // cells 0 to 9, and cell 10 keeps its filler if nothing runs over.
        CPlvFieldParser::_DecodeUnicodeText(source.c_str(), out, 10);
        EXPECT_EQ(std::wstring(out), std::wstring(9, L'J'));
        EXPECT_EQ(out[10], L'#');
    }
    wchar_t untouched = L'#';
    // With a capacity of 0 there is no room even for a terminator, so the buffer must stay as it
    // was.
    EXPECT_EQ(CPlvFieldParser::_DecodeUnicodeText(L"U+\\41", &untouched, 0), 0u);
    EXPECT_EQ(untouched, L'#');
}

TEST(FieldParserTest, HexDigitsStayInTheirBuffer)
{
    char digits[4] = {'#', '#', '#', '#'};
    // One cell is kept for the terminator, so a capacity of 4 takes a, B and 9 and leaves the f,
    // although it is a hex digit too. The result counts digits without the terminator, and their
    // case is kept.
    EXPECT_EQ(PlvCopyHexDigits(digits, "aB9fz", 4), 3u);
    EXPECT_STREQ(digits, "aB9");
    EXPECT_EQ(PlvCopyHexDigits(digits, "12", 4), 2u);
    EXPECT_STREQ(digits, "12");
    // The copy before this one wrote to the first cell, so the marker is set again before checking
    // that a capacity of 0 writes nothing.
    digits[0] = '#';
    EXPECT_EQ(PlvCopyHexDigits(digits, "12", 0), 0u);
    EXPECT_EQ(digits[0], '#');

    // Parsing stops at the first character that is no hex digit, here the space. Values below 0x20
    // give 0, the same as no digits, so 1f gives 0 and 20 is the lowest value returned as itself.
    // A value over 32 bits, such as 123456789, is held at 0xFFFFFFFF instead of wrapping.
    EXPECT_EQ(PlvParseHex("D55C and more"), 0xD55Cu);
    EXPECT_EQ(PlvParseHex("1f"), 0u);
    EXPECT_EQ(PlvParseHex("20"), 0x20u);
    EXPECT_EQ(PlvParseHex("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(PlvParseHex("123456789"), 0xFFFFFFFFu);
    EXPECT_EQ(PlvParseHex(""), 0u);
}

}  // namespace
