// Any bytes as the "Document.xml" of a package that holds the four schema parts, so the
// readers are reached without the zip layer in the way, imported through the MindManager
// filter into a new book. When the import answers true: every title and note holds no
// control character but the tab and the paragraph end, the map has no more topics than
// the document has bytes, a second import of the same package gives the same topics and
// texts, and the book saves and opens back with the same sheets, tree and texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/PlvParaPlainText.h"
#include "filters/mindmanager/CMindManagerItem.h"
#include "foundation/KwzConvert.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/FilterImportFuzz.h"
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

// Every topic's text and note text in tree order, paragraphs joined by CR.
std::vector<std::wstring> Texts(CPlvBook* book)
{
    std::vector<std::wstring> texts;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        CPlvNeuronTreeT& tree = sheet->_GetRootNerve()->_GetTree();
        for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
            std::wstring text;
            PlvAppendListPlainText((*it)->_GetMainTextList(), PlvPlainTextForm::TopicText, text);
            texts.push_back(text);
            int32_t note = (*it)->_GetSomaIndex(PLVCTRLID_NOTE);
            if (CPlvSomaComponent* item = (*it)->_GetNextSoma(&note, PLVCTRLID_NOTE)) {
                text.clear();
                PlvAppendListPlainText(item->_GetFirstList(0), PlvPlainTextForm::TopicText, text);
                texts.push_back(L"note: " + text);
            }
        }
    }
    return texts;
}

void CheckTexts(const std::vector<std::wstring>& texts, size_t inputSize)
{
    FuzzCheck(texts.size() <= inputSize + 1);
    for (const std::wstring& text : texts)
        for (const wchar_t cell : text) {
            const auto c = static_cast<uint32_t>(cell);
            FuzzCheck(c >= 32 || c == L'\t' || c == L'\r');
        }
}

// A new book with the package imported; null when the import answers false.
CPlvBook* Import(CMindManagerItem& item, const std::wstring& path)
{
    CPlvBook* book = DocumentFuzzWorld::Get().NewBook();
    book->DeleteSheet(-1);
    if (item.ImportDirect(book, path.c_str(), L""))
        return book;
    DocumentFuzzWorld::Release(book);
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    const std::wstring path = world.folder.WideFile("input.mmap");
    FuzzCheck(Pack(path, data, size));
    CMindManagerItem item;
    CPlvBook* book = Import(item, path);
    if (book == nullptr)
        return 0;
    const std::vector<std::wstring> texts = Texts(book);
    CheckTexts(texts, size);
    CPlvBook* second = Import(item, path);
    FuzzCheck(second != nullptr);
    FuzzCheck(Texts(second) == texts);
    FuzzCheck(ImportSignatures(second).size() == ImportSignatures(book).size());
    DocumentFuzzWorld::Release(second);
    CheckImportRoundTrip(book, Texts);
    DocumentFuzzWorld::Release(book);
    return 0;
}
