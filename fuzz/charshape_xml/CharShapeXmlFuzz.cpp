// Feeds arbitrary document text to the "m:charshape" reader through the XML DOM and
// the XML block.
#include <cstdint>
#include <string>

#include "engine/text/CPlvCharShape.h"
#include "foundation/CKwzComPtr.h"
#include "storage/CKWZXML.h"
#include "storage/CKwzXMLBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
    CKwzComPtr<IKWZXMLDocument> document(dom->parseDocument(text.c_str()));
    if (!document)
        return 0;
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    if (!root)
        return 0;
    CKwzXMLBlock block;
    block._SetXMLDoc(document);
    block.SetAccessMode(1);
    block._SetParentElement(root);
    CPlvCharShape shape;
    shape._Init(0);
    shape._SerializePLVX(block, 0);
    return 0;
}
