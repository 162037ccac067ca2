/*
 * Drives the XML reader and writer through texts, trees and files. Markup is loaded into a node,
 * the tree is compared through a compact dump, and written output is compared character by
 * character or byte by byte. The parse tests separate input that is tolerated, input that fails
 * with a recorded error, and input that gives null without an error. The file tests check that
 * saved trees load back and that a refused save leaves the target's bytes as they were. Parse
 * settings carry their error record from one load to the next, so a test that needs an empty
 * record takes new settings or clears them.
 */
#include "params/xml/XMLite.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "params/xml/XMLiteText.h"
#include "tests/params/support/ParamsTempFolder.h"
#include "tests/support/PlvTempFolder.h"

using namespace CommonMain::XMLite;
namespace fs = std::filesystem;

namespace {

// name(attr=value,...)="value"{children}
std::wstring Dump(const XMLNode& node)
{
    // A node without a name, such as a document, starts straight with its parentheses or braces.
    // For "<r k='1'>t<c/></r>" the result is r(k=1)="t"{c}.
    std::wstring out(node.name);
    if (!node.attrs.empty()) {
        out += L'(';
        for (size_t i = 0; i < node.attrs.size(); ++i) {
            out += (i != 0 ? L"," : L"");
            out += std::wstring(node.attrs[i]->name) + L"=" + std::wstring(node.attrs[i]->value);
        }
        out += L')';
    }
    // An empty value is left out, so the dump does not tell a node with an empty value from one
    // that has none.
    if (!node.value.IsEmpty())
        out += L"=\"" + std::wstring(node.value) + L"\"";
    if (!node.childs.empty()) {
        out += L'{';
        for (size_t i = 0; i < node.childs.size(); ++i)
            out += (i != 0 ? L"," : L"") + Dump(*node.childs[i]);
        out += L'}';
    }
    return out;
}

using XMLiteFileTest = ParamsTempFolder;

}  // namespace

TEST(XMLiteParse, TolerantInputs)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* tree;
        bool tolerateMismatch;
    };
    const Case cases[] = {
        // An unquoted value runs to ">": "/" is part of it and the element is open.
        {L"<a x='1' y=2/>", L"a(x=1,y=2/)", false},
        {L"<a x = \"p&amp;q\" flag >t</a>", L"a(x=p&q,flag=)=\"t\"", false},
        // One level of decoding; numeric and partial references stay.
        {L"<a>&lt;b&gt; &amp;amp; &#65;</a>", L"a=\"<b> &amp; &#65;\"", false},
        {L"<a>&ampx</a>", L"a=\"&ampx\"", false},
        // The first text run that is not blank is the value.
        {L"<a>  x<b/>y</a>", L"a=\"  x\"{b}", false},
        {L"<a> <b/>y</a>", L"a=\"y\"{b}", false},
        // An end tag ends at the space; its ">" is text of the parent.
        {L"<p><a></a ></p>", L"p=\">\"{a}", false},
        {L"<a>text", L"a=\"text\"", false},
        {L"<a><b/>", L"a{b}", false},
        {L"<?xml version='1.0'?><!-- c --><r/>", L"r", false},
        {L"<r><!-- c --><![CDATA[<x>]]></r>", L"r{#COMMENT=\" c \",#CDATA=\"<x>\"}", false},
        {L"<r><![cdata[a]]></r>", L"r{#CDATA=\"a\"}", false},
        {L"<r><!-- open", L"r{#COMMENT=\" open\"}", false},
        // Closing delimiters are searched behind the opening ones.
        {L"<r><!-->x--></r>", L"r{#COMMENT=\">x\"}", false},
        {L"\xFEFF<r>\n\t<k/>\n</r>", L"r=\"\n\"{k}", false},
        {L"<a></b></a>", L"a", true},
        // Space before a name is skipped in start tags as in end tags, so the element
        // closes and its name is written back as it was read.
        {L"<\f\fa><b/></\f\fa>", L"a{b}", false},
        {L"< a>t</ a>", L"a=\"t\"", false},
        // Text behind leading markup is skipped up to the element's "<".
        {L"<!---->>x<r/>", L"r", false},
        {L"<?p?>?<!--c-->! <r/>", L"r", false},
        {L"<![CDATA[]]>]<r/>", L"r", false},
    };
    for (const Case& c : cases) {
        // New settings for each case keep an error of one text from showing up in the check of the
        // next.
        XMLParseSettings settings;
        // With the flag set, "</b>" closes the open "a". The same text without the flag is the
        // not-well-formed case of the ErrorCodes test.
        settings.tolerateMismatch = c.tolerateMismatch;
        XMLNode node;
        EXPECT_NE(node.Load(c.text, settings), nullptr) << c.text;
        EXPECT_EQ(Dump(node), c.tree) << c.text;
        EXPECT_FALSE(settings.errorSeen) << c.text;
    }
}

