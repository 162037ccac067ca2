// Feeds arbitrary bytes to the document loader as a package, with the zip reader's
// limits in force. A load either fails or gives a book that saves, and whose saved
// package opens again into the same sheets and maps: titles, topic trees with their
// names, items of the same kinds with the same links and field texts. Only a book whose
// load told of a payload it could not read may have its save refused, and then for
// that reason.
#include <cstddef>
#include <cstdint>

#include "engine/book/PlvLeftOutFiles.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "engine/shell/PlvLoadString.h"
#include "fuzz/support/DocumentFuzzWorld.h"

namespace {
bool Load(CPlvBook* book, const std::wstring& path)
{
    CPlvxDocumentLoad loader(book);
    return loader.AttachXMLFactory() && loader._OpenPackage(path.c_str()) && loader.Process(path.c_str(), L"");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    FuzzCheck(world.folder.Write("input.qdm", data, size));
    const std::wstring input = world.folder.WideFile("input.qdm");
    CPlvBook* book = world.NewBook();
    PlvLeftOutFiles::Clear();
    if (Load(book, input)) {
        const std::wstring output = world.folder.WideFile("output.qdm");
        bool saved = false;
        {
            PlvLastErrorMesgID() = PLVERRORMESGID{};
            CPlvxDocumentSave saver(book);
            saved =
                saver.AttachXMLFactory() && saver.Process(output.c_str(), L"") && saver._SavePackage(output.c_str());
        }
        FuzzCheck(saved || (PlvLeftOutFiles::Count() != 0 && PlvLastErrorMesgID().key == "ENGINE_IDS_CONTENT_MISSING"));
        if (!saved) {
            DocumentFuzzWorld::Release(book);
            return 0;
        }
        CPlvBook* again = world.NewBook();
        FuzzCheck(Load(again, output));
        FuzzCheck(DocumentFuzzWorld::Content(again) == DocumentFuzzWorld::Content(book));
        DocumentFuzzWorld::Release(again);
    }
    DocumentFuzzWorld::Release(book);
    return 0;
}
