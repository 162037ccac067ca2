// Saving books as document packages and opening them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/files/support/BookContent.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/filters/support/PackageParts.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Builds small books, saves them as ZIP packages and checks the entries, then loads them back,
// often after a part was dropped, replaced or damaged. The fixture gives its tests a fresh world,
// which makes the books and does the plain saves and loads, so no state passes from one test to
// the next. Tests that need a look inside drive the saver or loader themselves: a save attaches
// the XML factory, runs Process and then _SavePackage, while a load opens the package before
// Process. Failures are told apart by the last error key, which is process state and so is cleared
// before a load whose key is checked.
struct PackageTest : ::testing::Test {
    DocumentWorld world;
    // Members are initialised in the order they are declared, so world has to stand before path,
    // which asks it for the location.
    const std::wstring path = world.Path("book.qdm");
};

}  // namespace

TEST_F(PackageTest, ThreeSheetsGiveTheirPartsInOrder)
{
    CPlvBook* book = world.NewBook(3);
    ASSERT_TRUE(world.Save(book, path));
    // Five parts stand once, then a master and its map follow for each sheet, the master first: 5
    // + 2 * 3 = 11 entries. Other tests address entries by their place in this order.
    const std::vector<std::wstring> expected = {
        L"docProps/core.xml",   L"docProps/app.xml",        L"[Content_Types].xml", L"map/shape/presentShape.xml",
        L"map/shape/shape.xml", L"map/maps/mapMaster1.xml", L"map/maps/map1.xml",   L"map/maps/mapMaster2.xml",
        L"map/maps/map2.xml",   L"map/maps/mapMaster3.xml", L"map/maps/map3.xml",
    };
    EXPECT_EQ(DocumentWorld::EntryNames(path), expected);
    // Without pictures there is no content list; the fonts are always there, both classes.
    EXPECT_EQ(DocumentWorld::Entry(path, L"[Content_Types].xml").find("m:ContentList"), std::string::npos);
    const std::string shapes = DocumentWorld::Entry(path, L"map/shape/shape.xml");
    EXPECT_NE(shapes.find("<m:fonts><m:fontInfo m:lang=\"major\""), std::string::npos) << shapes;
    EXPECT_NE(shapes.find("<m:fontInfo m:lang=\"minor\""), std::string::npos) << shapes;
    const std::string app = DocumentWorld::Entry(path, L"docProps/app.xml");
    EXPECT_NE(app.find("Version=\"1.0\" MapVersion=\"1.0.0.3.3\" xmlns:m=\"urn:ploravine:map:1\""), std::string::npos)
        << app;
    // A finished save must also clean up after itself, so nothing may remain among the temporary
    // files.
    EXPECT_TRUE(world.TempFiles().empty());
}

TEST_F(PackageTest, SaveAndOpenKeepSheetsTopicsAndProperties)
{
    CPlvBook* book = world.NewBook(2);
    AddTopics(book->_GetSheet(1), 3);
    book->_GetDocSummaryInfo().SetSubject(L"Plans");
    // A company of blanks only counts as no company: the core part gets no element for it, just as
    // for the title that was never set. The load further down relies on both being absent.
    book->_GetDocSummaryInfo().SetCompany(L"   ");
    book->_GetBookPrintInfo().m_pagesAcross = 3;
    book->_GetSheet(1)->_SetActive();
    ASSERT_TRUE(world.Save(book, path));
    const std::string core = DocumentWorld::Entry(path, L"docProps/core.xml");
    EXPECT_NE(core.find("<dc:subject>Plans</dc:subject>"), std::string::npos) << core;
    EXPECT_EQ(core.find("dc:title"), std::string::npos) << core;
    EXPECT_EQ(core.find("cp:company"), std::string::npos) << core;
    // Each sheet's own counts, though the part stands before the maps whose writers count.
    const std::string app = DocumentWorld::Entry(path, L"docProps/app.xml");
    // Each sheet starts with its central topic, so S1 counts 1 and S2, which got three more,
    // counts 1 + 3 = 4.
    for (const char* sheet : {"\"S1\"><m:topics>1</m:topics>", "\"S2\"><m:topics>4</m:topics>"})
        EXPECT_NE(app.find(sheet), std::string::npos) << app;

    // The reading book starts with one sheet and with properties of its own. The load replaces the
    // sheets, giving two, but a property the package lacks leaves the book's value alone, so the
    // title and company set here must survive while the subject is filled in.
    CPlvBook* read = world.NewBook(1);
    read->_GetDocSummaryInfo().SetTitle(L"Kept title");
    read->_GetDocSummaryInfo().SetCompany(L"Kept");
    ASSERT_TRUE(world.Load(read, path));
    EXPECT_EQ(Titles(read), (std::vector<std::wstring>{L"S1", L"S2"}));
    EXPECT_EQ(TopicCount(read->_GetSheet(0)), 1u);
    EXPECT_EQ(TopicCount(read->_GetSheet(1)), 4u);
    EXPECT_EQ(read->_GetActiveSheetIndex(), 1u);
    EXPECT_STREQ(read->_GetDocSummaryInfo().GetSubject(), L"Plans");
    EXPECT_STREQ(read->_GetDocSummaryInfo().GetTitle(), L"Kept title");
    EXPECT_STREQ(read->_GetDocSummaryInfo().GetCompany(), L"Kept");
    EXPECT_EQ(read->_GetBookPrintInfo().m_pagesAcross, 3);
    EXPECT_FALSE(KwzGetThrowMode());
    EXPECT_TRUE(world.TempFiles().empty());
}

