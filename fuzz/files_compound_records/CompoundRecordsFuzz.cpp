// Feeds arbitrary bytes to the compound-storage loader as the records of a byte stream
// (record 16, the id-map counts, the shared tables, then the first sheet's records and
// topic tree). A load either fails, or gives a book that saves as a package whose
// reopening keeps its sheets and maps: titles, topic trees with their names, items of
// the same kinds with the same links and field texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/files/CPlvDocumentLoad.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "storage/stream/CKwzMemFile.h"

namespace {

bool LoadPackage(CPlvBook* book, const std::wstring& path)
{
    CPlvxDocumentLoad loader(book);
    return loader.AttachXMLFactory() && loader._OpenPackage(path.c_str()) && loader.Process(path.c_str(), L"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    CPlvBook* book = world.NewBook();
    void* copy = std::malloc(size == 0 ? 1 : size);
    FuzzCheck(copy != nullptr);
    if (size != 0)
        std::memcpy(copy, data, size);
    CKwzMemFile stream(copy, static_cast<uint32_t>(size));
    stream.SetAccessMode(KWZ_ACCESS_READ);
    bool loaded = false;
    {
        CPlvDocumentLoad loader(book);
        loaded = loader.ProcessStream(&stream, L"");
    }
    // Every sheet keeps a central topic, whatever the load did.
    for (uint32_t i = 0; i < book->GetSheetCount(); ++i)
        FuzzCheck(book->_GetSheet(i)->_GetRootNerve()->_GetHeadNeuron() != nullptr);
    if (loaded) {
        const std::wstring output = world.folder.WideFile("compound.qdm");
        {
            CPlvxDocumentSave saver(book);
            FuzzCheck(saver.AttachXMLFactory() && saver.Process(output.c_str(), L"") &&
                      saver._SavePackage(output.c_str()));
        }
        CPlvBook* again = world.NewBook();
        FuzzCheck(LoadPackage(again, output));
        FuzzCheck(DocumentFuzzWorld::Content(again) == DocumentFuzzWorld::Content(book));
        DocumentFuzzWorld::Release(again);
    }
    DocumentFuzzWorld::Release(book);
    return 0;
}
