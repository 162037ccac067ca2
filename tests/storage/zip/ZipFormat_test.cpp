// Packages are untrusted input: these cases feed the format packages made by a standard
// zip writer and packages damaged on purpose.
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "storage/zip/ZipFormat.h"
#include "tests/storage/support/PythonRun.h"
#include "tests/storage/support/StorageTempFolder.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

uint32_t Get32(const Bytes& b, size_t at)
{
    // Lowest byte first, as zip headers store numbers: the bytes E8 03 00 00 read as 1000. Nothing
    // checks the range, so at + 3 must lie inside the buffer.
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

void Put32(Bytes& b, size_t at, uint32_t value)
{
    // Byte i takes the eight bits from 8 * i up, which makes this the inverse of Get32.
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Offset of the first central-directory header, from the end record (no comment).
size_t DirectoryOffset(const Bytes& package)
{
    // An end record without a comment is the last 22 bytes of the package and holds the
    // directory's offset at its byte 16. With an archive comment behind it, this sum would land on
    // other bytes, so only packages that have none may be passed.
    return Get32(package, package.size() - 22 + 16);
}

struct MinizipEntry {
    std::string name;
    Bytes data;
    int method;  // 0 stored, Z_DEFLATED
};

// An ASSERT_ macro returns only from the function it stands in, and needs that function to return
// void. Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a
// half-written package.
void WriteWithMinizip(const fs::path& path, const std::vector<MinizipEntry>& entries, const char* comment)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const MinizipEntry& entry : entries) {
        zip_fileinfo info{};
        // This call sets no UTF-8 flag, whatever bytes the name holds; the code page test depends
        // on that.
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, entry.method,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, so the package cannot be read before this succeeds. A
    // null comment leaves the end record without one.
    ASSERT_EQ(zipClose(zip, comment), ZIP_OK);
}

struct ZipFormatTest : StorageTempFolder {
    // A package of one deflated entry, written by the format itself.
    Bytes SaveOne(const char* file, const wchar_t* name, const Bytes& data)
    {
        // The checks are EXPECT_ because a function that returns a value cannot use ASSERT_. The
        // bytes go back to the test so that it can patch single fields and write the package out
        // again.
        ZipFormat writer;
        EXPECT_EQ(writer.AddMemory(name, data.data(), static_cast<uint32_t>(data.size())), 1);
        EXPECT_EQ(writer.Save(Path(file).c_str()), 1);
        return ReadFile(file);
    }
};

}  // namespace

TEST_F(ZipFormatTest, ReadsStandardPackage)
{
    const Bytes xml = BytesOf("<map><topic/><topic/><topic/><topic/></map>");
    const Bytes stored = BytesOf("stored bytes, copied unchanged");
    ASSERT_NO_FATAL_FAILURE(
        WriteWithMinizip(m_folder / "std.zip",
                         {{"a.xml", xml, Z_DEFLATED}, {"b.bin", stored, 0}, {"map\\maps\\map1.xml", xml, Z_DEFLATED}},
                         "an archive comment"));
    ZipFormat format;
    ASSERT_EQ(format.Open(Path("std.zip").c_str()), 1);
    ASSERT_EQ(format.GetEntries().size(), 3u);
    // The entry was written with backslashes; the format lists it, and finds it below, with
    // forward slashes.
    EXPECT_EQ(format.GetEntries()[2].name, L"map/maps/map1.xml");
    EXPECT_EQ(format.GetEntries()[1].storedFlag, 1);

    Bytes buffer(100);
    uint32_t extracted = 0;
    // The lookup ignores case: B.BIN finds b.bin. The buffer is larger than the 30 stored bytes,
    // so the count in extracted tells where the data ends.
    EXPECT_EQ(format.ExtractToMemory(L"B.BIN", buffer.data(), 100, &extracted), 1);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + extracted), stored);
    EXPECT_EQ(format.ExtractToFile(L"map/maps/map1.xml", Path("m.xml").c_str()), 1);
    EXPECT_EQ(ReadFile("m.xml"), xml);
}

