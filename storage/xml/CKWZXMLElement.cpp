/*
 * Reads and writes the attributes of a TinyXML element and collects the elements below a node by
 * tag, converting between wide text and UTF-8 on the way. Reading goes through FindAttribute,
 * which walks the attributes in order and compares without converting the stored name here first.
 */
#include "storage/xml/CKWZXMLElement.h"

#include <tinyxml.h>

#include "storage/xml/CKWZXMLNodeList.h"
#include "storage/xml/TiXmlExNodeData.h"
#include "storage/xml/TiXmlExNodeList.h"

namespace {

TiXmlAttribute* FindAttribute(TiXmlNode* node, const wchar_t* name)
{
    // A null name is looked up as an empty one.
    if (!name)
        name = L"";
    for (TiXmlAttribute* a = node->ToElement()->FirstAttribute(); a; a = a->Next())
        if (TiXmlExSameText(a->NameTStr(), name))
            return a;
    return nullptr;
}

}  // namespace

const wchar_t* CKWZXMLElement::getTagName()
{
    return TiXmlExWideValue(*m_target, m_target->ValueStr());
}

const wchar_t* CKWZXMLElement::getAttribute(const wchar_t* name)
{
    TiXmlAttribute* attribute = FindAttribute(m_target, name);
    // An empty value is answered like a missing attribute: for a="" this gives null and
    // CopyAttribute gives 0, while hasAttribute gives 1.
    if (!attribute || attribute->ValueStr().empty())
        return nullptr;
    return TiXmlExWideValue(*attribute, attribute->ValueStr());
}

int32_t CKWZXMLElement::CopyAttribute(const wchar_t* name, wchar_t* buffer, int32_t size)
{
    TiXmlAttribute* attribute = FindAttribute(m_target, name);
    if (!attribute || attribute->ValueStr().empty())
        return 0;
    return TiXmlExWideInto(attribute->ValueStr(), buffer, size);
}

void CKWZXMLElement::setAttribute(const wchar_t* name, const wchar_t* value)
{
    // TinyXML overwrites the value when the name exists and adds the attribute otherwise.
    m_target->ToElement()->SetAttribute(TiXmlExUtf8(name), TiXmlExUtf8(value));
}

IKWZXMLNodeList* CKWZXMLElement::getElementsByTagName(const wchar_t* name)
{
    return ElementsByTagName(m_target, name);
}

int32_t CKWZXMLElement::hasAttribute(const wchar_t* name)
{
    return FindAttribute(m_target, name) ? 1 : 0;
}

IKWZXMLNodeList* CKWZXMLElement::ElementsByTagName(TiXmlNode* node, const wchar_t* name)
{
    auto* list = new TiXmlExNodeList;
    list->AddElementsByTag(node, TiXmlExUtf8(name));
    return new CKWZXMLNodeList(list);
}
