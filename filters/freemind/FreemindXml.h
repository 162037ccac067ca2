// Reading a map's DOM: the children of an element in order, attribute texts, tag names,
// and the colour texts the format writes ("#rrggbb", read with "ff" in place of "#").
#pragma once

#include <cstdint>
#include <string>

#include "foundation/CKwzComPtr.h"
#include "storage/xml/IKWZXMLElement.h"
#include "storage/xml/IKWZXMLNode.h"

// The node as an element; null for any other node.
IKWZXMLElement* FmAsElement(IKWZXMLNode* node);

// Calls visit(node) for each child node in order, comments left out (a comment does not
// end the walk). Stops at the first visit that answers false and answers false then.
template <class Visit>
bool FmEachChild(IKWZXMLElement* parent, Visit&& visit)
{
    CKwzComPtr<IKWZXMLNodeList> children(parent->getChildNodes());
    const uint32_t count = children ? children->getLength() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        CKwzComPtr<IKWZXMLNode> child(children->item(static_cast<int32_t>(i)));
        if (child && !visit(static_cast<IKWZXMLNode*>(child)))
            return false;
    }
    return true;
}

// Calls visit(element) for each child element in order; stops as FmEachChild does.
template <class Visit>
bool FmEachChildElement(IKWZXMLElement* parent, Visit&& visit)
{
    return FmEachChild(parent, [&](IKWZXMLNode* node) {
        IKWZXMLElement* element = FmAsElement(node);
        return element == nullptr || visit(element);
    });
}

// Whether the tag name is name, exactly or without regard to ASCII case.
bool FmTagIs(IKWZXMLElement* element, const wchar_t* name, bool anyCase);
// The attribute's text; empty when missing.
std::wstring FmAttribute(IKWZXMLElement* element, const wchar_t* name);
bool FmHasAttribute(IKWZXMLElement* element, const wchar_t* name);

// A colour text with its first character taken as "ff", read as hexadecimal up to the
// first other character, wrapping at 32 bits: "#rrggbb" gives 0xFFrrggbb.
uint32_t FmColorValue(const std::wstring& text);
// The engine's packed opaque colour of an ARGB value.
uint64_t FmPackedColor(uint32_t argb);
