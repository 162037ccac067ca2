/*
 * Checks zip packages from both sides: what PVXMLStorage saves is read back by minizip, as an
 * independent reader, and by PVXMLStorage itself. A writer collects items with AddMemoryItem or
 * AddFileItem and puts them on disk with Save; a reader calls Open before it looks up, reads or
 * extracts entries. The tests also fix the lookup rules, the size limits and what a failed save
 * leaves behind. Each test works in the temporary folder of its fixture, and some count the files
 * there to find leftovers.
 */
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "storage/zip/PVXMLStorage.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The bytes of the text without a terminator, so sizes match the entry exactly.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The fixed seed gives the same bytes on every run. Random data hardly compresses, which makes it
// the counterpart of the repeated text used for the big part.
Bytes RandomBytes(size_t n)
{
    Bytes bytes(n);
    std::mt19937 random(5);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

using PVXMLStorageTest = StorageTempFolder;

struct Listed {
    std::string name;
    Bytes data;
    unsigned long dosDate;
};

// What a standard zip reader sees in the package: names in order, data and dates.
std::vector<Listed> ListWithMinizip(const fs::path& package)
{
    std::vector<Listed> listed;
    unzFile zip = unzOpen(package.c_str());
    EXPECT_NE(zip, nullptr);
    // EXPECT_NE does not stop the function, so it returns here before the null handle is used. The
    // empty list then fails the caller's check of the size.
    if (zip == nullptr)
        return listed;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info info{};
        // Has room for the longest name that Save accepts in these tests, 1023 characters, and its
        // terminator.
        char name[1100] = {};
        EXPECT_EQ(unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        // Sized from the directory record, so the read below must deliver exactly that many bytes
        // in one call.
        Bytes data(info.uncompressed_size);
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        EXPECT_EQ(unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size())),
                  static_cast<int>(data.size()));
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK);  // UNZ_CRCERROR on a wrong CRC
        listed.push_back({name, data, info.dosDate});
    }
    unzClose(zip);
    return listed;
}

}  // namespace

TEST_F(PVXMLStorageTest, SavedPackageIsReadByStandardReaderAndByOpen)
{
    const Bytes xml = Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?><map><topic id=\"1\"/></map>");
    const Bytes picture = RandomBytes(200000);
    // The text has 46 characters and is added whole, so the loop ends after 6522 rounds with
    // 300012 bytes.
    Bytes big;
    while (big.size() < 300000)
        for (char c : std::string("<topic><text>repeated part text</text></topic>"))
            big.push_back(static_cast<uint8_t>(c));
    WriteFile("picture.png", picture);

    const fs::path package = m_folder / "doc.pvm";
    {
        PVXMLStorage storage;
        EXPECT_TRUE(storage.AddMemoryItem(L"map/maps/map1.xml", xml.data(), static_cast<uint32_t>(xml.size())));
        // The backslash is turned into a slash in the package; the name is looked for in that form
        // below.
        EXPECT_TRUE(storage.AddFileItem(L"attachments\\picture.png", Path("picture.png").c_str()));
        // Null data is accepted together with size 0 and gives an entry without content.
        EXPECT_TRUE(storage.AddMemoryItem(L"empty.xml", nullptr, 0));
        EXPECT_TRUE(storage.AddMemoryItem(L"map/big.xml", big.data(), static_cast<uint32_t>(big.size())));
        ASSERT_TRUE(storage.Save(package.wstring().c_str()));
    }

    const std::vector<Listed> listed = ListWithMinizip(package);
    // Must stop the test on a mismatch, because the loop indexes the two arrays of four by the
    // list's size.
    ASSERT_EQ(listed.size(), 4u);
    const char* names[] = {"map/maps/map1.xml", "attachments/picture.png", "empty.xml", "map/big.xml"};
    // Null stands for the entry that has to be empty.
    const Bytes* contents[] = {&xml, &picture, nullptr, &big};
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].name, names[i]);
        // The upper 16 bits of a DOS time stamp hold the date and the lower 16 the time of day.
        EXPECT_NE(listed[i].dosDate >> 16, 0u) << "dated";
        EXPECT_EQ(listed[i].dosDate, listed[0].dosDate) << "one save, one time";
        EXPECT_TRUE(contents[i] == nullptr ? listed[i].data.empty() : listed[i].data == *contents[i]) << names[i];
    }

    PVXMLStorage storage;
    ASSERT_TRUE(storage.Open(package.wstring().c_str()));
    EXPECT_EQ(storage.GetEntrySize(L"map/big.xml"), big.size());
    // Larger than needed, to show that ReadEntry answers the size of the entry and not that of the
    // buffer.
    Bytes buffer(big.size() + 100);
    EXPECT_EQ(storage.ReadEntry(L"map/big.xml", buffer.data(), static_cast<uint32_t>(buffer.size())), big.size());
    EXPECT_TRUE(std::equal(big.begin(), big.end(), buffer.begin()));
    // One byte too few refuses the entry altogether: the answer is 0, not a shortened read.
    EXPECT_EQ(storage.ReadEntry(L"map/big.xml", buffer.data(), static_cast<uint32_t>(big.size() - 1)), 0u);
    EXPECT_TRUE(storage.ExtractEntry(L"attachments/picture.png", Path("out.png").c_str()));
    EXPECT_TRUE(ReadFile("out.png") == picture);
    EXPECT_TRUE(storage.Close());
    // After Close the entry is no longer found, and 0 is also the answer for an unknown name.
    EXPECT_EQ(storage.GetEntrySize(L"map/big.xml"), 0u);
}

