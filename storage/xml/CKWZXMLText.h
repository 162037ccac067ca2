// The DOM's character-data and text objects over a TinyXML text node. The
// character-data operations are not supported: the text is read and written with
// getNodeValue and setNodeValue.
#pragma once

#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/IKWZXMLText.h"

class CKWZXMLCharacterData : public CKWZXMLNode, public virtual IKWZXMLCharacterData {
public:
    explicit CKWZXMLCharacterData(TiXmlNode* node) : CKWZXMLNode(node) {}

    const wchar_t* getData() override { return nullptr; }
    void setData(const wchar_t*) override {}
    uint32_t getLength() override { return 0; }
    const wchar_t* substringData(uint32_t, uint32_t) override { return nullptr; }
    void appendData(const wchar_t*) override {}
    void insertData(uint32_t, const wchar_t*) override {}
    void deleteData(uint32_t, uint32_t) override {}
    void replaceData(uint32_t, uint32_t, const wchar_t*) override {}

protected:
    ~CKWZXMLCharacterData() override = default;
};

class CKWZXMLText : public CKWZXMLCharacterData, public virtual IKWZXMLText {
public:
    explicit CKWZXMLText(TiXmlNode* text) : CKWZXMLCharacterData(text) {}

    IKWZXMLText* splitText(uint32_t) override { return nullptr; }
    bool isCDATA() override;
    void setCDATA(int32_t flag) override;

protected:
    ~CKWZXMLText() override = default;
};
