// Documents of the DOM: parsing, the compact printed form, files, and bad input.
#include <gtest/gtest.h>

#include <string>

#include "foundation/CKwzComPtr.h"
#include "storage/xml/CKWZXML.h"
#include "storage/xml/CKWZXMLDocument.h"
#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/TiXmlExDocument.h"
#include "storage/xml/TiXmlExPrepare.h"
#include "tests/storage/support/PythonRun.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

// The blank before "?>" belongs to the printed form, which is compared byte for byte.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

IKWZXMLDOMImplementation* Dom()
{
    return GetXMLFactory()->GetDOMImplementation();
}

// Reaches the tree behind the interface, where the tests find the load error and the compact
// printer.
TiXmlExDocument* Tree(IKWZXMLDocument* document)
{
    return dynamic_cast<TiXmlExDocument*>(CKWZXMLNode::FromInterface(document)->Target());
}

std::string Printed(IKWZXMLDocument* document)
{
    return Tree(document)->PrintCompact();
}

// A std::wstring cannot be made from a null pointer; the marker also keeps null apart from an
// empty string.
std::wstring Text(const wchar_t* text)
{
    return text ? std::wstring(text) : L"<null>";
}

// The values of the children of the document element, text in quotes, elements by tag.
std::wstring Children(IKWZXMLDocument* document)
{
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CKwzComPtr<IKWZXMLNodeList> list(root->getChildNodes());
    std::wstring out;
    // Stays on one level: for <e><c>x</c></e> the result is <c>, without the x.
    for (uint32_t i = 0; i < list->getLength(); ++i) {
        CKwzComPtr<IKWZXMLNode> node(list->item(static_cast<int32_t>(i)));
        // CDATA sections are expected to come through this branch too, so their content appears in
        // quotes like other text.
        if (node->getNodeType() == KWZXML_TEXT_NODE)
            out += L"\"" + Text(node->getNodeValue()) + L"\"";
        else
            out += L"<" + Text(node->getNodeName()) + L">";
    }
    return out;
}

// Adds text reading and writing to the byte helpers of the folder fixture. The file tests use it
// under the alias XmlFiles, which becomes their suite name.
struct TempDir : StorageTempFolder {
    std::string Read(const char* name) const { return PlvReadText(m_folder / name); }
    void Write(const char* name, const std::string& content) const { PlvWriteText(m_folder / name, content); }
};

TEST(XmlPrint, NewDocumentIsTheDeclarationAlone)
{
    CKwzComPtr<IKWZXMLDocument> document(Dom()->createDocument(nullptr, nullptr, nullptr));
    EXPECT_EQ(Printed(document), kDeclaration);
    EXPECT_EQ(kDeclaration.size(), 39u);
    // The value has to be empty rather than null, which Text() would show as <null>.
    EXPECT_EQ(Text(document->getNodeValue()), L"");
    EXPECT_EQ(document->getDocumentElement(), nullptr);
}

TEST(XmlPrint, BuiltTreeIsOneLineWithAttributesInFirstSetOrder)
{
    CKwzComPtr<IKWZXMLDocument> document(Dom()->createDocument(nullptr, nullptr, nullptr));
    CKwzComPtr<IKWZXMLElement> root(document->createElement(L"m:map"));
    CKwzComPtr<IKWZXMLElement> child(document->createElement(L"topic"));
    child->setAttribute(L"id", L"1");
    child->setAttribute(L"type", L"t");
    // Setting id a second time replaces its value but keeps its place, so it still prints before
    // type.
    child->setAttribute(L"id", L"2");
    root->setAttribute(L"q", L"say \"hi\"");
    document->appendChild(root);
    root->appendChild(child);
    // A value holding double quotes is put between single quotes, and its double quotes are
    // escaped all the same.
    EXPECT_EQ(Printed(document), kDeclaration + "<m:map q='say &quot;hi&quot;'><topic id=\"2\" type=\"t\" /></m:map>");
}