// A comment runs into a text that opens like a CDATA section: the text is no element's
// name, or the element would be written back as a CDATA section.
TEST(XMLiteParse, TextBehindMarkupIsNoElement)
{
    const std::vector<uint8_t> bytes = ParamsData("comment-then-bang-name.txt");
    // An empty input would also load as null with no error, so without this check an empty data
    // file would pass the test.
    ASSERT_FALSE(bytes.empty());
    // Each byte becomes one character, which fits only a saved text whose characters all lie below
    // U+0100.
    const std::wstring text(bytes.begin(), bytes.end());
    XMLParseSettings settings;
    XMLNode node;
    EXPECT_EQ(node.Load(text.c_str(), settings), nullptr);
    EXPECT_EQ(Dump(node), L"");
    EXPECT_FALSE(settings.errorSeen);
}

TEST(XMLiteParse, ResultPositions)
{
    XMLParseSettings settings;
    XMLNode node;
    const wchar_t* text = L"<a>text";
    // The text has seven characters, so the result points at its terminating zero.
    EXPECT_EQ(node.Load(text, settings), text + 7);  // closed by the end of the text
    text = L"<a/>rest";
    // Reading stops right behind the element that was loaded: four characters for "<a/>", seven
    // for "<a></a>". A caller can go on from there with the rest.
    EXPECT_EQ(node.Load(text, settings), text + 4);
    text = L"<a></a>rest";
    EXPECT_EQ(node.Load(text, settings), text + 7);
    text = L"</a>";
    EXPECT_EQ(node.Load(text, settings), text);  // an end tag belongs to the caller
    // Null alone does not mean an error. A text without an element, or one that ends inside the
    // tag name as "<abc" does, gives null and leaves the error record untouched.
    for (const wchar_t* nothing : {L"", L"no markup", L"<!-- c -->", L"<?pi?>", L"<", L"<abc"})
        EXPECT_EQ(node.Load(nothing, settings), nullptr) << nothing;
    EXPECT_FALSE(settings.errorSeen);
}

TEST(XMLiteParse, TrimmingAndNoDecoding)
{
    XMLParseSettings settings;
    // Trimming covers attribute values as well as text: " 1 " becomes "1" and " &lt; " becomes
    // "&lt;", which stays a reference because decoding is off.
    settings.trimText = true;
    settings.decodeEntities = false;
    XMLNode node;
    ASSERT_NE(node.Load(L"<a x=' 1 '> &lt; </a>", settings), nullptr);
    EXPECT_EQ(Dump(node), L"a(x=1)=\"&lt;\"");
}

TEST(XMLiteParse, ErrorCodes)
{
    struct Case {
        const wchar_t* text;
        unsigned code;
        const wchar_t* message;
        size_t position;  // offset of the recorded position in the text
    };
    const Case cases[] = {
        {L"<a/ >", XML_ERROR_NOT_CLOSED, L"Element must be closed.", 3},
        {L"<a>x</a", XML_ERROR_END_TAG_OPEN, L"it must be closed with </a>", 6},
        {L"<a></b></a>", XML_ERROR_NOT_WELL_FORMED, L"'<a> ... </b>' is not wel-formed.", 7},
        {L"<a b", XML_ERROR_ATTRIBUTE, L"<a> attribute has error ", 3},
    };
    for (const Case& c : cases) {
        XMLParseSettings settings;
        XMLNode node;
        EXPECT_EQ(node.Load(c.text, settings), nullptr) << c.text;
        EXPECT_TRUE(settings.errorSeen) << c.text;
        EXPECT_EQ(settings.errorCode, c.code) << c.text;
        EXPECT_STREQ(settings.errorText, c.message) << c.text;
        // The position is a pointer into the caller's text. In "<a/ >" it is the space behind the
        // slash, in "<a>x</a" the name in the end tag, in "<a></b></a>" the character behind
        // "</b>", and in "<a b" the attribute's name.
        EXPECT_EQ(settings.errorPosition, c.text + c.position) << c.text;
    }
}

