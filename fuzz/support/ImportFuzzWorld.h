// What the importer harnesses need besides the document world, made once: the undo
// layer and the editing controllers, the filter manager (for the template) and the
// default template itself; and the round trip every imported book must survive: saved
// as a document and opened back, it has the same sheets, trees, items and texts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/TopicMapChecks.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/ScopedUndoLayer.h"
#include "tests/engine/support/ViewContainerSlot.h"

struct ImportFuzzWorld {
    ImportFuzzWorld()
    {
        DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
        world.engine.filterManager = &manager;
        host.converts = false;
        FuzzCheck(_IntAddPathVar(L"Contents", world.folder.Path().wstring().c_str()));
        CPlvBook* theme = world.NewBook();
        CPlvxDocumentSave saver(theme);
        const std::wstring path = world.folder.WideFile("Default.qdmt");
        FuzzCheck(saver.AttachXMLFactory() && saver.Process(path.c_str(), L"") && saver._SavePackage(path.c_str()));
        DocumentFuzzWorld::Release(theme);
    }
    static ImportFuzzWorld& Get()
    {
        static ImportFuzzWorld world;
        return world;
    }
    FakeHostTable host;
    ScopedUndoLayer undoLayer;
    ViewContainerSlot views;
    CPlvFilterManager manager;
};

// Every topic's text in tree order, paragraphs joined by CR.
inline std::vector<std::wstring> ImportedTexts(CPlvBook* book)
{
    std::vector<std::wstring> texts;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        CPlvNeuronTreeT& tree = sheet->_GetRootNerve()->_GetTree();
        for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
            std::wstring text;
            PlvAppendListPlainText((*it)->_GetMainTextList(), PlvPlainTextForm::TopicText, text);
            texts.push_back(text);
        }
    }
    return texts;
}

// Each sheet's map signature without the container's GUID, which is the sheet's own.
inline std::vector<std::vector<std::wstring>> ImportedSignatures(CPlvBook* book)
{
    std::vector<std::vector<std::wstring>> maps;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        std::vector<std::wstring> signature = MapSignature(*sheet->_GetRootNerve());
        signature.pop_back();
        maps.push_back(signature);
    }
    return maps;
}

// Whether the engine's temporary XML folder holds nothing an import left behind.
inline bool ImportTempFilesGone()
{
    const std::filesystem::path dir = DocumentFuzzWorld::Get().folder.Path() / "PloraVine1" / "XML";
    std::error_code error;
    return !std::filesystem::exists(dir, error) || std::filesystem::is_empty(dir, error);
}

// The texts an importer's check compares, in tree order.
using ImportTextsProc = std::vector<std::wstring> (*)(CPlvBook* book);

// The book saved as a document and opened back is the same book: the same content,
// signatures and texts (the topics' own, or what the importer's check reads).
inline void CheckImportRoundTrip(CPlvBook* book, ImportTextsProc texts = ImportedTexts)
{
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    const std::wstring saved = world.folder.WideFile("saved.qdm");
    {
        CPlvxDocumentSave saver(book);
        FuzzCheck(saver.AttachXMLFactory() && saver.Process(saved.c_str(), L"") && saver._SavePackage(saved.c_str()));
    }
    CPlvBook* again = world.NewBook();
    again->DeleteSheet(-1);
    CPlvxDocumentLoad loader(again);
    FuzzCheck(loader.AttachXMLFactory() && loader._OpenPackage(saved.c_str()) && loader.Process(saved.c_str(), L""));
    FuzzCheck(DocumentFuzzWorld::Content(again) == DocumentFuzzWorld::Content(book));
    FuzzCheck(ImportedSignatures(again) == ImportedSignatures(book));
    FuzzCheck(texts(again) == texts(book));
    DocumentFuzzWorld::Release(again);
}
