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
#include "engine/model/soma/CPlvSomaField.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/TopicMapChecks.h"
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
    // Per sheet: its title, its number of topics and its map as MapSignature sees it
    // (each topic's name, children and item kinds with their links), then the command
    // text of every field item (a hyperlink's target, a note's reference), in order.
    static std::vector<std::wstring> Content(CPlvBook* book)
    {
        std::vector<std::wstring> content;
        uint32_t cursor = book->_EnumSheet();
        while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
            CPlvRootNerve* root = sheet->_GetRootNerve();
            content.emplace_back(sheet->_GetTitle());
            content.push_back(std::to_wstring(root->_GetTree()._GetNeuronCount()));
            const std::vector<std::wstring> map = MapSignature(*root);
            content.insert(content.end(), map.begin(), map.end());
            for (auto it = root->_GetTree().pre_order_begin(); it != root->_GetTree().pre_order_end(); ++it)
                AppendFieldTexts(*it, content);
        }
        return content;
    }

    ScratchFolder folder;
    CKwzMainStorage tempStorage;
    CPlvBinDataManager manager;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};

private:
    static void AppendFieldTexts(CPlvNeuron* topic, std::vector<std::wstring>& content)
    {
        if (topic == nullptr)
            return;
        const int32_t items = topic->_GetSomaListCount() + (topic->_HasMainSoma() ? 1 : 0);
        for (int32_t position = 0; position < items; ++position)
            if (auto* field = dynamic_cast<CPlvSomaField*>(topic->_GetSomaAt(position))) {
                const wchar_t* text = field->_GetText();
                content.emplace_back(text != nullptr ? text : L"");
            }
    }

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
