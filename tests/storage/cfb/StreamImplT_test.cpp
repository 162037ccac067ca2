/*
 * Tests streams at block level: how reads, seeks and writes follow a chain of sectors or small
 * blocks, and what reaches the file afterwards. The fixture writes a built file to disk, opens a
 * storage on it and holds one reference until the test ends; streams come from the storage by
 * path. Tests that compare the file's bytes release the storage first and clear the list, so that
 * TearDown does not release it again. The writes here change bytes in place, and a deletion
 * rewrites the directory.
 */
#include "storage/cfb/StreamImplT.h"

#include <gtest/gtest.h>

#include "storage/cfb/StorageT.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

using Storage = POLE::StorageT<void>;

// i / 251 sets neighbouring sectors apart, which i * 7 alone, repeating every 256 bytes, would
// not.
std::vector<uint8_t> StreamPattern(size_t count, uint8_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

class StreamImplTest : public StorageTempFolder {
protected:
    // Storages are destroyed through their count, as the handles do.
    Storage* Open(const std::vector<uint8_t>& bytes, std::ios_base::openmode mode = std::ios_base::in)
    {
        // Each call writes file.cfb over again, so reads through an earlier storage of the same
        // test have to come before it.
        auto* storage = new Storage(WriteFile("file.cfb", bytes), mode, false);
        storage->InternalAddRef();
        m_storages.push_back(storage);
        return storage;
    }
    void TearDown() override
    {
        for (Storage* storage : m_storages)
            storage->InternalRelease();
        StorageTempFolder::TearDown();
    }
    std::vector<Storage*> m_storages;
};

std::vector<uint8_t> ReadAll(POLE::Stream& stream, size_t piece)
{
    std::vector<uint8_t> out;
    std::vector<unsigned char> buffer(piece);
    // Reads on from the stream's present position until read gives 0, so the whole content comes
    // back only from a stream not yet read.
    for (int64_t got; (got = stream.read(buffer.data(), static_cast<int64_t>(piece))) > 0;)
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    return out;
}

TEST_F(StreamImplTest, SmallAndLargeStreamsReadWhole)
{
    struct Case {
        uint16_t shift;
        size_t size;
        bool interleave;
        size_t piece;
    };
    // 4095 is the last size kept in small blocks and 4096 the first in sectors. A piece of 333
    // bytes does not divide 512, so reads begin and end inside sectors; a piece of 200 is longer
    // than its 128-byte stream. 3000 bytes stay in small blocks even where a sector has 4096.
    const Case cases[] = {
        {9, 128, false, 200},   {9, 1000, true, 100},   {9, 4095, true, 4096}, {9, 4096, false, 1000},
        {9, 10000, false, 512}, {9, 10000, false, 333}, {12, 3000, true, 77},  {12, 20000, false, 4096},
    };
    for (const Case& c : cases) {
        CfbTestFile cfb(c.shift);
        cfb.interleaveMiniBlocks(c.interleave);
        const std::vector<uint8_t> other = StreamPattern(700, 99);
        const std::vector<uint8_t> data = StreamPattern(c.size, 1);
        cfb.addStream(L"Other", other);
        cfb.addStream(L"Data", data);
        Storage* storage = Open(cfb.build());
        ASSERT_EQ(storage->result(), 0);
        POLE::Stream* stream = storage->stream(L"Data", false);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->size(), c.size);
        EXPECT_EQ(ReadAll(*stream, c.piece), data) << c.shift << " " << c.size << " " << c.piece;
        EXPECT_EQ(ReadAll(*storage->stream(L"Other", false), 64), other);
    }
}

TEST_F(StreamImplTest, ReadsStopAtTheSizeAndAtTheFileEnd)
{
    CfbTestFile cfb;
    cfb.addStream(L"Small", StreamPattern(128, 3));
    cfb.addStream(L"Big", StreamPattern(5000, 4));
    std::vector<uint8_t> bytes = cfb.build();
    Storage* storage = Open(bytes);
    POLE::Stream* small = storage->stream(L"Small", false);
    unsigned char buffer[6000];
    EXPECT_EQ(small->read(buffer, 200), 128);
    EXPECT_EQ(small->read(buffer, 200), 0);

    // The last sector of the big stream is cut off: the read ends before it.
    bytes.erase(bytes.end() - 512, bytes.end());
    Storage* cut = Open(bytes);
    ASSERT_EQ(cut->result(), 0);
    // Ten sectors held the 5000 bytes and nine are left, so the read gives 9 * 512 = 4608.
    EXPECT_EQ(cut->stream(L"Big", false)->read(buffer, 6000), 4608);
}