TEST_F(PVXMLStorageTest, LookupFoldsCaseButSizeIsExact)
{
    const Bytes xml = Text("<map/>");
    const fs::path package = m_folder / "case.pvm";
    PVXMLStorage writer;
    writer.AddMemoryItem(L"Map/Maps/Map1.XML", xml.data(), static_cast<uint32_t>(xml.size()));
    ASSERT_TRUE(writer.Save(package.wstring().c_str()));

    PVXMLStorage storage;
    ASSERT_TRUE(storage.Open(package.wstring().c_str()));
    EXPECT_TRUE(storage.HasEntry(L"map/maps/map1.xml"));
    // Only case is folded. A name one character short or with a blank at the end is a different
    // name.
    EXPECT_FALSE(storage.HasEntry(L"map/maps/map1.xm"));
    EXPECT_FALSE(storage.HasEntry(L"map/maps/map1.xml "));
    // Unlike HasEntry and ExtractEntry, this call compares case too. The 0 means "not found", so a
    // size should be asked for under the name as stored.
    EXPECT_EQ(storage.GetEntrySize(L"map/maps/map1.xml"), 0u);
    EXPECT_EQ(storage.GetEntrySize(L"Map/Maps/Map1.XML"), xml.size());
    EXPECT_TRUE(storage.ExtractEntry(L"map/maps/map1.xml", Path("m.xml").c_str()));
    EXPECT_TRUE(ReadFile("m.xml") == xml);
    EXPECT_FALSE(storage.ExtractEntry(L"other.xml", Path("o.xml").c_str()));
    // A failed lookup must not leave an empty target file behind.
    EXPECT_FALSE(fs::exists(m_folder / "o.xml"));
}

