// Feeds arbitrary document text to the "m:paraList" reader. Whatever is read must hold
// whole control groups ended by a paragraph end, runs and tags inside the cells, no
// raw control code outside the groups the elements make, and must write and read back
// to the same paragraphs and text.
#include <cstdint>

#include "fuzz/support/ParaListRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzListXml<TestList>(data, size);
    return 0;
}