// A directory entry may declare any size and a chain may loop back: the stream is
// never longer than the blocks its chain has in the file, each counted once.
TEST_F(StreamImplTest, DeclaredSizesAreCutToTheChain)
{
    struct Case {
        const char* name;
        size_t bytes;
        uint32_t declared;
        bool loop;  // the last sector leads back to the first
        uint64_t expected;
    };
    // 5000 bytes fill ten sectors, which is 5120 with the slack of the last one, and 100 bytes
    // fill two small blocks of 64. In the last row the declared size passes the threshold, so the
    // start number is taken for a sector, and the chain found there is one sector long.
    const Case cases[] = {
        {"sectors, huge size", 5000, 0xFFFFFFFFu, false, 5120},
        {"sectors in a loop, huge size", 5000, 0xFFFFFFFFu, true, 5120},
        {"small blocks, size below the threshold", 100, 4000, false, 128},
        {"small blocks, size above the threshold", 100, 0x80000000u, false, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CfbTestFile cfb;
        cfb.addStream(L"Other", StreamPattern(100, 8));  // a file without small blocks does not open
        const int index = cfb.addStream(L"S", StreamPattern(c.bytes, 9));
        std::vector<uint8_t> bytes = cfb.build();
        CfbTestFile::patchU32(bytes, cfb.dirEntryOffset(index) + 120, c.declared);
        if (c.loop) {
            // The big stream's sectors follow the one container sector.
            const uint32_t first = cfb.firstContainerSector + 1;
            // first + 9 is the tenth and last sector; its table entry now names the first instead
            // of the end mark. Counting each sector once still gives 5120.
            CfbTestFile::patchU32(bytes, cfb.fatOffset(first + 9), first);
        }
        Storage* storage = Open(bytes);
        ASSERT_EQ(storage->result(), 0);
        POLE::Stream* stream = storage->stream(L"S", false);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->size(), c.expected);
        EXPECT_EQ(ReadAll(*stream, 1000).size(), c.expected);
    }
}

TEST_F(StreamImplTest, SeeksMoveReadAndWritePositionsSeparately)
{
    CfbTestFile cfb;
    cfb.addStream(L"S", StreamPattern(100, 5));
    Storage* storage = Open(cfb.build());
    POLE::Stream* s = storage->stream(L"S", false);
    const auto in = std::ios_base::in;
    // Offsets from the end count backwards, so 10 gives 100 - 10 = 90, and 200 stops at 0. From
    // the start, 150 stops at the size, and so does -8, which ends at 100 rather than 0.
    EXPECT_EQ(s->seek(10, std::ios_base::end, in), 90u);
    EXPECT_EQ(s->seek(200, std::ios_base::end, in), 0u);
    EXPECT_EQ(s->seek(150, std::ios_base::beg, in), 100u);
    EXPECT_EQ(s->seek(50, std::ios_base::beg, in), 50u);
    EXPECT_EQ(s->seek(-8, std::ios_base::cur, in), 42u);
    EXPECT_EQ(s->seek(-8, std::ios_base::beg, in), 100u);
    EXPECT_EQ(s->seek(20, std::ios_base::beg, std::ios_base::out), 20u);
    // The read position still stands at 100, untouched by the write seek to 20. Asking for both
    // directions at once gives 0.
    EXPECT_EQ(s->seek(0, std::ios_base::cur, in), 100u);
    EXPECT_EQ(s->seek(5, std::ios_base::beg, std::ios_base::in | std::ios_base::out), 0u);
}

TEST_F(StreamImplTest, WritesStayInsideTheStream)
{
    CfbTestFile cfb;
    cfb.addStream(L"Small", StreamPattern(128, 6));
    cfb.addStream(L"Big", StreamPattern(5000, 7));
    const std::vector<uint8_t> original = cfb.build();
    const size_t smallAt = cfb.miniOffset(0);
    {
        Storage* storage = Open(original, std::ios_base::out);
        POLE::Stream* small = storage->stream(L"Small", false);
        const unsigned char ones[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        EXPECT_EQ(small->write(ones, 4), 4);
        EXPECT_EQ(small->write(ones, 4), 4);
        small->seek(120, std::ios_base::beg, std::ios_base::out);
        // From 120 there are 8 bytes left of the 128; a write does not make the stream longer
        // here.
        EXPECT_EQ(small->write(ones, 10), 8);
        POLE::Stream* big = storage->stream(L"Big", false);
        big->seek(510, std::ios_base::beg, std::ios_base::out);
        // Bytes 510 to 513 lie two in the first sector and two in the second, so this write
        // crosses a sector end.
        EXPECT_EQ(big->write(ones, 4), 4);
        storage->InternalRelease();
        m_storages.clear();
    }
    std::vector<uint8_t> expected = original;
    for (size_t i : {0, 1, 2, 3, 4, 5, 6, 7})
        expected[smallAt + i] = 1;
    for (size_t i = 120; i < 128; ++i)
        expected[smallAt + i] = 1;
    // Small fills two blocks, so the container is one sector and Big starts in the next. Its first
    // two sectors lie side by side, which lets one offset serve for all four bytes.
    const size_t bigAt = cfb.sectorOffset(cfb.firstContainerSector + 1);
    for (size_t i = 510; i < 514; ++i)
        expected[bigAt + i] = 1;
    EXPECT_EQ(ReadFile("file.cfb"), expected);
}

TEST_F(StreamImplTest, ReadOnlyStorageTakesNoWrite)
{
    CfbTestFile cfb;
    cfb.addStream(L"Small", StreamPattern(128, 6));
    const std::vector<uint8_t> original = cfb.build();
    Storage* storage = Open(original);
    const unsigned char byte = 0xEE;
    EXPECT_EQ(storage->stream(L"Small", false)->write(&byte, 1), 0);
    // The refused write leaves the file readable.
    std::vector<unsigned char> read(128);
    EXPECT_EQ(storage->stream(L"Small", false)->read(read.data(), 128), 128);
    EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.end()), StreamPattern(128, 6));
    storage->InternalRelease();
    m_storages.clear();
    EXPECT_EQ(ReadFile("file.cfb"), original);
}

