// Any bytes as a ".mmap" package imported through the MindManager filter into a new book
// and checked (fuzz/support/MindManagerFuzzImport.h): the zip layer and the readers
// together.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/ImportFuzzWorld.h"
#include "fuzz/support/MindManagerFuzzImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    FuzzCheck(world.folder.Write("input.mmap", data, size));
    MindManagerFuzzImport(world.folder.WideFile("input.mmap"), size);
    return 0;
}
