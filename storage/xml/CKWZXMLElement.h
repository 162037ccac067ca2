// The DOM's element object over a TinyXML element.
#pragma once

#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/IKWZXMLElement.h"

class CKWZXMLElement : public CKWZXMLNode, public virtual IKWZXMLElement {
public:
    explicit CKWZXMLElement(TiXmlNode* element) : CKWZXMLNode(element) {}

    const wchar_t* getTagName() override;
    const wchar_t* getAttribute(const wchar_t* name) override;
    void setAttribute(const wchar_t* name, const wchar_t* value) override;
    void removeAttribute(const wchar_t*) override {}
    IKWZXMLNode* getAttributeNode(const wchar_t*) override { return nullptr; }
    IKWZXMLNode* setAttributeNode(IKWZXMLNode*) override { return nullptr; }
    IKWZXMLNode* removeAttributeNode(IKWZXMLNode*) override { return nullptr; }
    IKWZXMLNodeList* getElementsByTagName(const wchar_t* name) override;
    const wchar_t* getAttributeNS(const wchar_t*, const wchar_t*) override { return nullptr; }
    void setAttributeNS(const wchar_t*, const wchar_t*, const wchar_t*) override {}
    void removeAttributeNS(const wchar_t*, const wchar_t*) override {}
    IKWZXMLNode* getAttributeNodeNS(const wchar_t*, const wchar_t*) override { return nullptr; }
    IKWZXMLNode* setAttributeNodeNS(IKWZXMLNode*) override { return nullptr; }
    IKWZXMLNodeList* getElementsByTagNameNS(const wchar_t*, const wchar_t*) override { return nullptr; }
    int32_t hasAttribute(const wchar_t* name) override;
    int32_t hasAttributeNS(const wchar_t*, const wchar_t*) override { return 0; }

    // The elements below node whose tag equals name, as a new list object.
    static IKWZXMLNodeList* ElementsByTagName(TiXmlNode* node, const wchar_t* name);

protected:
    ~CKWZXMLElement() override = default;
};
