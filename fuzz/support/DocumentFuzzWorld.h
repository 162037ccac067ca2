// What a document load or save needs in a fuzz harness, made once per process: a
// scratch folder bound as "${Temp}", the engine's temporary storage, a binary-data
// manager, the sheet and book containers and the XML factory, behind the process's
// engine. Books made here are released with their sheets after each input.
#pragma once

#include <string>
#include <vector>

#include "drawing/records/PresentRecordTables.h"
#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/styles/CPlvThemeColor.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/xml/IKWZXML.h"
#include "tests/engine/support/PlvEngineDoubles.h"

class DocumentFuzzWorld {
public:
    static DocumentFuzzWorld& Get()
    {
        static DocumentFuzzWorld world;
        return world;
    }

    // A book of one empty sheet.
    CPlvBook* NewBook()
    {
        auto* book = dynamic_cast<CPlvBook*>(books.NewBook());
        FuzzCheck(book != nullptr && book->NewSheet(&sheets) != nullptr);
        return book;
    }
    static void Release(CPlvBook* book)
    {
        book->DeleteSheet(-1);
        book->Release();
    }
    // Per sheet: its title and its number of topics.
    static std::vector<std::pair<std::wstring, size_t>> Outline(CPlvBook* book)
    {
        std::vector<std::pair<std::wstring, size_t>> outline;
        uint32_t cursor = book->_EnumSheet();
        while (CPlvSheet* sheet = book->_NextSheet(cursor))
            outline.emplace_back(sheet->_GetTitle(), sheet->_GetRootNerve()->_GetTree()._GetNeuronCount());
        return outline;
    }

    ScratchFolder folder;
    CKwzMainStorage tempStorage;
    CPlvBinDataManager manager;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};

private:
    DocumentFuzzWorld()
    {
        // The process-wide tables the books hold ids of are made first, so they outlive
        // this world at the end of the process.
        GetPlvCharShapeTbl();
        GetPlvParaShapeTbl();
        GetPlvTabDefTbl();
        GetPlvNumberingShapeTbl();
        GetPlvBulletShapeTbl();
        GetPlvThemeColorTbl();
        GetPresentShapeTbl();
        _IntSystemReleasePath();
        FuzzCheck(_IntAddPathVar(L"Temp", folder.Path().wstring().c_str()));
        FuzzCheck(tempStorage.Create(folder.WideFile("engine-temp.cfb").c_str(), 0, false));
        FuzzCheck(manager._AttachTempStorage(&tempStorage) == 1);
        engine.binData = &manager;
        engine.tempStorage = &tempStorage;
        engine.xml = GetXMLFactory();
        engine.sheetContainer = &sheets;
        engine.bookContainer = &books;
        g_pPlvEngine = &engine;
    }
};
