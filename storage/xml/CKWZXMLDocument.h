// The DOM's document object over a TinyXML document.
#pragma once

#include <string>

#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/IKWZXMLDocument.h"

// The object answered by createDocument, parseDocument, Load and cloneNode owns its
// document and destroys it, with every node in it and every detached node made for it,
// at its last Release. Other objects for the same document (getParentNode of a
// top-level node, an item of a list) own nothing.
class CKWZXMLDocument : public CKWZXMLNode, public virtual IKWZXMLDocument, public virtual IKWZXMLDocumentTraversal {
public:
    CKWZXMLDocument(TiXmlNode* document, bool owner) : CKWZXMLNode(document), m_owner(owner) {}

    IKWZXMLNode* getDoctype() override { return nullptr; }
    IUnknown* getImplementation() override { return nullptr; }
    IKWZXMLElement* getDocumentElement() override;
    IKWZXMLElement* createElement(const wchar_t* tagName) override;
    IKWZXMLNode* createDocumentFragment() override { return nullptr; }
    IKWZXMLText* createTextNode(const wchar_t* data) override;
    IKWZXMLNode* createComment(const wchar_t*) override { return nullptr; }
    IKWZXMLNode* createCDATASection(const wchar_t*) override { return nullptr; }
    IKWZXMLNode* createProcessingInstruction(const wchar_t*, const wchar_t*) override { return nullptr; }
    IKWZXMLNode* createAttribute(const wchar_t*) override { return nullptr; }
    IKWZXMLNode* createEntityReference(const wchar_t*) override { return nullptr; }
    IKWZXMLNodeList* getElementsByTagName(const wchar_t* tagName) override;
    IKWZXMLNode* importNode(IKWZXMLNode*, int32_t) override { return nullptr; }
    IKWZXMLElement* createElementNS(const wchar_t*, const wchar_t*) override { return nullptr; }
    IKWZXMLNode* createAttributeNS(const wchar_t*, const wchar_t*) override { return nullptr; }
    IKWZXMLNodeList* getElementsByTagNameNS(const wchar_t*, const wchar_t*) override { return nullptr; }
    IKWZXMLElement* getElementById(const wchar_t*) override { return nullptr; }

    IUnknown* createNodeIterator(IKWZXMLNode*, uint32_t, IUnknown*, int32_t) override { return nullptr; }
    IUnknown* createTreeWalker(IKWZXMLNode*, uint32_t, IUnknown*, int32_t) override { return nullptr; }

    // Why the text the document was loaded or parsed from was refused, or where it
    // stopped parsing; empty when it was read whole.
    std::string _GetLoadError() const;
    // Whether the text was refused for elements nested deeper than the reader reads.
    bool _IsNestedTooDeep() const;
    // Whether the text was refused for holding more elements than the reader reads.
    bool _HasTooManyElements() const;

protected:
    ~CKWZXMLDocument() override;

private:
    bool m_owner;
};
