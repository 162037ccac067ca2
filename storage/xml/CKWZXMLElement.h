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

    // Copies the value, as getAttribute answers it, into buffer (size characters, the
    // terminator included) and answers its length: 0 when getAttribute answers null, -1
    // when the value has size UTF-8 bytes or more, or does not convert. Keeps no text
    // with the attribute.
    int32_t CopyAttribute(const wchar_t* name, wchar_t* buffer, int32_t size);

    // The elements below node whose tag equals name, as a new list object.
    static IKWZXMLNodeList* ElementsByTagName(TiXmlNode* node, const wchar_t* name);

protected:
    ~CKWZXMLElement() override = default;
};
