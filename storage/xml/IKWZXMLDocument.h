// The document interfaces of the engine's XML DOM.
#pragma once

#include "storage/xml/IKWZXMLElement.h"
#include "storage/xml/IKWZXMLText.h"

class IKWZXMLDocument : public virtual IKWZXMLNode {
public:
    virtual IKWZXMLNode* getDoctype() = 0;
    virtual IUnknown* getImplementation() = 0;
    // The first child of the document that is an element, or null.
    virtual IKWZXMLElement* getDocumentElement() = 0;
    // A detached element; a prefix such as "m:" is simply part of the name.
    virtual IKWZXMLElement* createElement(const wchar_t* tagName) = 0;
    virtual IKWZXMLNode* createDocumentFragment() = 0;
    // A detached text node (not CDATA).
    virtual IKWZXMLText* createTextNode(const wchar_t* data) = 0;
    virtual IKWZXMLNode* createComment(const wchar_t* data) = 0;
    virtual IKWZXMLNode* createCDATASection(const wchar_t* data) = 0;
    virtual IKWZXMLNode* createProcessingInstruction(const wchar_t* target, const wchar_t* data) = 0;
    virtual IKWZXMLNode* createAttribute(const wchar_t* name) = 0;
    virtual IKWZXMLNode* createEntityReference(const wchar_t* name) = 0;
    virtual IKWZXMLNodeList* getElementsByTagName(const wchar_t* tagName) = 0;
    virtual IKWZXMLNode* importNode(IKWZXMLNode* node, int32_t deep) = 0;
    virtual IKWZXMLElement* createElementNS(const wchar_t* namespaceURI, const wchar_t* qualifiedName) = 0;
    virtual IKWZXMLNode* createAttributeNS(const wchar_t* namespaceURI, const wchar_t* qualifiedName) = 0;
    virtual IKWZXMLNodeList* getElementsByTagNameNS(const wchar_t* namespaceURI, const wchar_t* localName) = 0;
    virtual IKWZXMLElement* getElementById(const wchar_t* elementId) = 0;
};

// A further interface of the document object, counting on the document's counter.
class IKWZXMLDocumentTraversal : public virtual IUnknown {
public:
    virtual IUnknown* createNodeIterator(IKWZXMLNode* root, uint32_t whatToShow, IUnknown* filter,
                                         int32_t entityReferenceExpansion) = 0;
    virtual IUnknown* createTreeWalker(IKWZXMLNode* root, uint32_t whatToShow, IUnknown* filter,
                                       int32_t entityReferenceExpansion) = 0;
};
