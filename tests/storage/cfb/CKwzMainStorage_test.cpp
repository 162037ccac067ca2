/*
 * Exercises the main storage wrapper against real compound files written to a temporary folder.
 * Each test builds an image in memory or writes plain bytes, opens it by path, and checks both the
 * returned flag and the state left behind, such as the version, the caller's buffer or the storage
 * pointer. Failure reporting has two inputs, the process's throw mode and a flag passed to opening
 * and creating, and the tests cover how they combine.
 */
#include "storage/cfb/CKwzMainStorage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "storage/cfb/CKwzStream.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

// Copies exactly 16 characters, so no terminator is written, and puts the version at byte offset
// 32. The other bytes stay zero, which lets whole records be compared with ==.
std::vector<uint8_t> DocumentCoreRecord(uint32_t version)
{
    std::vector<uint8_t> record(128, 0);
    std::memcpy(record.data(), "QVT VavoDod Book", 16);
    CfbTestFile::patchU32(record, 32, version);
    return record;
}

// Turns throw mode on for one scope and puts back the previous setting on exit, so a failed check
// or an exception cannot leak the mode into later tests.
class ThrowModeOn {
public:
    ThrowModeOn() : m_previous(KwzSetThrowMode(true)) {}
    ~ThrowModeOn() { KwzSetThrowMode(m_previous); }

private:
    bool m_previous;
};

using CKwzMainStorageTest = StorageTempFolder;

TEST_F(CKwzMainStorageTest, ReadsTheDocumentCoreRecordAndVersion)
{
    CfbTestFile cfb;
    cfb.addStream(L"BookData", std::vector<uint8_t>(6000, 1));
    cfb.addStream(L"DocumentCore", DocumentCoreRecord(0x10000033));
    CKwzMainStorage storage;
    ASSERT_TRUE(storage.Open(WriteFile("book.cfb", cfb.build()).c_str(), 0x10, true));
    // The 0xCC fill differs from the expected record, so a byte the read failed to fill would
    // break the comparison.
    std::vector<uint8_t> record(128, 0xCC);
    EXPECT_TRUE(storage.ReadDocumentCore(record.data()));
    EXPECT_EQ(record, DocumentCoreRecord(0x10000033));
    EXPECT_EQ(storage.GetVersion(), 0x10000033u);
    // A second reader starts at the stream's beginning too.
    std::vector<uint8_t> again(128, 0xCC);
    EXPECT_TRUE(storage.ReadDocumentCore(again.data()));
    EXPECT_EQ(again, record);
    // The file was opened for reading: the record cannot be written back.
    EXPECT_FALSE(storage.WriteDocumentCore(DocumentCoreRecord(5).data()));
    // The refused write carried version 5; the cached version must still be the one read earlier.
    EXPECT_EQ(storage.GetVersion(), 0x10000033u);
}

TEST_F(CKwzMainStorageTest, ShortDocumentCoreKeepsTheVersion)
{
    CfbTestFile cfb;
    // Only 20 of the 128 bytes exist. The read reports failure yet still delivers them, so index
    // 19 changes, index 20 keeps its 0x11 fill, and the version stays 0.
    cfb.addStream(L"DocumentCore", std::vector<uint8_t>(20, 0x41));
    CKwzMainStorage storage;
    ASSERT_TRUE(storage.Open(WriteFile("book.cfb", cfb.build()).c_str(), 0x10, false));
    std::vector<uint8_t> record(128, 0x11);
    EXPECT_FALSE(storage.ReadDocumentCore(record.data()));
    EXPECT_EQ(record[19], 0x41);
    EXPECT_EQ(record[20], 0x11);
    EXPECT_EQ(storage.GetVersion(), 0u);
}

TEST_F(CKwzMainStorageTest, WritesTheRecordIntoAnExistingStream)
{
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", std::vector<uint8_t>(128, 0));
    const std::wstring path = WriteFile("book.cfb", cfb.build());
    {
        // Opened for writing through POLE directly and then attached. The scope closes both
        // objects before the path is reopened, so the final check reads what reached the disk.
        CKwzStorage storage(new POLE::StorageT<void>(path, std::ios_base::out, false), true);
        CKwzMainStorage main;
        ASSERT_TRUE(main.Attach(storage._GetIStorage(), true));
        EXPECT_TRUE(main.WriteDocumentCore(DocumentCoreRecord(0x10000042).data()));
        EXPECT_EQ(main.GetVersion(), 0x10000042u);
    }
    CKwzMainStorage reopened;
    ASSERT_TRUE(reopened.Open(path.c_str(), 0x10, false));
    std::vector<uint8_t> record(128);
    EXPECT_TRUE(reopened.ReadDocumentCore(record.data()));
    EXPECT_EQ(record, DocumentCoreRecord(0x10000042));
}