TEST(XmlPrint, EscapesAndReadsBack)
{
    const struct {
        const wchar_t* value;
        const char* printed;
    } cases[] = {
        {L"a<b>&c", "a&lt;b&gt;&amp;c"},
        {L"\"q\" 'a'", "&quot;q&quot; &apos;a&apos;"},
        {L"line\nnext\ttab", "line&#x0A;next&#x09;tab"},
        {L"\u00e9\u4e2d", "\xC3\xA9\xE4\xB8\xAD"},
        // A reference typed as text stays text: it must not come back as "A".
        {L"&#x41;", "&amp;#x41;"},
        {L"&#x <b>;", "&amp;#x &lt;b&gt;;"},
    };
    // Each value goes in both as text and as an attribute, because both must survive being printed
    // and parsed.
    for (const auto& c : cases) {
        CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument("<a/>"));
        CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
        CKwzComPtr<IKWZXMLText> text(document->createTextNode(c.value));
        root->appendChild(text);
        root->setAttribute(L"v", c.value);
        const std::string printed = Printed(document);
        // The surrounding tags pin down the whole text, so extra characters before or after it
        // fail the search too.
        EXPECT_NE(printed.find(std::string(">") + c.printed + "</a>"), std::string::npos) << printed;

        CKwzComPtr<IKWZXMLDocument> again(Dom()->parseDocument(printed.c_str()));
        CKwzComPtr<IKWZXMLElement> root2(again->getDocumentElement());
        // Stops here if the printed form did not parse, since the next lines use the element.
        ASSERT_TRUE(root2);
        EXPECT_EQ(Text(root2->getTextContent()), c.value);
        EXPECT_EQ(Text(root2->getAttribute(L"v")), c.value);
    }
}

TEST(XmlPrint, CdataSections)
{
    CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument("<a><![CDATA[x<y & z]]></a>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    // The cast gives null for a node that is not text, which the assertion catches before use.
    CKwzComPtr<IKWZXMLText> text(dynamic_cast<IKWZXMLText*>(root->getFirstChild()));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isCDATA());
    EXPECT_EQ(Text(text->getNodeValue()), L"x<y & z");
    EXPECT_EQ(Printed(document), "<a><![CDATA[x<y & z]]></a>");

    // A section cannot hold its own end: such a text is written escaped and comes back whole.
    text->setNodeValue(L"a]]>b");
    const std::string printed = Printed(document);
    // The CDATA markers are gone and the ">" is escaped, so "]]>" does not appear in the output.
    EXPECT_EQ(printed, "<a>a]]&gt;b</a>");
    CKwzComPtr<IKWZXMLDocument> again(Dom()->parseDocument(printed.c_str()));
    CKwzComPtr<IKWZXMLElement> root2(again->getDocumentElement());
    EXPECT_EQ(Text(root2->getTextContent()), L"a]]>b");

    // A new text node starts as ordinary text; setCDATA changes how it is printed.
    CKwzComPtr<IKWZXMLText> made(document->createTextNode(L"<p>"));
    EXPECT_FALSE(made->isCDATA());
    made->setCDATA(1);
    root->appendChild(made);
    // The two neighbouring text nodes stay separate: the first prints escaped, the second as a
    // section.
    EXPECT_EQ(Printed(document), "<a>a]]&gt;b<![CDATA[<p>]]></a>");
}