TEST(XMLiteParse, FirstErrorWinsAndFailurePropagates)
{
    XMLParseSettings settings;
    XMLNode node;
    // The failing child stays in the tree, and the root fails with it.
    EXPECT_EQ(node.Load(L"<r><k a='1'><x></y></k></r>", settings), nullptr);
    // "</y>" does not match the open "x". The error ends "k" and "r" as well, but everything read
    // up to that point stays in the node.
    EXPECT_EQ(Dump(node), L"r{k(a=1){x}}");
    EXPECT_EQ(node.Load(L"<a/ >", settings), nullptr);
    // The second load fails for another reason, yet the record still holds the code of the first.
    // Only after ClearError is the new code stored.
    EXPECT_EQ(settings.errorCode, XML_ERROR_NOT_WELL_FORMED);
    settings.ClearError();
    EXPECT_EQ(node.Load(L"<a/ >", settings), nullptr);
    EXPECT_EQ(settings.errorCode, XML_ERROR_NOT_CLOSED);
}

TEST(XMLiteParse, DeepNestingFailsInsteadOfOverflowing)
{
    // Far more open tags than the limit allows. The depth check has to end the parse with an error
    // before the nesting uses up the stack.
    std::wstring deep;
    for (int i = 0; i < 100000; ++i)
        deep += L"<a>";
    XMLParseSettings settings;
    XMLNode node;
    EXPECT_EQ(node.Load(deep.c_str(), settings), nullptr);
    EXPECT_EQ(settings.errorCode, XML_ERROR_TOO_DEEP);

    // Exactly the limit is still accepted, and the end of the text closes all the open elements.
    // New settings are needed because the earlier ones already hold an error.
    std::wstring allowed;
    for (int i = 0; i < XML_MAX_DEPTH; ++i)
        allowed += L"<a>";
    XMLParseSettings fresh;
    EXPECT_NE(node.Load(allowed.c_str(), fresh), nullptr);
}

TEST(XMLiteParse, MarkupGoesToTheDocument)
{
    XMLNode document;
    document.type = XNODE_DOC;
    XMLNode root;
    // The link to a document gives the markup before the root a place to go. In TolerantInputs the
    // nodes have no document, and the same kind of markup does not appear in their dumps.
    root.doc = &document;
    XMLParseSettings settings;
    ASSERT_NE(root.Load(L"<?xml version='1.0' encoding=\"x\"?><!--c--><r/>", settings), nullptr);
    EXPECT_EQ(Dump(root), L"r");
    ASSERT_EQ(document.childs.size(), 2u);
    EXPECT_EQ(Dump(document), L"{xml(version=1.0,encoding=x),#COMMENT=\"c\"}");
    EXPECT_EQ(document.childs[0]->type, XNODE_PI);
    EXPECT_EQ(document.childs[1]->type, XNODE_COMMENT);
    EXPECT_EQ(document.childs[1]->parent, &document);
    XMLWriteOptions options;
    // Attribute values are written in the quotes of the options, not in those that were read:
    // version='1.0' comes out in double quotes.
    EXPECT_EQ(std::wstring(document.GetXML(options)), L"\n\n<?xml version=\"1.0\" encoding=\"x\" ?>\n<!--c-->");
}

