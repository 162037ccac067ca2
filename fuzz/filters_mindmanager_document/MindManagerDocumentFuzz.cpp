// Any bytes as the "Document.xml" of a package that holds the four schema parts and the
// parts a map's items name (a custom icon, a picture, a background picture and two
// attached files), so the readers are reached without the zip layer in the way, imported through the MindManager
// filter into a new book and checked (fuzz/support/MindManagerFuzzImport.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/ImportFuzzWorld.h"
#include "fuzz/support/MindManagerFuzzImport.h"
#include "storage/zip/PVXMLStorage.h"

namespace {

// A picture of one red pixel.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                              0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                              0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
                              0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92,
                              0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

bool Pack(const std::wstring& path, const uint8_t* data, size_t size)
{
    static const char kSchema[] = "<schema/>";
    static const char kFile[] = "attached file";
    PVXMLStorage package;
    bool packed = package.AddMemoryItem(L"Document.xml", data, static_cast<uint32_t>(size));
    for (const wchar_t* name : {L"xsd/MindManagerApplication.xsd", L"xsd/MindManagerCore.xsd",
                                L"xsd/MindManagerDelta.xsd", L"xsd/MindManagerPrimitive.xsd"})
        packed = packed && package.AddMemoryItem(name, kSchema, sizeof kSchema - 1);
    for (const wchar_t* name : {L"icons/custom1.png", L"bin/p.png", L"bin/back.png"})
        packed = packed && package.AddMemoryItem(name, kPng, sizeof kPng);
    for (const wchar_t* name : {L"bin/a.txt", L"bin/b.txt"})
        packed = packed && package.AddMemoryItem(name, kFile, sizeof kFile - 1);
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
