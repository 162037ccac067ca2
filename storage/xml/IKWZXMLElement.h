// The element interface of the engine's XML DOM.
#pragma once

#include "storage/xml/IKWZXMLNode.h"

class IKWZXMLElement : public virtual IKWZXMLNode {
public:
    // The tag name, prefix included.
    virtual const wchar_t* getTagName() = 0;
    // Null when the attribute is missing or its value is empty.
    virtual const wchar_t* getAttribute(const wchar_t* name) = 0;
    // An existing attribute keeps its place; a new one goes after the others.
    virtual void setAttribute(const wchar_t* name, const wchar_t* value) = 0;
    virtual void removeAttribute(const wchar_t* name) = 0;
    virtual IKWZXMLNode* getAttributeNode(const wchar_t* name) = 0;
    virtual IKWZXMLNode* setAttributeNode(IKWZXMLNode* attr) = 0;
    virtual IKWZXMLNode* removeAttributeNode(IKWZXMLNode* attr) = 0;
    // Every element below this one whose whole tag name equals name, depth first.
    virtual IKWZXMLNodeList* getElementsByTagName(const wchar_t* name) = 0;
    virtual const wchar_t* getAttributeNS(const wchar_t* namespaceURI, const wchar_t* localName) = 0;
    virtual void setAttributeNS(const wchar_t* namespaceURI, const wchar_t* qualifiedName, const wchar_t* value) = 0;
    virtual void removeAttributeNS(const wchar_t* namespaceURI, const wchar_t* localName) = 0;
    virtual IKWZXMLNode* getAttributeNodeNS(const wchar_t* namespaceURI, const wchar_t* localName) = 0;
    virtual IKWZXMLNode* setAttributeNodeNS(IKWZXMLNode* attr) = 0;
    virtual IKWZXMLNodeList* getElementsByTagNameNS(const wchar_t* namespaceURI, const wchar_t* localName) = 0;
    // True also when the value is empty.
    virtual int32_t hasAttribute(const wchar_t* name) = 0;
    virtual int32_t hasAttributeNS(const wchar_t* namespaceURI, const wchar_t* localName) = 0;
};
