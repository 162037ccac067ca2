// Node objects of the DOM: counting, navigation, and changing the tree.
#include <gtest/gtest.h>

#include <string>

#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/CKWZXML.h"
#include "storage/xml/CKWZXMLElement.h"
#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/TiXmlExDocument.h"

namespace {

// Hands back a new document that the caller must release; the tests put it straight into a
// CKwzComPtr.
IKWZXMLDocument* Parse(const char* xml)
{
    return GetXMLFactory()->GetDOMImplementation()->parseDocument(xml);
}

// Goes from the interface to the implementing node, and from there to the TinyXML document behind
// it. Pass only a document: for another kind of node the cast would give null and the call on it
// would be undefined. The text is compact UTF-8, with an empty element printed as "<z />".
std::string PrintedDocument(IKWZXMLDocument* document)
{
    return dynamic_cast<TiXmlExDocument*>(CKWZXMLNode::FromInterface(document)->Target())->PrintCompact();
}

// Keeps a null answer apart from an empty string, which matters here because some calls answer
// null and others L"". Building a std::wstring from null would be undefined.
std::wstring TextOrNull(const wchar_t* text)
{
    return text ? std::wstring(text) : L"<null>";
}

TEST(XmlNode, NodesAndListsCountInThirtyTwoBitsAndReleaseAnswersZero)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a><b/></a>"));
    // A raw pointer, so that the test does the counting itself. The object starts with one
    // reference.
    IKWZXMLElement* root = document->getDocumentElement();
    EXPECT_EQ(root->AddRef(), 2u);
    // The count goes from 2 to 1 here, yet the answer is 0; the next Release ends the object and
    // answers 0 as well. The answer therefore cannot tell a caller whether the object is gone.
    EXPECT_EQ(root->Release(), 0u);
    EXPECT_EQ(root->Release(), 0u);

    IKWZXMLNodeList* list = document->getElementsByTagName(L"b");
    EXPECT_EQ(list->AddRef(), 2u);
    EXPECT_EQ(list->Release(), 0u);
    EXPECT_EQ(list->Release(), 0u);

    // Starts as a non-null value, so that null afterwards proves the refused QueryInterface wrote
    // to it.
    void* out = &out;
    EXPECT_EQ(document->QueryInterface(_GUID{}, &out), KWZ_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST(XmlNode, EveryCallMakesItsOwnObject)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a x='1'/>"));
    IKWZXMLElement* first = document->getDocumentElement();
    CKwzComPtr<IKWZXMLElement> second(document->getDocumentElement());
    EXPECT_NE(static_cast<IKWZXMLElement*>(second), first);
    // Ends only this object. The second one designates the same element and still reads its
    // attribute.
    first->Release();
    EXPECT_EQ(TextOrNull(second->getAttribute(L"x")), L"1");

    // The document object reached from a child owns nothing: releasing it keeps the tree.
    CKwzComPtr<IKWZXMLNode> parent(second->getParentNode());
    EXPECT_EQ(parent->getNodeType(), KWZXML_DOCUMENT_NODE);
    parent = nullptr;
    EXPECT_EQ(TextOrNull(second->getTagName()), L"a");
}

TEST(XmlNode, KindsNamesAndValues)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<?xml version='1.0'?><a>t<!--c--><!DOCTYPE d><b/></a>"));
    EXPECT_EQ(TextOrNull(document->getNodeName()), L"#document");
    EXPECT_EQ(document->getNodeType(), KWZXML_DOCUMENT_NODE);
    EXPECT_EQ(document->getParentNode(), nullptr);

