/*
 * Gives the readers null-tolerant access to XML: a null element or node, or one without the wanted
 * attribute or text, yields false, null or an empty string. Texts are copied into std::wstring, so
 * a result does not depend on the node it came from.
 */
#include "filters/xmind/XMindXml.h"

#include "foundation/KwzStrUtil.h"

namespace {

wchar_t LowerAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

}  // namespace

bool XMindNameIs(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* tag = element != nullptr ? element->getTagName() : nullptr;
    return tag != nullptr && CommonMain::Util::StringUtil::Ustricmp(tag, name) == 0;
}

bool XMindEquals(const std::wstring& text, const wchar_t* other)
{
    return CommonMain::Util::StringUtil::Ustricmp(text.c_str(), other) == 0;
}

bool XMindStartsWith(const std::wstring& text, const wchar_t* prefix)
{
    size_t i = 0;
    // The length test comes first, so a text shorter than the prefix fails before it is indexed.
    // An empty prefix matches every text.
    for (; prefix[i] != L'\0'; ++i)
        if (i >= text.size() || LowerAscii(text[i]) != LowerAscii(prefix[i]))
            return false;
    return true;
}

std::wstring XMindAttribute(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* value = element != nullptr ? element->getAttribute(name) : nullptr;
    return value != nullptr ? std::wstring(value) : std::wstring();
}

std::wstring XMindNodeText(IKWZXMLNode* node)
{
    CKwzComPtr<IKWZXMLNode> first(node != nullptr ? node->getFirstChild() : nullptr);
    const wchar_t* value = first ? first->getNodeValue() : nullptr;
    return value != nullptr ? std::wstring(value) : std::wstring();
}

std::wstring XMindChildText(IKWZXMLElement* element, const wchar_t* name)
{
    std::wstring text;
    bool found = false;
    // The walk has no early exit, so the flag, not an empty text, marks the first match: an empty
    // first child still wins over later ones.
    XMindEachChild(element, [&](IKWZXMLElement* child) {
        if (!found && XMindNameIs(child, name)) {
            found = true;
            text = XMindNodeText(child);
        }
    });
    return text;
}

IKWZXMLElement* XMindAsElement(IKWZXMLNode* node)
{
    return node != nullptr && node->getNodeType() == KWZXML_ELEMENT_NODE ? dynamic_cast<IKWZXMLElement*>(node)
                                                                         : nullptr;
}