// A name that is not plain ASCII is written in UTF-8 and flagged so, and other readers
// list it as written; a plain name keeps the flags clear.
TEST_F(ZipFormatTest, NonAsciiNamesAreFlaggedUtf8)
{
    const Bytes data = BytesOf("<map/>");
    // The same name as the wide one added below: C3 AF is U+00EF, and E4 B8 AD is U+4E2D.
    const std::string utf8 = "ma\xC3\xAFs/\xE4\xB8\xAD.xml";
    ZipFormat writer;
    ASSERT_EQ(writer.AddMemory(L"ma\u00efs/\u4e2d.xml", data.data(), static_cast<uint32_t>(data.size())), 1);
    ASSERT_EQ(writer.AddMemory(L"plain.xml", data.data(), static_cast<uint32_t>(data.size())), 1);
    ASSERT_EQ(writer.Save(Path("names.zip").c_str()), 1);

    unzFile zip = unzOpen((m_folder / "names.zip").c_str());
    ASSERT_NE(zip, nullptr);
    // Listed in the order the entries were added, since the loop walks the directory beside this
    // table. 0x800 is bit 11 of an entry's flags, which declares the name to be UTF-8.
    const struct {
        std::string name;
        unsigned long flag;
    } expected[] = {{utf8, 0x800}, {"plain.xml", 0}};
    ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
    for (const auto& entry : expected) {
        unz_file_info info{};
        char name[64] = {};
        ASSERT_EQ(unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        EXPECT_EQ(name, entry.name);
        EXPECT_EQ(info.flag & 0x800, entry.flag) << name;
        unzGoToNextFile(zip);
    }
    unzClose(zip);

    // Python compares each local header's name, read by its own flags, with the directory's.
    std::string listing;
    const int status =
        PythonRun("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); z.printdir(); print(z.testzip())",
                  (m_folder / "names.zip").string(), listing);
    // Without Python only this cross-check is left out; the rest of the test still runs.
    if (status != kPythonAbsent) {
        EXPECT_EQ(status, 0);
        // printdir pads names with spaces, so the space in the search text shows that the name
        // ends where it should.
        EXPECT_NE(listing.find(utf8 + " "), std::string::npos) << listing;
        // testzip gives the name of the first bad entry, or None when each one reads back with the
        // right checksum.
        EXPECT_NE(listing.find("None"), std::string::npos) << listing;
    }

    ZipFormat reader;
    ASSERT_EQ(reader.Open(Path("names.zip").c_str()), 1);
    EXPECT_EQ(std::wstring(reader.GetEntries()[0].name), L"ma\u00efs/\u4e2d.xml");
}

// Entries carry the local time of their save, in the local header as in the directory:
// a date word of 0 would be month 0 and day 0, which is no date.
TEST_F(ZipFormatTest, EntriesAreDatedWithTheSavesLocalTime)
{
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    };
    // The day is taken on both sides of the save because midnight may pass between them; either
    // day is then right.
    const std::tm before = today();
    const Bytes package = SaveOne("dated.zip", L"a.xml", BytesOf("<map/>"));
    const std::tm after = today();

    unzFile zip = unzOpen((m_folder / "dated.zip").c_str());
    ASSERT_NE(zip, nullptr);
    unz_file_info info{};
    ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
    ASSERT_EQ(unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
    unzClose(zip);
    const tm_unz& date = info.tmu_date;
    // std::tm counts years from 1900 while minizip gives the full year, so 124 has to match 2024.
    // Both count months from 0.
    const auto isDay = [&date](const std::tm& day) {
        return date.tm_year == static_cast<uInt>(day.tm_year + 1900) && date.tm_mon == static_cast<uInt>(day.tm_mon) &&
               date.tm_mday == static_cast<uInt>(day.tm_mday);
    };
    EXPECT_TRUE(isDay(before) || isDay(after))
        << date.tm_year << "-" << date.tm_mon + 1 << "-" << date.tm_mday << " is not the day of the save";
    // The only entry's local header starts at byte 0, with the time at 10 and the date at 12. Read
    // as one number, the date is the upper half and the time the lower, the layout of dosDate.
    EXPECT_EQ(Get32(package, 10), info.dosDate) << "the local header's time and date";
}

// Names stored without the UTF-8 flag are read as UTF-8 when they are; one that is not
// is code page 437, the format's original encoding, and found by what it decodes to.
TEST_F(ZipFormatTest, NamesThatAreNotUtf8AreCodePage437)
{
    // In the first two names the bytes 82 and 80 stand where no UTF-8 sequence can start, so the
    // whole name is decoded as code page 437. In the third, C3 AF is a valid sequence and has to
    // become one character, not two.
    const struct {
        const char* stored;
        const wchar_t* name;
    } cases[] = {
        {"caf\x82.txt", L"caf\u00e9.txt"},
        {"\x80\xE1\xFF", L"\u00c7\u00df\u00a0"},
        {"na\xC3\xAFve.txt", L"na\u00efve.txt"},
    };
    std::vector<MinizipEntry> entries;
    // Each entry contains its own stored name, so the extraction below also proves that the
    // decoded name led to the right entry.
    for (const auto& c : cases)
        entries.push_back({c.stored, BytesOf(c.stored), Z_DEFLATED});
    ASSERT_NO_FATAL_FAILURE(WriteWithMinizip(m_folder / "dos.zip", entries, nullptr));

    ZipFormat format;
    ASSERT_EQ(format.Open(Path("dos.zip").c_str()), 1);
    ASSERT_EQ(format.GetEntries().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(format.GetEntries()[i].name), cases[i].name);
        Bytes buffer(100);
        uint32_t extracted = 0;
        EXPECT_EQ(format.ExtractToMemory(cases[i].name, buffer.data(), 100, &extracted), 1);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + extracted), BytesOf(cases[i].stored));
    }
}

