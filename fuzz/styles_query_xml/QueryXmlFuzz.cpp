// Feeds arbitrary document text to the "m:powerQueryManager" reader. The queries it
// reads never outnumber the elements present by more than the fixed padding, and they
// write back to text that reads again into the same queries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/styles/queries/CPlvPowerQueryManager.h"
#include "tests/support/XmlTestDoc.h"

namespace {

std::string Written(CPlvPowerQueryManager& manager)
{
    XmlTestDoc out;
    manager._SerializePLVX(out.block);
    return out.Out();
}

// The queries of a text whose document element holds the manager; false when the
// text is no document.
bool Read(const std::string& text, CPlvPowerQueryManager& manager, uint32_t* itemElements)
{
    IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
    CKwzComPtr<IKWZXMLDocument> document(dom->parseDocument(text.c_str()));
    CKwzComPtr<IKWZXMLElement> root(document ? document->getDocumentElement() : nullptr);
    if (!root)
        return false;
    CKwzXMLBlock block;
    block._SetXMLDoc(document);
    block.SetAccessMode(1);
    block._SetParentElement(root);
    manager._SerializePLVX(block);
    CKwzComPtr<IKWZXMLNodeList> items(root->getElementsByTagName(L"m:powerItem"));
    *itemElements = items ? items->getLength() : 0;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPlvPowerQueryManager read;
    uint32_t elements = 0;
    if (!Read(std::string(reinterpret_cast<const char*>(data), size), read, &elements))
        return 0;
    if (read.GetCount() > elements + 16)
        std::abort();
    const std::string first = Written(read);
    CPlvPowerQueryManager again;
    if (!Read(first, again, &elements) || Written(again) != first)
        std::abort();
    return 0;
}