// Maps are read as pairs from 1 upwards, and reading ends at the first number whose master or map
// is absent. Without map 2 only one sheet is loaded, although pair 3 is complete. Without pair 1
// there is nothing to show, so the load fails and the book keeps the one sheet it had. The
// property parts and the shape part may be absent.
TEST_F(PackageTest, MapsAreReadWhileMasterAndMapBothExist)
{
    CPlvBook* book = world.NewBook(3);
    ASSERT_TRUE(world.Save(book, path));
    const struct {
        const char* name;
        std::vector<std::wstring> drop;
        bool loads;
        size_t sheets;
    } cases[] = {
        {"all three", {}, true, 3},
        {"map 2 missing", {L"map/maps/map2.xml"}, true, 1},
        {"master 3 missing", {L"map/maps/mapMaster3.xml"}, true, 2},
        {"map 1 missing", {L"map/maps/map1.xml"}, false, 1},
        {"master 1 missing", {L"map/maps/mapMaster1.xml"}, false, 1},
        {"no optional parts", {L"docProps/core.xml", L"docProps/app.xml", L"map/shape/shape.xml"}, true, 3},
    };
    for (const auto& c : cases) {
        const std::wstring variant = world.Path("variant.qdm");
        ASSERT_TRUE(DocumentWorld::Rewrite(path, variant, c.drop)) << c.name;
        CPlvBook* read = world.NewBook(1);
        // The last error outlives a load. Without this reset a key left by an earlier failing case
        // would show up in a case that loads and expects an empty key.
        PlvSetErrorMesgID("", "");
        EXPECT_EQ(world.Load(read, variant), c.loads) << c.name;
        EXPECT_EQ(read->GetSheetCount(), c.sheets) << c.name;
        EXPECT_EQ(PlvLastErrorMesgID().key, c.loads ? "" : "ENGINE_IDS_FILE_READ_ERROR") << c.name;
    }
}