TEST_F(StreamImplTest, ReuseAnswersTheListedStream)
{
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", StreamPattern(128, 1));
    Storage* storage = Open(cfb.build());
    POLE::Stream* first = storage->stream(L"DocumentCore", true);
    EXPECT_EQ(storage->stream(L"DocumentCore", true), first);
    // With a leading slash the same entry is found, but it is not matched to a listed stream: each
    // such call gives a new stream object.
    POLE::Stream* slashed = storage->stream(L"/DocumentCore", true);
    EXPECT_NE(slashed, first);
    EXPECT_NE(storage->stream(L"/DocumentCore", true), slashed);
    EXPECT_EQ(storage->stream(L"Missing", true), nullptr);
    EXPECT_EQ(storage->stream(L"", true), nullptr);
}

TEST_F(StreamImplTest, DeletionRewritesOnlyTheDirectory)
{
    CfbTestFile cfb;
    const int folder = cfb.addStorage(L"Folder");
    cfb.addStream(L"Inner", StreamPattern(300, 2), folder);
    cfb.addStream(L"DocumentCore", StreamPattern(128, 1));
    cfb.addStream(L"Big", StreamPattern(5000, 3));
    const std::vector<uint8_t> original = cfb.build();
    Storage* storage = Open(original, std::ios_base::out);
    ASSERT_TRUE(storage->delete_entry(L"Folder"));
    storage->InternalRelease();
    m_storages.clear();

    const std::vector<uint8_t> after = ReadFile("file.cfb");
    ASSERT_EQ(after.size(), original.size());
    // Five entries take two directory sectors.
    const size_t dirBegin = cfb.sectorOffset(cfb.firstDirSector);
    for (size_t i = 0; i < after.size(); ++i) {
        // At four entries to a sector, five entries need 1024 bytes of directory. Outside them
        // even the data of the deleted Inner stays as it was.
        if (i < dirBegin || i >= dirBegin + 1024) {
            ASSERT_EQ(after[i], original[i]) << i;
        }
    }
    Storage* reopened = Open(after);
    ASSERT_EQ(reopened->result(), 0);
    EXPECT_EQ(reopened->getEntry(L"Folder"), nullptr);
    EXPECT_EQ(reopened->getEntry(L"Folder/Inner"), nullptr);
    EXPECT_EQ(ReadAll(*reopened->stream(L"Big", false), 4096), StreamPattern(5000, 3));
    EXPECT_EQ(ReadAll(*reopened->stream(L"DocumentCore", false), 64), StreamPattern(128, 1));
}

// A damaged directory chain that runs on into the allocation table's sector: writing
// the directory back would overwrite the table, so the deletion stays in memory and
// the file keeps opening.
TEST_F(StreamImplTest, DirectoryOnATableSectorIsNeverWrittenBack)
{
    CfbTestFile cfb;
    cfb.addStream(L"Small", StreamPattern(128, 1));
    cfb.addStream(L"Big", StreamPattern(5000, 3));
    std::vector<uint8_t> original = cfb.build();
    // The directory fits in one sector; its table entry now leads on to sector 0, where the table
    // lies, instead of ending the chain.
    CfbTestFile::patchU32(original, cfb.fatOffset(cfb.firstDirSector), 0);
    Storage* storage = Open(original, std::ios_base::out);
    ASSERT_EQ(storage->result(), 0);
    // True although nothing will be written: the entry is gone from the tree in memory.
    EXPECT_TRUE(storage->delete_entry(L"Small"));
    storage->InternalRelease();
    m_storages.clear();
    EXPECT_EQ(ReadFile("file.cfb"), original);
    EXPECT_EQ(Open(ReadFile("file.cfb"))->result(), 0);
}

}  // namespace
