// Compound files being written: made anew or opened for update, with new streams and
// sub-storages, committed, and read back by the reader that opens every document.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/cfb/CKwzMainStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/cfb/PoleByteAccess.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

// The i / 251 term shifts the pattern from one stretch to the next. i * 7 alone repeats every 256
// bytes, so neighbouring sectors would look alike and a read from the wrong one would pass. With
// the term, byte 0 is seed and byte 512 is seed + 2. Different seeds tell streams apart.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

// Creates the stream even when bytes is empty: the loop then makes no write and the stream stays
// at length 0. The local stream object goes away at the return, while its data waits in the
// storage for a commit.
bool WriteStream(CKwzStorage& storage, const wchar_t* name, const std::vector<uint8_t>& bytes)
{
    CKwzStream stream;
    if (!storage.CreateStream(name, stream, 0x1011))
        return false;
    // In pieces, so the stream grows write after write.
    for (size_t at = 0; at < bytes.size(); at += 3000) {
        // 70001 bytes take 24 writes, the last of 1001; 4096 bytes take 3000 and then 1096, so
        // that stream reaches the small-block threshold while it grows.
        const auto piece = static_cast<uint32_t>(std::min<size_t>(3000, bytes.size() - at));
        if (stream.Write(bytes.data() + at, piece) != piece)
            return false;
    }
    return true;
}

// The whole stream, or nothing with found false.
std::vector<uint8_t> ReadStream(CKwzStorage& storage, const wchar_t* name, bool& found)
{
    CKwzStream stream;
    // found tells an empty stream from a missing one, since both give an empty vector. A short
    // read clears it too.
    found = storage.OpenStream(name, stream, 0x10);
    std::vector<uint8_t> bytes(found ? static_cast<size_t>(stream._GetLength()) : 0);
    if (!bytes.empty() && stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size())) != int64_t(bytes.size()))
        found = false;
    return bytes;
}

struct StreamCase {
    const char* label;
    const wchar_t* storage;  // null: the root
    const wchar_t* name;
    size_t size;
};

using CKwzStorageWriteTest = StorageTempFolder;

TEST_F(CKwzStorageWriteTest, WrittenFileReadsBackWhole)
{
    // Sizes on both sides of the small-block threshold and of sector and block ends,
    // in the root and in nested sub-storages, and a stream name repeated below another
    // storage.
    const StreamCase cases[] = {
        {"empty", nullptr, L"Empty", 0},
        {"one byte", nullptr, L"One", 1},
        {"one small block", nullptr, L"Block", 64},
        {"below threshold", nullptr, L"DocumentCore", 4095},
        {"at threshold", nullptr, L"BookData", 4096},
        {"big", nullptr, L"Big", 70001},
        {"sheet 0", L"BookMain", L"Sheet0", 300},
        {"sheet 1", L"BookMain", L"Sheet1", 9000},
        {"same name below", L"BookMain", L"One", 5},
        {"nested", L"BookMain/Deeper", L"Leaf", 129},
    };
    const std::wstring path = Path("written.cfb");
    {
        CKwzMainStorage file;
        ASSERT_TRUE(file.Create(path.c_str(), 0x1012, true));
        CKwzStorage main;
        CKwzStorage deeper;
        ASSERT_TRUE(file.CreateStorage(L"BookMain", main, 0x1012));
        ASSERT_TRUE(main.CreateStorage(L"Deeper", deeper, 0x1012));
        // Seeds count up with the rows and start again at 1 for the reading pass, so both loops
        // must walk the table in the same order. The two streams named One get seeds 2 and 9,
        // besides lengths 1 and 5, and cannot be taken for each other.
        uint8_t seed = 1;
        for (const StreamCase& c : cases) {
            // Any storage path other than null and BookMain lands in deeper; a row for a further
            // storage needs its own branch here and in the reading loop.
            CKwzStorage& target =
                c.storage == nullptr ? file : (std::wstring(c.storage) == L"BookMain" ? main : deeper);
            EXPECT_TRUE(WriteStream(target, c.name, Pattern(c.size, seed++))) << c.label;
        }
        // Many entries: the directory spans several sectors.
        for (int i = 0; i < 40; ++i)
            EXPECT_TRUE(WriteStream(main, (L"Extra" + std::to_wstring(i)).c_str(), Pattern(i * 50, 9)));
        EXPECT_TRUE(file.Commit(0));
    }
    CKwzMainStorage file;
    ASSERT_TRUE(file.Open(path.c_str(), 0x10, false));
    CKwzStorage main;
    CKwzStorage deeper;
    ASSERT_TRUE(file.OpenStorage(L"BookMain", main, 0x10));
    ASSERT_TRUE(main.OpenStorage(L"Deeper", deeper, 0x10));
    uint8_t seed = 1;
    for (const StreamCase& c : cases) {
        CKwzStorage& target = c.storage == nullptr ? file : (std::wstring(c.storage) == L"BookMain" ? main : deeper);
        bool found = false;
        EXPECT_EQ(ReadStream(target, c.name, found), Pattern(c.size, seed++)) << c.label;
        EXPECT_TRUE(found) << c.label;
    }
    // The root, 2 storages and 50 streams make 53 entries, which take 14 directory sectors of 512
    // bytes at four to a sector. Extra0 is empty and Extra39 holds 1950 bytes.
    for (int i = 0; i < 40; ++i) {
        bool found = false;
        EXPECT_EQ(ReadStream(main, (L"Extra" + std::to_wstring(i)).c_str(), found), Pattern(i * 50, 9)) << i;
    }
    // Starts as true so that the false expected below must come from ReadStream.
    bool found = true;
    ReadStream(file, L"Sheet0", found);
    EXPECT_FALSE(found) << "a sheet stream is only below its storage";
    EXPECT_FALSE(file.OpenStorage(L"Big", main, 0x10)) << "a stream is no storage";
}

