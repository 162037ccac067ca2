/*
 * Narrows DOM nodes to elements, copies attribute texts into strings, and turns a colour text
 * first into ARGB, then into the engine's packed value.
 */
#include "filters/freemind/FreemindXml.h"

#include "filters/library/PlvImportValues.h"
#include "foundation/KwzStrUtil.h"

IKWZXMLElement* FmAsElement(IKWZXMLNode* node)
{
    if (node == nullptr || node->getNodeType() != KWZXML_ELEMENT_NODE)
        return nullptr;
    // No reference is added here, so a caller that keeps the element beyond its node must call
    // AddRef, as FindBody does.
    return dynamic_cast<IKWZXMLElement*>(node);
}

bool FmTagIs(IKWZXMLElement* element, const wchar_t* name, bool anyCase)
{
    const wchar_t* tag = element->getTagName();
    if (tag == nullptr)
        return false;
    return anyCase ? CommonMain::Util::StringUtil::Ustricmp(tag, name) == 0 : std::wstring_view(tag) == name;
}

std::wstring FmAttribute(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* text = element->getAttribute(name);
    return text != nullptr ? std::wstring(text) : std::wstring();
}

bool FmHasAttribute(IKWZXMLElement* element, const wchar_t* name)
{
    return element->hasAttribute(name) != 0;
}

uint32_t FmColorValue(const std::wstring& text)
{
    if (text.empty())
        return 0;
    uint32_t value = 0xFF;
    for (size_t i = 1; i < text.size(); ++i) {
        const int digit = PlvImportHexDigit(text[i]);
        if (digit < 0)
            break;
        // For "#ff8000" the six shifts carry the initial 0xFF to the top byte, giving 0xFFFF8000.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

uint64_t FmPackedColor(uint32_t argb)
{
    // The constant also sets the alpha bits, whatever argb holds there: 0x00112233 gives
    // 0x00FF0000FF112233.
    return 0x00FF0000FF000000ULL | argb;
}
