// Arbitrary bytes opened as a compound-storage book file. A load either fails, leaving
// every sheet of the book with a central topic, or gives a book that saves as a
// compound file and loads back with the same sheets and maps: titles, topic trees with
// their names, items of the same kinds with the same links and field texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/CPlvDocumentLoad.h"
#include "engine/files/CPlvDocumentSave.h"
#include "fuzz/support/DocumentFuzzWorld.h"

namespace {

bool Load(CPlvBook* book, const std::wstring& path)
{
    CPlvDocumentLoad loader(book);
    return loader.Process(path.c_str(), L"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    const std::wstring input = world.folder.WideFile("input.qdm");
    FuzzCheck(world.folder.Write("input.qdm", data, size));
    CPlvBook* book = world.NewBook();
    const bool loaded = Load(book, input);
    for (uint32_t i = 0; i < book->GetSheetCount(); ++i)
        FuzzCheck(book->_GetSheet(i)->_GetRootNerve()->_GetHeadNeuron() != nullptr);
    if (loaded) {
        const std::wstring output = world.folder.WideFile("again.qdm");
        {
            CPlvDocumentSave saver(book);
            FuzzCheck(saver.Process(output.c_str(), L""));
        }
        CPlvBook* again = world.NewBook();
        FuzzCheck(Load(again, output));
        FuzzCheck(DocumentFuzzWorld::Content(again) == DocumentFuzzWorld::Content(book));
        DocumentFuzzWorld::Release(again);
    }
    DocumentFuzzWorld::Release(book);
    return 0;
}
