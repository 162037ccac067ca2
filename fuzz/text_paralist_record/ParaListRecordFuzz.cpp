// Reads arbitrary bytes as the record form of a text list. Whatever is read must hold
// whole control groups ended by a paragraph end, runs and tags inside the cells, and a
// control object on every object-carrying group; it must then write and read back to
// the same paragraphs and text.
#include <cstdint>

#include "engine/text/CPlvColDef.h"
#include "engine/text/PlvFieldKinds.h"
#include "fuzz/support/ParaListRoundTrip.h"
#include "storage/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = PlvRegisterFieldKinds() && PlvRegisterColDef();
    FuzzCheck(registered);
    ParaShapeEnv env;
    const bool previous = KwzSetThrowMode(true);
    TestOwner owner;
    CheckListRecords<TestList>(data, size, &owner);
    KwzSetThrowMode(previous);
    return 0;
}