TEST(XMLiteWrite, ExactLayout)
{
    XMLNode root;
    root.name = L"R";
    XMLNode* key = root.AppendChild(L"K");
    key->AppendAttr(L"A", 1);
    key->AppendChild(L"V", L"x<y");
    XMLWriteOptions options;
    // Each element starts on a new line with one tab per level, and a start tag with attributes
    // has a space before its ">". An element that holds only text stays on one line, so the layout
    // adds nothing to its value.
    EXPECT_EQ(std::wstring(root.GetXML(options)), L"\n<R>\n\t<K A=\"1\" >\n\t\t<V>x&lt;y</V>\n\t</K>\n</R>");
    // Writing counts the depth up and down in the options and must end at zero, since the same
    // options are used again for the cases below.
    EXPECT_EQ(options.depth, 0);

    struct Case {
        const wchar_t* text;
        const wchar_t* xml;
    };
    // Quotes, ampersands and angle brackets are escaped in attributes and in text, while comments
    // and CDATA sections are written as they are. A value of two blanks is kept in an element
    // without children.
    const Case cases[] = {
        {L"<e a='1'/>", L"\n<e a=\"1\" />"},
        {L"<e/>", L"\n<e/>"},
        {L"<e a='&quot;&apos;&amp;&lt;&gt;'>\"'&amp;</e>",
         L"\n<e a=\"&quot;&apos;&amp;&lt;&gt;\" >&quot;&apos;&amp;</e>"},
        {L"<r><!--<&>--><![CDATA[<&>]]></r>", L"\n<r>\n\t<!--<&>-->\n\t<![CDATA[<&>]]>\n</r>"},
        {L"<e>  </e>", L"\n<e>  </e>"},
    };
    for (const Case& c : cases) {
        XMLParseSettings settings;
        XMLNode node;
        ASSERT_NE(node.Load(c.text, settings), nullptr) << c.text;
        EXPECT_EQ(std::wstring(node.GetXML(options)), c.xml) << c.text;
    }

    XMLNode named;
    named.name = L"a&b";  // names are written as they are
    // Without indenting no line breaks or tabs are written, not even the one before the root.
    options.indent = false;
    options.quote = '\'';
    named.AppendAttr(L"k", L"v");
    named.AppendChild(L"c", L"t");
    EXPECT_EQ(std::wstring(named.GetXML(options)), L"<a&b k='v' ><c>t</c></a&b>");
}

TEST(XMLiteWrite, MixedContentIsWrittenAfterTheChildren)
{
    XMLNode node;
    XMLParseSettings settings;
    ASSERT_NE(node.Load(L"<r>text<c/></r>", settings), nullptr);
    XMLWriteOptions options;
    const std::wstring first(node.GetXML(options));
    // A node has one value beside its list of children, so the place of the text among them is not
    // kept: "text" stood before "c" and is written after it.
    EXPECT_EQ(first, L"\n<r>\n\t<c/>\n\ttext\n</r>");
    // Reading it back takes the layout in as blanks around the text; writing drops them.
    ASSERT_NE(node.Load(first.c_str(), settings), nullptr);
    EXPECT_EQ(std::wstring(node.GetXML(options)), first);
}

TEST(XMLiteTree, LookupsAndEdits)
{
    XMLNode root;
    root.name = L"r";
    XMLNode* a1 = root.AppendChild(L"a", L"1");
    root.AppendChild(L"b", nullptr);
    XMLNode* a2 = root.AppendChild(L"a", L"2");
    root.AppendAttr(L"x", L"1");
    // A second attribute of the same name is added, not merged. Lookups by name answer the first,
    // here "1", and both still count after "n" is removed.
    root.AppendAttr(L"x", L"2");
    XMLAttr* n = root.AppendAttr(L"n", -42);

    EXPECT_EQ(root.GetChild(L"a"), a1);
    EXPECT_EQ(root.GetChild(L"A"), nullptr);  // names are case-sensitive
    EXPECT_STREQ(root.GetChildValue(L"a"), L"1");
    // A child that exists without a value answers an empty string, while a missing child answers
    // null. Callers can tell the two apart.
    EXPECT_STREQ(root.GetChildValue(L"b"), L"");
    EXPECT_EQ(root.GetChildValue(L"z"), nullptr);
    EXPECT_EQ(root.GetChilds(L"a"), (XMLNodes{a1, a2}));
    EXPECT_EQ(root.GetChilds().size(), 3u);
    EXPECT_EQ(root.GetChild(2), a2);
    EXPECT_EQ(root.GetChild(3), nullptr);
    EXPECT_EQ(root.GetChild(-1), nullptr);
    EXPECT_STREQ(root.GetAttrValue(L"x"), L"1");
    EXPECT_STREQ(n->value, L"-42");
    EXPECT_EQ(n->parent, &root);
    EXPECT_EQ(root.GetAttr(2), n);
    EXPECT_EQ(a1->parent, &root);

    XMLNode stranger;
    // Only a node among the children can be removed. For a foreign one the call answers false.
    EXPECT_FALSE(root.RemoveChild(&stranger));
    EXPECT_TRUE(root.RemoveChild(a1));
    EXPECT_EQ(root.GetChild(L"a"), a2);
    EXPECT_TRUE(root.RemoveAttr(n));
    EXPECT_EQ(root.GetAttrCount(), 2);

    XMLNode document;
    document.type = XNODE_DOC;
    root.doc = &document;
    // Made with new and handed to the tree, and the test does not delete it. Appending sets both
    // the parent and the document of the new child.
    auto* moved = new XMLNode;
    EXPECT_EQ(root.AppendChild(moved), moved);
    EXPECT_EQ(moved->parent, &root);
    EXPECT_EQ(moved->doc, &document);

    // Closing empties the children and attributes but leaves the name, so a closed node is not the
    // same as a new one.
    root.Close();
    EXPECT_TRUE(root.childs.empty());
    EXPECT_TRUE(root.attrs.empty());
    EXPECT_STREQ(root.name, L"r");
}