    // The declaration counts as the document's first child. It has no kind of its own, and both
    // its name and its value are empty, not null.
    CKwzComPtr<IKWZXMLNode> declaration(document->getFirstChild());
    EXPECT_EQ(declaration->getNodeType(), KWZXML_OTHER_NODE);
    EXPECT_EQ(TextOrNull(declaration->getNodeName()), L"");
    EXPECT_EQ(TextOrNull(declaration->getNodeValue()), L"");

    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CKwzComPtr<IKWZXMLNodeList> children(root->getChildNodes());
    // The comment is counted, so the length can be greater than the number of items that can be
    // fetched.
    ASSERT_EQ(children->getLength(), 4u);
    // A null name marks the position where item() must answer null; the -1 beside it is never
    // compared. An element's value is its tag name, hence "b" twice.
    const struct {
        int32_t type;
        const wchar_t* name;
        const wchar_t* value;
    } expected[] = {
        {KWZXML_TEXT_NODE, L"#text", L"t"},
        {-1, nullptr, nullptr},  // the comment: listed, but never answered
        {KWZXML_OTHER_NODE, L"", L"!DOCTYPE d"},
        {KWZXML_ELEMENT_NODE, L"b", L"b"},
    };
    for (int i = 0; i < 4; ++i) {
        CKwzComPtr<IKWZXMLNode> node(children->item(i));
        if (!expected[i].name) {
            EXPECT_EQ(static_cast<IKWZXMLNode*>(node), nullptr);
            continue;
        }
        // Stops the test on null, since the next lines call through the pointer.
        ASSERT_TRUE(node) << i;
        EXPECT_EQ(node->getNodeType(), expected[i].type) << i;
        EXPECT_EQ(TextOrNull(node->getNodeName()), expected[i].name) << i;
        EXPECT_EQ(TextOrNull(node->getNodeValue()), expected[i].value) << i;
    }
    // Both ends of the range: 4 equals the length and -1 lies below it. Either answers null.
    EXPECT_EQ(children->item(4), nullptr);
    EXPECT_EQ(children->item(-1), nullptr);

    // item() answers the general node interface, so reaching the element interface takes a cast.
    // It succeeds here because position 3 holds <b/>.
    CKwzComPtr<IKWZXMLElement> element(dynamic_cast<IKWZXMLElement*>(children->item(3)));
    ASSERT_TRUE(element);
    EXPECT_EQ(document->createComment(L"x"), nullptr);
}

TEST(XmlNode, CommentsStopSiblingWalks)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a><!--c--><b/><!--d--><c/></a>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    // The first child is a comment, and the call answers null instead of going on to <b/>.
    // hasChildNodes still says 1, so null here does not mean that the element is empty.
    EXPECT_EQ(root->getFirstChild(), nullptr);
    EXPECT_EQ(root->hasChildNodes(), 1);
    CKwzComPtr<IKWZXMLNodeList> children(root->getChildNodes());
    EXPECT_EQ(children->getLength(), 4u);
    // The list gets past the comments by position: 0 is the comment c, 1 is <b/>, 2 is the comment
    // d, 3 is <c/>. A loop over all children has to go by the list and skip null items, as a
    // sibling walk ends at the first comment.
    CKwzComPtr<IKWZXMLNode> b(children->item(1));
    EXPECT_EQ(b->getNextSibling(), nullptr);
    CKwzComPtr<IKWZXMLNode> c(root->getLastChild());
    // The comment d stands between the two elements and hides <b/> from this side too.
    EXPECT_EQ(c->getPreviousSibling(), nullptr);
    EXPECT_EQ(c->hasChildNodes(), 0);
}

TEST(XmlNode, TextContentIsTheFirstChildsValue)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a><t>hello</t><e><inner>x</inner></e><n/></a>"));
    // Only the first child is asked for its value; deeper text is not gathered. For <e> that child
    // is the element <inner>, whose value is its tag name, so the answer is "inner" and not "x".
    // Without children the answer is null.
    const struct {
        const wchar_t* tag;
        const wchar_t* content;
    } cases[] = {{L"t", L"hello"}, {L"e", L"inner"}, {L"n", L"<null>"}};
    for (const auto& c : cases) {
        CKwzComPtr<IKWZXMLNodeList> list(document->getElementsByTagName(c.tag));
        CKwzComPtr<IKWZXMLNode> node(list->item(0));
        EXPECT_EQ(TextOrNull(node->getTextContent()), c.content);
    }
}