TEST_F(PackageTest, BadPackagesFailWithTheReadKey)
{
    CPlvBook* book = world.NewBook(1);
    ASSERT_TRUE(world.Save(book, path));
    // A branch has to hold the topics it counts, so a count of 3 with one topic fails, and so does
    // a count of 1 with none. A branch with neither count nor topics is accepted, as the check
    // after the loop shows.
    const struct {
        const char* name;
        const char* map;
    } cases[] = {
        {"map that does not parse", "<Map><m:topicBranch"},
        {"map without a topic branch", "<Map/>"},
        {"branch counting more topics than it holds",
         "<Map><m:topicBranch m:count=\"3\"><m:topic/></m:topicBranch></Map>"},
        {"branch without its one topic", "<Map><m:topicBranch m:count=\"1\"/></Map>"},
    };
    for (const auto& c : cases) {
        const std::wstring variant = world.Path("variant.qdm");
        ASSERT_TRUE(DocumentWorld::Rewrite(path, variant, {}, {{L"map/maps/map1.xml", c.map}})) << c.name;
        CPlvBook* read = world.NewBook(1);
        EXPECT_FALSE(world.Load(read, variant)) << c.name;
        // The sheet keeps a map with its central topic.
        EXPECT_NE(read->_GetSheet(0)->_GetRootNerve()->_GetHeadNeuron(), nullptr) << c.name;
        // Throw mode must be off again on the failing path too, or the error handling of whatever
        // runs next would change.
        EXPECT_FALSE(KwzGetThrowMode()) << c.name;
    }
    // A map without topics still opens with its central topic.
    const std::wstring empty = world.Path("empty.qdm");
    ASSERT_TRUE(DocumentWorld::Rewrite(path, empty, {}, {{L"map/maps/map1.xml", "<Map><m:topicBranch/></Map>"}}));
    CPlvBook* read = world.NewBook(1);
    EXPECT_TRUE(world.Load(read, empty));
    EXPECT_NE(read->_GetSheet(0)->_GetRootNerve()->_GetHeadNeuron(), nullptr);

    const std::wstring notZip = world.Path("plain.qdm");
    std::ofstream(std::filesystem::path(notZip)) << "not a package";
    // This loader needs no XML factory, because the refusal already comes from opening the
    // package, before any part could be parsed.
    CPlvxDocumentLoad loader(world.NewBook(1));
    EXPECT_FALSE(loader._OpenPackage(notZip.c_str()));
}

TEST_F(PackageTest, EachRefusalOfThePackageGivesItsReason)
{
    ASSERT_TRUE(world.Save(world.NewBook(1), path));
    const std::string bytes = PlvReadText(std::filesystem::path(world.folder.dir) / "book.qdm");
    // The entries in package order: core, app, content types, the two shape parts, the
    // first master, the first map.
    constexpr size_t kApp = 1;
    // These are positions counted from 0: core 0, app 1, content types 2, shapes 3 and 4, first
    // master 5, first map 6. A change in the order of the written parts has to be followed here,
    // or the patches hit another entry.
    constexpr size_t kMap = 6;
    struct Case {
        const char* name;
        std::string bytes;
        // The key of the reason; empty for a book that opens.
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"no zip at all", "not a package", "ENGINE_IDS_PACKAGE_NONE"});
    uint32_t directory = 0;
    // A ZIP file without a comment ends in a 22-byte record whose bytes 16 to 19 hold the offset
    // of the central directory, low byte first. The loop runs from byte 3 down to byte 0, so 10 02
    // 00 00 becomes 0x210. A trailing comment in the package would shift the record and break
    // this.
    for (size_t i = 4; i-- > 0;)
        directory = directory << 8 | static_cast<uint8_t>(bytes[bytes.size() - 22 + 16 + i]);
    // Cutting at that offset keeps the entries' data but drops the directory and the end record,
    // so the file is refused with the same key as one that was never a package.
    cases.push_back({"cut before its directory", bytes.substr(0, directory), "ENGINE_IDS_PACKAGE_NONE"});
    std::string shared = bytes;
    // Field 42 of a directory entry is the offset of its local header. Setting it to 0 sends the
    // app part to the start of the file, where the first entry's header lies, so two entries claim
    // the same bytes.
    PatchDirectoryField(shared, kApp, 42, 0);
    cases.push_back({"two entries at one local header", shared, "ENGINE_IDS_PACKAGE_OVERLAP"});
    std::string farDirectory = bytes;
    // Writes the false directory offset low byte first, the way the loop above read the true one.
    // At nearly 2 GB it lies far beyond the end of this small file.
    for (size_t i = 0; i < 4; ++i)
        farDirectory[farDirectory.size() - 22 + 16 + i] = static_cast<char>(0x7FFFFFF0u >> (8 * i));
    cases.push_back({"a directory past the end", farDirectory, "ENGINE_IDS_PACKAGE_DAMAGED"});
    std::string crc = bytes;
    // Field 16 is the CRC-32 of the unpacked data. The map's bytes stay as they were, so only
    // comparing the checksum can reveal the mismatch.
    PatchDirectoryField(crc, kMap, 16, 0x12345678);
    cases.push_back({"a map part not as written", crc, "ENGINE_IDS_PACKAGE_DAMAGED"});
    std::string claim = bytes;
    // Field 24 is the unpacked size. The data itself stays small, so the refusal rests on the size
    // the directory claims.
    PatchDirectoryField(claim, kMap, 24, 0xFFFFFFFF);
    cases.push_back({"a map part claiming 4 GB", claim, "ENGINE_IDS_PACKAGE_TOO_LARGE"});
    // The unaltered bytes are the control: they must open with an empty key, which shows that the
    // refusals come from the patches and not from copying the file.
    cases.push_back({"whole", bytes, ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring variant = world.Path("variant.qdm");
        // Binary mode keeps newline bytes from being translated, and truncation matters because
        // the cases reuse one file name. The stream is a temporary, so it is closed at the end of
        // the statement and the load sees the whole file.
        std::ofstream(std::filesystem::path(variant), std::ios::binary | std::ios::trunc) << c.bytes;
        PlvSetErrorMesgID("", "");
        EXPECT_EQ(world.Load(world.NewBook(1), variant), *c.reason == '\0');
        EXPECT_EQ(PlvLastErrorMesgID().key, c.reason);
    }
}

