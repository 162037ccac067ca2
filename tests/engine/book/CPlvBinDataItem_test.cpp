/*
 * Checks how a binary item moves its payload between local files and a document package, and how
 * its description survives as an XML element and as a record. An item is described first, from XML
 * text or by setters, then made by the manager in a storage bound to a package file, and then
 * loaded, transferred or saved. Its state tells whether it holds a payload, holds none or has
 * failed, and later steps depend on that. The package file reaches the item as the main context of
 * a block, so it must be set before the item uses the block.
 */
#include "engine/book/CPlvBinDataItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/support/BinDataTestEnv.h"
#include "tests/engine/support/PlvBlockTestDocs.h"

namespace {

// An item read from "m:content" text, the way a document's item is made.
void ReadContent(CPlvBinDataItem& item, const char* xml, IPlvNativeFile* file = nullptr)
{
    PlvXmlDoc doc(xml);
    // Has to come before the read: a link's path is resolved against this file while the element
    // is being read.
    doc.block._SetMainCtx(file);
    item._SerializePLVX(doc.block);
}

// Googletest makes a new fixture for a test, so the manager and the folder in env are not shared
// between tests.
class ItemTest : public ::testing::Test {
protected:
    // A document storage bound to the package file, as the id mapper binds it.
    uint16_t Bind(TestPackageFile& file) { return env.manager._FindStorage(&file, true); }
    // Makes an item in a package's storage from a prototype's description. With stored set, the
    // payload is expected in the package already. A content of 0 keeps the prototype's id, as the
    // loading test shows. The manager holds the item, and the caller gets a reference.
    CPlvBinDataItem& NewFileItem(uint16_t storage, const CPlvBinDataItem& prototype, bool stored, uint16_t content)
    {
        const uint16_t index = env.manager._StgNewBinItem(storage, prototype, stored, content);
        // Index 0 means that no item was made. A fatal ASSERT is not possible here, because it
        // needs a function returning void.
        EXPECT_NE(index, 0);
        return *env.manager._GetItem(PLVBINDATA{storage, index});
    }
    // Saves the payload of a temporary item into a new package at path.
    void SaveBook(const std::wstring& path, CPlvBinDataItem& source)
    {
        TestPackageFile file(path);
        const uint16_t storage = Bind(file);
        // Not stored yet, and content id 1 is given explicitly; it becomes the 0001 in the entry
        // name below.
        CPlvBinDataItem& saved = NewFileItem(storage, source, false, 1);
        PlvXmlDoc doc;
        doc.block._SetMainCtx(&file);
        // The payload goes into the package and does not stay with the item. That is why the state
        // is none although the item counts as stored and unmodified.
        EXPECT_TRUE(saved._TransferToPackage(doc.block, source));
        EXPECT_EQ(saved._GetState(), PLVBINDATA_STATE_NONE);
        EXPECT_TRUE(saved._IsStored());
        EXPECT_FALSE(saved._IsModified());
        // An unchanged stored payload is not written again.
        EXPECT_TRUE(saved._SaveToPackage(doc.block));
        // A single entry after both calls proves that the second one added nothing.
        EXPECT_EQ(file.added, std::vector<std::wstring>{L"map/content/content0001.png"});
        ASSERT_TRUE(file.Save());
        // The item is released before the storage that holds it, and both go while the package
        // object they are bound to still exists.
        env.manager._DecRef(PLVBINDATA{storage, saved._GetItemIndex()}, false);
        env.manager._ReleaseFileStorage(&file);
    }

    BinDataTestEnv env;
};

}  // namespace

