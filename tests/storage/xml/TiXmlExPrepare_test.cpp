// The text readied for TinyXML: which runs get the mark, and the nesting limit.
#include <gtest/gtest.h>

#include <string>

#include "storage/xml/TiXmlExPrepare.h"

namespace {

// The prepared text with the mark shown as "#" and the padding cut off.
std::string Marked(const std::string& text)
{
    std::string out, error;
    EXPECT_TRUE(TiXmlExPrepare(text, out, error)) << error;
    out.resize(out.find('\0'));
    for (char& c : out)
        if (c == TIXMLEX_RUN_MARK)
            c = '#';
    return out;
}

TEST(TiXmlExPrepare, MarksEveryNonEmptyRunInsideElements)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"<a>\n  <b>x</b>\n  <c/>  y  </a>", "<a>#\n  <b>#x</b>#\n  <c/>#  y  </a>"},
        {"  <a></a>  ", "  <a></a>  "},                             // top level: never
        {"<a><!-- <b> x --> </a>", "<a><!-- <b> x --># </a>"},      // not in comments
        {"<a><![CDATA[ <x> ]]></a>", "<a><![CDATA[ <x> ]]></a>"},   // nor in CDATA
        {"<a b='> x' c=\"<\"> </a>", "<a b='> x' c=\"<\"># </a>"},  // nor in values
        {"<a><?pi x?> </a>", "<a><#?pi x?># </a>"},                 // nor in instructions
        {"<?xml version='1>0'?><a> </a>", "<?xml version='1>0'?><a># </a>"},
        {"<a><!DOCTYPE x> </a>", "<a><#!DOCTYPE x># </a>"},
        {"<a><b>x</b\n>\n<c/>\n</a\t>", "<a><b>#x</b\n>#\n<c/>#\n</a\t>"},  // blanks before ">"
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marked(c.input), c.expected) << c.input;
}

// TinyXML reads a UTF-8 lead byte together with the bytes after it and jumps over a
// character reference to its ";", so such a "<" is text, not a tag.
TEST(TiXmlExPrepare, FollowsTheParsersCharacterSteps)
{
    EXPECT_EQ(Marked("<a>\xC3<b> </a>"), "<a>#\xC3<b> </a>");
    EXPECT_EQ(Marked("<a>&#xZ<b>x1; </a>"), "<a>#&#xZ<b>x1; </a>");
    EXPECT_EQ(Marked("<a>&amp;<b/></a>"), "<a>#&amp;<b/></a>");
}

TEST(TiXmlExPrepare, StopsMarkingWhereTheParserStops)
{
    EXPECT_EQ(Marked("<a> </b> <c> </c></a>"), "<a># </b> <c> </c></a>");
}

TEST(TiXmlExPrepare, LimitsNesting)
{
    std::string atLimit, tooDeep, out, error;
    for (int i = 0; i < TIXMLEX_MAX_DEPTH; ++i)
        atLimit = "<e>" + atLimit + "</e>";
    tooDeep = "<e>" + atLimit + "</e>";
    EXPECT_TRUE(TiXmlExPrepare(atLimit, out, error));
    EXPECT_FALSE(TiXmlExPrepare(tooDeep, out, error));
    // Empty elements do not nest.
    EXPECT_TRUE(TiXmlExPrepare("<a>" + std::string(5000, ' ') + "<b/><b/></a>", out, error));
    // The measure alone agrees, and no other refusal counts against the nesting.
    EXPECT_EQ(TiXmlExLimitExceeded(atLimit), nullptr);
    EXPECT_EQ(TiXmlExLimitExceeded(tooDeep), TIXMLEX_TOO_DEEP);
    EXPECT_EQ(TiXmlExLimitExceeded(atLimit.substr(0, TIXMLEX_MAX_DEPTH * 3) + "<e/>"), nullptr);
    EXPECT_EQ(TiXmlExLimitExceeded("<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>"), nullptr);
}

TEST(TiXmlExPrepare, LimitsElements)
{
    // Empty elements and elements with content count alike; markup of other kinds, end
    // tags and text do not. A lowered limit, counted the same way.
    ASSERT_EQ(TiXmlExMaxElements(), TIXMLEX_MAX_ELEMENTS);
    const std::string head = "<?xml version=\"1.0\" ?><!-- c --><r>x<b>y</b><![CDATA[<c/>]]><?p <d/>?><a/>";
    const std::string atLimit = head + "</r>";
    const std::string tooMany = head + "<a/></r>";
    TiXmlExSetMaxElements(3);
    const char* const atLimitExceeds = TiXmlExLimitExceeded(atLimit);
    const char* const tooManyExceeds = TiXmlExLimitExceeded(tooMany);
    std::string out, error;
    const bool prepared = TiXmlExPrepare(tooMany, out, error);
    // A document cut short is no more refused for its elements than the parser reads.
    const char* const cutExceeds = TiXmlExLimitExceeded(head + "<" + std::string(20, 'a'));
    TiXmlExSetMaxElements(TIXMLEX_MAX_ELEMENTS);
    EXPECT_EQ(atLimitExceeds, nullptr);
    EXPECT_EQ(tooManyExceeds, TIXMLEX_TOO_MANY);
    EXPECT_FALSE(prepared);
    EXPECT_EQ(error, TIXMLEX_TOO_MANY);
    EXPECT_EQ(cutExceeds, nullptr);
}

TEST(TiXmlExPrepare, ReadsUpToTheFirstNulAndPads)
{
    std::string out, error;
    ASSERT_TRUE(TiXmlExPrepare(std::string("<a>x</a>\0<b>", 12), out, error));
    EXPECT_EQ(out.substr(0, out.find('\0')), "<a>\x01x</a>");
    EXPECT_GE(out.size() - out.find('\0'), 4u);
}

}  // namespace