TEST_F(CKwzStorageWriteTest, FileLargerThanTheHeaderListsReadsThroughTheDifat)
{
    // 109 table sectors the header lists cover about 7 MB; this file needs more.
    const std::vector<uint8_t> big = Pattern(8u << 20, 3);
    const std::wstring path = Path("large.cfb");
    {
        CKwzMainStorage file;
        ASSERT_TRUE(file.Create(path.c_str(), 0x1012, true));
        ASSERT_TRUE(WriteStream(file, L"Payload", big));
        ASSERT_TRUE(file.Commit(0));
    }
    const std::vector<uint8_t> bytes = ReadFile("large.cfb");
    ASSERT_GE(bytes.size(), 512u);
    // 8 MiB is 16384 sectors of 512 bytes, and a table sector lists 128 of them, so the payload
    // alone needs 128 table sectors. Offset 0x2C counts these; the ones beyond 109 fit in a single
    // DIFAT sector with its 127 places, which is the 1 at offset 0x48.
    EXPECT_GT(POLE::readU32(bytes.data() + 0x2C), 109u);
    EXPECT_EQ(POLE::readU32(bytes.data() + 0x48), 1u);
    CKwzMainStorage file;
    ASSERT_TRUE(file.Open(path.c_str(), 0x10, false));
    bool found = false;
    EXPECT_TRUE(ReadStream(file, L"Payload", found) == big);
}

