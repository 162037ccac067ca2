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
#include "storage/CKWZXML.h"
#include "storage/CKwzXMLBlock.h"
#include "storage/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckList(const CPlvList& list)
{
    CKwzPara* head = list._GetHeadPara();
    if (head == nullptr)
        return;
    CKwzPara* para = head;
    do {
        auto* plv = static_cast<CPlvPara*>(para);
        const uint32_t count = plv->_GetCharCount();
        Check(count > 0 && plv->_GetChar(count - 1) == KWZ_CH_PARAEND);
        uint32_t pos = 0;
        while (pos + 1 < count) {
            const uint32_t cell = plv->_GetChar(pos);
            Check(cell != KWZ_CH_PARAEND);
            if (KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT))
                Check(plv->_GetCtrl(pos) != nullptr);
            pos += KwzCellGroupSize(cell);
        }
        Check(pos + 1 == count);
        for (uint32_t k = 0; k < plv->_GetCharShapeCount(); ++k)
            Check(plv->_GetCharShapeBuf(k)->_GetStart() < count);
        for (uint32_t k = 0; k < plv->_GetRangeTagCount(); ++k)
            Check(plv->_GetRangeTagBuf(k)->_GetEnd() <= count);
        para = para->_GetNext();
    } while (para != head);
}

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
    Check(registered);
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
            CheckList(list);
            CKwzComPtr<IKWZXMLDocument> out(dom->createDocument(nullptr, nullptr, nullptr));
            CKwzComPtr<IKWZXMLElement> root(out->createElement(L"m:root"));
            out->appendChild(root);
            CKwzXMLBlock block;
            block._SetXMLDoc(out);
            block.SetAccessMode(2);
            block._SetParentElement(root);
            Check(list._SerializePLVX(block, &owner));
            TestList again;
            block.SetAccessMode(1);
            Check(again._SerializePLVX(block, &owner));
            CheckList(again);
            CKwzStringW first;
            CKwzStringW second;
            Check(list._GetText(first, 0) && again._GetText(second, 0));
            Check(first.Compare(second) == 0);
        }
    }
    KwzSetThrowMode(previous);
    return 0;
}
