// Any bytes as the "Document.xml" of a package that holds the four schema parts, so the
// readers are reached without the zip layer in the way, imported through the MindManager
// filter into a new book and checked (fuzz/support/MindManagerFuzzImport.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/ImportFuzzWorld.h"
#include "fuzz/support/MindManagerFuzzImport.h"
#include "storage/zip/PVXMLStorage.h"

namespace {

bool Pack(const std::wstring& path, const uint8_t* data, size_t size)
{
    static const char kSchema[] = "<schema/>";
    PVXMLStorage package;
    bool packed = package.AddMemoryItem(L"Document.xml", data, static_cast<uint32_t>(size));
    for (const wchar_t* name : {L"xsd/MindManagerApplication.xsd", L"xsd/MindManagerCore.xsd",
                                L"xsd/MindManagerDelta.xsd", L"xsd/MindManagerPrimitive.xsd"})
        packed = packed && package.AddMemoryItem(name, kSchema, sizeof kSchema - 1);
    return packed && package.Save(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    const std::wstring path = world.folder.WideFile("input.mmap");
    FuzzCheck(Pack(path, data, size));
    MindManagerFuzzImport(path, size);
    return 0;
}
