// The element walks of the XMind readers: element and attribute names compared without
// regard to ASCII case, texts as wide strings, child elements visited in document order.
#pragma once

#include <string>

#include "foundation/CKwzComPtr.h"
#include "storage/xml/IKWZXMLElement.h"
#include "storage/xml/IKWZXMLNode.h"

// Whether the element's tag name is the name, ASCII case aside.
bool XMindNameIs(IKWZXMLElement* element, const wchar_t* name);
// Whether the text equals the other, ASCII case aside.
bool XMindEquals(const std::wstring& text, const wchar_t* other);
// Whether the text begins with the prefix, ASCII case aside.
bool XMindStartsWith(const std::wstring& text, const wchar_t* prefix);
// The attribute's text; empty when the element has none.
std::wstring XMindAttribute(IKWZXMLElement* element, const wchar_t* name);
// The value of the node's first child node (an element's text); empty without one.
std::wstring XMindNodeText(IKWZXMLNode* node);
// The text of the first child element of the name; empty when there is none.
std::wstring XMindChildText(IKWZXMLElement* element, const wchar_t* name);
// The node as an element; null for other nodes.
IKWZXMLElement* XMindAsElement(IKWZXMLNode* node);

// Calls visit(node) for each child node of the element, in document order.
template <class Visit>
void XMindEachNode(IKWZXMLElement* element, Visit visit)
{
    if (element == nullptr)
        return;
    for (CKwzComPtr<IKWZXMLNode> node(element->getFirstChild()); node; node = node->getNextSibling())
        visit(static_cast<IKWZXMLNode*>(node));
}

// Calls visit(element) for each child element of the element, in document order.
template <class Visit>
void XMindEachChild(IKWZXMLElement* element, Visit visit)
{
    XMindEachNode(element, [&visit](IKWZXMLNode* node) {
        if (IKWZXMLElement* child = XMindAsElement(node))
            visit(child);
    });
}