TEST(XmlNode, AttributesEmptyAndMissing)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a empty='' full='v'/>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    // An attribute with an empty value reads as null, just like a missing one. Only hasAttribute
    // tells the two apart.
    EXPECT_EQ(root->getAttribute(L"empty"), nullptr);
    EXPECT_EQ(root->hasAttribute(L"empty"), 1);
    EXPECT_EQ(root->getAttribute(L"none"), nullptr);
    EXPECT_EQ(root->hasAttribute(L"none"), 0);
    // A text result stays valid until the next request for the same attribute.
    const wchar_t* full = root->getAttribute(L"full");
    root->getAttribute(L"empty");
    EXPECT_EQ(TextOrNull(full), L"v");
}

// Names compare whole, outside ASCII too; values are copied as getAttribute answers
// them, or refused when they do not fit.
TEST(XmlNode, NamedLookupsWithoutTextKept)
{
    // The literals are split after \x9F because a hex escape takes in every hex digit that
    // follows, and the "e" of the name is one. The attribute "gr" is there as a prefix of the
    // longer name, and the text "t" stands between the children so that the element search has to
    // step over it.
    CKwzComPtr<IKWZXMLDocument> document(
        Parse("<r gr='1' gr\xC3\xB6\xC3\x9F"
              "e='\xC3\xA9t\xC3\xA9' empty=''><g/>t<gr\xC3\xB6\xC3\x9F"
              "e n='2'/><g n='3'/></r>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    // CopyAttribute and FirstChildElement are called on the implementing class, so the interface
    // pointer is cast to it.
    auto* element = dynamic_cast<CKWZXMLElement*>(static_cast<IKWZXMLElement*>(root));
    ASSERT_NE(element, nullptr);
    // The value has three characters in five bytes: room for six is asked.
    wchar_t buffer[6] = {};
    // Five UTF-8 bytes and the terminator make 6, while the answer counts the 3 characters
    // written.
    EXPECT_EQ(element->CopyAttribute(L"gr\u00F6\u00DFe", buffer, 6), 3);
    EXPECT_EQ(std::wstring(buffer), L"\u00E9t\u00E9");
    // Refused with -1, although three characters and a terminator would fit: the room is measured
    // against the bytes, not the characters.
    EXPECT_EQ(element->CopyAttribute(L"gr\u00F6\u00DFe", buffer, 5), -1);
    // A prefix of a name does not match. The answer 0 stands for a missing attribute and for an
    // empty one alike.
    EXPECT_EQ(element->CopyAttribute(L"gr\u00F6", buffer, 4), 0);
    EXPECT_EQ(element->CopyAttribute(L"empty", buffer, 4), 0);
    EXPECT_EQ(element->CopyAttribute(L"g", buffer, 4), 0);

    CKwzComPtr<IKWZXMLElement> named(element->FirstChildElement(L"gr\u00F6\u00DFe"));
    ASSERT_TRUE(named);
    EXPECT_EQ(TextOrNull(named->getAttribute(L"n")), L"2");
    auto* node = dynamic_cast<CKWZXMLNode*>(static_cast<IKWZXMLElement*>(named));
    // The search starts after the node itself, so it finds the last <g>, with n='3', and not the
    // first one, which has no n.
    CKwzComPtr<IKWZXMLElement> next(node->NextSiblingElement(L"g"));
    ASSERT_TRUE(next);
    EXPECT_EQ(TextOrNull(next->getAttribute(L"n")), L"3");
    // The node bears this name itself but is not its own next sibling.
    EXPECT_EQ(node->NextSiblingElement(L"gr\u00F6\u00DFe"), nullptr);
    EXPECT_EQ(element->FirstChildElement(L"gr"), nullptr);
    // A null name finds nothing; it does not stand for any element.
    EXPECT_EQ(element->FirstChildElement(nullptr), nullptr);
}

TEST(XmlNode, ListsAreSnapshots)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a><b/></a>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CKwzComPtr<IKWZXMLNodeList> before(root->getChildNodes());
    CKwzComPtr<IKWZXMLNodeList> found(document->getElementsByTagName(L"b"));
    // Made by the document but outside the tree until it is appended.
    CKwzComPtr<IKWZXMLElement> added(document->createElement(L"b"));
    root->appendChild(added);
    // Both lists were filled before the append and keep their one entry. Code that changes the
    // tree has to ask for a new list to see the result.
    EXPECT_EQ(before->getLength(), 1u);
    EXPECT_EQ(found->getLength(), 1u);
    CKwzComPtr<IKWZXMLNodeList> after(document->getElementsByTagName(L"b"));
    EXPECT_EQ(after->getLength(), 2u);
}

TEST(XmlNode, SetNodeValueRenamesAndRewrites)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a>x</a>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    // The value of an element is its tag name, so this renames it in both tags, prefix included.
    root->setNodeValue(L"m:b");
    CKwzComPtr<IKWZXMLNode> text(root->getFirstChild());
    // On a text the same call replaces the content. The wide character comes out as the two bytes
    // C3 A9.
    text->setNodeValue(L"y\u00e9");
    EXPECT_EQ(PrintedDocument(document), "<m:b>y\xC3\xA9</m:b>");
}

