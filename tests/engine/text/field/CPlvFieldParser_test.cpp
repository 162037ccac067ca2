// Hyperlink descriptions: what the reader takes of each child, what it leaves as it was,
// and the writer's form read back; comment lists read in order.
#include "engine/text/field/CPlvFieldParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
        EXPECT_EQ(parsed.Read(c.description), c.parses);
        EXPECT_EQ(parsed.type, c.type);
        EXPECT_EQ(parsed.absolute, c.absolute);
        EXPECT_EQ(Str(parsed.link), c.link);
        EXPECT_EQ(Str(parsed.subject), c.subject);
        EXPECT_EQ(Str(parsed.text), c.text);
    }
    EXPECT_EQ(CPlvFieldParser::_GetHyperlinkType(L"<hyperlink><type>current</type></hyperlink>"), PLVLINK_CURRENT);
    EXPECT_EQ(CPlvFieldParser::_GetHyperlinkType(L"<hyperlink/>"), PLVLINK_UNKNOWN);
    EXPECT_EQ(CPlvFieldParser::_GetHyperlinkType(L"<hyper"), PLVLINK_UNKNOWN);
}

TEST(FieldParserTest, WrittenDescriptionsReadBack)
{
    CKwzStringW description;
    ASSERT_TRUE(CPlvFieldParser::_MakeHyperlink(description, PLVLINK_FILE, 0, L"C:\\a <b>.txt", L"", L"x&y"));
    EXPECT_EQ(Str(description),
              L"<hyperlink><type>file</type><option>relative</option><link>C:\\a &lt;b&gt;.txt</link>"
              L"<subject/><text>x&amp;y</text></hyperlink>");
    Parsed parsed;
    ASSERT_TRUE(parsed.Read(description));
    EXPECT_EQ(parsed.type, PLVLINK_FILE);
    EXPECT_EQ(parsed.absolute, 0);
    EXPECT_EQ(Str(parsed.link), L"C:\\a <b>.txt");
    EXPECT_EQ(Str(parsed.subject), L"preset subject");
    EXPECT_EQ(Str(parsed.text), L"x&y");
    EXPECT_FALSE(CPlvFieldParser::_MakeHyperlink(description, 7, 1, L"", L"", L""));
}

TEST(FieldParserTest, CommentListsAppendTheirCommentsInOrder)
{
    std::vector<CPlvFieldParser::COMMENT> comments(1);
    comments[0].text = L"kept";
    ASSERT_TRUE(CPlvFieldParser::_ParseComments(
        L"<comments><comment><name>Ann</name><date>2026-12-01</date><text>first</text></comment>"
        L"<note>skipped</note><comment><text>second &amp; last</text></comment></comments>",
        comments));
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(Str(comments[0].text), L"kept");
    EXPECT_EQ(Str(comments[1].name), L"Ann");
    EXPECT_EQ(Str(comments[1].date), L"2026-12-01");
    EXPECT_EQ(Str(comments[1].text), L"first");
    EXPECT_EQ(Str(comments[2].name), L"");
    EXPECT_EQ(Str(comments[2].text), L"second & last");

    // No comments is a list all the same; text that is no XML changes nothing.
    EXPECT_TRUE(CPlvFieldParser::_ParseComments(L"<comments/>", comments));
    EXPECT_FALSE(CPlvFieldParser::_ParseComments(L"plain words", comments));
    EXPECT_FALSE(CPlvFieldParser::_ParseComments(nullptr, comments));
    EXPECT_EQ(comments.size(), 3u);
}

}  // namespace