TEST(XMLiteTree, BlankStrings)
{
    EXPECT_TRUE(XIsEmptyString(L""));
    EXPECT_TRUE(XIsEmptyString(L" \n\r\t"));
    EXPECT_FALSE(XIsEmptyString(L" \v"));  // only the four blanks count
    EXPECT_FALSE(XIsEmptyString(L" x "));
}

TEST_F(XMLiteFileTest, SavesUtf16WithoutByteOrderMark)
{
    XMLNode root;
    root.name = L"R";
    root.AppendChild(L"V", L"\U0001F600&");
    const fs::path file = m_temp / "a.xml";
    ASSERT_TRUE(root.SaveFile(file.wstring().c_str()));
    const std::vector<uint8_t> bytes = PlvReadFile(file);
    std::vector<uint8_t> expected = Utf16(L"\n<R>\n\t<V>");
    // 0x1F600 less 0x10000 is 0xF600. Its upper ten bits give 0xD83D and its lower ten 0xDE00,
    // each stored low byte first. The pair is spelled out because Utf16 handles only characters
    // below U+10000.
    for (uint8_t b : {0x3D, 0xD8, 0x00, 0xDE})  // U+1F600 as a surrogate pair
        expected.push_back(b);
    for (uint8_t b : Utf16(L"&amp;</V>\n</R>"))
        expected.push_back(b);
    EXPECT_EQ(bytes, expected);

    XMLNode back;
    ASSERT_TRUE(back.LoadFile(file.wstring().c_str()));
    EXPECT_STREQ(back.GetChildValue(L"V"), L"\U0001F600&");
    // The target is the only entry in the folder, so the save leaves no helper file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_temp.Path()), fs::directory_iterator()), 1);
}

TEST_F(XMLiteFileTest, LoadSaveCycleIsStable)
{
    const fs::path file = m_temp / "cycle.xml";
    XMLNode root;
    root.name = L"XMLRegistry";
    XMLNode* key = root.AppendChild(L"PLV");
    key->AppendAttr(L"IsKey", L"TRUE");
    key->AppendChild(L"Name", L"A&B");
    // Blanks alone are a real value here and must survive the cycles like any other text.
    key->AppendChild(L"Blank", L"  ");
    key->AppendChild(L"Sub")->AppendChild(L"Leaf", L"1");
    ASSERT_TRUE(root.SaveFile(file.wstring().c_str()));
    const std::vector<uint8_t> first = PlvReadFile(file);
    for (int cycle = 0; cycle < 3; ++cycle) {
        XMLNode loaded;
        ASSERT_TRUE(loaded.LoadFile(file.wstring().c_str()));
        ASSERT_TRUE(loaded.SaveFile(file.wstring().c_str()));
        // Each cycle is compared with the first save, not with the one before it, so a slow drift
        // would show too. "A&B" is such a risk: escaping or decoding it once too often would
        // change the bytes.
        EXPECT_EQ(PlvReadFile(file), first) << "cycle " << cycle;
    }
}

