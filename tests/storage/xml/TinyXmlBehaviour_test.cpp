// The XML DOM relies on these properties of the TinyXML build in use: with white-space
// condensing off, a text run keeps its own leading and trailing blanks, while a run of
// nothing but white space between two tags is dropped (the DOM restores those itself).
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

struct CondenseOff : ::testing::Test {
    void SetUp() override { TiXmlBase::SetCondenseWhiteSpace(false); }
    void TearDown() override { TiXmlBase::SetCondenseWhiteSpace(true); }
};

TEST_F(CondenseOff, KeepsBlanksAroundNonBlankText)
{
    TiXmlDocument doc;
    doc.Parse("<a>  two  words  </a>");
    ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
    const TiXmlElement* a = doc.RootElement();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetText(), nullptr);
    EXPECT_EQ(std::string(a->GetText()), "  two  words  ");
}

TEST_F(CondenseOff, DropsWhitespaceOnlyRunsBetweenTags)
{
    TiXmlDocument doc;
    doc.Parse("<a>\n  <b>x</b>\n  <c/>  y  </a>");
    ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
    std::string kinds;
    for (const TiXmlNode* n = doc.RootElement()->FirstChild(); n; n = n->NextSibling())
        kinds += n->ToElement() ? std::string("<") + n->Value() + ">" : "[" + std::string(n->Value()) + "]";
    EXPECT_EQ(kinds, "<b><c>[  y  ]");
}

TEST(TinyXml, ReportsMalformedInput)
{
    TiXmlDocument doc;
    doc.Parse("<a><b></a>");
    EXPECT_TRUE(doc.Error());
}

}  // namespace