TEST_F(PackageTest, ActiveSheetIsClampedToTheMaps)
{
    CPlvBook* book = world.NewBook(3);
    ASSERT_TRUE(world.Save(book, path));
    // With three maps the valid indexes are 0 to 2, so 5 is brought down to 2, -1 up to 0, and 1
    // is taken as it is.
    const struct {
        const char* active;
        uint32_t index;
    } cases[] = {{"5", 2}, {"-1", 0}, {"1", 1}};
    for (const auto& c : cases) {
        const std::string app = std::string("<Properties><Maps>3</Maps><Active>") + c.active + "</Active></Properties>";
        const std::wstring variant = world.Path("variant.qdm");
        ASSERT_TRUE(DocumentWorld::Rewrite(path, variant, {}, {{L"docProps/app.xml", app}}));
        CPlvBook* read = world.NewBook(1);
        ASSERT_TRUE(world.Load(read, variant)) << c.active;
        EXPECT_EQ(read->_GetActiveSheetIndex(), c.index) << c.active;
    }
}

TEST_F(PackageTest, MapVersionIsReadFromTheAppPart)
{
    CPlvBook* book = world.NewBook(1);
    ASSERT_TRUE(world.Save(book, path));
    // A version that is absent or has fewer than five numbers leaves the reader at 0x10000033. The
    // case ending in 3.0 is the one that proves the attribute is really read, since its result
    // differs from that fallback.
    const struct {
        const char* app;
        uint32_t version;
    } cases[] = {
        {"<Properties MapVersion=\"1.0.0.3.3\"/>", 0x10000033},
        {"<Properties MapVersion=\"1.0.0.3.0\"/>", 0x10000030},
        {"<Properties/>", 0x10000033},
        {"<Properties MapVersion=\"1.0.0\"/>", 0x10000033},
    };
    struct Reader : CPlvxDocumentLoad {
        using CPlvxDocumentLoad::CPlvxDocumentLoad;
        uint32_t seen = 0;
        // The version is taken before the base class finishes the load. As seen starts at 0, which
        // no case expects, a Finish that was never called would fail the test too.
        void Finish(bool result) override
        {
            seen = GetFileVersion();
            CPlvxDocumentLoad::Finish(result);
        }
    };
    for (const auto& c : cases) {
        const std::wstring variant = world.Path("variant.qdm");
        ASSERT_TRUE(DocumentWorld::Rewrite(path, variant, {}, {{L"docProps/app.xml", c.app}}));
        Reader reader(world.NewBook(1));
        ASSERT_TRUE(reader.AttachXMLFactory() && reader._OpenPackage(variant.c_str()));
        ASSERT_TRUE(reader.Process(variant.c_str(), L"")) << c.app;
        EXPECT_EQ(reader.seen, c.version) << c.app;
    }
    EXPECT_EQ(PlvxFormatMapVersion(0x10000033), L"1.0.0.3.3");
    // The five numbers take 4, 8, 4, 8 and 4 bits, with bits 16 to 19 left empty between the
    // second and third. So 2, 255, 15, 255, 15 pack to 2, FF, 0, F, FF, F, which is 0x2FF0FFFF.
    EXPECT_EQ(PlvxParseMapVersion(L"2.255.15.255.15"), 0x2FF0FFFFu);
    // 0x1234567F reads as 1.35.5.103.15. The 4 in bits 16 to 19 belongs to none of the numbers, so
    // both sides are masked and the comparison covers just the bits the text carries.
    EXPECT_EQ(PlvxParseMapVersion(PlvxFormatMapVersion(0x1234567F).c_str()) & 0xFFF0FFFFu, 0x1230567Fu & 0xFFF0FFFFu);
}