TEST_F(ZipFormatTest, WrongCrcFailsExtraction)
{
    const Bytes data = BytesOf("<map>some text that deflates</map>");
    Bytes package = SaveOne("crc.zip", L"part.xml", data);
    // The CRC-32 is at byte 16 of a directory header. Changing one bit of it leaves the sizes and
    // the deflated data intact, so only the comparison of checksums can fail.
    const size_t crcField = DirectoryOffset(package) + 16;
    Put32(package, crcField, Get32(package, crcField) ^ 1);
    WriteFile("crc.zip", package);

    ZipFormat format;
    // Opening does not compare checksums; the mismatch shows only when the entry is extracted.
    ASSERT_EQ(format.Open(Path("crc.zip").c_str()), 1);
    Bytes buffer(100);
    EXPECT_EQ(format.ExtractToMemory(L"part.xml", buffer.data(), 100), 0);
    // The target keeps what was written before the check failed.
    EXPECT_EQ(format.ExtractToFile(L"part.xml", Path("out.xml").c_str()), 0);
    EXPECT_EQ(ReadFile("out.xml"), data);
}

// Extraction buffers are sized to the entry, down to none for an empty one; data past
// the declared size still shows and fails.
TEST_F(ZipFormatTest, EntriesExtractThroughBuffersOfTheirOwnSize)
{
    const Bytes data = BytesOf("<map>some text that deflates, and deflates well, and deflates</map>");
    const Bytes deflated = SaveOne("d.zip", L"part.xml", data);
    // Byte 24 of a directory header holds the size after inflating. The cases change only this
    // field, so the data itself still inflates to its full length.
    const size_t declared = DirectoryOffset(deflated) + 24;
    Bytes saysEmpty = deflated;
    Put32(saysEmpty, declared, 0);
    Bytes saysShorter = deflated;
    Put32(saysShorter, declared, 5);
    struct Case {
        const char* name;
        Bytes package;
        int32_t extracts;
    } cases[] = {
        {"whole", deflated, 1},
        {"data where the directory declares none", saysEmpty, 0},
        {"data past the declared size", saysShorter, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("case.zip", c.package);
        ZipFormat format;
        ASSERT_EQ(format.Open(Path("case.zip").c_str()), 1);
        Bytes buffer(200);
        uint32_t extracted = 0;
        EXPECT_EQ(format.ExtractToMemory(L"part.xml", buffer.data(), 200, &extracted), c.extracts);
        // A failed extraction has to report 0 bytes, even where part of the data was inflated
        // before the failure.
        EXPECT_EQ(extracted, c.extracts == 1 ? data.size() : 0u);
    }

    // 800 empty entries, found by fuzzing (65 KB that cost 100 MB of buffers before).
    ZipFormat format;
    const fs::path empties = PlvSourceTree() / "tests" / "storage" / "data" / "eight-hundred-empty-entries.zip";
    ASSERT_EQ(format.Open(empties.wstring().c_str()), 1);
    const std::vector<ZipEntryInfo> entries = format.GetEntries();
    ASSERT_EQ(entries.size(), 800u);
    uint8_t byte = 0;
    for (const ZipEntryInfo& entry : entries) {
        // Starts at 1 so that a call which succeeds without setting the count is noticed.
        uint32_t extracted = 1;
        ASSERT_EQ(format.ExtractToMemory(entry.name, &byte, 1, &extracted), 1);
        ASSERT_EQ(extracted, 0u);
    }
}

TEST_F(ZipFormatTest, UnknownMethodIsReadAsStoredAndFails)
{
    Bytes package = SaveOne("m12.zip", L"part.xml", BytesOf("<map>deflated part</map>"));
    package[DirectoryOffset(package) + 10] = 12;
    // The low byte of the directory's method field is now 12, while the data is still deflated.
    WriteFile("m12.zip", package);
    ZipFormat format;
    ASSERT_EQ(format.Open(Path("m12.zip").c_str()), 1);
    Bytes buffer(100);
    // Deflated bytes copied as they are do not give back the part, so this has to fail instead of
    // handing them out as its content.
    EXPECT_EQ(format.ExtractToMemory(L"part.xml", buffer.data(), 100), 0);
}

TEST_F(ZipFormatTest, NamesEscapingAFolderAreNotExtracted)
{
    const Bytes data = BytesOf("payload");
    // Not each of these leads out of the folder: a\..\b.txt ends at b.txt inside it. A name is
    // refused for having a .. part at all, wherever the path would end.
    const char* unsafe[] = {"../evil.txt", "/abs.txt", "C:/win.txt", "a/../../b.txt", "a\\..\\b.txt", ".."};
    std::vector<MinizipEntry> entries;
    for (const char* name : unsafe)
        entries.push_back({name, data, Z_DEFLATED});
    // The part ..x only begins with two dots and is an ordinary folder name, so this entry has to
    // stay extractable.
    entries.push_back({"ok/..x/y.txt", data, Z_DEFLATED});
    ASSERT_NO_FATAL_FAILURE(WriteWithMinizip(m_folder / "slip.zip", entries, nullptr));

    ZipFormat format;
    ASSERT_EQ(format.Open(Path("slip.zip").c_str()), 1);
    Bytes buffer(100);
    for (size_t i = 0; i < std::size(unsafe); ++i) {
        // Asking with the name as the format lists it, and checking HasEntry first, shows that the
        // extraction fails because of the name's shape and not because the lookup found nothing.
        const CKwzStringW& name = format.GetEntries()[i].name;
        SCOPED_TRACE(unsafe[i]);
        EXPECT_EQ(format.HasEntry(name), 1);
        EXPECT_EQ(format.ExtractToFile(name, Path("target.txt").c_str()), 0);
        EXPECT_EQ(format.ExtractToMemory(name, buffer.data(), 100), 0);
    }
    // A refused name must not even create an empty target file.
    EXPECT_FALSE(fs::exists(m_folder / "target.txt"));
    EXPECT_EQ(format.ExtractToFile(L"ok/..x/y.txt", Path("target.txt").c_str()), 1);
}

TEST_F(ZipFormatTest, ExtractionIsCapped)
{
    const Bytes zeros(20 << 20, 0);
    Bytes package = SaveOne("bomb.zip", L"bomb.bin", zeros);
    // 20 MB held in under 100,000 bytes is a ratio above 200, which makes this a fitting package
    // for the limits.
    ASSERT_LT(package.size(), 100000u);
    // One byte more than the data, so that a lack of room is never the reason for a refusal here.
    Bytes buffer(zeros.size() + 1);

    {
        ZipFormat format;
        ASSERT_EQ(format.Open(Path("bomb.zip").c_str()), 1);
        // The limit counts across calls on one object: the first 20 MB fit into 30, and a second
        // 20 would make 40.
        format.SetExtractLimit(30 << 20);
        EXPECT_EQ(format.ExtractToMemory(L"bomb.bin", buffer.data(), static_cast<uint32_t>(buffer.size())), 1);
        // The second copy would pass the package's total.
        EXPECT_EQ(format.ExtractToMemory(L"bomb.bin", buffer.data(), static_cast<uint32_t>(buffer.size())), 0);
        EXPECT_EQ(format.LastRefusal(), ZipRefusal::kTooLarge);
        format.SetExtractLimit(1 << 20);
        EXPECT_EQ(format.ExtractToFile(L"bomb.bin", Path("bomb.out").c_str()), 0);
        EXPECT_EQ(format.LastRefusal(), ZipRefusal::kTooLarge);
    }

    // A declared size smaller than the data: inflating stops there.
    Put32(package, DirectoryOffset(package) + 24, 1000);
    // The directory now declares 1000 bytes for data that inflates to 20 MB.
    WriteFile("bomb.zip", package);
    ZipFormat format;
    ASSERT_EQ(format.Open(Path("bomb.zip").c_str()), 1);
    uint32_t extracted = 0;
    EXPECT_EQ(format.ExtractToMemory(L"bomb.bin", buffer.data(), static_cast<uint32_t>(buffer.size()), &extracted), 0);
    EXPECT_EQ(extracted, 0u);
}

// A budget of a hundred times the package's size.
uint64_t HundredFold(uint64_t packageBytes)
{
    // A package of 5,000 bytes may thus hold up to 500,000 bytes of data.
    return packageBytes * 100;
}

TEST_F(ZipFormatTest, ABudgetBoundsWhatAPackageOpensToAndWhatASaveWrites)
{
    // Zeros deflate a thousand times; bytes of a random generator hardly at all.
    Bytes mixed(1 << 20);
    // A fixed start value gives the same bytes in each run. The unsigned arithmetic wraps at 32
    // bits, which the generator relies on.
    uint32_t state = 1;
    for (uint8_t& byte : mixed) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the lowest one of such a generator repeats every 256 steps
        // and would deflate well.
        byte = static_cast<uint8_t>(state >> 24);
    }
    // Deflate shrinks these 4 MB to roughly 4 KB, whose hundredfold is about 400 KB, far below the
    // data. The mixed megabyte stays near its size and fits easily.
    const Bytes zeros(4 << 20, 0);
    SaveOne("held.zip", L"held.bin", mixed);
    // The cast gives both list elements the type const Bytes*, without which the list's type could
    // not be deduced.
    for (const Bytes* data : {static_cast<const Bytes*>(&mixed), &zeros}) {
        const bool fits = data == &mixed;
        SCOPED_TRACE(fits ? "within the budget" : "beyond it");
        // Read anew in each round, because the save that fits replaces the file before the second
        // round tries its own.
        const Bytes held = ReadFile("held.zip");
        ZipFormat saver;
        saver.SetBudget(HundredFold);
        ASSERT_EQ(saver.AddMemory(L"part.bin", data->data(), static_cast<uint32_t>(data->size())), 1);
        EXPECT_EQ(saver.Save(Path("held.zip").c_str()), fits ? 1 : 0);
        EXPECT_EQ(saver.LastRefusal(), fits ? ZipRefusal::kNone : ZipRefusal::kTooLarge);
        if (!fits) {
            EXPECT_EQ(ReadFile("held.zip"), held) << "the file keeps what it held";
        }
    }
    // Written without the budget, the zeros do not extract under it.
    SaveOne("bomb.zip", L"part.bin", zeros);
    ZipFormat format;
    format.SetBudget(HundredFold);
    ASSERT_EQ(format.Open(Path("bomb.zip").c_str()), 1);
    // Large enough for the whole entry, so only the budget can stop the extraction.
    Bytes buffer(zeros.size());
    EXPECT_EQ(format.ExtractToMemory(L"part.bin", buffer.data(), static_cast<uint32_t>(buffer.size())), 0);
    EXPECT_EQ(format.LastRefusal(), ZipRefusal::kTooLarge);
}

