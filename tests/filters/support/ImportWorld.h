// The engine the filter tests import into and export from: the document tests' books,
// sheets, binary data and XML, the real filter manager with the filter library
// installed, real editing controllers and undo managers, the fake host table, and
// "${Contents}" bound to the scratch folder, which holds the Default.qdmt made here: a
// theme of one sheet. The drawing facade is started, as shapes and pictures need it. Everything the world installs is
// put back when it goes.
#pragma once

#include <filesystem>
#include <string>

#include "engine/book/CPlvBook.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/files/filter/IPlvFilterLibrary.h"
#include "engine/shell/core/CDummyPlvEngineSite.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "filters/library/CFilterLibraryItem.h"
#include "filters/library/PlvFiltersInstall.h"
#include "foundation/KwzPathVar.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/ScopedDrawing.h"
#include "tests/engine/support/ScopedUndoLayer.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/support/PlvTempFolder.h"

class ImportWorld {
public:
    ImportWorld()
    {
        CPlvFilterManager::_LastUsedFilter() = nullptr;
        // The engine fills the shared shape tables' default records at start; without
        // them the first format an import makes takes the id every default text holds,
        // and every text of the process shows it.
        if (GetPlvCharShapeTbl()->_Get(0) == nullptr) {
            EXPECT_EQ(PlvInitShapeTables(), 0);
        }
        PlvFiltersInstall();
        // The items live for the process: no test sees the options an earlier one left.
        for (CFilterLibraryItem* item = CFilterLibraryItem::s_pRoot; item != nullptr; item = item->GetNext())
            for (bool import : {true, false})
                item->_GetOptions(import) = CKwzParameterSet();
        world.engine.filterManager = &manager;
        world.engine.site = &site;
        world.engine.presentEngine = drawing.engine;
        // Picture records count their references in the facade's host, which the
        // application binds to the engine's binary data; unbound, a record keeps an id
        // its importer has already given back.
        drawing.engine->SetHost(&world.manager);
        EXPECT_TRUE(_IntAddPathVar(L"Contents", TempFolderVar::Wide(world.folder.dir).c_str()));
        CPlvBook* theme = world.NewBook(1);
        EXPECT_TRUE(world.Save(theme, world.Path("Default.qdmt")));
        theme->Release();
    }
    ~ImportWorld()
    {
        CPlvFilterManager::_LastUsedFilter() = nullptr;
        drawing.engine->SetHost(nullptr);
    }
    ImportWorld(const ImportWorld&) = delete;
    ImportWorld& operator=(const ImportWorld&) = delete;

    std::wstring Path(const std::string& name) const { return world.Path(name); }
    std::filesystem::path File(const std::string& name) const { return world.folder.dir / name; }
    // Writes the bytes to the scratch folder; answers the file's path.
    std::wstring Write(const std::string& name, const std::string& bytes) const
    {
        PlvWriteText(File(name), bytes);
        return Path(name);
    }
    // A book of count sheets "S1", ... as DocumentWorld makes them.
    CPlvBook* NewBook(int count) { return world.NewBook(count); }
    // A new book with the file opened into it through the filter, as the host's open
    // does; released and null when the open fails.
    CPlvBook* OpenBook(const std::wstring& path, const wchar_t* filterID)
    {
        CPlvBook* book = world.NewBook(0);
        wchar_t filter[KWZFILTER_NAME_SIZE] = {};
        std::wcsncpy(filter, filterID, KWZFILTER_NAME_SIZE - 1);
        if (book->Open(path.c_str(), filter, L";autosave:false;currentframe:true"))
            return book;
        book->Release();
        return nullptr;
    }

    PlvMapFilterLibrary::Scoped maps{nullptr};
    PlvTextFilterLibrary::Scoped texts{nullptr};
    FakeHostTable host;
    ScopedUndoLayer undoLayer;
    ViewContainerSlot views;
    ScopedDrawing drawing;
    DocumentWorld world;
    CDummyPlvEngineSite site;
    CPlvFilterManager manager;
};
