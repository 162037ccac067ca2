// The node and node-list interfaces of the engine's XML DOM.
//
// The operations stand in a fixed order: callers in other subsystems reach them through
// the interface table. Strings are NUL-terminated wide strings; booleans are 32-bit
// integers (1 true, 0 false). Every node or list answered is a new object holding one
// reference for the caller. Operations the DOM does not support answer null, 0 or false.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKWZXMLNodeList;

// W3C node type codes answered by getNodeType.
inline constexpr int32_t KWZXML_OTHER_NODE = 0;  // XML declaration, unknown markup
inline constexpr int32_t KWZXML_ELEMENT_NODE = 1;
inline constexpr int32_t KWZXML_TEXT_NODE = 3;
inline constexpr int32_t KWZXML_COMMENT_NODE = 8;
inline constexpr int32_t KWZXML_DOCUMENT_NODE = 9;

// AddRef answers the new count; Release answers 0 and destroys the object at the last
// reference. Text results stay valid until the next text request on the same node or
// attribute, or until the node is destroyed; the caller never frees them.
class IKWZXMLNode : public virtual IUnknown {
public:
    virtual const wchar_t* getNodeName() = 0;
    virtual const wchar_t* getNodeValue() = 0;
    virtual void setNodeValue(const wchar_t* value) = 0;
    virtual int32_t getNodeType() = 0;
    virtual IKWZXMLNode* getParentNode() = 0;
    virtual IKWZXMLNodeList* getChildNodes() = 0;
    virtual IKWZXMLNode* getFirstChild() = 0;
    virtual IKWZXMLNode* getLastChild() = 0;
    virtual IKWZXMLNode* getPreviousSibling() = 0;
    virtual IKWZXMLNode* getNextSibling() = 0;
    virtual IUnknown* getAttributes() = 0;
    virtual IKWZXMLNode* getOwnerDocument() = 0;
    virtual IKWZXMLNode* insertBefore(IKWZXMLNode* newChild, IKWZXMLNode* refChild) = 0;
    virtual IKWZXMLNode* replaceChild(IKWZXMLNode* newChild, IKWZXMLNode* oldChild) = 0;
    virtual IKWZXMLNode* removeChild(IKWZXMLNode* oldChild) = 0;
    virtual IKWZXMLNode* appendChild(IKWZXMLNode* newChild) = 0;
    virtual int32_t hasChildNodes() = 0;
    virtual IKWZXMLNode* cloneNode(int32_t deep) = 0;
    virtual void normalize() = 0;
    virtual int32_t isSupported(const wchar_t* feature, const wchar_t* version) = 0;
    virtual const wchar_t* getNamespaceURI() = 0;
    virtual const wchar_t* getPrefix() = 0;
    virtual void setPrefix(const wchar_t* prefix) = 0;
    virtual const wchar_t* getLocalName() = 0;
    virtual int32_t hasAttributes() = 0;
    virtual const wchar_t* getTextContent() = 0;
};

// A snapshot of nodes: later changes to the tree do not change a list already made.
class IKWZXMLNodeList : public virtual IUnknown {
public:
    // A new object for the node at index, null for a comment or an index outside
    // 0 to getLength() - 1.
    virtual IKWZXMLNode* item(int32_t index) = 0;
    virtual uint32_t getLength() = 0;
};