TEST(XmlParse, WhiteSpaceRunsBecomeTextNodesAndRoundTrip)
{
    // Blanks count as text wherever they stand inside the root, including one written as a
    // reference and a run next to a control character. Line breaks outside the root do not appear
    // among its children.
    const struct {
        const char* xml;
        const wchar_t* children;
    } cases[] = {
        {"<e>\n    <c/>\n</e>", L"\"\n    \"<c>\"\n\""},
        {"<e>  x  </e>", L"\"  x  \""},
        {"<e> <![CDATA[z]]> </e>", L"\" \"\"z\"\" \""},
        {"<e>&#x20;<c/>\t</e>", L"\" \"<c>\"\t\""},
        {"<e>\x01 <c/>\x01</e>", L"\"\x01 \"<c>\"\x01\""},
        {"<e><c/></e>", L"<c>"},
        {"\n<e>\n</e>\n", L"\"\n\""},
        {"<e><c>x</c >\n<c/>\n</e\t>", L"<c>\"\n\"<c>\"\n\""},
    };
    for (const auto& c : cases) {
        CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument(c.xml));
        ASSERT_TRUE(CKwzComPtr<IKWZXMLElement>(document->getDocumentElement())) << c.xml;
        EXPECT_EQ(Children(document), c.children) << c.xml;
        // Printing turns line feeds into &#x0A;, so this second parse also proves that white space
        // made of references alone is kept.
        CKwzComPtr<IKWZXMLDocument> again(Dom()->parseDocument(Printed(document).c_str()));
        EXPECT_EQ(Children(again), c.children) << Printed(document);
    }

    CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument("<e>\n    <c/>\n</e>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CKwzComPtr<IKWZXMLNode> first(root->getFirstChild());
    EXPECT_EQ(first->getNodeType(), KWZXML_TEXT_NODE);
    // The search by tag passes over the white space nodes around the element.
    CKwzComPtr<IKWZXMLNodeList> found(root->getElementsByTagName(L"c"));
    EXPECT_EQ(found->getLength(), 1u);
}

TEST(XmlParse, NamespacedNamesAreWholeNames)
{
    CKwzComPtr<IKWZXMLDocument> document(
        Dom()->parseDocument("<m:map xmlns:m='u'><m:topic><m:topic/></m:topic><topic/></m:map>"));
    // Names are compared with their prefix: "m:topic" finds the outer and the nested element,
    // "topic" just the one without a prefix. "*" is no wildcard here, and a bare prefix matches
    // nothing.
    const struct {
        const wchar_t* name;
        uint32_t count;
    } cases[] = {{L"m:topic", 2}, {L"topic", 1}, {L"*", 0}, {L"m:map", 1}, {L"m", 0}};
    for (const auto& c : cases) {
        CKwzComPtr<IKWZXMLNodeList> list(document->getElementsByTagName(c.name));
        EXPECT_EQ(list->getLength(), c.count) << Text(c.name);
    }
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CKwzComPtr<IKWZXMLNodeList> self(root->getElementsByTagName(L"m:map"));
    // A search from an element covers what lies below it and not the element itself, whereas the
    // search from the document found m:map once.
    EXPECT_EQ(self->getLength(), 0u);
    EXPECT_EQ(Text(root->getTagName()), L"m:map");
    EXPECT_EQ(Text(root->getAttribute(L"xmlns:m")), L"u");
    // The namespace calls do nothing: creating an element gives null, and setting an attribute
    // leaves none behind.
    EXPECT_EQ(document->createElementNS(L"u", L"m:x"), nullptr);
    root->setAttributeNS(L"u", L"m:y", L"1");
    EXPECT_EQ(root->hasAttribute(L"m:y"), 0);
}