TEST_F(CKwzStorageWriteTest, UpdateReplacesWhatItWritesAndKeepsTheRest)
{
    CfbTestFile cfb;
    cfb.addStream(L"Kept", Pattern(5000, 1));
    cfb.addStream(L"Small", Pattern(100, 2));
    cfb.addStream(L"Gone", Pattern(10, 3));
    const int main = cfb.addStorage(L"BookMain");
    cfb.addStream(L"Sheet7", Pattern(50, 4), main);
    const std::wstring path = WriteFile("update.cfb", cfb.build());
    {
        CKwzMainStorage file;
        ASSERT_TRUE(file.Open(path.c_str(), 0x12, false));
        // Small grows from 100 to 6000 bytes and so leaves the small blocks for whole sectors; the
        // second creation below takes it back to 10 bytes.
        ASSERT_TRUE(WriteStream(file, L"Small", Pattern(6000, 5)));
        EXPECT_TRUE(file.DeleteEntry(L"Gone"));
        CKwzStorage sheets;
        // 0x1012 on an existing storage starts it anew instead of opening it, which is why Sheet7
        // is missing at the end.
        ASSERT_TRUE(file.CreateStorage(L"BookMain", sheets, 0x1012));
        ASSERT_TRUE(WriteStream(sheets, L"Sheet0", Pattern(70, 6)));
        // A stream written again starts empty, and grows past its old end.
        CKwzStream stream;
        ASSERT_TRUE(file.CreateStream(L"Small", stream, 0x1011));
        EXPECT_EQ(stream._GetLength(), 0);
        const std::vector<uint8_t> tail = Pattern(10, 7);
        EXPECT_EQ(stream.Write(tail.data(), 10), 10);
        stream.Close();
        EXPECT_TRUE(file.Commit(0));
    }
    CKwzMainStorage file;
    ASSERT_TRUE(file.Open(path.c_str(), 0x10, false));
    bool found = false;
    EXPECT_EQ(ReadStream(file, L"Kept", found), Pattern(5000, 1));
    EXPECT_EQ(ReadStream(file, L"Small", found), Pattern(10, 7));
    ReadStream(file, L"Gone", found);
    EXPECT_FALSE(found);
    CKwzStorage sheets;
    ASSERT_TRUE(file.OpenStorage(L"BookMain", sheets, 0x10));
    EXPECT_EQ(ReadStream(sheets, L"Sheet0", found), Pattern(70, 6));
    ReadStream(sheets, L"Sheet7", found);
    EXPECT_FALSE(found) << "the replaced storage took its streams with it";
}

TEST_F(CKwzStorageWriteTest, RefusalsReportAndWriteNothing)
{
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", Pattern(128, 1));
    const std::wstring readOnly = WriteFile("read.cfb", cfb.build());
    CKwzMainStorage opened;
    ASSERT_TRUE(opened.Open(readOnly.c_str(), 0x10, false));
    CKwzStorage sub;
    EXPECT_FALSE(opened.CreateStorage(L"BookMain", sub, 0x1012)) << "a file read in place gains no entries";
    EXPECT_EQ(sub._GetIStorage(), nullptr);
    opened.Close();
    // Compared after the close, so that a write at closing time would show too.
    EXPECT_EQ(ReadFile("read.cfb"), cfb.build());

    std::filesystem::create_directory(std::filesystem::path(Path("gone")));
    const std::wstring path = Path("gone/new.cfb");
    CKwzMainStorage file;
    ASSERT_TRUE(file.Create(path.c_str(), 0x1012, true));
    CKwzStream stream;
    // An entry has room for 32 UTF-16 units with the terminator among them, so 31 characters is
    // the longest name.
    const std::wstring tooLong(32, L'x');
    EXPECT_FALSE(file.CreateStream(tooLong.c_str(), stream, 0x1011)) << "a name the entry cannot hold whole";
    EXPECT_FALSE(file.CreateStream(L"Missing/Child", stream, 0x1011)) << "below no storage";
    {
        // In throw mode a refusal arrives as a uint32_t exception. The mode is switched off again
        // because the checks that follow go by return values.
        KwzSetThrowMode(true);
        EXPECT_THROW(file.CreateStream(L"a/b", stream, 0x1011), uint32_t);
        KwzSetThrowMode(false);
    }
    ASSERT_TRUE(WriteStream(file, L"Data", Pattern(10, 1)));
    // The file can no longer be laid out where it was: the commit says so.
    std::filesystem::remove_all(std::filesystem::path(Path("gone")));
    EXPECT_FALSE(file.Commit(0));
}

TEST_F(CKwzStorageWriteTest, UncommittedWritesNeverReachTheFile)
{
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", Pattern(128, 1));
    const std::vector<uint8_t> before = cfb.build();
    // 0x12 updates the file through Open, 0x1012 replaces it through Create; both must keep their
    // changes off the disk until a commit. A failing pass prints the mode in decimal, 18 or 4114.
    for (const uint32_t mode : {0x12u, 0x1012u}) {
        const std::wstring path = WriteFile("kept.cfb", before);
        CKwzMainStorage file;
        ASSERT_TRUE(mode == 0x12u ? file.Open(path.c_str(), mode, false) : file.Create(path.c_str(), mode, false));
        ASSERT_TRUE(WriteStream(file, L"DocumentCore", Pattern(300, 2)));
        file.Close();
        EXPECT_EQ(ReadFile("kept.cfb"), before) << mode;
    }
}

}  // namespace
