// Any bytes as an ".xmind" file, discovered and imported through the XMind filter into a
// new book. Checks that an import never succeeds for a file discovery refuses as no
// package, that no temporary file outlives either call, and that a book the import
// answered true for has a sheet and saves and opens back with the same sheets, trees,
// items and texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "filters/xmind/CXMindItem.h"
#include "fuzz/support/ImportFuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    FuzzCheck(world.folder.Write("input.xmind", data, size));
    const std::wstring input = world.folder.WideFile("input.xmind");
    CXMindItem item;
    const bool discovered = item.Discovery(input.c_str());
    FuzzCheck(ImportTempFilesGone());
    CPlvBook* book = world.NewBook();
    book->DeleteSheet(-1);
    const bool imported = item.ImportDirect(book, input.c_str(), L"");
    FuzzCheck(ImportTempFilesGone());
    // A file with a readable "content.xml" is discovered: the import reads nothing else.
    FuzzCheck(discovered || !imported);
    if (imported) {
        FuzzCheck(book->GetSheetCount() > 0);
        CheckImportRoundTrip(book);
    }
    DocumentFuzzWorld::Release(book);
    return 0;
}