TEST_F(ZipFormatTest, SavingNeverReadsPastAnExtractionBuffer)
{
    const Bytes data(4000, 'x');
    SaveOne("big.zip", L"part.bin", data);
    ZipFormat format;
    ASSERT_EQ(format.Open(Path("big.zip").c_str()), 1);
    // Too small for the entry: the extraction fails, and the entry keeps its size.
    auto small = std::make_unique<uint8_t[]>(16);
    // The 16 bytes are a heap block of their own, so a memory checker would notice an access past
    // them, here or in the save.
    EXPECT_EQ(format.ExtractToMemory(L"part.bin", small.get(), 16), 0);
    // The entry still counts 4000 bytes although the extraction offered room for 16. The save has
    // to fail without leaving a file behind.
    EXPECT_EQ(format.Save(Path("again.zip").c_str()), 0);
    EXPECT_FALSE(fs::exists(m_folder / "again.zip"));
}

TEST_F(ZipFormatTest, DamagedPackagesFailCleanly)
{
    const Bytes data = BytesOf("<map>a part of some length, deflated</map>");
    const Bytes good = SaveOne("good.zip", L"part.xml", data);
    const size_t directory = DirectoryOffset(good);
    // A complete end record with its counts at 0: a valid package without entries. It opens, and
    // the lookup of part.xml then fails with no refusal set.
    const Bytes endOnly = {0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    struct Case {
        const char* name;
        Bytes bytes;
        int opens;
        int extracts;
        // Why the open, or else the extraction, failed.
        ZipRefusal refusal;
    };
    std::vector<Case> cases = {
        {"empty file", {}, 0, 0, ZipRefusal::kNoPackage},
        {"short file", Bytes(10, 0x50), 0, 0, ZipRefusal::kNoPackage},
        {"no end record", Bytes(good.begin(), good.end() - 22), 0, 0, ZipRefusal::kNoPackage},
        {"end record only", endOnly, 1, 0, ZipRefusal::kNone},
        {"cut before directory", Bytes(good.begin(), good.begin() + static_cast<long>(directory)), 0, 0,
         ZipRefusal::kNoPackage},
    };
    Bytes tooMany = good;
    // Byte 8 of the end record is the low byte of an entry count. It now says 200, while the
    // directory has room for one header.
    tooMany[tooMany.size() - 22 + 8] = 200;
    cases.push_back({"count beyond directory", tooMany, 0, 0, ZipRefusal::kDamaged});
    Bytes farDirectory = good;
    Put32(farDirectory, farDirectory.size() - 22 + 16, 0x7FFFFFF0);
    cases.push_back({"directory past the end", farDirectory, 0, 0, ZipRefusal::kDamaged});
    Bytes bigCompressed = good;
    // Byte 20 of a directory header is the compressed size. A single entry with a wrong one still
    // opens, and the damage is reported on extraction.
    Put32(bigCompressed, directory + 20, 0xFFFFFF00);
    cases.push_back({"compressed size past the file", bigCompressed, 1, 0, ZipRefusal::kDamaged});
    Bytes farLocal = good;
    // Byte 42 of a directory header is the offset of the entry's local header.
    Put32(farLocal, directory + 42, 0x7FFFFFF0);
    cases.push_back({"local header past the file", farLocal, 1, 0, ZipRefusal::kDamaged});
    Bytes badLocal = good;
    badLocal[0] = 'X';
    cases.push_back({"local signature", badLocal, 1, 0, ZipRefusal::kDamaged});
    Bytes badData = good;
    // The data begins after the local header's 30 fixed bytes and the 8 of the name part.xml, and
    // runs up to the directory.
    for (size_t i = 30 + 8; i < directory; ++i)
        badData[i] = 0xFF;
    cases.push_back({"data garbage", badData, 1, 0, ZipRefusal::kDamaged});
    // Other readers take the last end record: when it is cut off, the complete one
    // before it may be an old copy, so the package is damaged.
    Bytes cutEnd = good;
    // Appends the first 14 of the end record's 22 bytes, so its signature is whole but its last
    // fields are missing.
    cutEnd.insert(cutEnd.end(), good.end() - 22, good.end() - 8);
    cases.push_back({"cut end record after a whole one", cutEnd, 0, 0, ZipRefusal::kDamaged});
    // Entries that share bytes would extract the same data many times over.
    ZipFormat two;
    two.AddMemory(L"part.xml", data.data(), static_cast<uint32_t>(data.size()));
    two.AddMemory(L"copy.xml", data.data(), static_cast<uint32_t>(data.size()));
    ASSERT_EQ(two.Save(Path("two.zip").c_str()), 1);
    const Bytes twoEntries = ReadFile("two.zip");
    // A directory header has 46 fixed bytes followed by its name, here 8 letters, so the second
    // one starts 54 bytes after the first.
    const size_t secondHeader = DirectoryOffset(twoEntries) + 46 + 8;
    Bytes shared = twoEntries;
    // Offset 0 is the local header of the first entry, so both entries now claim the same data.
    Put32(shared, secondHeader + 42, 0);
    cases.push_back({"two entries at one header", shared, 0, 0, ZipRefusal::kEntriesOverlap});
    Bytes inside = twoEntries;
    const size_t firstHeader = DirectoryOffset(twoEntries);
    // Ten more bytes of compressed data carry the first entry into the local header that follows
    // it.
    Put32(inside, firstHeader + 20, Get32(twoEntries, firstHeader + 20) + 10);
    cases.push_back({"data reaching into the next header", inside, 0, 0, ZipRefusal::kEntriesOverlap});
    cases.push_back({"two entries apart", twoEntries, 1, 1, ZipRefusal::kNone});
    const Bytes found =
        PlvReadFile(PlvSourceTree() / "tests" / "storage" / "data" / "cut-end-record-after-whole-one.zip");
    // PlvReadFile returns nothing for a file it cannot read, so the size check keeps a missing
    // sample from passing as a damaged package.
    ASSERT_EQ(found.size(), 341u);
    cases.push_back({"cut end record after a whole one, found by fuzzing", found, 0, 0, ZipRefusal::kDamaged});
    cases.push_back({"intact", good, 1, 1, ZipRefusal::kNone});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("case.zip", c.bytes);
        ZipFormat format;
        EXPECT_EQ(format.Open(Path("case.zip").c_str()), c.opens);
        if (c.opens == 0) {
            // Checked before the extraction below, so that the reason can only come from Open.
            EXPECT_EQ(format.LastRefusal(), c.refusal);
        }
        Bytes buffer(200);
        // Also called after a failed open, where it has to return 0 like any other failed
        // extraction.
        EXPECT_EQ(format.ExtractToMemory(L"part.xml", buffer.data(), 200), c.extracts);
        if (c.opens != 0) {
            EXPECT_EQ(format.LastRefusal(), c.refusal);
        }
    }
    ZipFormat format;
    EXPECT_EQ(format.Open(Path("absent.zip").c_str()), 0);
    EXPECT_EQ(format.Open(nullptr), 0);
}
