// The compound-storage form: the filler of record 16, the records of a run over a byte
// stream read back into a book, and saves and loads of compound files failing cleanly
// where the compound storage cannot make or open what the form needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/CPlvDocumentLoad.h"
#include "engine/files/CPlvDocumentSave.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/PlvLoadString.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

void AddTopics(CPlvSheet* sheet, int count)
{
    CPlvRootNerve* root = sheet->_GetRootNerve();
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(
            root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), root->_CreateNeuron(), 2));
}

size_t TopicCount(CPlvSheet* sheet)
{
    return sheet->_GetRootNerve()->_GetTree()._GetNeuronCount();
}

std::string Bytes(const std::wstring& path)
{
    std::ifstream in{fs::path(path), std::ios::binary};
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes a saver writes to a byte stream.
std::vector<uint8_t> SaveToBytes(CPlvBook* book, const wchar_t* options, uint32_t* written = nullptr)
{
    CKwzMemFile memory;
    memory.Create(KWZ_ACCESS_WRITE);
    CPlvDocumentSave saver(book);
    saver._SetFillerSeed(7);
    EXPECT_TRUE(saver.ProcessStream(&memory, options));
    if (written != nullptr)
        *written = saver._GetSheetsWritten();
    uint32_t size = 0;
    void* data = memory.Detach(&size);
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    std::free(data);
    return bytes;
}

bool LoadFromBytes(CPlvBook* book, const std::vector<uint8_t>& bytes)
{
    void* data = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    CKwzMemFile memory(data, static_cast<uint32_t>(bytes.size()));
    memory.SetAccessMode(KWZ_ACCESS_READ);
    CPlvDocumentLoad loader(book);
    return loader.ProcessStream(&memory, L"");
}

struct CompoundFormTest : ::testing::Test {
    ParaShapeEnv tables;
    DocumentWorld world;
};

TEST(CompoundFiller, EqualSeedsGiveEqualBytes)
{
    uint8_t a[PLVDOC_FILLER_SIZE];
    uint8_t b[PLVDOC_FILLER_SIZE];
    uint8_t c[PLVDOC_FILLER_SIZE];
    PlvDocFiller(12345, a);
    PlvDocFiller(12345, b);
    PlvDocFiller(12346, c);
    EXPECT_EQ(std::memcmp(a, b, sizeof(a)), 0);
    EXPECT_NE(std::memcmp(a, c, sizeof(a)), 0);
    // Runs of one value never exceed 16 bytes unless two runs share a value.
    size_t distinct = 1;
    for (size_t i = 1; i < PLVDOC_FILLER_SIZE; ++i)
        distinct += a[i] != a[i - 1] ? 1 : 0;
    EXPECT_GE(distinct, PLVDOC_FILLER_SIZE / 16);
}

TEST_F(CompoundFormTest, AByteStreamCarriesTheFirstSheetAndReadsBack)
{
    CPlvBook* book = world.NewBook(3);
    AddTopics(book->_GetSheet(0), 5);
    uint32_t written = 0;
    const std::vector<uint8_t> bytes = SaveToBytes(book, L"compress:false", &written);
    EXPECT_EQ(written, 1u);
    ASSERT_GT(bytes.size(), 10u);

    // Record 16 leads: one sheet and the active index.
    void* data = std::malloc(bytes.size());
    std::memcpy(data, bytes.data(), bytes.size());
    CKwzMemFile memory(data, static_cast<uint32_t>(bytes.size()));
    memory.SetAccessMode(KWZ_ACCESS_READ);
    CKwzDataBlock block;
    block.Attach(&memory, 1024);
    ASSERT_EQ(block.ReadRecord(PLVDOC_RECORD_BOOK), PLVDOC_RECORD_BOOK);
    uint16_t sheets = 0;
    int32_t active = -1;
    block >> sheets >> active;
    EXPECT_EQ(sheets, 1u);
    EXPECT_EQ(active, 0);
    block.Close();

    CPlvBook* copy = world.NewBook(0);
    ASSERT_TRUE(LoadFromBytes(copy, bytes));
    ASSERT_EQ(copy->GetSheetCount(), 1u);
    EXPECT_EQ(TopicCount(copy->_GetSheet(0)), TopicCount(book->_GetSheet(0)));
    EXPECT_STREQ(copy->_GetSheet(0)->_GetTitle(), L"S1");
}

TEST_F(CompoundFormTest, CutStreamsFailTheLoadAndKeepACentralTopic)
{
    CPlvBook* book = world.NewBook(1);
    AddTopics(book->_GetSheet(0), 3);
    const std::vector<uint8_t> bytes = SaveToBytes(book, L"compress:false");
    for (size_t cut : {size_t{0}, size_t{4}, bytes.size() / 2, bytes.size() - 2}) {
        CPlvBook* target = world.NewBook(0);
        EXPECT_FALSE(LoadFromBytes(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut))) << cut;
        for (uint32_t i = 0; i < target->GetSheetCount(); ++i)
            EXPECT_NE(target->_GetSheet(i)->_GetRootNerve()->_GetHeadNeuron(), nullptr) << cut;
    }
}

TEST_F(CompoundFormTest, FileSavesFailWhereNoSheetStorageCanBeMade)
{
    CPlvBook* book = world.NewBook(2);
    const std::wstring fresh = world.Path("fresh.qdm");
    PlvLastErrorMesgID() = {};
    {
        CPlvDocumentSave saver(book);
        EXPECT_FALSE(saver.Process(fresh.c_str(), L""));
    }
    EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_WRITE_ERROR");

    // With a temporary target the failed run leaves the document and its backup alone.
    const std::wstring path = world.Path("book.qdm");
    const std::wstring backup = world.Path("book.bak");
    std::ofstream(fs::path(path), std::ios::binary) << "previous document";
    std::ofstream(fs::path(backup), std::ios::binary) << "older backup";
    for (const wchar_t* options : {L"backup", L"fullsave"}) {
        CPlvDocumentSave saver(book);
        EXPECT_FALSE(saver.Process(path.c_str(), options)) << options;
        EXPECT_EQ(Bytes(path), "previous document") << options;
        EXPECT_EQ(Bytes(backup), "older backup") << options;
        EXPECT_FALSE(fs::exists(fs::path(world.Path("book.###")))) << options;
    }
}

TEST_F(CompoundFormTest, CompoundFilesWithoutSheetsFailToLoad)
{
    PLVDOCHEADER header{};
    std::memcpy(header.signature, PLVDOC_SIGNATURE, sizeof(header.signature));
    header.version = PLVDOC_FORMAT_VERSION;
    CfbTestFile cfb;
    const auto* raw = reinterpret_cast<const uint8_t*>(&header);
    cfb.addStream(L"DocumentCore", std::vector<uint8_t>(raw, raw + sizeof(header)));
    const std::wstring path = world.Path("old.qdm");
    PlvWriteFile(fs::path(path), cfb.build());
    CPlvBook* book = world.NewBook(1);
    CPlvDocumentLoad loader(book);
    PlvLastErrorMesgID() = {};
    EXPECT_FALSE(loader.Process(path.c_str(), L""));
    EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_READ_ERROR");
    EXPECT_EQ(book->GetSheetCount(), 1u);
}

}  // namespace
