// What the fuzz targets of the importers share: the world an import needs besides the
// document world (undo layer, editing controllers, the filter manager and the default
// template, made once), the map signatures of a book, and the check that an imported
// book saves and opens back with the same sheets, tree and texts.
#pragma once

#include <string>
#include <vector>

#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/model/nerve/CPlvRootNerve.h"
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

// Each sheet's map signature without the sheet's own GUID.
inline std::vector<std::vector<std::wstring>> ImportSignatures(CPlvBook* book)
{
    std::vector<std::vector<std::wstring>> maps;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        std::vector<std::wstring> signature = MapSignature(*sheet->_GetRootNerve());
        // The container's GUID, last, is the sheet's own.
        signature.pop_back();
        maps.push_back(signature);
    }
    return maps;
}

// Saves the book and opens it into another: the same content, signatures and texts.
template <class Texts>
void CheckImportRoundTrip(CPlvBook* book, Texts texts)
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
    FuzzCheck(ImportSignatures(again) == ImportSignatures(book));
    FuzzCheck(texts(again) == texts(book));
    DocumentFuzzWorld::Release(again);
}
