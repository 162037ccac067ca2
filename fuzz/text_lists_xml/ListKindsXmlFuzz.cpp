// Feeds arbitrary document text to the "m:paraList" readers of a shape object's
// caption and of a topic's text, whose list elements carry the sub-list's attributes
// and each kind's own. Whatever is read must hold what any text list holds and write
// and read back to the same paragraphs, text and properties.
#include <cstdint>
#include <string>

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
    const std::string text(reinterpret_cast<const char*>(data), size);
    XmlTestDoc input(text.c_str());
    if (!input.root)
        return 0;
    ParaShapeEnv env;
    const bool previous = KwzSetThrowMode(true);
    TestOwner owner;
    CheckListXml<FuzzList<CPlvCaption>>(input, &owner);
    CheckListXml<FuzzList<CPlvSomaTextList>>(input, &owner);
    KwzSetThrowMode(previous);
    return 0;
}