TEST(XmlNode, InsertBeforeCopiesAndRepointsElements)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a><z/></a>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CKwzComPtr<IKWZXMLNode> z(root->getFirstChild());
    CKwzComPtr<IKWZXMLElement> made(document->createElement(L"m"));
    // The answer is the very object passed in, not a new one for the inserted copy.
    EXPECT_EQ(root->insertBefore(made, z), static_cast<IKWZXMLNode*>(made));
    // After the insertion the object designates the copy in the tree, so the attribute shows up in
    // the printed document.
    made->setAttribute(L"id", L"1");
    EXPECT_EQ(PrintedDocument(document), "<a><m id=\"1\" /><z /></a>");

    // A text keeps designating its detached source: changing it changes nothing inserted.
    CKwzComPtr<IKWZXMLText> text(document->createTextNode(L"t"));
    EXPECT_EQ(root->insertBefore(text, z), static_cast<IKWZXMLNode*>(text));
    text->setNodeValue(L"changed");
    EXPECT_EQ(PrintedDocument(document), "<a><m id=\"1\" />t<z /></a>");
    // Its source was never linked, so it has no parent even though a copy stands in the tree.
    EXPECT_EQ(text->getParentNode(), nullptr);

    // Refused: null arguments, a reference that is not a child, a document, an ancestor.
    EXPECT_EQ(root->insertBefore(nullptr, z), nullptr);
    // A null reference is refused here; it does not mean "insert at the end".
    EXPECT_EQ(root->insertBefore(made, nullptr), nullptr);
    EXPECT_EQ(root->insertBefore(made, root), nullptr);
    EXPECT_EQ(root->insertBefore(document, z), nullptr);
    CKwzComPtr<IKWZXMLElement> zElement(dynamic_cast<IKWZXMLElement*>(root->getLastChild()));
    CKwzComPtr<IKWZXMLElement> inner(document->createElement(L"i"));
    // Gives <z> a child that is a valid reference, so the refusal below can only come from the
    // inserted node being an ancestor.
    zElement->appendChild(inner);
    EXPECT_EQ(zElement->insertBefore(root, inner), nullptr);
    EXPECT_EQ(PrintedDocument(document), "<a><m id=\"1\" />t<z><i /></z></a>");
}

