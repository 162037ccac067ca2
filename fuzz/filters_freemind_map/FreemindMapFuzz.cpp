// Any bytes as a ".mm" map imported through its filter item into a new book. When the
// import answers true: no more topics than input bytes, and the book saves and opens back
// with the same sheets, tree, items, topic texts and note texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/freemind/CFreeMindItem.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/ImportFuzzWorld.h"

namespace {

// Every topic's text, then every topic's note text (empty for a topic without a note),
// each in tree order.
std::vector<std::wstring> TopicAndNoteTexts(CPlvBook* book)
{
    std::vector<std::wstring> texts = ImportedTexts(book);
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        CPlvNeuronTreeT& tree = sheet->_GetRootNerve()->_GetTree();
        for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
            std::wstring text;
            if (CPlvSomaComponent* note = (*it)->_GetSoma(PLVCTRLID_NOTE))
                PlvAppendListPlainText(note->_GetFirstList(0), PlvPlainTextForm::TopicText, text);
            texts.push_back(text);
        }
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    FuzzCheck(world.folder.Write("input.mm", data, size));
    const std::wstring input = world.folder.WideFile("input.mm");
    CFreeMindItem item;
    CPlvBook* book = world.NewBook();
    book->DeleteSheet(-1);
    if (item.ImportDirect(book, input.c_str(), L"")) {
        FuzzCheck(ImportedTexts(book).size() <= size);
        CheckImportRoundTrip(book, TopicAndNoteTexts);
    }
    DocumentFuzzWorld::Release(book);
    return 0;
}
