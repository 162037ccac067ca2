// Feeds arbitrary document text to the map readers of the XML form: "m:idea" and the
// nested "m:topicBranch" elements, with the throw mode on and off.
#include <cstdint>
#include <string>

#include "engine/model/CPlvRootNerve.h"
#include "foundation/CKwzComPtr.h"
#include "storage/CKWZXML.h"
#include "storage/CKwzXMLBlock.h"
#include "storage/KwzThrowMode.h"
#include "tests/engine/model/support/ModelTestKinds.h"

namespace {

void LoadMap(IKWZXMLDocument* document, IKWZXMLElement* root, bool throwing)
{
    CPlvMarkerNerve nerve;
    if (!nerve._Init(nullptr, nullptr))
        return;
    CKwzXMLBlock block;
    block._SetXMLDoc(document);
    block.SetAccessMode(1);
    block._SetParentElement(root);
    const bool previous = KwzSetThrowMode(throwing);
    try {
        nerve._SerializePLVX(block);
        uint32_t counter = 0;
        CPlvNeuronTreeT::iterator position(&nerve._GetTree(), 0);
        nerve._LoadTopicBranchPLVX(block, nullptr, counter, position);
    } catch (uint32_t) {
    }
    KwzSetThrowMode(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterTestTextBox();
    const std::string text(reinterpret_cast<const char*>(data), size);
    IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
    CKwzComPtr<IKWZXMLDocument> document(dom->parseDocument(text.c_str()));
    if (!document)
        return 0;
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    if (!root)
        return 0;
    LoadMap(document, root, true);
    LoadMap(document, root, false);
    return 0;
}
