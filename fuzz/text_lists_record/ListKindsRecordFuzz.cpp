// Reads arbitrary bytes as the record form of a shape object's caption and of a
// topic's text, whose list records carry the sub-list's property word and each kind's
// own fields. Whatever is read must hold what any text list holds and write and read
// back to the same paragraphs, text and properties.
#include <cstdint>

#include "engine/text/CPlvCaption.h"
#include "engine/text/CPlvColDef.h"
#include "engine/text/CPlvSomaTextList.h"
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
    CheckListRecords<FuzzList<CPlvCaption>>(data, size, &owner);
    CheckListRecords<FuzzList<CPlvSomaTextList>>(data, size, &owner);
    KwzSetThrowMode(previous);
    return 0;
}
