// An engine with its containers, binary-data manager, temporary storage and XML factory,
// entered as the process's engine for a test, with "${Temp}" bound to a private folder:
// what a document save or load needs. Packages are read back entry by entry and can be
// rebuilt with entries left out or replaced.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/xml/IKWZXML.h"
#include "storage/zip/PVXMLStorage.h"
#include "storage/zip/ZipResolver.h"
#include "tests/engine/support/BinDataTestEnv.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/storage/support/PackageEntries.h"

class DocumentWorld {
public:
    DocumentWorld()
    {
        EXPECT_TRUE(tempStorage.Create(Path("engine-temp.cfb").c_str(), 0, false));
        EXPECT_EQ(manager._AttachTempStorage(&tempStorage), 1);
        engine.binData = &manager;
        engine.tempStorage = &tempStorage;
        engine.xml = GetXMLFactory();
        engine.sheetContainer = &sheets;
        engine.bookContainer = &books;
        m_previous = std::exchange(g_pPlvEngine, &engine);
    }
    ~DocumentWorld()
    {
        uint32_t cursor = books.EnumBook();
        while (IPlvBook* book = books.NextBook(cursor))
            book->DeleteSheet(-1);
        g_pPlvEngine = m_previous;
    }
    DocumentWorld(const DocumentWorld&) = delete;
    DocumentWorld& operator=(const DocumentWorld&) = delete;

    std::wstring Path(const std::string& name) const { return TempFolderVar::Wide(folder.dir / name); }

    // A book with count sheets titled "S1", "S2", ..., marked unchanged.
    CPlvBook* NewBook(int count)
    {
        auto* book = dynamic_cast<CPlvBook*>(books.NewBook());
        for (int i = 1; i <= count; ++i)
            dynamic_cast<CPlvSheet*>(book->NewSheet(&sheets))->_SetTitle((L"S" + std::to_wstring(i)).c_str(), false);
        book->SetModified(0, true);
        return book;
    }
    // A run and the package write, as the native filter drives them.
    bool Save(CPlvBook* book, const std::wstring& path, const wchar_t* options = L"")
    {
        CPlvxDocumentSave saver(book);
        return saver.AttachXMLFactory() && saver.Process(path.c_str(), options) && saver._SavePackage(path.c_str());
    }
    bool Load(CPlvBook* book, const std::wstring& path, const wchar_t* options = L"")
    {
        CPlvxDocumentLoad loader(book);
        return loader.AttachXMLFactory() && loader._OpenPackage(path.c_str()) && loader.Process(path.c_str(), options);
    }

    // The entries of a package with their bytes, in package order.
    static std::vector<std::pair<std::wstring, std::string>> Entries(const std::wstring& path)
    {
        return PackageEntries(path);
    }
    static std::vector<std::wstring> EntryNames(const std::wstring& path)
    {
        std::vector<std::wstring> names;
        for (const auto& entry : Entries(path))
            names.push_back(entry.first);
        return names;
    }
    static std::string Entry(const std::wstring& path, const std::wstring& name)
    {
        for (const auto& entry : Entries(path))
            if (entry.first == name)
                return entry.second;
        return "";
    }
    // Writes the package's entries again to target: without the names in drop, with
    // the texts of replace in place of theirs.
    static bool Rewrite(const std::wstring& source, const std::wstring& target, const std::vector<std::wstring>& drop,
                        const std::map<std::wstring, std::string>& replace = {})
    {
        PVXMLStorage out;
        for (const auto& [name, bytes] : Entries(source)) {
            if (std::find(drop.begin(), drop.end(), name) != drop.end())
                continue;
            const auto it = replace.find(name);
            const std::string& data = it != replace.end() ? it->second : bytes;
            out.AddMemoryItem(name.c_str(), data.data(), static_cast<uint32_t>(data.size()));
        }
        return out.Save(target.c_str());
    }
    // The files left in the folders of the part and thumbnail temporary files.
    std::vector<std::filesystem::path> TempFiles() const
    {
        std::vector<std::filesystem::path> files;
        for (const char* sub : {"PloraVine1/XML", "PloraVine1"}) {
            const std::filesystem::path dir = folder.dir / sub;
            if (!std::filesystem::exists(dir))
                continue;
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        return files;
    }

    TempFolderVar folder;
    CKwzMainStorage tempStorage;
    CPlvBinDataManager manager;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};

private:
    IPlvEngine* m_previous = nullptr;
};
