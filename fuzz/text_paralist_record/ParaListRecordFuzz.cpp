// Reads arbitrary bytes as the record form of a text list. Whatever is read must hold
// whole control groups ended by a paragraph end, runs and tags inside the cells, and a
// control object on every object-carrying group; it must then write and read back to
// the same paragraphs and text.
#include <cstdint>

#include "fuzz/support/ParaListRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzListRecords<TestList>(data, size);
    return 0;
}