TEST(BinDataItemNamesTest, ContentAndEntryNames)
{
    // The name takes the low 16 bits of the id as four upper-case hex digits: 171 is 00AB, and
    // 74565 is 0x12345, which leaves 2345. Without a format there is no dot. The entry name puts
    // the package folder in front.
    struct Case {
        const char* xml;
        const wchar_t* content;
        const wchar_t* entry;
    };
    const Case cases[] = {
        {R"(<m:content m:type="Attach" m:id="171" m:format="jpg"/>)", L"content00AB.jpg",
         L"map/content/content00AB.jpg"},
        {R"(<m:content m:type="Attach" m:id="171"/>)", L"content00AB", L"map/content/content00AB"},
        {R"(<m:content m:type="Object" m:id="74565" m:format="bin"/>)", L"content2345.bin",
         L"map/content/content2345.bin"},
    };
    for (const Case& c : cases) {
        CPlvBinDataItem item;
        ReadContent(item, c.xml);
        CKwzStringW content;
        CKwzStringW entry;
        item._GetContentName(content);
        item._GetEntryName(entry);
        EXPECT_EQ(std::wstring(content), c.content) << c.xml;
        EXPECT_EQ(std::wstring(entry), c.entry) << c.xml;
    }
}

TEST_F(ItemTest, APayloadTravelsThroughAPackageAndBack)
{
    const uint32_t id = env.manager.AddEmbeddedFile(env.WriteFile("pic.png", "PNGDATA").c_str(), 0);
    ASSERT_NE(id, 0u);
    // A fatal failure inside SaveBook only leaves that function, so the wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(SaveBook(env.Path("book.qdm"), env.Item(id)));

    TestPackageFile load(env.Path("book.qdm"));
    ASSERT_TRUE(load.Open());
    CPlvBinDataItem prototype;
    // Id and format must match what SaveBook wrote, since the entry name is built from them.
    ReadContent(prototype, R"(<m:content m:type="Attach" m:id="1" m:format="png"/>)");
    CPlvBinDataItem& loaded = NewFileItem(Bind(load), prototype, true, 0);
    EXPECT_EQ(loaded._GetContentID(), 1);
    PlvXmlDoc doc;
    doc.block._SetMainCtx(&load);
    ASSERT_TRUE(loaded._LoadFromPackage(doc.block));
    EXPECT_EQ(loaded._GetState(), PLVBINDATA_STATE_LOADED);
    // A second load changes nothing.
    EXPECT_FALSE(loaded._LoadFromPackage(doc.block));

    const PLVBINDATA address = env.manager._NewTempItem(loaded);
    CPlvBinDataItem& copy = *env.manager._GetItem(address);
    // A transfer moves the payload: the source drops to none and the copy becomes loaded. The copy
    // also counts as modified, while a payload put into a package does not.
    ASSERT_TRUE(copy._TransferData(loaded, nullptr, nullptr, 0, 0));
    EXPECT_EQ(loaded._GetState(), PLVBINDATA_STATE_NONE);
    EXPECT_EQ(copy._GetState(), PLVBINDATA_STATE_LOADED);
    EXPECT_TRUE(copy._IsModified());
    CKwzStringW file;
    ASSERT_TRUE(copy._GetFile(&file, false));
    EXPECT_EQ(BinDataTestEnv::ReadFile(std::wstring(file)), "PNGDATA");
    env.manager._DecRef(address, true);
}

TEST_F(ItemTest, AFailedPayloadStaysFailedAndIsNeverWrittenOverGoodData)
{
    // This package is never opened or filled, so an item marked as stored in it has no entry to
    // load.
    TestPackageFile empty(env.Path("empty.qdm"));
    CPlvBinDataItem prototype;
    ReadContent(prototype, R"(<m:content m:type="Attach" m:id="2" m:format="png"/>)");
    CPlvBinDataItem& missing = NewFileItem(Bind(empty), prototype, true, 0);
    PlvXmlDoc doc;
    doc.block._SetMainCtx(&empty);
    EXPECT_FALSE(missing._LoadFromPackage(doc.block));
    // Failed is kept apart from none, so a lost payload can't be mistaken for one that was handed
    // over.
    EXPECT_EQ(missing._GetState(), PLVBINDATA_STATE_FAILED);
    EXPECT_FALSE(missing._GetFile(nullptr, false));
    // A failed embedding has nothing a package could take: its save says so.
    EXPECT_FALSE(missing._SaveToPackage(doc.block));
    EXPECT_EQ(missing._GetState(), PLVBINDATA_STATE_FAILED);

    const uint32_t good = env.manager.AddEmbeddedFile(env.WriteFile("good.png", "GOOD").c_str(), 0);
    CPlvBinDataItem& target = env.Item(good);
    // The refusal must come before the target gives up its own payload; state and bytes are
    // checked for that.
    EXPECT_FALSE(target._TransferData(missing, nullptr, nullptr, 0, 0));
    EXPECT_EQ(target._GetState(), PLVBINDATA_STATE_LOADED);
    CKwzStringW file;
    ASSERT_TRUE(target._GetFile(&file, false));
    EXPECT_EQ(BinDataTestEnv::ReadFile(std::wstring(file)), "GOOD");

    // Nor does a failed payload reach a package being written.
    TestPackageFile save(env.Path("save.qdm"));
    CPlvBinDataItem& saved = NewFileItem(Bind(save), prototype, false, 3);
    PlvXmlDoc saving;
    saving.block._SetMainCtx(&save);
    // The refused item must not count as stored, or the document would name an entry that its
    // package lacks.
    EXPECT_FALSE(saved._TransferToPackage(saving.block, missing));
    EXPECT_TRUE(save.added.empty());
    EXPECT_FALSE(saved._IsStored());
}

