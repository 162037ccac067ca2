// An XML block over a document for the stored-form tests: a new document with an
// "m:root" element to write under, or a parsed text whose document element is read. The
// block is any XML block class (the document layer's carries the document file too).
#pragma once

#include <string>

#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/CKWZXML.h"
#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/TiXmlExDocument.h"

template <class Block>
class XmlTestDocT {
public:
    // Writing: a null text. Reading: the text, whose document element becomes the
    // block's parent element.
    explicit XmlTestDocT(const char* xml = nullptr) { Start(xml); }

    // Starts over with a new document, as the constructor does.
    void Start(const char* xml)
    {
        IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
        child = nullptr;
        root = nullptr;
        document = xml ? dom->parseDocument(xml) : dom->createDocument(nullptr, nullptr, nullptr);
        block._SetXMLDoc(document);
        block.SetAccessMode(xml ? 1 : 2);
        if (xml) {
            root = document->getDocumentElement();
        } else {
            root = document->createElement(L"m:root");
            document->appendChild(root);
        }
        block._SetParentElement(root);
    }
    std::string Out()
    {
        return dynamic_cast<TiXmlExDocument*>(CKWZXMLNode::FromInterface(document)->Target())->PrintCompact();
    }
    // Makes the first child of the document element with that name the block's parent
    // element; false when there is none.
    bool Enter(const wchar_t* name)
    {
        IKWZXMLElement* found = CKwzXMLBlock::_FindChildElement(root, name);
        child = found;
        block._SetParentElement(found ? found : static_cast<IKWZXMLElement*>(root));
        return found != nullptr;
    }

    CKwzComPtr<IKWZXMLDocument> document;
    CKwzComPtr<IKWZXMLElement> root;
    CKwzComPtr<IKWZXMLElement> child;
    Block block;
};

using XmlTestDoc = XmlTestDocT<CKwzXMLBlock>;