TEST(XmlParse, DeclarationFieldsPrintInOrder)
{
    CKwzComPtr<IKWZXMLDocument> document(
        Dom()->parseDocument("<?xml version='1.0' standalone='yes' encoding='UTF-8'?>\n<a/>"));
    // The source has standalone before encoding; the output has its own fixed order, and the line
    // break after the declaration is dropped.
    EXPECT_EQ(Printed(document), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><a />");
}

// Only "<?xml" and a blank start the declaration; other instructions and document type
// declarations are kept whole, whatever ">" they hold, and printed once where they stood.
TEST(XmlParse, InstructionsAndDocumentTypesPrintOnceInPlace)
{
    // An instruction ends at "?>", so the ">" in "a>b" is content. In a document type, a ">" or
    // "]" inside quotes, a comment or an instruction must not end it early. Line breaks between
    // the top-level parts are dropped, those within the subset kept.
    const struct {
        const char* xml;
        const char* printed;
    } cases[] = {
        {"<?xml version='1.0'?>\n<?xml-stylesheet type='text/xsl' href='s.xsl'?>\n<r/>",
         "<?xml version=\"1.0\" ?><?xml-stylesheet type='text/xsl' href='s.xsl'?><r />"},
        {"<?xml-stylesheet href='s.css'?><r/>", "<?xml-stylesheet href='s.css'?><r />"},
        {"<r><?pi a>b?> </r>", "<r><?pi a>b?> </r>"},
        {"<!DOCTYPE r [\n <!ENTITY e 'a>]b'>\n <!-- ]> -->\n <?pi ]>?> %p;\n]>\n<r>x</r>",
         "<!DOCTYPE r [\n <!ENTITY e 'a>]b'>\n <!-- ]> -->\n <?pi ]>?> %p;\n]><r>x</r>"},
        {"<!DOCTYPE r SYSTEM 'r>.dtd'><r/>", "<!DOCTYPE r SYSTEM 'r>.dtd'><r />"},
        // A predefined entity stays one even when the subset declares it again.
        {"<!DOCTYPE r [<!ENTITY lt '&#38;#60;'>]><r>&lt;\x01</r>",
         "<!DOCTYPE r [<!ENTITY lt '&#38;#60;'>]><r>&lt;&#x01;</r>"},
    };
    for (const auto& c : cases) {
        CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument(c.xml));
        EXPECT_FALSE(Tree(document)->Error()) << c.xml;
        EXPECT_TRUE(CKwzComPtr<IKWZXMLElement>(document->getDocumentElement())) << c.xml;
        EXPECT_EQ(Printed(document), c.printed);
        // Parsing the printed form and printing it again must change nothing, so repeated saves do
        // not alter the document.
        CKwzComPtr<IKWZXMLDocument> again(Dom()->parseDocument(c.printed));
        EXPECT_EQ(Printed(again), c.printed);
    }
}

// Entities a document type declares are not expanded: using one refuses the document,
// as does a declaration or instruction that never ends, rather than reading an empty
// document.
TEST(XmlParse, DeclaredEntitiesAndUnclosedMarkupAreRefused)
{
    // The error column is a part of the message to look for. For entities it is the quoted
    // reference, whether it stood in text or in an attribute value. In the last case the plain ">"
    // does not close the instruction.
    const struct {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<!DOCTYPE r [<!ENTITY e 'v'>]><r>&e;</r>", "\"&e;\""},
        {"<!DOCTYPE r [<!ENTITY e SYSTEM 'e.xml'>]><r><s a='x&e;'/></r>", "\"&e;\""},
        {"<!DOCTYPE r [<!ENTITY e 'v'>\n<r>x</r>", "not closed"},
        {"<!DOCTYPE r SYSTEM 'r.dtd'", "not closed"},
        {"<?pi x > <r/>", "not closed"},
    };
    for (const auto& c : cases) {
        CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument(c.xml));
        EXPECT_EQ(document->getDocumentElement(), nullptr) << c.xml;
        EXPECT_TRUE(Tree(document)->Error()) << c.xml;
        EXPECT_NE(Tree(document)->LoadError().find(c.error), std::string::npos) << Tree(document)->LoadError();
    }
}

