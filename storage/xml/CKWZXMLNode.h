// The DOM's node object over a TinyXML node, and the one set of node operations every
// node class of the DOM answers with.
#pragma once

#include "storage/xml/CKWZXMLImplBase.h"
#include "storage/xml/IKWZXMLNode.h"

class IKWZXMLElement;
class TiXmlNode;

// A node object holds a plain pointer to its TinyXML node and owns nothing: it is valid
// while that node exists. The XML declaration and unknown markup are answered as plain
// node objects; elements, documents and texts by the classes derived from this one.
class CKWZXMLNode : public CKWZXMLImplBase<TiXmlNode>, public virtual IKWZXMLNode {
public:
    explicit CKWZXMLNode(TiXmlNode* node) : CKWZXMLImplBase<TiXmlNode>(node) {}

    // A new object for node by its kind, holding one reference; null for a null node
    // and for a comment.
    static IKWZXMLNode* Wrap(TiXmlNode* node);
    // The node object behind an interface this DOM handed out; null for anything else.
    static CKWZXMLNode* FromInterface(IKWZXMLNode* node);

    const wchar_t* getNodeName() override;
    const wchar_t* getNodeValue() override;
    void setNodeValue(const wchar_t* value) override;
    int32_t getNodeType() override;
    IKWZXMLNode* getParentNode() override;
    IKWZXMLNodeList* getChildNodes() override;
    // The neighbours answer null when there is none or when it is a comment.
    IKWZXMLNode* getFirstChild() override;
    IKWZXMLNode* getLastChild() override;
    IKWZXMLNode* getPreviousSibling() override;
    IKWZXMLNode* getNextSibling() override;
    IUnknown* getAttributes() override { return nullptr; }
    IKWZXMLNode* getOwnerDocument() override { return nullptr; }
    // Puts a copy of newChild's subtree before refChild, a child of this node. For an
    // element, newChild then designates the copy, and the source is destroyed when it
    // was detached. Answers newChild itself (no further reference), or null when
    // nothing was inserted: a null argument, refChild not a child of this node,
    // newChild a document or holding this node.
    IKWZXMLNode* insertBefore(IKWZXMLNode* newChild, IKWZXMLNode* refChild) override;
    IKWZXMLNode* replaceChild(IKWZXMLNode*, IKWZXMLNode*) override { return nullptr; }
    // Removes oldChild, a child of this node, with its subtree from the document and
    // destroys them, so their memory goes at once: every object over one of those nodes
    // (oldChild too) must be used for nothing but its release. Answers null, also when
    // oldChild is no child of this node (nothing is removed then).
    IKWZXMLNode* removeChild(IKWZXMLNode* oldChild) override;
    // Moves the detached newChild to the end of the children; the tree owns it from then
    // on. Answers newChild itself (no further reference), or null when nothing moved:
    // null, a document, a node already in a tree, or one holding this node.
    IKWZXMLNode* appendChild(IKWZXMLNode* newChild) override;
    int32_t hasChildNodes() override;
    // A detached deep copy, whatever deep says; a copy of a document is a new document.
    IKWZXMLNode* cloneNode(int32_t deep) override;
    void normalize() override {}
    int32_t isSupported(const wchar_t*, const wchar_t*) override { return 0; }
    const wchar_t* getNamespaceURI() override { return nullptr; }
    const wchar_t* getPrefix() override { return nullptr; }
    void setPrefix(const wchar_t*) override {}
    const wchar_t* getLocalName() override { return nullptr; }
    int32_t hasAttributes() override { return 0; }
    // The value of the first child, whatever its kind; null without children.
    const wchar_t* getTextContent() override;

    // The first child element (the first element among the siblings after this node)
    // whose tag name equals name, as a new object; null when there is none. Makes no
    // object or text for the nodes passed over.
    IKWZXMLElement* FirstChildElement(const wchar_t* name);
    IKWZXMLElement* NextSiblingElement(const wchar_t* name);

protected:
    ~CKWZXMLNode() override = default;
};
