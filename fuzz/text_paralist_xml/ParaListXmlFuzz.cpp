// Feeds arbitrary document text to the "m:paraList" reader. Whatever is read must hold
// whole control groups ended by a paragraph end, runs and tags inside the cells, no
// raw control code outside the groups the elements make, and must write and read back
// to the same paragraphs and text.
#include <cstdint>
#include <string>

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
    const std::string text(reinterpret_cast<const char*>(data), size);
    XmlTestDoc input(text.c_str());
    if (!input.root)
        return 0;
    ParaShapeEnv env;
    const bool previous = KwzSetThrowMode(true);
    TestOwner owner;
    CheckListXml<TestList>(input, &owner);
    KwzSetThrowMode(previous);
    return 0;
}