TEST_F(CKwzMainStorageTest, OpenFailuresLeaveNoStorage)
{
    const std::wstring other = WriteFile("other.txt", std::vector<uint8_t>(600, 'x'));
    CKwzMainStorage storage;
    EXPECT_FALSE(storage.Open(other.c_str(), 0x10, false));
    EXPECT_EQ(storage._GetIStorage(), nullptr);
    EXPECT_FALSE(storage.Open(Path("missing.cfb").c_str(), 0x10, false));
    {
        ThrowModeOn on;
        EXPECT_THROW(storage.Open(other.c_str(), 0x10, true), uint32_t);
        // Even with throw mode on, passing false keeps the failure a plain return value.
        EXPECT_FALSE(storage.Open(other.c_str(), 0x10, false));
    }
    std::vector<uint8_t> record(128);
    EXPECT_FALSE(storage.ReadDocumentCore(record.data()));
}

TEST_F(CKwzMainStorageTest, CreateMakesAnEmptyFileOrFails)
{
    CKwzMainStorage storage;
    const std::wstring path = WriteFile("temp.cfb", std::vector<uint8_t>(100, 1));
    ASSERT_TRUE(storage.Create(path.c_str(), 0x04001012, true));
    EXPECT_NE(storage._GetIStorage(), nullptr);
    storage.Close();
    // Nothing was committed, so the file keeps what it held; a missing file is made.
    EXPECT_EQ(ReadFile("temp.cfb"), std::vector<uint8_t>(100, 1));
    ASSERT_TRUE(storage.Create(Path("new.cfb").c_str(), 0x04001012, true));
    storage.Close();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Path("new.cfb"))));
    EXPECT_TRUE(ReadFile("new.cfb").empty());

    // The parent folders do not exist, so the file cannot be made.
    const std::wstring unreachable = Path("no/such/folder/temp.cfb");
    EXPECT_FALSE(storage.Create(unreachable.c_str(), 0x04001012, false));
    EXPECT_EQ(storage._GetIStorage(), nullptr);
    ThrowModeOn on;
    EXPECT_THROW(storage.Create(unreachable.c_str(), 0x04001012, true), uint32_t);
}

TEST_F(CKwzMainStorageTest, StreamsOpenOnlyOverExistingEntries)
{
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", DocumentCoreRecord(1));
    CKwzMainStorage storage;
    ASSERT_TRUE(storage.Open(WriteFile("book.cfb", cfb.build()).c_str(), 0x10, false));
    CKwzStream stream;
    EXPECT_FALSE(storage.OpenStream(L"Missing", stream, 0x10));
    // Despite its name, this call does not add a missing stream.
    EXPECT_FALSE(storage.OpenOrCreateStream(L"Missing", stream, 0x12));
    EXPECT_FALSE(storage.CreateStream(nullptr, stream, 0x1011));
    {
        ThrowModeOn on;
        // A missing stream is an ordinary result for opening, even in throw mode, whereas creating
        // one throws.
        EXPECT_NO_THROW(storage.OpenStream(L"Missing", stream, 0x10));
        EXPECT_THROW(storage.CreateStream(L"Missing", stream, 0x1011), uint32_t);
    }
    // The lookup ignores case, and the existing stream keeps its 128 bytes instead of being
    // emptied.
    EXPECT_TRUE(storage.CreateStream(L"documentcore", stream, 0x1011));
    EXPECT_EQ(stream._GetLength(), 128);
    EXPECT_TRUE(storage.Commit(0));
    CKwzStorage sub;
    EXPECT_FALSE(storage.OpenStorage(L"ExternalData", sub, 0x10));
    EXPECT_FALSE(storage.CreateStorage(L"ExternalData", sub, 0x1011));
}

}  // namespace
