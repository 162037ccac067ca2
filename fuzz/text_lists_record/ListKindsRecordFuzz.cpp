// Reads arbitrary bytes as the record form of a shape object's caption and of a
// topic's text, whose list records carry the sub-list's property word and each kind's
// own fields. Whatever is read must hold what any text list holds and write and read
// back to the same paragraphs, text and properties.
#include <cstdint>

#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "fuzz/support/ParaListRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzListRecords<FuzzList<CPlvCaption>, FuzzList<CPlvSomaTextList>>(data, size);
    return 0;
}