TEST(XmlNode, AppendChildMovesOnlyDetachedNodes)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a/>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CKwzComPtr<IKWZXMLElement> branch(document->createElement(L"b"));
    CKwzComPtr<IKWZXMLText> leaf(document->createTextNode(L"x"));
    // A subtree can be built while its top is still detached; the branch then goes in whole.
    EXPECT_EQ(branch->appendChild(leaf), static_cast<IKWZXMLNode*>(leaf));
    EXPECT_EQ(root->appendChild(branch), static_cast<IKWZXMLNode*>(branch));
    EXPECT_EQ(PrintedDocument(document), "<a><b>x</b></a>");

    EXPECT_EQ(root->appendChild(nullptr), nullptr);
    EXPECT_EQ(root->appendChild(leaf), nullptr);      // already in a tree
    EXPECT_EQ(branch->appendChild(root), nullptr);    // would hold itself
    EXPECT_EQ(root->appendChild(document), nullptr);  // a document
    EXPECT_EQ(PrintedDocument(document), "<a><b>x</b></a>");

    // Nodes made but never linked go with their document.
    CKwzComPtr<IKWZXMLElement> unused(document->createElement(L"u"));
    CKwzComPtr<IKWZXMLText> unusedText(document->createTextNode(L"u"));
}

// A removed child goes at once with its subtree and the texts read from it (the
// sanitizer's leak check sees anything left); only a child of the node is removed.
TEST(XmlNode, RemoveChildDestroysTheChildsSubtree)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a><b k='v'><c>t</c></b><d/></a>"));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CKwzComPtr<IKWZXMLElement> b(CKwzXMLBlock::_FindChildElement(root, L"b"));
    CKwzComPtr<IKWZXMLElement> c(CKwzXMLBlock::_FindChildElement(b, L"c"));
    // Reading the attribute and the text leaves texts kept for these nodes, which the removal then
    // has to free.
    EXPECT_EQ(TextOrNull(b->getAttribute(L"k")), L"v");
    EXPECT_EQ(TextOrNull(c->getTextContent()), L"t");

    EXPECT_EQ(b->removeChild(root), nullptr) << "not a child of b";
    EXPECT_EQ(root->removeChild(c), nullptr) << "a grandchild";
    EXPECT_EQ(root->removeChild(nullptr), nullptr);
    EXPECT_EQ(PrintedDocument(document), "<a><b k=\"v\"><c>t</c></b><d /></a>");

    // Null is the answer on success as well as on refusal, so only the tree shows whether the
    // child went. The nodes behind b and c no longer exist after this; the test does nothing more
    // with the two objects than let them go.
    EXPECT_EQ(root->removeChild(b), nullptr);
    EXPECT_EQ(PrintedDocument(document), "<a><d /></a>");
    CKwzComPtr<IKWZXMLElement> d(CKwzXMLBlock::_FindChildElement(root, L"d"));
    EXPECT_TRUE(d);
    EXPECT_FALSE(CKwzXMLBlock::_FindChildElement(root, L"b"));
}

TEST(XmlNode, CloneIsDeepAndDetached)
{
    CKwzComPtr<IKWZXMLDocument> document(Parse("<a><b k='v'><c>t</c></b></a>"));
    CKwzComPtr<IKWZXMLNodeList> list(document->getElementsByTagName(L"b"));
    CKwzComPtr<IKWZXMLNode> b(list->item(0));
    // Zero does not make the copy shallow: the children come along, as the printed document shows
    // below.
    CKwzComPtr<IKWZXMLNode> copy(b->cloneNode(0));
    EXPECT_EQ(copy->getParentNode(), nullptr);
    EXPECT_EQ(copy->hasChildNodes(), 1);
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    root->appendChild(copy);
    EXPECT_EQ(PrintedDocument(document), "<a><b k=\"v\"><c>t</c></b><b k=\"v\"><c>t</c></b></a>");
    // Stays unlinked on purpose, to be cleaned up without ever having had a parent.
    CKwzComPtr<IKWZXMLNode> unlinked(b->cloneNode(1));

    // A copy of the document is a document of its own, alive after the original goes.
    CKwzComPtr<IKWZXMLDocument> twin(dynamic_cast<IKWZXMLDocument*>(document->cloneNode(1)));
    ASSERT_TRUE(twin);
    // Printed now, because the original can no longer be asked after the next line.
    const std::string before = PrintedDocument(document);
    document = nullptr;
    EXPECT_EQ(PrintedDocument(twin), before);
}

}  // namespace
