// The attachment holds counted references to payloads of the engine's binary-data
// manager and a path per file; its stored forms keep both lists, and counts that a
// record cannot hold are bad data.
#include "engine/model/soma/CPlvSomaAttachment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvXMLBlock.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/engine/model/support/DocumentRun.h"
#include "tests/engine/support/BinDataTestEnv.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/storage/support/ThrowModeGuard.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// The tests read ownership off the payload's reference count. The id Payload returns is one
// reference by itself, and an item adds one for each file it lists, so a payload held by one item
// counts 2.
class AttachmentTest : public ::testing::Test {
protected:
    // The number goes into the path, so different numbers name different files.
    uint32_t Payload(int n) { return env.manager.AddLinkFile((L"/files/" + std::to_wstring(n) + L".pdf").c_str()); }
    // The references of the payload an id holds (every id stands for one of them).
    int32_t Refs(uint32_t id) { return env.Item(id)._GetRefCount(); }
    // Ids cannot be compared directly, because two holders of one payload have different ids. The
    // test for 0 keeps an empty entry from passing as a match.
    bool Same(uint32_t a, uint32_t b) { return a != 0 && env.manager.IsEquivalent(a, b); }

    // A set holding the files and paths given (either list may be left out).
    static CKwzParameterSet Set(const std::vector<uint32_t>* files, const std::vector<std::wstring>* paths)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
        CKwzParameterArray array;
        // A null list leaves the item out of the set, while an empty list creates an array of
        // length 0; the tests need to tell the two apart.
        if (files != nullptr && set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, files->size(), array)) {
            for (std::size_t i = 0; i < files->size(); ++i) {
                CKwzParam element;
                element.InitBinData((*files)[i], CPlvBinData::GetMan(), false);
                array.SetItemValue(static_cast<int64_t>(i), element);
            }
        }
        if (paths != nullptr && set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, paths->size(), array)) {
            for (std::size_t i = 0; i < paths->size(); ++i) {
                CKwzParam element((*paths)[i].c_str());
                array.SetItemValue(static_cast<int64_t>(i), element);
            }
        }
        return set;
    }

    // A new item holding the files and paths.
    std::unique_ptr<CPlvSomaAttachment> Attach(const std::vector<uint32_t>& files,
                                               const std::vector<std::wstring>& paths)
    {
        auto item = std::make_unique<CPlvSomaAttachment>();
        CKwzParameterSet set = Set(&files, &paths);
        // The set goes away when this method returns, and its references with it, so what remains
        // on the count is the caller's id and the item.
        EXPECT_TRUE(item->_InitCtrl(nullptr, set.GetInterface()));
        return item;
    }

    static Bytes Saved(CPlvSomaAttachment& item)
    {
        // Writing takes two _Archive calls: the one with true goes inside record 74, the one with
        // false after that record has ended. Load has to make the same calls in the same order, or
        // it would read from the wrong place.
        return WrittenBlock([&](CKwzDataBlock& block) {
            block.BeginRecord(74);
            item._Archive(block, true);
            block.EndRecord();
            item._Archive(block, false);
        });
    }
    static void Load(const Bytes& bytes, CPlvSomaAttachment& item)
    {
        BlockReader reader(bytes);
        reader->ReadRecord(74);
        item._Archive(*reader, true);
        reader->EndRecord();
        item._Archive(*reader, false);
    }

    // A fixture member outlives the locals of a test body, so the manager is still there when
    // items and sets give back their ids.
    BinDataTestEnv env;
};