TEST(XmlParse, MalformedInputGivesAnEmptyOrPartialDocument)
{
    // These range from no markup at all to a cut UTF-8 sequence, a reference without its semicolon
    // and a repeated attribute. Each must give a document object with an error and a message.
    const char* cases[] = {
        "",        "   ",           "not xml", "<a",           "<a><b></a>",       "<a x='1></a>", "<a x=1'></a>",
        "<a>\xC3", "<a><![CDATA[x", "<a><!--", "<a>&#x41</a>", "<a x='1' x='2'/>",
    };
    for (const char* xml : cases) {
        CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument(xml));
        ASSERT_TRUE(document) << xml;
        // Fetched without a check on the result, because some of these inputs may leave a partial
        // tree with a root.
        CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
        EXPECT_TRUE(Tree(document)->Error()) << xml;
        EXPECT_FALSE(Tree(document)->LoadError().empty()) << xml;
        // The text is not compared; the call shows that even a broken tree can be printed.
        Printed(document);
    }
    // Tolerated by the parser, but without an element.
    for (const char* xml : {"<?xml ", "</a>", "<!-- x -->"}) {
        CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument(xml));
        EXPECT_EQ(document->getDocumentElement(), nullptr) << xml;
    }
    // The element b was complete before the input ran out, so it stays in the tree although a and
    // c are not closed.
    CKwzComPtr<IKWZXMLDocument> partial(Dom()->parseDocument("<a><b/><c>"));
    CKwzComPtr<IKWZXMLElement> root(partial->getDocumentElement());
    ASSERT_TRUE(root);
    CKwzComPtr<IKWZXMLNodeList> b(root->getElementsByTagName(L"b"));
    EXPECT_EQ(b->getLength(), 1u);

    // Null text gives a document without an element, not a null document.
    CKwzComPtr<IKWZXMLDocument> empty(Dom()->parseDocument(nullptr));
    EXPECT_EQ(empty->getDocumentElement(), nullptr);
}

TEST(XmlParse, NestingDeeperThanTheLimitFailsBeforeParsing)
{
    std::string atLimit = "x";
    // Wraps the text once per level, so the result holds exactly the permitted number of nested
    // elements.
    for (int i = 0; i < TIXMLEX_MAX_DEPTH; ++i)
        atLimit = "<e>" + atLimit + "</e>";
    CKwzComPtr<IKWZXMLDocument> deep(Dom()->parseDocument(atLimit.c_str()));
    ASSERT_TRUE(CKwzComPtr<IKWZXMLElement>(deep->getDocumentElement()));
    // Without attributes, blanks or empty elements the printed form equals the input.
    EXPECT_EQ(Printed(deep), atLimit);

    // One level more is enough to be refused.
    const std::string tooDeep = "<e>" + atLimit + "</e>";
    CKwzComPtr<IKWZXMLDocument> refused(Dom()->parseDocument(tooDeep.c_str()));
    EXPECT_EQ(refused->getDocumentElement(), nullptr);
    EXPECT_NE(Tree(refused)->LoadError().find("nested deeper than 1024"), std::string::npos);

    // A hostile depth is refused just the same, without exhausting the stack.
    std::string hostile;
    // Start tags alone build up the depth, so no end tags are needed.
    for (int i = 0; i < 200000; ++i)
        hostile += "<e>";
    CKwzComPtr<IKWZXMLDocument> hostileDocument(Dom()->parseDocument(hostile.c_str()));
    EXPECT_EQ(hostileDocument->getDocumentElement(), nullptr);
}