// A whole entry read into memory: found as HasEntry finds it, refused past the limit.
TEST_F(PVXMLStorageTest, WholeEntriesReadIntoMemoryWithinALimit)
{
    const std::string xml = "<map>\r\n</map>";
    const fs::path package = m_folder / "whole.pvm";
    PVXMLStorage writer;
    writer.AddMemoryItem(L"Map/Map1.XML", std::string(xml));
    writer.AddMemoryItem(L"empty.xml", std::string());
    ASSERT_TRUE(writer.Save(package.wstring().c_str()));

    PVXMLStorage storage;
    ASSERT_TRUE(storage.Open(package.wstring().c_str()));
    // Old content, so that the test sees it replaced on success and cleared on refusal.
    std::string read = "stale";
    // The limit is inclusive: the entry has 13 bytes, and 13 is enough while 12 is refused below.
    EXPECT_TRUE(storage.ReadWholeEntry(L"map/map1.xml", static_cast<uint32_t>(xml.size()), read));
    EXPECT_EQ(read, xml);
    // An empty entry fits even a limit of 0 and counts as a success.
    EXPECT_TRUE(storage.ReadWholeEntry(L"empty.xml", 0, read));
    EXPECT_EQ(read, "");
    read = "stale";
    EXPECT_FALSE(storage.ReadWholeEntry(L"map/map1.xml", static_cast<uint32_t>(xml.size() - 1), read));
    EXPECT_EQ(read, "");
    EXPECT_EQ(storage.LastRefusal(), ZipRefusal::kTooLarge) << "refused as a part too large for its buffer";
    EXPECT_TRUE(storage.ReadWholeEntry(L"empty.xml", 0, read));
    // The successful read before this has reset the reason left by the refusal.
    EXPECT_EQ(storage.LastRefusal(), ZipRefusal::kNone);
    EXPECT_FALSE(storage.ReadWholeEntry(L"other.xml", 100, read));
}

TEST_F(PVXMLStorageTest, FailedSaveLeavesOldFileAndNoLeftovers)
{
    const fs::path package = m_folder / "keep.pvm";
    // Not a zip at all, which makes it plain whether the file was touched.
    const Bytes old = Text("the previous document");
    WriteFile("keep.pvm", old);
    const Bytes xml = Text("<map/>");

    {
        // A part whose file is missing fails the save instead of being left out.
        PVXMLStorage storage;
        storage.AddMemoryItem(L"map/maps/map1.xml", xml.data(), static_cast<uint32_t>(xml.size()));
        storage.AddFileItem(L"attachments/gone.bin", Path("gone.bin").c_str());
        EXPECT_FALSE(storage.Save(package.wstring().c_str()));
    }
    {
        // A name the format cannot hold.
        PVXMLStorage storage;
        // One character more than the longest name that can be saved, 1023, which the next test
        // uses.
        storage.AddMemoryItem(std::wstring(1024, L'n').c_str(), xml.data(), static_cast<uint32_t>(xml.size()));
        EXPECT_FALSE(storage.Save(package.wstring().c_str()));
    }
    {
        PVXMLStorage storage;
        EXPECT_FALSE(storage.Save(package.wstring().c_str()));  // nothing to write
    }
    EXPECT_TRUE(ReadFile("keep.pvm") == old);
    // Only keep.pvm may be in the folder, so no partly written file was left by any of the three
    // failures.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 1);

    PVXMLStorage storage;
    storage.AddMemoryItem(L"x.xml", xml.data(), static_cast<uint32_t>(xml.size()));
    // Save does not create missing folders; it fails, and the folder still does not exist.
    EXPECT_FALSE(storage.Save(Path("missing/new.pvm").c_str()));
    EXPECT_FALSE(fs::exists(m_folder / "missing"));
    // With nothing to write, no file appears where there was none before either.
    EXPECT_FALSE(PVXMLStorage().Save(Path("none.pvm").c_str()));
    EXPECT_FALSE(fs::exists(m_folder / "none.pvm"));
}

TEST_F(PVXMLStorageTest, SuccessfulSaveReplacesOldFile)
{
    const fs::path package = m_folder / "replace.pvm";
    WriteFile("replace.pvm", Text("old"));
    const std::wstring longName(1023, L'a');
    const Bytes xml = Text("<map/>");
    PVXMLStorage writer;
    writer.AddMemoryItem(longName.c_str(), xml.data(), static_cast<uint32_t>(xml.size()));
    ASSERT_TRUE(writer.Save(package.wstring().c_str()));
    // One file means that the new package took the old one's place and nothing used on the way
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 1);

    PVXMLStorage storage;
    ASSERT_TRUE(storage.Open(package.wstring().c_str()));
    // Finding the entry under its full name shows that all 1023 characters were stored.
    EXPECT_EQ(storage.GetEntrySize(longName.c_str()), xml.size());
}