TEST(PackageThumbnail, SizeFollowsTheLaidOutMap)
{
    // Sizes convert at 132 pixels to 7200 units: 2000 x 1000 gives 36.7 x 18.3, rounded to 37 x
    // 18. Larger maps shrink until the long side is 1024. For 20000 x 500 pixels the short side
    // would come to about 26 and is held at 128, while the small map, which is not shrunk, keeps
    // its 18. Without a layout the size is a fixed 724 x 1024.
    const struct {
        bool laidOut;
        int32_t width, height;  // engine units
        int32_t pixelsWide, pixelsHigh;
    } cases[] = {
        {true, 2000, 1000, 37, 18},
        {true, 3000 * 7200 / 132, 1500 * 7200 / 132, 1024, 512},
        {true, 1500 * 7200 / 132, 3000 * 7200 / 132, 512, 1024},
        {true, 20000 * 7200 / 132, 500 * 7200 / 132, 1024, 128},
        {false, 0, 0, 724, 1024},
    };
    for (const auto& c : cases) {
        int32_t width = 0;
        int32_t height = 0;
        PlvxThumbnailSize(c.laidOut, c.width, c.height, width, height);
        EXPECT_EQ(width, c.pixelsWide) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.pixelsHigh) << c.width << " x " << c.height;
    }
}

TEST_F(PackageTest, FailedFinalWriteLeavesDocumentAndBookAsTheyWere)
{
    CPlvBook* book = world.NewBook(2);
    ASSERT_TRUE(world.Save(book, path));
    const std::string before = BinDataTestEnv::ReadFile(path);
    AddTopics(book->_GetSheet(0), 2);
    // The book must count as modified before the attempts, or the later check could not show that
    // a failed save leaves that mark in place.
    book->SetModified(1, false);
    for (const wchar_t* options : {L"", L"backup:true", L"fullsave:true"}) {
        CPlvxDocumentSave saver(book);
        ASSERT_TRUE(saver.AttachXMLFactory());
        ASSERT_TRUE(saver.Process(path.c_str(), options));
        // A content file that has gone makes the package write fail.
        ASSERT_TRUE(saver.AddContentFile(L"map/content/gone.bin", world.Path("gone.bin").c_str()));
        EXPECT_FALSE(saver._SavePackage(path.c_str())) << options;
        EXPECT_EQ(BinDataTestEnv::ReadFile(path), before) << options;
        EXPECT_EQ(book->IsModified(false), 1) << options;
        // Even with the backup option a failed write may not leave a backup behind, since the
        // document itself was never replaced.
        EXPECT_FALSE(std::filesystem::exists(world.Path("book.bak"))) << options;
    }
    EXPECT_TRUE(world.TempFiles().empty());
}

TEST_F(PackageTest, ClipboardSavesTakeNoThumbnails)
{
    CPlvBook* book = world.NewBook(1);
    // Deducing std::pair from its arguments turns both literals into const wchar_t*, so the two
    // pairs have one type and can share the list despite their different lengths.
    for (const auto& [options, thumbnails] : {std::pair{L"prvimage", true}, std::pair{L"prvimage;clipboard", false}}) {
        CPlvxDocumentSave saver(book);
        ASSERT_TRUE(saver.AttachXMLFactory());
        ASSERT_TRUE(saver.Process(path.c_str(), options));
        EXPECT_EQ((saver._GetSaveFlags() & PLVX_SAVE_PRVIMAGE) != 0, thumbnails) << options;
    }
}

