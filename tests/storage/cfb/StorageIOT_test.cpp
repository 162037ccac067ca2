/*
 * Checks which result code the file layer gives for whole, damaged and missing compound files, and
 * when it touches the disk. The tests build a valid file, alter a few bytes at known offsets,
 * write it to a temporary folder and open it. Broken directory chains give kBadOle and broken
 * small-block parts kBadSmallBlocks, while looping links between directory entries still load. In
 * create mode the object is open at once although its result is kOpenFailed.
 */
#include "storage/cfb/StorageIOT.h"

#include <gtest/gtest.h>

#include "tests/storage/support/CfbTestFile.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

using IO = POLE::StorageIOT<void>;

std::vector<uint8_t> Bytes(size_t count, uint8_t value = 0)
{
    return std::vector<uint8_t>(count, value);
}

// A file with one small and one big stream.
std::vector<uint8_t> ValidFile(CfbTestFile& cfb)
{
    // 128 bytes lie below the 4096 threshold and go to small blocks, 5000 bytes go to sectors, so
    // both kinds of chain are there for the tests to damage.
    cfb.addStream(L"DocumentCore", Bytes(128, 7));
    cfb.addStream(L"BookData", Bytes(5000, 9));
    return cfb.build();
}

class StorageIOTest : public StorageTempFolder {
protected:
    int ResultOf(const std::vector<uint8_t>& bytes)
    {
        IO io(WriteFile("file.cfb", bytes), std::ios_base::in, false);
        return io.result();
    }
};

TEST_F(StorageIOTest, OpenResultsFollowTheHeaderAndTables)
{
    CfbTestFile cfb;
    const std::vector<uint8_t> valid = ValidFile(cfb);
    // Copies the valid file and writes value lowest byte first. The shifts in the header are
    // 16-bit fields and need width 2; four bytes there would overwrite the field after them.
    auto patched = [&](size_t at, uint32_t value, size_t width = 4) {
        std::vector<uint8_t> bytes = valid;
        for (size_t i = 0; i < width; ++i)
            bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    std::vector<uint8_t> shortFile(valid.begin(), valid.begin() + 300);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int result;
    };
    // Each patched row changes one field, so the result can be laid to that field. The 600 zero
    // bytes are longer than a header and thus get as far as the signature check. Offset 116 of the
    // root entry holds the start of the small-block container.
    const Case cases[] = {
        {"valid", valid, IO::kOk},
        {"empty", {}, IO::kOpenFailed},
        {"shorter than a header", shortFile, IO::kOpenFailed},
        {"600 zero bytes", Bytes(600), IO::kNotOle},
        {"bad signature", patched(0, 0x12345678), IO::kNotOle},
        {"sector shift 6", patched(0x1E, 6, 2), IO::kBadOle},
        {"sector shift 31", patched(0x1E, 31, 2), IO::kBadOle},
        {"small shift above sector shift", patched(0x20, 10, 2), IO::kBadOle},
        {"threshold 8192", patched(0x38, 8192), IO::kBadOle},
        {"no BAT sector", patched(0x2C, 0), IO::kBadOle},
        {"more BAT sectors than the file holds", patched(0x2C, 100), IO::kBadOle},
        {"directory start outside the table", patched(0x30, 0x7FFFFFFF), IO::kBadOle},
        {"root start at end of chain", patched(cfb.dirEntryOffset(0) + 116, CfbTestFile::kEnd), IO::kBadSmallBlocks},
        {"SBAT start at end of chain", patched(0x3C, CfbTestFile::kEnd), IO::kBadSmallBlocks},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultOf(c.bytes), c.result) << c.what;
}

TEST_F(StorageIOTest, MissingFileIsNotOpen)
{
    IO io(Path("missing.cfb"), std::ios_base::in, false);
    EXPECT_EQ(io.result(), IO::kOpenFailed);
    EXPECT_FALSE(io.is_open());
}

TEST_F(StorageIOTest, BothSectorSizesLoad)
{
    for (uint16_t shift : {uint16_t{9}, uint16_t{12}}) {
        CfbTestFile cfb(shift);
        IO io(WriteFile("file.cfb", ValidFile(cfb)), std::ios_base::in, false);
        ASSERT_EQ(io.result(), IO::kOk) << shift;
        EXPECT_EQ(io.big_block_size(), 1u << shift);
        EXPECT_EQ(io.small_block_size(), 64u);
        EXPECT_NE(io.entry(L"BookData", false), nullptr);
    }
}

