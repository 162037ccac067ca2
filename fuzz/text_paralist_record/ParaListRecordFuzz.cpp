// Reads arbitrary bytes as the record form of a text list. Whatever is read must hold
// whole control groups ended by a paragraph end, runs and tags inside the cells, and a
// control object on every object-carrying group; it must then write and read back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/text/CPlvColDef.h"
#include "engine/text/PlvFieldKinds.h"
#include "fuzz/support/ParaListChecks.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzMemFile.h"
#include "storage/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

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
    FuzzCheck(registered);
    ParaShapeEnv env;
    const bool previous = KwzSetThrowMode(true);
    TestOwner owner;
    {
        TestList list;
        if (Read(list, &owner, data, size)) {
            CheckParaList(list);
            CKwzMemFile file;
            file.Create(KWZ_ACCESS_WRITE);
            CKwzDataBlock block;
            block.Attach(&file, CKwzDataBlock::kReadAheadSize);
            FuzzCheck(list._Archive(block, &owner));
            block.Close();
            TestList again;
            FuzzCheck(Read(again, &owner, file.GetData(), file.GetLength()));
            CheckParaList(again);
            FuzzCheck(again._GetParaCount() == list._GetParaCount());
        }
    }
    KwzSetThrowMode(previous);
    return 0;
}
