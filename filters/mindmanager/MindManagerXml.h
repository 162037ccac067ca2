// The element walks of the package reader: the children of an element in document
// order, tag names compared as the foreign files need (the walks of the map fold the
// ASCII letters, the note readers compare exactly), and attribute values read with a
// difference between a missing value and one that cannot be read.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"
#include "storage/xml/IKWZXMLElement.h"
#include "storage/xml/IKWZXMLNode.h"

// What reading an attribute value gave.
enum class MmValue { kAbsent, kBad, kRead };

// The node as an element; null for any other node.
IKWZXMLElement* MmAsElement(IKWZXMLNode* node);
// The tag name equals the name with the ASCII letters folded.
bool MmTagIs(IKWZXMLElement* element, const wchar_t* name);
// The node is an element of exactly that tag name.
bool MmNodeIs(IKWZXMLNode* node, const wchar_t* name);
// The attribute's text; null when it is missing or empty.
const wchar_t* MmAttr(IKWZXMLElement* element, const wchar_t* name);
// A boolean attribute: "true" in any ASCII case.
bool MmAttrIsTrue(IKWZXMLElement* element, const wchar_t* name);
// A decimal number (a finite one, nothing after it but blanks).
MmValue MmReadDouble(IKWZXMLElement* element, const wchar_t* name, double& out);
// A signed 32-bit decimal integer (nothing after it but blanks).
MmValue MmReadInt(IKWZXMLElement* element, const wchar_t* name, int32_t& out);
// The first element of the tag name (exact) below the element, at any depth.
CKwzComPtr<IKWZXMLElement> MmFirstBelow(IKWZXMLElement* element, const wchar_t* name);
// The text of the first text node among the element's children; null when it has none.
const wchar_t* MmElementText(IKWZXMLElement* element);

// Calls visit (node) for each child node of the parent in document order while it
// answers true; answers false when a visit did.
template <class Visit>
bool MmEachChild(IKWZXMLNode* parent, Visit visit)
{
    CKwzComPtr<IKWZXMLNode> node(parent != nullptr ? parent->getFirstChild() : nullptr);
    while (node) {
        if (!visit(static_cast<IKWZXMLNode*>(node)))
            return false;
        node = node->getNextSibling();
    }
    return true;
}

// The same over the child elements only.
template <class Visit>
bool MmEachChildElement(IKWZXMLNode* parent, Visit visit)
{
    return MmEachChild(parent, [&visit](IKWZXMLNode* node) {
        IKWZXMLElement* element = MmAsElement(node);
        return element == nullptr || visit(element);
    });
}