TEST_F(XMLiteFileTest, LoadFileAnswersFailure)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const wchar_t* tree;  // what the node holds afterwards
    };
    // 0xDC00 is the second half of a surrogate pair with no first half before it. It stands
    // between "a" and "b", so the expected tree shows that reading stopped there.
    std::vector<uint8_t> loneSurrogate = Utf16(L"<r><a/>");
    for (uint8_t b : {0x00, 0xDC})
        loneSurrogate.push_back(b);
    for (uint8_t b : Utf16(L"<b/></r>"))
        loneSurrogate.push_back(b);
    // The element before the zero is complete, but the text behind it would be lost without
    // notice, so the load has to answer false.
    std::vector<uint8_t> cutByZero = Utf16(L"<r><a/></r>");
    for (uint8_t b : {0x00, 0x00})
        cutByZero.push_back(b);
    for (uint8_t b : Utf16(L"<more/>"))
        cutByZero.push_back(b);
    // The tree column shows that a failed load may leave a partly filled node, so callers must go
    // by the result. The four bytes of "<r/>" in UTF-8 pair up to the units 0x723C and 0x3E2F,
    // which contain no "<", and so nothing is found.
    const Case cases[] = {
        {"empty", {}, L""},
        {"text after a zero unit", cutByZero, L"r{a}"},
        {"mismatch", Utf16(L"<r><a/></b></r>"), L"r{a}"},
        {"no markup", Utf16(L"plain text"), L""},
        {"utf-8", {'<', 'r', '/', '>'}, L""},
        {"lone surrogate", loneSurrogate, L"r{a}"},
        // Cut between the two halves of a pair: it would never save again.
        {"cut after a high surrogate", ParamsData("cut-after-high-surrogate.xml"), L"\u2d00"},
    };
    for (const Case& c : cases) {
        const fs::path file = m_temp / c.name;
        PlvWriteFile(file, c.bytes);
        XMLNode node;
        EXPECT_FALSE(node.LoadFile(file.wstring().c_str())) << c.name;
        EXPECT_EQ(Dump(node), c.tree) << c.name;
    }
    // The shared error record points into no text that is gone.
    EXPECT_TRUE(XMLDefaultParseSettings().errorSeen);
    EXPECT_EQ(XMLDefaultParseSettings().errorPosition, nullptr);
    XMLNode node;
    EXPECT_FALSE(node.LoadFile((m_temp / "missing.xml").wstring().c_str()));

    // A byte order mark is accepted on reading, although saving writes none.
    std::vector<uint8_t> withMark = {0xFF, 0xFE};
    for (uint8_t b : Utf16(L"<r/>"))
        withMark.push_back(b);
    PlvWriteFile(m_temp / "mark.xml", withMark);
    EXPECT_TRUE(node.LoadFile((m_temp / "mark.xml").wstring().c_str()));
    EXPECT_EQ(Dump(node), L"r");
}

TEST_F(XMLiteFileTest, CommentBeforeTheRootReadsBackEqual)
{
    const fs::path file = m_temp / "comment.xml";
    PlvWriteFile(file, ParamsData("registry-comment-then-bang-name.xml"));
    XMLNode loaded;
    ASSERT_TRUE(loaded.LoadFile(file.wstring().c_str()));
    EXPECT_EQ(Dump(loaded), L"PLV(IsKey=TRUE){v=\"1\"}");
    ASSERT_TRUE(loaded.SaveFile(file.wstring().c_str()));
    XMLNode again;
    ASSERT_TRUE(again.LoadFile(file.wstring().c_str()));
    XMLWriteOptions options;
    // The written text of both trees is compared, which shows that a save and a load changed
    // nothing that the writer puts out.
    EXPECT_EQ(std::wstring(again.GetXML(options)), std::wstring(loaded.GetXML(options)));
}