TEST(XmlParse, MoreElementsThanTheLimitFailBeforeANodeIsMade)
{
    // At the limit itself: a lowered limit, read the same way.
    const size_t limit = TiXmlExMaxElements();
    // This changes a setting shared by later parses, so the old value is kept and put back below.
    TiXmlExSetMaxElements(3);
    // The root and two a elements make 3, which is just permitted; the text x does not count. The
    // next document has a fourth element and goes over.
    CKwzComPtr<IKWZXMLDocument> atLimit(Dom()->readDocument("<r><a/><a>x</a></r>"));
    CKwzComPtr<IKWZXMLDocument> tooMany(Dom()->parseDocument("<r><a/><a>x</a><a/></r>"));
    // Restored before the checks, because the large document below has to meet the real limit.
    TiXmlExSetMaxElements(limit);
    EXPECT_TRUE(CKwzComPtr<IKWZXMLElement>(atLimit->getDocumentElement()));
    // The inner cast turns the smart pointer into a plain interface pointer, which dynamic_cast
    // needs.
    EXPECT_FALSE(dynamic_cast<CKWZXMLDocument*>(static_cast<IKWZXMLDocument*>(atLimit))->_HasTooManyElements());
    EXPECT_EQ(tooMany->getDocumentElement(), nullptr);
    EXPECT_TRUE(dynamic_cast<CKWZXMLDocument*>(static_cast<IKWZXMLDocument*>(tooMany))->_HasTooManyElements());

    // Past the product's limit: refused before the tree takes gigabytes.
    ASSERT_EQ(limit, TIXMLEX_MAX_ELEMENTS);
    std::string empty = "<a/>";
    // Doubles the text until it is long enough, then cuts it to limit * 4 bytes. An element is 4
    // bytes long, so the cut leaves exactly limit whole elements, and the enclosing r makes one
    // too many.
    while (empty.size() < limit * 4)
        empty += empty;
    empty.resize(limit * 4);
    CKwzComPtr<IKWZXMLDocument> read(Dom()->readDocument("<r>" + empty + "</r>"));
    EXPECT_EQ(read->getDocumentElement(), nullptr);
    EXPECT_EQ(Tree(read)->LoadError(), TIXMLEX_TOO_MANY);
}

using XmlFiles = TempDir;

TEST_F(XmlFiles, LoadNormalisesLineEndsAndSaveKeepsTheByteOrderMark)
{
    Write("in.xml", "\xEF\xBB\xBF<a>\r\n<b>x\ry</b>\r\n</a>");
    CKwzComPtr<IKWZXMLDocument> document(GetXMLFactory()->GetLoader()->Load(Path("in.xml").c_str()));
    // A loaded document has its file path as its node value.
    EXPECT_EQ(Text(document->getNodeValue()), Path("in.xml"));
    EXPECT_EQ(Children(document), L"\"\n\"<b>\"\n\"");
    ASSERT_EQ(GetXMLFactory()->GetSaver()->Save(document, Path("out.xml").c_str()), 1);
    // Both "\r\n" and a lone "\r" were read as one line feed, and line feeds in text are printed
    // as references. The three mark bytes from the input stand in front again.
    EXPECT_EQ(Read("out.xml"), "\xEF\xBB\xBF<a>&#x0A;<b>x&#x0A;y</b>&#x0A;</a>");
}

// A file's bytes held in memory read and print as the file does.
TEST_F(XmlFiles, BytesInMemoryReadAndPrintAsTheirFile)
{
    const std::string bytes = "\xEF\xBB\xBF<a>\r\n<b>x\ry</b>\r\n</a>";
    Write("in.xml", bytes);
    CKwzComPtr<IKWZXMLDocument> fromFile(GetXMLFactory()->GetLoader()->Load(Path("in.xml").c_str()));
    CKwzComPtr<IKWZXMLDocument> fromMemory(Dom()->readDocument(bytes));
    EXPECT_EQ(Children(fromMemory), Children(fromFile));
    // Text parsed from a string reads its line ends as the file does.
    CKwzComPtr<IKWZXMLDocument> fromText(Dom()->parseDocument(bytes.c_str()));
    EXPECT_EQ(Children(fromText), Children(fromFile));
    ASSERT_EQ(GetXMLFactory()->GetSaver()->Save(fromFile, Path("out.xml").c_str()), 1);
    std::string printed;
    ASSERT_EQ(GetXMLFactory()->GetSaver()->Print(fromMemory, printed), 1);
    // Saving to a file and printing to a string must agree byte for byte, although one document
    // came from disk and the other from memory.
    EXPECT_EQ(printed, Read("out.xml"));

    // Reading from memory refuses declared entities just as parsing text does.
    CKwzComPtr<IKWZXMLDocument> refused(Dom()->readDocument("<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>"));
    EXPECT_EQ(refused->getDocumentElement(), nullptr);
    // The string still holds the earlier output, so this also shows that a failed print empties
    // it.
    EXPECT_EQ(GetXMLFactory()->GetSaver()->Print(nullptr, printed), 0);
    EXPECT_EQ(printed, "");
}

