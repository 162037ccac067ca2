// What every payload test needs: a private folder bound as "${Temp}", the engine's
// temporary compound storage, a binary-data manager with that storage as storage 1,
// and a test engine that answers the manager, so holders and items find it as they
// do in the program. Also a document file over a real zip package in the folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/book/CPlvBinDataManager.h"
#include "engine/files/IPlvNativeFile.h"
#include "foundation/KwzFsPath.h"
#include "foundation/KwzPathVar.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/zip/PVXMLStorage.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/support/PlvTempFolder.h"

// A GUID with only its first field set, as the reserved and built-in GUIDs are.
inline _GUID TestGuid(uint32_t first)
{
    return _GUID{first, 0, 0, {}};
}

// Bound first and released last, so every local copy is gone before the folder is.
class TempFolderVar {
    PlvTempFolder m_folder;

public:
    TempFolderVar()
    {
        _IntSystemReleasePath();
        EXPECT_TRUE(_IntAddPathVar(L"Temp", Wide(dir).c_str()));
    }
    ~TempFolderVar() { _IntSystemReleasePath(); }
    TempFolderVar(const TempFolderVar&) = delete;
    TempFolderVar& operator=(const TempFolderVar&) = delete;

    static std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

    const std::filesystem::path dir = m_folder.Path();
};

class BinDataTestEnv {
public:
    BinDataTestEnv()
    {
        EXPECT_TRUE(tempStorage.Create(Path("engine-temp.cfb").c_str(), 0, false));
        EXPECT_EQ(manager._AttachTempStorage(&tempStorage), 1);
        engine.binData = &manager;
        engine.tempStorage = &tempStorage;
        g_pPlvEngine = &engine;
    }
    ~BinDataTestEnv() { g_pPlvEngine = nullptr; }
    BinDataTestEnv(const BinDataTestEnv&) = delete;
    BinDataTestEnv& operator=(const BinDataTestEnv&) = delete;

    std::wstring Path(const std::string& name) const { return TempFolderVar::Wide(folder.dir / name); }
    // Writes a file of the folder; a modification time other than 0 is set on it.
    std::wstring WriteFile(const std::string& name, const std::string& bytes, time_t modified = 0) const
    {
        std::filesystem::create_directories((folder.dir / name).parent_path());
        std::ofstream(folder.dir / name, std::ios::binary) << bytes;
        if (modified != 0) {
            const utimbuf times{modified, modified};
            utime((folder.dir / name).c_str(), &times);
        }
        return Path(name);
    }
    static std::string ReadFile(const std::wstring& path)
    {
        // The path's UTF-8 bytes, as the engine names the file.
        std::ifstream in(KwzFsPath(path).value_or(std::filesystem::path()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The files under "${Temp}/PloraVine1/Content/", where local copies live.
    std::vector<std::filesystem::path> LocalCopies() const
    {
        std::vector<std::filesystem::path> files;
        const std::filesystem::path content = folder.dir / "PloraVine1" / "Content";
        if (std::filesystem::exists(content))
            for (const auto& entry : std::filesystem::directory_iterator(content))
                files.push_back(entry.path());
        return files;
    }
    CPlvBinDataItem& Item(uint32_t id)
    {
        CPlvBinDataItem* item = manager.GetBinDataItem(id);
        EXPECT_NE(item, nullptr) << "id " << id;
        return *item;
    }

    TempFolderVar folder;
    CKwzMainStorage tempStorage;
    CPlvBinDataManager manager;
    TestEngine engine;
};

// A document file over a zip package at path: entries added while writing go into the
// package when Save runs; Open makes the written package the one entries are read from.
// It is a compound storage as well, so the manager can bind it as a document storage.
class TestPackageFile : public IPlvNativeFile, public CKwzMainStorage {
public:
    explicit TestPackageFile(std::wstring documentPath) : path(std::move(documentPath)) {}

    const wchar_t* _GetPathName() override { return path.c_str(); }
    bool _IsOnlineSubList() override { return false; }
    bool _IsClipboard() override { return false; }
    uint32_t GetFileVersion() override { return 0x10000030; }
    bool HasContentEntry(const wchar_t* name) override { return reader.HasEntry(name); }
    bool AddContentFile(const wchar_t* name, const wchar_t* file) override
    {
        added.emplace_back(name);
        return writer.AddFileItem(name, file);
    }
    bool ExtractContentEntry(const wchar_t* name, const wchar_t* file) override
    {
        return reader.ExtractEntry(name, file);
    }

    bool Save() { return writer.Save(path.c_str()); }
    bool Open() { return reader.Open(path.c_str()); }

    std::wstring path;
    std::vector<std::wstring> added;
    PVXMLStorage writer;
    PVXMLStorage reader;
};