TEST_F(PackageTest, LockAndBackupOptions)
{
    CPlvBook* book = world.NewBook(1);
    ASSERT_TRUE(world.Save(book, path));

    book->SetModified(1, false);
    ASSERT_TRUE(world.Save(book, path, L"lock:false"));
    // A save that does not take the lock leaves the book modified, unlike the backup save below,
    // which clears the mark.
    EXPECT_EQ(book->IsModified(false), 1);

    AddTopics(book->_GetSheet(0), 1);
    // The old bytes are read before the save replaces them. The topic added just above makes the
    // new document differ, so the backup can be told from its successor.
    const std::string previous = BinDataTestEnv::ReadFile(path);
    ASSERT_TRUE(world.Save(book, path, L"backup:true"));
    EXPECT_EQ(BinDataTestEnv::ReadFile(world.Path("book.bak")), previous);
    EXPECT_NE(BinDataTestEnv::ReadFile(path), previous);
    EXPECT_EQ(book->IsModified(false), 0);

    // A full save replaces the document and keeps no backup.
    std::filesystem::remove(world.Path("book.bak"));
    ASSERT_TRUE(world.Save(book, path, L"fullsave:true"));
    EXPECT_FALSE(std::filesystem::exists(world.Path("book.bak")));
}

TEST_F(PackageTest, EmbeddedFilesTravelInThePackage)
{
    const std::string bytes = "picture bytes";
    std::ofstream(world.folder.dir / "picture.png", std::ios::binary) << bytes;
    const uint32_t id = world.manager.AddEmbeddedFile(world.Path("picture.png").c_str(), 0);
    ASSERT_NE(id, 0u);
    // A second id for the same data. The set then refers to the payload three times through two
    // ids, and the package may still hold it only once.
    const uint32_t sameData = world.manager._AddID(world.manager._GetData(id), true);
    CPlvBook* book = world.NewBook(1);
    ASSERT_TRUE(book->_CreateParameterSet());
    CKwzParameterSet set(book->GetParameterSet(), true);
    ASSERT_TRUE(set.SetBinData(1, id, &world.manager));
    ASSERT_TRUE(set.SetBinData(2, id, &world.manager));
    ASSERT_TRUE(set.SetBinData(3, sameData, &world.manager));
    {
        // Both ids of one payload share one entry and one file id.
        CPlvxDocumentSave saver(book);
        ASSERT_TRUE(saver.AttachXMLFactory());
        saver._PrepareIDMaps();
        EXPECT_EQ(saver._GetBinDataMapper()->_GetCount(), 1u);
        EXPECT_EQ(saver._GetShapeMapper().GetIndex(KWZ_IDMAP_BINDATA, id), 1u);
        EXPECT_EQ(saver._GetShapeMapper().GetIndex(KWZ_IDMAP_BINDATA, sameData), 1u);
        EXPECT_EQ(saver._GetShapeMapper().GetIDMapCount(KWZ_IDMAP_BINDATA), 1u);
    }
    ASSERT_TRUE(world.Save(book, path));
    std::vector<std::wstring> content;
    for (const std::wstring& name : DocumentWorld::EntryNames(path))
        if (name.rfind(L"map/content/", 0) == 0)
            content.push_back(name);
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(DocumentWorld::Entry(path, content.front()), bytes);
    EXPECT_NE(DocumentWorld::Entry(path, L"[Content_Types].xml").find("<m:ContentList m:count=\"1\">"),
              std::string::npos);
    // A save as a copy leaves the book's ids where they were.
    EXPECT_EQ(world.manager._GetData(id).storage, 1);

    // The reader hands out data ids for the file ids the model reads.
    struct Reader : CPlvxDocumentLoad {
        using CPlvxDocumentLoad::CPlvxDocumentLoad;
        // Both start at the opposite of what is expected: taken must become non-zero and beyond
        // must become 0. File ids count from 1, so with one payload id 2 is the first that has no
        // data.
        uint32_t taken = 0;
        uint32_t beyond = 1;
        void ProcessBody() override
        {
            // The base class has to read the body first, because the ids are looked up in the map
            // the load fills.
            CPlvxDocumentLoad::ProcessBody();
            taken = _GetShapeMapper().GetID(KWZ_IDMAP_BINDATA, 1);
            beyond = _GetShapeMapper().GetID(KWZ_IDMAP_BINDATA, 2);
        }
    };
    Reader reader(world.NewBook(1));
    ASSERT_TRUE(reader.AttachXMLFactory() && reader._OpenPackage(path.c_str()));
    ASSERT_TRUE(reader.Process(path.c_str(), L""));
    EXPECT_EQ(reader.beyond, 0u);
    ASSERT_NE(reader.taken, 0u);
    wchar_t file[KWZ_EXPANDED_PATH_SIZE] = {};
    ASSERT_TRUE(world.manager.GetFile(reader.taken, file));
    EXPECT_EQ(BinDataTestEnv::ReadFile(file), bytes);
    // The id the reader handed out is released before the check that no temporary files remain.
    world.manager.ReleaseData(reader.taken);
    EXPECT_TRUE(world.TempFiles().empty());
}

