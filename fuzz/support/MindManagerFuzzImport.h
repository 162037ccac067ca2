// The MindManager fuzz targets' import and checks: the package imported through the
// filter into a new book; when that answers true, every title and note holds no control
// character but the tab and the paragraph end, the map has no more topics and notes than
// the document part has bytes (each takes an element) nor more topics than the import's
// budget for a file of the package's size, a second import of the same package gives the
// same topics and texts, no temporary file of the parts it read is left, and the book
// saves and opens back with the same sheets, tree, items and texts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/CImportLimits.h"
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

// The topics and notes of the book, and no more than the document's inflated bytes.
inline void CheckTexts(const std::vector<std::wstring>& texts, const std::wstring& path, size_t documentBytes)
{
    FuzzCheck(texts.size() <= documentBytes);
    const auto topics = std::count_if(texts.begin(), texts.end(),
                                      [](const std::wstring& text) { return text.rfind(L"note: ", 0) != 0; });
    FuzzCheck(uint64_t(topics) <= CImportLimits(path.c_str()).TopicBudget() + 1);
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

// Imports the package at the path, whose document part inflates to documentBytes, and
// checks what it made.
inline void MindManagerFuzzImport(const std::wstring& path, size_t documentBytes)
{
    using namespace mindmanager_fuzz;
    CMindManagerItem item;
    CPlvBook* book = Import(item, path);
    FuzzCheck(ImportTempFilesGone());
    if (book == nullptr)
        return;
    const std::vector<std::wstring> texts = Texts(book);
    CheckTexts(texts, path, documentBytes);
    CPlvBook* second = Import(item, path);
    FuzzCheck(second != nullptr);
    FuzzCheck(Texts(second) == texts);
    FuzzCheck(ImportedSignatures(second).size() == ImportedSignatures(book).size());
    DocumentFuzzWorld::Release(second);
    CheckImportRoundTrip(book, Texts);
    DocumentFuzzWorld::Release(book);
}
