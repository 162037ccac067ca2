/*
 * Exercises the archive reader on packages that are written to a temporary folder, opened, listed
 * and read back. Reading takes an entry record as the listing returned it, a byte limit and an
 * output vector, so the order is open, list, read. Most packages come straight from the writer
 * with chosen claimed sizes, link flags and storage modes; two tests patch bytes of a finished
 * package before opening it.
 */
#include "preview/CZipArchive.h"

#include "support/TestPackages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CZipArchiveTest : public ::testing::Test {
protected:
    // Writes entries as a package, opens it and lists it.
    std::vector<CZipArchive::Entry> OpenPackage(const std::vector<PackageEntry>& entries)
    {
        WritePackage(m_folder / "book.qdm", entries);
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
        // Callers therefore check the size of the list before indexing it.
        EXPECT_TRUE(m_archive.Open((m_folder / "book.qdm").string()));
        std::vector<CZipArchive::Entry> listed;
        EXPECT_TRUE(m_archive.ListEntries(listed));
        return listed;
    }

    // Declared before the archive, so the archive is destroyed first, while the folder object
    // still exists.
    PlvTempFolder m_folder;
    CZipArchive m_archive;
};

TEST_F(CZipArchiveTest, ListsEveryEntryInDirectoryOrderAndReadsItBack)
{
    const std::vector<uint8_t> png = QuadrantPng(40, 30);
    // After name and data come the claimed size, the link flag and the stored flag; an empty claim
    // makes the writer record the real size.
    const auto listed = OpenPackage({
        {"docProps/thumbnail.png", png},
        {"map/maps/map0.xml", {'<', 'a', '/', '>'}, {}, false, true},
        {"docProps/thumbnail1.png", {'/', 'e', 't', 'c'}, {}, true},
    });
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].name, "docProps/thumbnail.png");
    EXPECT_EQ(listed[1].name, "map/maps/map0.xml");
    EXPECT_FALSE(listed[0].isLink);
    EXPECT_TRUE(listed[2].isLink);

    std::vector<uint8_t> data;
    // Out of order, to show an entry is found by its position.
    ASSERT_TRUE(m_archive.ReadEntry(listed[1], 1000, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "<a/>");
    // The limit equals the entry's size exactly, so the limit is inclusive.
    ASSERT_TRUE(m_archive.ReadEntry(listed[0], png.size(), data));
    EXPECT_EQ(data, png);
}

TEST_F(CZipArchiveTest, RefusesEntriesThatLieAboutTheirSizeOrExceedTheLimit)
{
    const std::vector<uint8_t> png = QuadrantPng(40, 30);
    // In the first five the claimed and real sizes disagree. The 40 MiB entry claims 2000 bytes,
    // which passes the limit below, so only the amount inflated gives it away; the 1000 bytes
    // claiming 2^40 exceed the limit by the claim alone. The last entry is truthful, but its
    // 1048576 bytes are more than the 524288 allowed.
    const auto listed = OpenPackage({
        {"smaller-claimed.png", png, png.size() / 2},
        {"larger-claimed.png", png, png.size() * 2},
        {"stored-larger-claimed.png", png, png.size() + 10, false, true},
        ZeroFilledEntry("bomb-claiming-little", size_t(40) << 20, 2000),
        ZeroFilledEntry("bomb-claiming-much", 1000, uint64_t(1) << 40),
        ZeroFilledEntry("honest-but-over-limit", size_t(1) << 20),
    });
    ASSERT_EQ(listed.size(), 6u);
    for (const CZipArchive::Entry& entry : listed) {
        // Starts filled, so the emptiness check proves that a refused read clears the output.
        std::vector<uint8_t> data{1, 2, 3};
        EXPECT_FALSE(m_archive.ReadEntry(entry, size_t(1) << 19, data)) << entry.name;
        EXPECT_TRUE(data.empty()) << entry.name;
    }
}

TEST_F(CZipArchiveTest, RefusesAnEntryWhoseDataIsDamaged)
{
    std::vector<uint8_t> png = QuadrantPng(64, 64);
    // Stored rather than deflated, so the picture's own bytes appear in the file and can be
    // searched for.
    WritePackage(m_folder / "book.qdm", {{"docProps/thumbnail.png", png, {}, false, true}});
    // Change one byte of the stored data, found after the local header.
    std::vector<uint8_t> bytes = PlvReadFile(m_folder / "book.qdm");
    const auto at = std::search(bytes.begin(), bytes.end(), png.begin(), png.begin() + 16);
    ASSERT_NE(at, bytes.end());
    // XOR with a non-zero value is sure to change the byte. The length stays the same, so both
    // sizes still agree and only the checksum can tell.
    at[40] ^= 0x55;
    PlvWriteFile(m_folder / "book.qdm", bytes);

    ASSERT_TRUE(m_archive.Open((m_folder / "book.qdm").string()));
    std::vector<CZipArchive::Entry> listed;
    ASSERT_TRUE(m_archive.ListEntries(listed));
    std::vector<uint8_t> data;
    EXPECT_FALSE(m_archive.ReadEntry(listed.at(0), 1 << 20, data));
}

TEST_F(CZipArchiveTest, ABrokenDirectoryCannotBeListed)
{
    WritePackage(m_folder / "book.qdm", {{"a.txt", {'a'}}, {"b.txt", {'b'}}, {"c.txt", {'c'}}});
    std::vector<uint8_t> bytes = PlvReadFile(m_folder / "book.qdm");
    const uint8_t centralHeader[] = {'P', 'K', 1, 2};
    auto first = std::search(bytes.begin(), bytes.end(), std::begin(centralHeader), std::end(centralHeader));
    // Starts one byte on, or the search would find the first record again.
    auto second = std::search(first + 1, bytes.end(), std::begin(centralHeader), std::end(centralHeader));
    ASSERT_NE(second, bytes.end());
    // Spoils the signature of the second of three records. The end of the directory is intact, so
    // opening still succeeds and the listing fails partway.
    second[2] = 9;
    PlvWriteFile(m_folder / "book.qdm", bytes);

    ASSERT_TRUE(m_archive.Open((m_folder / "book.qdm").string()));
    std::vector<CZipArchive::Entry> listed;
    EXPECT_FALSE(m_archive.ListEntries(listed));
}

TEST_F(CZipArchiveTest, OpensNothingButZipPackages)
{
    PlvWriteFile(m_folder / "text.qdm", std::vector<uint8_t>(2000, 'x'));
    PlvWriteFile(m_folder / "empty.qdm", {});
    // The empty name leaves the path of the folder itself, which exists but is no file.
    for (const char* name : {"text.qdm", "empty.qdm", "missing.qdm", ""})
        EXPECT_FALSE(m_archive.Open((m_folder / name).string())) << name;
    // With no package open, listing and reading must fail cleanly, even for a default entry.
    std::vector<CZipArchive::Entry> listed;
    EXPECT_FALSE(m_archive.ListEntries(listed));
    std::vector<uint8_t> data;
    EXPECT_FALSE(m_archive.ReadEntry({}, 100, data));
}

}  // namespace