// A standard reader gets back the attribute value the DOM holds, and takes the saved
// text, instruction and all, for well-formed XML.
TEST_F(XmlFiles, StandardReaderReadsWhatTheDomSaved)
{
    Write("in.xml", "<?xml version='1.0'?>\n<?xml-stylesheet href='s.css'?>\n<r/>");
    CKwzComPtr<IKWZXMLDocument> document(GetXMLFactory()->GetLoader()->Load(Path("in.xml").c_str()));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    ASSERT_TRUE(root);
    // An XML reader turns a literal tab or line end in an attribute value into a blank. They
    // survive only when written as references, which is what the saved text below must show.
    const wchar_t* value = L"a\tb\nc\rd";
    root->setAttribute(L"v", value);
    ASSERT_EQ(GetXMLFactory()->GetSaver()->Save(document, Path("out.xml").c_str()), 1);
    EXPECT_EQ(Read("out.xml"),
              "<?xml version=\"1.0\" ?><?xml-stylesheet href='s.css'?><r v=\"a&#x09;b&#x0A;c&#x0D;d\" />");

    CKwzComPtr<IKWZXMLDocument> again(GetXMLFactory()->GetLoader()->Load(Path("out.xml").c_str()));
    CKwzComPtr<IKWZXMLElement> root2(again->getDocumentElement());
    ASSERT_TRUE(root2);
    EXPECT_EQ(Text(root2->getAttribute(L"v")), value);
    std::string read;
    // The program uses double quotes because PythonRun puts it between single quotes for the
    // shell. Node type 7 is a processing instruction; the XML declaration is not a node and so is
    // not listed.
    const int status = PythonRun(
        "import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]); "
        "print(repr(d.documentElement.getAttribute(\"v\")), [n.target for n in d.childNodes if n.nodeType == 7])",
        (m_folder / "out.xml").string(), read);
    // Without python3 the comparison is skipped and the test does not fail.
    if (status != kPythonAbsent) {
        EXPECT_EQ(status, 0);
        // repr prints the tab and line ends as escapes, so a blank in their place would be seen.
        EXPECT_EQ(read, "'a\\tb\\nc\\rd' ['xml-stylesheet']\n");
    }
}

TEST_F(XmlFiles, NewDocumentSavedAtOnceIsTheDeclaration)
{
    CKwzComPtr<IKWZXMLDocument> document(Dom()->createDocument(nullptr, nullptr, nullptr));
    ASSERT_EQ(GetXMLFactory()->GetSaver()->Save(document, Path("new.xml").c_str()), 1);
    // The file has no byte order mark and no line end after the declaration.
    EXPECT_EQ(Read("new.xml"), kDeclaration);
}

TEST_F(XmlFiles, FailuresShowAsEmptyDocumentsAndZero)
{
    // Given a path, createDocument loads that file. When it cannot be opened the caller still gets
    // a document, and the reason has to be read from its tree.
    CKwzComPtr<IKWZXMLDocument> missing(Dom()->createDocument(Path("none.xml").c_str(), nullptr, nullptr));
    EXPECT_EQ(missing->getDocumentElement(), nullptr);
    EXPECT_EQ(Tree(missing)->ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    Write("empty.xml", "");
    CKwzComPtr<IKWZXMLDocument> empty(Dom()->createDocument(Path("empty.xml").c_str(), nullptr, nullptr));
    EXPECT_EQ(empty->getDocumentElement(), nullptr);

    CKwzComPtr<IKWZXMLDocument> document(Dom()->parseDocument("<a/>"));
    // Save reports failure by returning 0, both for a folder that does not exist and for a null
    // document.
    EXPECT_EQ(GetXMLFactory()->GetSaver()->Save(document, Path("no/such/dir.xml").c_str()), 0);
    EXPECT_EQ(GetXMLFactory()->GetSaver()->Save(nullptr, Path("x.xml").c_str()), 0);
}

}  // namespace