TEST_F(PackageTest, ContentRecordsNameThePayloadsInFileOrder)
{
    std::ofstream(world.folder.dir / "a.png", std::ios::binary) << "first";
    std::ofstream(world.folder.dir / "b.png", std::ios::binary) << "second";
    const uint32_t first = world.manager.AddEmbeddedFile(world.Path("a.png").c_str(), 0);
    const uint32_t second = world.manager.AddEmbeddedFile(world.Path("b.png").c_str(), 0);
    CPlvBook* book = world.NewBook(1);
    ASSERT_TRUE(book->_CreateParameterSet());
    CKwzParameterSet set(book->GetParameterSet(), true);
    // The parameter set names the second file first, so the order in which the ids were made and
    // the order of use differ.
    ASSERT_TRUE(set.SetBinData(1, second, &world.manager) && set.SetBinData(2, first, &world.manager));

    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    {
        CPlvxDocumentSave saver(book);
        saver._PrepareIDMaps();
        ASSERT_EQ(saver._GetBinDataMapper()->_GetCount(), 2u);
        CPlvDataBlock& block = saver._GetDataBlock();
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
        saver._GetBinDataMapper()->_ArchiveContent(block);
        // The block is closed before the bytes are taken from the memory file beneath it, so the
        // records are complete when they are copied.
        block.Close();
    }
    const std::vector<uint8_t> bytes(file.GetData(), file.GetData() + file.GetLength());
    CPlvxDocumentLoad loader(world.NewBook(1));
    // This loader opens no package that could supply the number of ids, so the two entries are
    // announced by hand before the records are read.
    loader._GetShapeMapper().SetIDMapCount(KWZ_IDMAP_BINDATA, 2);
    void* copy = std::malloc(bytes.size() + 1);
    std::memcpy(copy, bytes.data(), bytes.size());
    CKwzMemFile input(copy, static_cast<uint32_t>(bytes.size()));
    CPlvDataBlock& block = loader._GetDataBlock();
    block.Attach(&input, CKwzDataBlock::kReadAheadSize);
    CPlvBinDataMapper* payloads = loader._GetBinDataMapper();
    payloads->_ArchiveContent(block);
    ASSERT_EQ(payloads->_GetCount(), 2u);
    // The entries come back in file order, each stored under its file id; a load that
    // is not a copy keeps them in the document's storage.
    for (size_t i = 0; i < 2; ++i) {
        const CPlvBinDataItem* read = world.manager._GetItem(payloads->_GetEntry(i).source);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->_IsStored());
        EXPECT_EQ(read->_GetContentID(), i + 1);
        EXPECT_EQ(payloads->_GetEntry(i).target, payloads->_GetEntry(i).source);
    }
    payloads->_EndLoad();
    block.Close();
}

