// The character-data and text interfaces of the engine's XML DOM. A text node's text is
// read and written with getNodeValue and setNodeValue; the character-data operations
// are not supported.
#pragma once

#include "storage/xml/IKWZXMLNode.h"

class IKWZXMLCharacterData : public virtual IKWZXMLNode {
public:
    virtual const wchar_t* getData() = 0;
    virtual void setData(const wchar_t* data) = 0;
    virtual uint32_t getLength() = 0;
    virtual const wchar_t* substringData(uint32_t offset, uint32_t count) = 0;
    virtual void appendData(const wchar_t* data) = 0;
    virtual void insertData(uint32_t offset, const wchar_t* data) = 0;
    virtual void deleteData(uint32_t offset, uint32_t count) = 0;
    virtual void replaceData(uint32_t offset, uint32_t count, const wchar_t* data) = 0;
};

class IKWZXMLText : public virtual IKWZXMLCharacterData {
public:
    virtual IKWZXMLText* splitText(uint32_t offset) = 0;
    // With the flag the text is written as a CDATA section.
    virtual bool isCDATA() = 0;
    virtual void setCDATA(int32_t flag) = 0;
};
