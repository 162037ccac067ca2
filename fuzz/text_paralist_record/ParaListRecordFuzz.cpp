// Reads arbitrary bytes as the record form of a text list. Whatever is read must hold
// whole control groups ended by a paragraph end, runs and tags inside the cells, and a
// control object on every object-carrying group; it must then write and read back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/text/CPlvColDef.h"
#include "engine/text/PlvFieldKinds.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzMemFile.h"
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
        for (uint32_t k = 0; k < plv->_GetLineSegCount(); ++k)
            Check(plv->_GetLineSegBuf(k)->_GetTextPos() <= count);
        para = para->_GetNext();
    } while (para != head);
}

bool Read(CPlvList& list, CPlvCtrl* owner, const uint8_t* data, size_t size)
{
    void* copy = std::malloc(size + 1);
    if (size > 0)
        std::memcpy(copy, data, size);
    CKwzMemFile file(copy, static_cast<uint32_t>(size));
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    try {
        return list._Archive(block, owner);
    } catch (uint32_t) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = PlvRegisterFieldKinds() && PlvRegisterColDef();
    Check(registered);
    ParaShapeEnv env;
    const bool previous = KwzSetThrowMode(true);
    TestOwner owner;
    {
        TestList list;
        if (Read(list, &owner, data, size)) {
            CheckList(list);
            CKwzMemFile file;
            file.Create(KWZ_ACCESS_WRITE);
            CKwzDataBlock block;
            block.Attach(&file, CKwzDataBlock::kReadAheadSize);
            Check(list._Archive(block, &owner));
            block.Close();
            TestList again;
            Check(Read(again, &owner, file.GetData(), file.GetLength()));
            CheckList(again);
            Check(again._GetParaCount() == list._GetParaCount());
        }
    }
    KwzSetThrowMode(previous);
    return 0;
}
