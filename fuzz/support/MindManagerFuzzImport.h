// The MindManager fuzz targets' import and checks: the package imported through the
// filter into a new book; when that answers true, every title and note holds no control
// character but the tab and the paragraph end, the map has no more topics than the input
// has bytes, a second import of the same package gives the same topics and texts, no
// temporary file of the parts it read is left, and the book saves and opens back with
// the same sheets, tree, items and texts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/mindmanager/CMindManagerItem.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/ImportFuzzWorld.h"

namespace mindmanager_fuzz {

// Every topic's text and note text in tree order, paragraphs joined by CR.
inline std::vector<std::wstring> Texts(CPlvBook* book)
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

inline void CheckTexts(const std::vector<std::wstring>& texts, size_t inputSize)
{
    FuzzCheck(texts.size() <= inputSize + 1);
    for (const std::wstring& text : texts)
        for (const wchar_t cell : text) {
            const auto c = static_cast<uint32_t>(cell);
            FuzzCheck(c >= 32 || c == L'\t' || c == L'\r');
        }
}

// A new book with the package imported; null when the import answers false.
inline CPlvBook* Import(CMindManagerItem& item, const std::wstring& path)
{
    CPlvBook* book = DocumentFuzzWorld::Get().NewBook();
    book->DeleteSheet(-1);
    if (item.ImportDirect(book, path.c_str(), L""))
        return book;
    DocumentFuzzWorld::Release(book);
    return nullptr;
}

}  // namespace mindmanager_fuzz

// Imports the package at the path, input size bytes long, and checks what it made.
inline void MindManagerFuzzImport(const std::wstring& path, size_t size)
{
    using namespace mindmanager_fuzz;
    CMindManagerItem item;
    CPlvBook* book = Import(item, path);
    FuzzCheck(ImportTempFilesGone());
    if (book == nullptr)
        return;
    const std::vector<std::wstring> texts = Texts(book);
    CheckTexts(texts, size);
    CPlvBook* second = Import(item, path);
    FuzzCheck(second != nullptr);
    FuzzCheck(Texts(second) == texts);
    FuzzCheck(ImportedSignatures(second).size() == ImportedSignatures(book).size());
    DocumentFuzzWorld::Release(second);
    CheckImportRoundTrip(book, Texts);
    DocumentFuzzWorld::Release(book);
}
