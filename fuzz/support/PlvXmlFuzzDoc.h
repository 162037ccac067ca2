// The XML side of the document-form harnesses: a document block over the input's text,
// whose document element is the parent element, or over a new document with an "m:root"
// element to write under. The block carries no document file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/CPlvXMLBlock.h"
#include "foundation/CKwzComPtr.h"
#include "storage/CKWZXML.h"

class PlvXmlFuzzDoc {
public:
    // Reading the input; Ok() is false when it holds no document element.
    PlvXmlFuzzDoc(const uint8_t* data, size_t size)
    {
        const std::string text(reinterpret_cast<const char*>(data), size);
        document = GetXMLFactory()->GetDOMImplementation()->parseDocument(text.c_str());
        if (document)
            root = document->getDocumentElement();
        Bind(1);
    }
    // Writing.
    PlvXmlFuzzDoc()
    {
        document = GetXMLFactory()->GetDOMImplementation()->createDocument(nullptr, nullptr, nullptr);
        root = document->createElement(L"m:root");
        document->appendChild(root);
        Bind(2);
    }
    bool Ok() const { return root != nullptr; }

    CKwzComPtr<IKWZXMLDocument> document;
    CKwzComPtr<IKWZXMLElement> root;
    CPlvXMLBlock block;

private:
    void Bind(uint32_t mode)
    {
        block._SetXMLDoc(document);
        block.SetAccessMode(mode);
        block._SetParentElement(root);
    }
};