TEST_F(PackageTest, SavingBackInPlaceKeepsThePayloadsReachable)
{
    std::ofstream(world.folder.dir / "picture.png", std::ios::binary) << "picture bytes";
    const uint32_t id = world.manager.AddEmbeddedFile(world.Path("picture.png").c_str(), 0);
    CPlvBook* book = world.NewBook(1);
    ASSERT_TRUE(book->_CreateParameterSet());
    ASSERT_TRUE(CKwzParameterSet(book->GetParameterSet(), true).SetBinData(1, id, &world.manager));
    // The book now has the path it is about to be saved to, which makes the save one in place and
    // not a copy. The assertions on the temporary storage and on _AsCopy make sure the test really
    // takes that route.
    book->SetPathName(path.c_str());
    ASSERT_FALSE(book->_IsTempStorage());
    {
        CPlvxDocumentSave saver(book);
        ASSERT_TRUE(saver.AttachXMLFactory());
        ASSERT_TRUE(saver.Process(path.c_str(), L""));
        EXPECT_FALSE(saver._AsCopy());
        ASSERT_TRUE(saver._SavePackage(path.c_str()));
    }
    // The package's storage goes with the saver: the id the book holds still reaches
    // its data.
    const uint32_t held = CKwzParameterSet(book->GetParameterSet(), true).GetBinData(1);
    wchar_t file[KWZ_EXPANDED_PATH_SIZE] = {};
    ASSERT_TRUE(world.manager.GetFile(held, file));
    EXPECT_EQ(BinDataTestEnv::ReadFile(file), "picture bytes");
    {
        // A document whose storage outlived the run would take the book's ids into it.
        CPlvxDocumentSave saver(book);
        // This must be set before Process, which is where the held id moves to the storage of the
        // file. Nothing is written afterwards, as the move is all that is checked.
        saver._GetBinDataMapper()->_SetStorageKept(true);
        ASSERT_TRUE(saver.AttachXMLFactory() && saver.Process(path.c_str(), L""));
        EXPECT_EQ(world.manager._GetData(held).storage, saver._GetBinDataMapper()->_GetFileStorageIndex());
    }
    world.manager.ReleaseData(id);
}

TEST(PackageText, TopicTextsKeepTheirShapes)
{
    // The tables and the font list go to the world's engine; the books let go of their
    // shapes before the tables are emptied.
    DocumentWorld world;
    ParaShapeEnv tables;
    CPlvBook* book = world.NewBook(1);
    CPlvCharShape tall(*GetPlvCharShapeTbl()->_Get(0));
    tall._SetHeight(2400);
    const int32_t tallID = GetPlvCharShapeTbl()->_New(tall);
    CKwzPara* para =
        book->_GetSheet(0)->_GetRootNerve()->_GetHeadNeuron()->_GetMainSoma()->_GetFirstList(0)->_GetHeadPara();
    ASSERT_TRUE(para->_InsertText(0, -1, L"Hello world", false));
    // Gives the tall shape to the five letters of Hello only. Position 0 then stands for the
    // changed run and position 7, inside the second word, for the untouched one, and both are
    // compared after the load.
    ASSERT_TRUE(para->_SetCharShapeID(0, 5, static_cast<uint32_t>(tallID), true, false));
    const std::wstring path = world.Path("text.qdm");
    ASSERT_TRUE(world.Save(book, path));

    CPlvBook* read = world.NewBook(1);
    ASSERT_TRUE(world.Load(read, path));
    CKwzPara* back =
        read->_GetSheet(0)->_GetRootNerve()->_GetHeadNeuron()->_GetMainSoma()->_GetFirstList(0)->_GetHeadPara();
    CKwzStringW text;
    back->_GetText(text, 1);
    EXPECT_STREQ(static_cast<const wchar_t*>(text), L"Hello world");
    // Equal shapes read back share the id they have in this process.
    EXPECT_EQ(back->_GetCharShapeID(0), static_cast<uint32_t>(tallID));
    EXPECT_EQ(GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(back->_GetCharShapeID(7)))->_GetHeight(),
              GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(para->_GetCharShapeID(7)))->_GetHeight());
    GetPlvCharShapeTbl()->_Dec(tallID);
    // Locals are destroyed in reverse order, so tables goes before world. The sheets have to be
    // dropped here, while the shape tables their texts refer to still exist.
    book->DeleteSheet(-1);
    read->DeleteSheet(-1);
}
