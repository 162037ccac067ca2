// Feeds arbitrary document text to the "m:paraList" reader. Whatever is read must hold
// whole control groups ended by a paragraph end, runs and tags inside the cells, no
// raw control code outside the groups the elements make, and must write and read back
// to the same text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/text/CPlvColDef.h"
#include "engine/text/PlvFieldKinds.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/CKwzStringW.h"
#include "fuzz/support/ParaListChecks.h"
#include "storage/CKWZXML.h"
#include "storage/CKwzXMLBlock.h"
#include "storage/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

bool Read(CPlvList& list, CPlvCtrl* owner, IKWZXMLDocument* document)
{
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    if (!root)
        return false;
    CKwzXMLBlock block;
    block._SetXMLDoc(document);
    block.SetAccessMode(1);
    block._SetParentElement(root);
    try {
        return list._SerializePLVX(block, owner);
    } catch (uint32_t) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = PlvRegisterFieldKinds() && PlvRegisterColDef();
    FuzzCheck(registered);
    const std::string text(reinterpret_cast<const char*>(data), size);
    IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
    CKwzComPtr<IKWZXMLDocument> document(dom->parseDocument(text.c_str()));
    if (!document)
        return 0;
    ParaShapeEnv env;
    const bool previous = KwzSetThrowMode(true);
    TestOwner owner;
    {
        TestList list;
        if (Read(list, &owner, document)) {
            CheckParaList(list);
            CKwzComPtr<IKWZXMLDocument> out(dom->createDocument(nullptr, nullptr, nullptr));
            CKwzComPtr<IKWZXMLElement> root(out->createElement(L"m:root"));
            out->appendChild(root);
            CKwzXMLBlock block;
            block._SetXMLDoc(out);
            block.SetAccessMode(2);
            block._SetParentElement(root);
            FuzzCheck(list._SerializePLVX(block, &owner));
            TestList again;
            block.SetAccessMode(1);
            FuzzCheck(again._SerializePLVX(block, &owner));
            CheckParaList(again);
            CKwzStringW first;
            CKwzStringW second;
            FuzzCheck(list._GetText(first, 0) && again._GetText(second, 0));
            FuzzCheck(first.Compare(second) == 0);
        }
    }
    KwzSetThrowMode(previous);
    return 0;
}