TEST_F(StorageIOTest, LoopingChainsFailCleanly)
{
    CfbTestFile cfb;
    const std::vector<uint8_t> valid = ValidFile(cfb);

    std::vector<uint8_t> dirLoop = valid;
    // The table entry of the first directory sector names that sector itself, so its chain never
    // meets an end mark.
    CfbTestFile::patchU32(dirLoop, cfb.fatOffset(cfb.firstDirSector), cfb.firstDirSector);
    EXPECT_EQ(ResultOf(dirLoop), IO::kBadOle);

    std::vector<uint8_t> containerLoop = valid;
    CfbTestFile::patchU32(containerLoop, cfb.fatOffset(cfb.firstContainerSector), cfb.firstContainerSector);
    EXPECT_EQ(ResultOf(containerLoop), IO::kBadSmallBlocks);

    // A directory chain that leaves the file is refused before any buffer is sized.
    std::vector<uint8_t> outside = valid;
    // Entry 100 exists in the 128-entry table, but sector 100 lies past the end of the file.
    // Marking it as the end of the chain leaves its place as the one thing wrong.
    CfbTestFile::patchU32(outside, cfb.fatOffset(cfb.firstDirSector), 100);
    CfbTestFile::patchU32(outside, cfb.fatOffset(100), CfbTestFile::kEnd);
    EXPECT_EQ(ResultOf(outside), IO::kBadOle);
}

TEST_F(StorageIOTest, LoopingDifatFailsCleanly)
{
    // Enough sectors that the header's 109 BAT places and one DIFAT sector are not
    // enough for the BAT count claimed below.
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", Bytes(128));
    cfb.addStream(L"Big", Bytes(260 * 512));
    std::vector<uint8_t> bytes = cfb.build();
    // Sector 200 lies inside Big and is made to serve as a DIFAT sector. The header lists 109
    // table sectors and one DIFAT sector 127 more, 236 in all, so the claimed 240 force a second
    // step, which leads back to sector 200. The DIFAT count of 0xFFFFFFFF sets no useful limit on
    // that walk, and 240 is still fewer than the sectors in the file.
    const uint32_t difat = 200;
    CfbTestFile::patchU32(bytes, 0x2C, 240);
    CfbTestFile::patchU32(bytes, 0x44, difat);
    CfbTestFile::patchU32(bytes, 0x48, 0xFFFFFFFF);
    CfbTestFile::patchU32(bytes, cfb.sectorOffset(difat) + 508, difat);
    EXPECT_EQ(ResultOf(bytes), IO::kBadOle);
}

TEST_F(StorageIOTest, DirectoryCycleLoadsAndLooksUp)
{
    CfbTestFile cfb;
    const int a = cfb.addStream(L"A", Bytes(64, 1));
    const int b = cfb.addStream(L"B", Bytes(64, 2));
    std::vector<uint8_t> bytes = cfb.build();
    // A and B name each other as siblings both ways, and B names the root as child.
    CfbTestFile::patchU32(bytes, cfb.dirEntryOffset(a) + 68, static_cast<uint32_t>(b));
    CfbTestFile::patchU32(bytes, cfb.dirEntryOffset(a) + 72, static_cast<uint32_t>(b));
    CfbTestFile::patchU32(bytes, cfb.dirEntryOffset(b) + 68, static_cast<uint32_t>(a));
    CfbTestFile::patchU32(bytes, cfb.dirEntryOffset(b) + 72, static_cast<uint32_t>(a));
    // The root's child is A, so both lookups enter the ring there.
    CfbTestFile::patchU32(bytes, cfb.dirEntryOffset(0) + 76, static_cast<uint32_t>(a));
    IO io(WriteFile("file.cfb", bytes), std::ios_base::in, false);
    ASSERT_EQ(io.result(), IO::kOk);
    EXPECT_NE(io.entry(L"A", false), nullptr);
    EXPECT_NE(io.entry(L"B", false), nullptr);
}

TEST_F(StorageIOTest, CreateTouchesTheFileOnlyAtACommit)
{
    {
        IO io(WriteFile("new.cfb", Bytes(1000, 5)), std::ios_base::in, true);
        // Nothing was loaded, hence this code, yet the new tree with its root is ready for use.
        EXPECT_EQ(io.result(), IO::kOpenFailed);
        EXPECT_TRUE(io.is_open());
        EXPECT_NE(io.entry(L"/", false), nullptr);
        EXPECT_FALSE(io.delete_entry(L"Root Entry"));
    }
    EXPECT_EQ(ReadFile("new.cfb"), Bytes(1000, 5));
    {
        IO io(Path("made.cfb"), std::ios_base::in, true);
        EXPECT_TRUE(io.is_open());
    }
    EXPECT_TRUE(ReadFile("made.cfb").empty());
}

}  // namespace