// Written, these names would read back as other markup or other names: the file would
// save and then never open again.
TEST_F(XMLiteFileTest, NamesThatWouldNotReadBackAreRefusedAtSave)
{
    const fs::path file = m_temp / "keep.xml";
    PlvWriteFile(file, Utf16(L"<old/>"));
    struct Case {
        const char* label;
        std::wstring name;
    };
    // Each name would change its meaning in a tag: "a b" would read as element "a" with an
    // attribute "b", "a>b" would end the tag after "a", and a leading space would be skipped.
    const Case cases[] = {
        {"empty", L""},
        {"cdata opening", L"![CDATA["},
        {"cdata opening in small letters", L"![cdata[x"},
        {"comment opening", L"!--x"},
        {"processing instruction", L"?x"},
        {"end tag", L"/x"},
        {"leading space", L"　x"},
        {"blank inside", L"a b"},
        {"tab inside", L"a\tb"},
        {"slash inside", L"a/b"},
        {"greater-than inside", L"a>b"},
        {"zero inside", std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        XMLNode root;
        root.name = L"root";
        XMLNode* child = root.AppendChild(L"child");
        child->name.Empty();
        if (!c.name.empty()) {
            // The name is copied by length because "a\0b" has three characters. An assignment from
            // a zero-terminated string would keep only the "a".
            wchar_t* buffer = child->name.GetBufferSetLength(static_cast<long>(c.name.size()));
            ASSERT_NE(buffer, nullptr);
            std::wmemcpy(buffer, c.name.data(), c.name.size());
        }
        // The answer is the child, not the root whose name is good, so the search goes down the
        // tree and reports the node at fault.
        EXPECT_EQ(root.FindUnreadableName(), child) << c.label;
        CKwzStringW error;
        EXPECT_FALSE(root.SaveFile(file.wstring().c_str(), &error)) << c.label;
        EXPECT_NE(std::wstring(error).find(L"would not read back"), std::wstring::npos) << c.label;
        // The refusal must come before the target is touched, so the old bytes are still there
        // after each case.
        EXPECT_EQ(PlvReadFile(file), Utf16(L"<old/>")) << c.label;
    }
    // Names that only look odd still read back.
    for (const wchar_t* name : {L"!x", L"a<b", L"a?", L"x![CDATA["}) {
        XMLNode root;
        root.name = name;
        // Markup openers matter only at the start of a name, so "x![CDATA[" is fine, and "!" alone
        // opens neither a comment nor a CDATA section.
        EXPECT_EQ(root.FindUnreadableName(), nullptr) << name;
        // These saves do replace the file, so this loop has to come after the checks that the old
        // content is kept.
        ASSERT_TRUE(root.SaveFile(file.wstring().c_str())) << name;
        XMLNode back;
        ASSERT_TRUE(back.LoadFile(file.wstring().c_str())) << name;
        EXPECT_EQ(std::wstring(back.name), name);
    }
}

TEST_F(XMLiteFileTest, FailedSaveLeavesTheTargetAlone)
{
    const fs::path file = m_temp / "keep.xml";
    PlvWriteFile(file, Utf16(L"<old/>"));
    XMLNode node;
    node.name = L"new";
    // 0xD800 is the first half of a surrogate pair with nothing to complete it, so no valid UTF-16
    // exists for this value.
    const wchar_t bad[] = {L'x', static_cast<wchar_t>(0xD800), 0};
    node.value = bad;  // cannot be written as UTF-16
    EXPECT_FALSE(node.SaveFile(file.wstring().c_str()));
    EXPECT_EQ(PlvReadFile(file), Utf16(L"<old/>"));
    // The folder "no" does not exist. The save answers false and does not create it, as the count
    // of one entry below confirms.
    EXPECT_FALSE(node.SaveFile((m_temp / "no" / "such.xml").wstring().c_str()));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_temp.Path()), fs::directory_iterator()), 1);

    // Replacing a file can easily give it the default permissions of a new one. The save has to
    // carry over those of the old target.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    node.value = L"ok";
    ASSERT_TRUE(node.SaveFile(file.wstring().c_str()));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(XMLiteText, LengthsAndComparison)
{
    // The two halves of the pair count as two units, which makes three with 0x41. The zero ends
    // the count, so 0x42 is not included.
    const uint16_t units[] = {0x41, 0xD83D, 0xDE00, 0, 0x42};
    EXPECT_EQ(__UTF16Strlen(units), 3u);
    // Here the character above U+FFFF is a single wide character, so it counts once beside "a" and
    // "b".
    EXPECT_EQ(__UTF32Strlen(L"ab\U0001F600"), 3u);
    EXPECT_LT(_IntWcscmp(L"a", L"b"), 0);
    EXPECT_EQ(_IntWcscmp(L"ab", L"ab"), 0);
    // The comparison goes by character code, and "b" at 0x62 lies above "B" at 0x42, so case
    // matters.
    EXPECT_GT(_IntWcscmp(L"b", L"B"), 0);
}