TEST_F(ItemTest, LocalCopiesAreOwnerOnlyAndNeverWrittenThroughAPlantedLink)
{
    const uint32_t id = env.manager.AddEmbeddedFile(env.WriteFile("pic.png", "PNGDATA").c_str(), 0);
    ASSERT_NO_FATAL_FAILURE(SaveBook(env.Path("book.qdm"), env.Item(id)));
    const std::string victim = "do not touch";
    const std::wstring victimPath = env.WriteFile("victim.txt", victim);

    TestPackageFile load(env.Path("book.qdm"));
    ASSERT_TRUE(load.Open());
    CPlvBinDataItem prototype;
    ReadContent(prototype, R"(<m:content m:type="Attach" m:id="1" m:format="png"/>)");
    CPlvBinDataItem& loaded = NewFileItem(Bind(load), prototype, true, 0);
    CKwzStringW local;
    // The path is known before the load, which lets the test put a link exactly where the copy
    // will be written.
    ASSERT_TRUE(loaded._GetTempFilePath(local, false));
    const std::filesystem::path localPath(static_cast<const wchar_t*>(local));
    // Creating a link fails if the path exists, and removing a path that doesn't exist is no
    // error.
    std::filesystem::remove(localPath);
    std::filesystem::create_symlink(std::filesystem::path(victimPath), localPath);

    PlvXmlDoc doc;
    doc.block._SetMainCtx(&load);
    ASSERT_TRUE(loaded._LoadFromPackage(doc.block));
    // The link has to be replaced by a regular file. Writing through it would have put PNGDATA
    // into victim.txt.
    EXPECT_FALSE(std::filesystem::is_symlink(localPath));
    EXPECT_EQ(BinDataTestEnv::ReadFile(std::wstring(local)), "PNGDATA");
    // 0600 is read and write for the owner and nothing for group or others.
    EXPECT_EQ(std::filesystem::status(localPath).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(BinDataTestEnv::ReadFile(victimPath), victim);

    // Deleting removes a link put in the copy's place, never its target.
    std::filesystem::remove(localPath);
    std::filesystem::create_symlink(std::filesystem::path(victimPath), localPath);
    loaded._DeleteTempFile(false);
    // symlink_status looks at the link itself. A plain exists would follow a leftover link to its
    // target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(localPath)));
    EXPECT_EQ(BinDataTestEnv::ReadFile(victimPath), victim);
}

TEST_F(ItemTest, LinksKeepTheirPathRelativeToTheDocumentInBothForms)
{
    // The pictures and maps folders are siblings, so the relative path has to climb one level
    // first.
    env.WriteFile("docs/pics/x.png", "X");
    TestPackageFile document(env.Path("docs/maps/map.qdm"));
    CPlvBinDataItem link;
    link._SetTypeWord(PLVBINDATA_TYPE_LINK);
    link._SetPath(env.Path("docs/pics/x.png").c_str());

    PlvXmlDoc written;
    written.block._SetMainCtx(&document);
    link._SerializePLVX(written.block);
    const std::string xml = written.Out();
    EXPECT_NE(xml.find(R"(m:type="Detach")"), std::string::npos) << xml;
    // The step up is written with a backslash and the rest with a slash, so a reader of the
    // element has to accept both.
    EXPECT_NE(xml.find(R"(m:relation="..\pics/x.png")"), std::string::npos) << xml;
    const RecordBytes record =
        WritePlvRecords([&](CPlvDataBlock& block) { link._Serialize(block); }, nullptr, &document);

    // The book and the picture moved together to another folder; the old target is gone.
    env.WriteFile("moved/x.png", "X");
    // With docs gone the absolute path leads nowhere, and the relative one would lead to a pics
    // folder beside moved, which doesn't exist either. The expected moved/x.png is the file of
    // that name next to the document.
    std::filesystem::remove_all(env.folder.dir / "docs");
    TestPackageFile moved(env.Path("moved/map.qdm"));
    CPlvBinDataItem fromXml;
    // The type is set before the element is read; the record below needs no such help and restores
    // the link type itself.
    fromXml._SetTypeWord(PLVBINDATA_TYPE_LINK);
    // Cuts the single element out of the written text, from its opening to the end of "/>", whose
    // two characters the + 2 includes.
    const size_t start = xml.find("<m:content");
    ReadContent(fromXml, xml.substr(start, xml.find("/>", start) + 2 - start).c_str(), &moved);
    EXPECT_EQ(std::wstring(fromXml._GetPath()), env.Path("moved/x.png"));
    CPlvBinDataItem fromRecord;
    ReadPlvRecords(
        record, [&](CPlvDataBlock& block) { fromRecord._Serialize(block); }, nullptr, &moved);
    EXPECT_TRUE(fromRecord._IsLink());
    EXPECT_EQ(std::wstring(fromRecord._GetPath()), env.Path("moved/x.png"));

    // A link read outside a document run keeps its stored path.
    CPlvBinDataItem plain;
    // No package file is passed, so nothing is resolved and the old path comes back although its
    // file is gone.
    ReadPlvRecords(record, [&](CPlvDataBlock& block) { plain._Serialize(block); });
    EXPECT_EQ(std::wstring(plain._GetPath()), env.Path("docs/pics/x.png"));
}

TEST_F(ItemTest, CompressionSurvivesTheRecordButNotTheElement)
{
    CPlvBinDataItem item;
    ReadContent(item, R"(<m:content m:type="Attach" m:id="7" m:format="png"/>)");
    // Set after the read, so that the compression bits are added to an item whose id and format
    // come from the element.
    item._SetTypeWord(PLVBINDATA_TYPE_EMBED | PLVBINDATA_CMP_NONE);
    item._SetResourceGUID(_GUID{0x1F5, 0, 0, {}});

    const RecordBytes record = WritePlvRecords([&](CPlvDataBlock& block) { item._Serialize(block); });
    CPlvBinDataItem fromRecord;
    ReadPlvRecords(record, [&](CPlvDataBlock& block) { fromRecord._Serialize(block); });
    // The record keeps the whole type word, so the compression bits come back together with the
    // embedding type.
    EXPECT_EQ(fromRecord._GetTypeWord(), PLVBINDATA_TYPE_EMBED | PLVBINDATA_CMP_NONE);
    EXPECT_EQ(fromRecord._GetContentID(), 7);
    EXPECT_EQ(std::wstring(fromRecord._GetFormat()), L"png");
    EXPECT_EQ(fromRecord._GetResourceGUID().Data1, 0x1F5u);

    PlvXmlDoc written;
    item._SerializePLVX(written.block);
    const std::string xml = written.Out();
    const size_t start = xml.find("<m:content");
    CPlvBinDataItem fromXml;
    ReadContent(fromXml, xml.substr(start, xml.find("/>", start) + 2 - start).c_str());
    // The element only carries the kind of item, so the compression bits are lost while id and
    // format survive.
    EXPECT_EQ(fromXml._GetTypeWord(), PLVBINDATA_TYPE_EMBED);
    EXPECT_EQ(fromXml._GetContentID(), 7);
    EXPECT_EQ(std::wstring(fromXml._GetFormat()), L"png");
}