TEST_F(AttachmentTest, SetsTakeAtMost256FilesAndEmptyArraysChangeNothing)
{
    CPlvSomaAttachment item;
    EXPECT_EQ(item._GetFileCount(), 0);
    EXPECT_EQ(item._GetFileBinDataID(0), 0u);
    EXPECT_EQ(item._GetFilePath(0), nullptr);
    EXPECT_EQ(item._GetItemID(), 11u);
    EXPECT_EQ(item._GetIconGUID().Data1, 6u);

    std::vector<uint32_t> many;
    for (int n = 0; n < 300; ++n)
        many.push_back(Payload(n));
    std::vector<std::wstring> paths{L"a.pdf", L"b.pdf"};
    {
        // The inner scope ends the set before the counts are read; otherwise its own references
        // would be counted along with the item's.
        CKwzParameterSet set = Set(&many, &paths);
        ASSERT_TRUE(item._SetProperty(set));
    }
    ASSERT_EQ(item._GetFileCount(), 256);
    // Of the 300 files the item takes indexes 0 to 255. Index 256 is past the end and gives 0, not
    // an error.
    EXPECT_TRUE(Same(item._GetFileBinDataID(255), many[255]));
    EXPECT_EQ(item._GetFileBinDataID(256), 0u);
    EXPECT_EQ(Refs(many[0]), 2);
    // File 299 lies beyond the limit, so the item took no reference and the test's own id is the
    // one left.
    EXPECT_EQ(Refs(many[299]), 1);
    EXPECT_EQ(std::wstring(item._GetFilePath(1)), L"b.pdf");

    const std::vector<uint32_t> none;
    const std::vector<std::wstring> noPaths;
    CKwzParameterSet empty = Set(&none, &noPaths);
    ASSERT_TRUE(item._SetProperty(empty));
    // An empty array does not clear the list: both lists keep their earlier lengths.
    EXPECT_EQ(item._GetFileCount(), 256);
    EXPECT_EQ(item._GetPathCount(), 2);

    // Reading the set back gives the same lists.
    CKwzParameterSet out(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    ASSERT_TRUE(item._GetProperty(out));
    CKwzParameterArray files;
    ASSERT_TRUE(out.GetItemArray(PLVSOMAATTACHMENT_ITEM_FILES, files));
    EXPECT_EQ(files.GetCount(), 256);
    EXPECT_TRUE(Same(files.GetItemParam(3)->GetBinData(), many[3]));

    // Three holders: the test's id, the item and the set just filled by _GetProperty. Releasing
    // the item takes away one of them.
    EXPECT_EQ(Refs(many[0]), 3);
    item._ReleaseCtrl(nullptr);
    EXPECT_EQ(Refs(many[0]), 2);
}

TEST_F(AttachmentTest, CopiesShareThePayloads)
{
    const uint32_t a = Payload(1);
    const uint32_t b = Payload(2);
    auto item = Attach({a, b}, {L"report.pdf"});
    EXPECT_EQ(Refs(a), 2);
    std::unique_ptr<CPlvCtrl> copy(item->_Clone(nullptr));
    ASSERT_TRUE(copy);
    auto* attachment = dynamic_cast<CPlvSomaAttachment*>(copy.get());
    ASSERT_NE(attachment, nullptr);
    // The copy holds a reference of its own next to the test's id and the original item, so the
    // count goes from 2 to 3 without a new payload.
    EXPECT_EQ(Refs(a), 3);
    EXPECT_EQ(Refs(b), 3);
    EXPECT_TRUE(Same(attachment->_GetFileBinDataID(1), b));
    EXPECT_EQ(std::wstring(attachment->_GetFilePath(0)), L"report.pdf");

    // Resetting keeps the files; releasing the copy gives its references back.
    attachment->_Reset(nullptr);
    EXPECT_EQ(attachment->_GetFileCount(), 2);
    // Gives back the copy's references explicitly; the original item keeps its own, which leaves
    // 2.
    copy->_ReleaseCtrl(nullptr);
    EXPECT_EQ(Refs(a), 2);
}

TEST_F(AttachmentTest, XmlKeepsEachListWithItsOwnCount)
{
    const uint32_t a = Payload(1);
    const uint32_t b = Payload(2);
    auto item = Attach({a, b}, {L"only <one> path"});
    DocumentRun document;
    XmlTestDocT<CPlvXMLBlock> out;
    out.block._SetMainCtx(&document);
    out.block._SetCurrentSheet(&document.sheet);
    item->_XMLArchive(out.block);
    EXPECT_EQ(document.Saved(12), 1u);
    const std::string xml = out.Out();
    // Two files and one path: the lists differ in length, so a single shared count could not
    // describe them. The angle brackets in the path also check that the text is escaped on
    // writing.
    EXPECT_NE(xml.find("m:dataCount=\"2\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("m:pathCount=\"1\""), std::string::npos) << xml;
    EXPECT_LT(xml.find("<m:element"), xml.find("<m:attachmentData"));

    XmlTestDoc in(xml.c_str());
    CPlvSomaAttachment read;
    read._XMLArchive(in.block);
    EXPECT_TRUE(Same(read._GetFileBinDataID(0), a));
    EXPECT_TRUE(Same(read._GetFileBinDataID(1), b));
    EXPECT_EQ(std::wstring(read._GetFilePath(0)), L"only <one> path");
    // The path list ends after one entry, so index 1 gives null although a second file exists.
    EXPECT_EQ(read._GetFilePath(1), nullptr);
    EXPECT_EQ(Refs(a), 3);

    // Counts above the elements there are give empty entries.
    XmlTestDoc short_(
        "<m:root><m:attachment><m:element/><m:attachmentData m:dataCount=\"3\" m:pathCount=\"2\">"
        "<m:data m:val=\"0\"/><m:path/></m:attachmentData></m:attachment></m:root>");
    // Here the count decides the length: three files are declared and one is present, so index 2
    // exists and holds 0. The second path is likewise an empty string, not the null of an index
    // past the end.
    CPlvSomaAttachment sparse;
    sparse._XMLArchive(short_.block);
    EXPECT_EQ(sparse._GetFileCount(), 3);
    EXPECT_EQ(sparse._GetFileBinDataID(2), 0u);
    EXPECT_EQ(std::wstring(sparse._GetFilePath(1)), L"");
}

TEST_F(AttachmentTest, RecordEightyFourRoundTripsAndRejectsCountsItCannotHold)
{
    const uint32_t a = Payload(1);
    auto item = Attach({a}, {});
    const Bytes bytes = Saved(*item);
    CPlvSomaAttachment read;
    Load(bytes, read);
    EXPECT_TRUE(Same(read._GetFileBinDataID(0), a));
    EXPECT_EQ(read._GetPathCount(), 0);
    // The test's id, the written item and the item read back each hold one reference.
    EXPECT_EQ(Refs(a), 3);

    // The record's body: file count 1, the file number, path count 0.
    const Bytes body{1, 0, 0, 0, static_cast<uint8_t>(item->_GetFileBinDataID(0)), 0, 0, 0, 0, 0};
    // The body takes 10 bytes: 4 for the file count, 2 for the file number and 4 for the path
    // count. The path count therefore starts at offset 6, which the last case below uses.
    const auto at = std::search(bytes.begin(), bytes.end(), body.begin(), body.end());
    ASSERT_NE(at, bytes.end());
    const std::size_t offset = static_cast<std::size_t>(at - bytes.begin());
    struct Case {
        const char* name;
        std::size_t field;
        uint8_t values[4];
    };
    // The values are stored low byte first: four times 0xFF is -1, 0x40 in the last byte is
    // 0x40000000, and the last case claims 3 paths where the body has no bytes left for them.
    const Case cases[] = {
        {"negative_files", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"more_files_than_bytes", 0, {0x00, 0x00, 0x00, 0x40}},
        {"more_paths_than_bytes", 6, {0x03, 0x00, 0x00, 0x00}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Bytes lying = bytes;
        std::copy(std::begin(row.values), std::end(row.values), lying.begin() + static_cast<long>(offset + row.field));
        CPlvSomaAttachment held;
        // The item first loads the intact record, so the check after the failure can show that its
        // earlier file is still there.
        Load(bytes, held);
        // Set after the intact load; while the guard lives, bad data is reported by a thrown
        // uint32_t, which the next check expects.
        ThrowModeGuard on(true);
        EXPECT_THROW(Load(lying, held), uint32_t);
        EXPECT_TRUE(Same(held._GetFileBinDataID(0), a));
        // Each pass must give back what it took, or the final count would come out above 2: the
        // test's id and the written item.
        held._ReleaseCtrl(nullptr);
    }
    read._ReleaseCtrl(nullptr);
    EXPECT_EQ(Refs(a), 2);
}

}  // namespace
