// Any bytes as a ".mmap" package imported through the MindManager filter into a new book
// and checked (fuzz/support/MindManagerFuzzImport.h), the topics bounded by the size of the
// document part inflated: the zip layer and the readers together.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/ImportFuzzWorld.h"
#include "fuzz/support/MindManagerFuzzImport.h"
#include "storage/zip/PVXMLStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    FuzzCheck(world.folder.Write("input.mmap", data, size));
    const std::wstring path = world.folder.WideFile("input.mmap");
    // Deflated, a few bytes make many topics: the document's own size bounds them.
    PVXMLStorage package;
    const uint32_t documentBytes = package.Open(path.c_str()) ? package.GetEntrySize(L"Document.xml") : 0;
    package.Close();
    MindManagerFuzzImport(path, documentBytes);
    return 0;
}
