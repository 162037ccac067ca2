// A topic's stored forms inside the branch frame: the record nesting and the "m:topic"
// children, round trips of every stored field in both forms, the readers' fix-ups and
// clamps, the post-load steps of a file load, and input that names no item kind.
#include "engine/model/neuron/CPlvNeuron.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/files/IPlvNativeFile.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPlatform.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/model/support/DocumentRun.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/support/PlvBlockTestDocs.h"
#include "tests/params/support/TestShapeMapper.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/storage/support/ThrowModeGuard.h"

namespace {

using Document = DocumentRun;

// The defaulted comparison lets a whole vector of records be checked with one EXPECT_EQ.
struct RecordSeen {
    uint32_t tag;
    uint32_t level;
    bool operator==(const RecordSeen&) const = default;
};

// Lists tag and level in reading order. ReadRecord(0) accepts whatever tag comes next and answers
// 0 at the end, which stops the loop. The level is asked for while the record is still open, as it
// belongs to the current one.
std::vector<RecordSeen> Records(const RecordBytes& bytes)
{
    BlockReader reader(bytes);
    std::vector<RecordSeen> seen;
    for (uint32_t tag; (tag = (*reader).ReadRecord(0)) != 0;) {
        // Below the item headers the records are the item kinds' own.
        if ((*reader).GetRecordLevel() < 3)
            seen.push_back({tag, (*reader).GetRecordLevel()});
        (*reader).EndRecord();
    }
    return seen;
}

// The topic as the branch writer frames it: record 74 with the header pass, the body
// pass one level deeper.
void WriteTopic(CKwzDataBlock& block, CPlvNeuron& topic)
{
    block.BeginRecord(PLVNERVE_RECORD_TOPIC);
    topic._Archive(block, true);
    block.EndRecord();
    // The level is raised only after record 74 is closed. It must be lowered again by the same
    // amount, or whatever is written after the topic would nest below it.
    block.IncLevel();
    topic._Archive(block, false);
    block.DecLevel();
}

// Mirrors WriteTopic's two passes, with no level to set because the records carry their own. A
// failing ASSERT leaves only this helper, so a caller's later checks still run.
void ReadTopic(CKwzDataBlock& block, CPlvNeuron& topic)
{
    ASSERT_EQ(block.ReadRecord(PLVNERVE_RECORD_TOPIC), PLVNERVE_RECORD_TOPIC);
    topic._Archive(block, true);
    block.EndRecord();
    topic._Archive(block, false);
}

// The list count leaves out the main text box, but _GetSomaAt counts it at index 0. With a main
// box the items therefore start at 1, without one at 0.
std::vector<uint32_t> ItemKinds(CPlvNeuron& topic)
{
    std::vector<uint32_t> kinds;
    for (int32_t i = 0; i < topic._GetSomaListCount(); ++i)
        kinds.push_back(topic._GetSomaAt(topic._HasMainSoma() ? i + 1 : i)->_GetCtrlID());
    return kinds;
}

// 200 mm: lengths of whole multiples come back exactly from the XML form's millimetres.
constexpr int32_t kMm200 = 56693;

// Topics are written from one map and read into another, so a value that comes back must have
// travelled through the stored form. Fill and ExpectFilled belong together: a field added to one
// needs its line in the other.
class NeuronIOTest : public ::testing::Test {
protected:
    // The kinds have to be known before AddItems or a reader can create items from their ids.
    NeuronIOTest() { RegisterItemKinds(); }

    // Every stored field away from its default.
    static void Fill(CPlvNeuron& topic)
    {
        topic._SetNeuronCatalog(5);
        topic._SetFiberCatalog(3);
        topic._SetSize(kMm200 * 2, kMm200);
        // The sides get 0, 56693, 113386 and 170079, so two sides exchanged by a reader would
        // show.
        for (int side = 0; side < 4; ++side)
            topic._SetInsideMargins(side, kMm200 * side);
        topic._SetVertLocalOffset(kMm200 * 4);
        topic._SetHorzLocalOffset(kMm200 * 3);
        topic._SetGrowthDir(0x202);
        topic._SetPictureWrap(2);
        topic._SetPictureHorzAlign(4);
        topic._SetPictureVertAlign(3);
        topic._SetKindNeuron(PLVNEURON_KIND_FLOATING);
        topic._SetOutline(true);
        topic._SetOutlineDepth(4);
        topic._SetFiberAnchor(2);
        topic._SetAutoTextWrap(true);
        topic._SetMappingGrowthSplit(true);
        topic._SetUserDefinedLayout(true);
        topic._SetCollapse(true);
        topic._SetOutlineLevel(3);
        topic._SetMappingGrowthSide(4);
        topic._SetTextWrapWidth(kMm200 * 5);
        topic._SetInstUUID(PlvCreateGUID());
    }

    // What a reader gives back of the fields Fill sets.
    static void ExpectFilled(CPlvNeuron& read, CPlvNeuron& written)
    {
        EXPECT_EQ(read._GetNeuronCatalog(), 5u);
        EXPECT_EQ(read._GetFiberCatalog(), 3u);
        EXPECT_EQ(read._GetWidth(), kMm200 * 2);
        EXPECT_EQ(read._GetHeight(), kMm200);
        for (int side = 0; side < 4; ++side)
            EXPECT_EQ(read._GetInsideMargin(side), kMm200 * side) << side;
        EXPECT_EQ(read._GetVertLocalOffset(), kMm200 * 4);
        EXPECT_EQ(read._GetHorzLocalOffset(), kMm200 * 3);
        EXPECT_EQ(read._GetGrowthDir(), 0x202u);
        EXPECT_EQ(read._GetPictureWrap(), 2);
        EXPECT_EQ(read._GetPictureHorzAlign(), 4);
        EXPECT_EQ(read._GetPictureVertAlign(), 3);
        EXPECT_EQ(read._GetKindNeuron(), PLVNEURON_KIND_FLOATING);
        EXPECT_TRUE(read._GetOutline());
        EXPECT_EQ(read._GetOutlineDepth(), 4u);
        EXPECT_EQ(read._GetFiberAnchor(), 2u);
        EXPECT_TRUE(read._GetAutoTextWrap());
        EXPECT_TRUE(read._GetMappingGrowthSplit());
        EXPECT_TRUE(read._GetUserDefinedLayout());
        EXPECT_TRUE(read._GetCollapse());
        EXPECT_EQ(read._GetOutlineLevel(), 3);
        EXPECT_EQ(read._GetMappingGrowthSide(), 4);
        EXPECT_EQ(read._GetTextWrapWidth(), kMm200 * 5);
        EXPECT_EQ(read._GetInstUUID(), written._GetInstUUID());
    }

    // A label, a temporary note, an icon marker, a bookmark and a comment after the
    // main text box: the kinds' order is what a reader must keep.
    void AddItems(CPlvNeuron& topic)
    {
        const uint32_t kinds[] = {PLVCTRLID_LABEL, PLVCTRLID_NOTE, PLVCTRLID_ICONMARKER, PLVCTRLID_BOOKMARK,
                                  PLVCTRLID_COMMENT};
        for (uint32_t kind : kinds) {
            CPlvSomaComponent* item = topic._CreateSoma(PLVCTRLINFO::_Lookup(kind));
            ASSERT_NE(item, nullptr);
            // Opens one slot at the end of the list. With n entries before, slot n is reserved and
            // the count becomes n + 1, which is why the next line reads the count again and puts
            // the item at count - 1.
            ASSERT_TRUE(topic._ReserveSomas(topic._GetSomaCount(0), 1, false));
            ASSERT_TRUE(topic._PutSoma(topic._GetSomaCount(0) - 1, item));
            // The note is created like the others and marked afterwards, so it sits between saved
            // items and a writer has to skip it in the middle of the list.
            if (kind == PLVCTRLID_NOTE)
                static_cast<CPlvSomaNote*>(item->_GetSoma())->_SetTemporary(true);
        }
    }

    TopicMap source;
    TopicMap target;
};

// The kinds from AddItems in the same order, without the temporary note.
const std::vector<uint32_t> kSavedKinds{PLVCTRLID_LABEL, PLVCTRLID_ICONMARKER, PLVCTRLID_BOOKMARK, PLVCTRLID_COMMENT};

// ---- Binary form --------------------------------------------------------------------------------

TEST_F(NeuronIOTest, RecordsNestUnderTheTopicAndTheTemporaryNoteStaysOut)
{
    CPlvNeuron* topic = source.Add(source.head, 2, "A");
    // The two-step cast chooses the CPlvCtrl base that belongs to the component.
    static_cast<CPlvCtrl*>(static_cast<CPlvSomaComponent*>(topic))->SetName(L"named");
    ASSERT_NO_FATAL_FAILURE(AddItems(*topic));
    const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) { WriteTopic(block, *topic); });
    // Five item headers follow these three, although the topic holds six entries: the note must
    // not leave even an empty header behind.
    std::vector<RecordSeen> expected{{74, 0}, {137, 1}, {75, 2}};
    // The main text box and the four saved items: a header record each.
    for (int item = 0; item < 5; ++item)
        expected.push_back({76, 2});
    EXPECT_EQ(Records(bytes), expected);

    CPlvNeuron* read = target.Make("R");
    ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { ReadTopic(block, *read); });
    EXPECT_TRUE(read->_HasMainSoma());
    EXPECT_EQ(ItemKinds(*read), kSavedKinds);
    // A topic from Make is not part of the tree, so the test releases and deletes it itself.
    // Topics from Add are left to their map.
    read->_ReleaseCtrl(target.Ctx());
    delete read;
}

TEST_F(NeuronIOTest, BinaryRoundTripKeepsEveryField)
{
    CPlvNeuron* topic = source.Add(source.head, 2, "A");
    Fill(*topic);
    // A clipboard document on both ways keeps the post-load steps of a file load out of the
    // comparison.
    Document clipboard(true);
    const RecordBytes bytes =
        WritePlvRecords([&](CPlvDataBlock& block) { WriteTopic(block, *topic); }, nullptr, &clipboard);
    CPlvNeuron* read = target.Make("R");
    ReadPlvRecords(
        bytes, [&](CPlvDataBlock& block) { ReadTopic(block, *read); }, nullptr, &clipboard);
    ExpectFilled(*read, *topic);
    read->_ReleaseCtrl(target.Ctx());
    delete read;
}

TEST_F(NeuronIOTest, BinaryReaderFixesCataloguesSpacingAndRolledSize)
{
    struct Case {
        const char* name;
        uint32_t kind;
        uint32_t catalog;
        int32_t spacing;
        uint32_t expectedCatalog;
        int32_t expectedSpacing;
    };
    // A catalogue that does not suit the kind, or lies beyond the last one, becomes 7 for a
    // callout and 1 for other kinds. Spacing is held between 0 and 2834600, so -5 becomes 0 and
    // 3000000 the upper limit, while 100 passes unchanged.
    const Case cases[] = {
        {"callout with a plain catalogue", PLVNEURON_KIND_CALLOUT, 3, 3000000, 7, 2834600},
        {"plain with a callout catalogue", PLVNEURON_KIND_TOPIC, 8, -5, 1, 0},
        {"floating beyond every catalogue", PLVNEURON_KIND_FLOATING, 11, 100, 1, 100},
        {"callout beyond every catalogue", PLVNEURON_KIND_CALLOUT, 11, 100, 7, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlvNeuron* topic = source.Make("A", c.kind);
        topic->_SetNeuronCatalog(c.catalog);
        topic->_SetSpacing(c.spacing, c.spacing);
        // The writer stores the unsuitable values as they are; the corrections seen below are made
        // by the reader.
        const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) { WriteTopic(block, *topic); });
        CPlvNeuron* read = target.Make("R");
        ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { ReadTopic(block, *read); });
        EXPECT_EQ(read->_GetNeuronCatalog(), c.expectedCatalog);
        EXPECT_EQ(read->_GetSpacingToParent(), c.expectedSpacing);
        EXPECT_EQ(read->_GetSpacingBetweenSiblings(), c.expectedSpacing);
        // Both topics were made outside a tree and are freed in each round.
        for (CPlvNeuron* done : {topic, read}) {
            done->_ReleaseCtrl(nullptr);
            delete done;
        }
    }
}

TEST_F(NeuronIOTest, ItemIdsThatNameNoItemKindFailTheRead)
{
    // In this mode a failed read throws a uint32_t, which is what the catch below waits for.
    ThrowModeGuard throwing(true);
    for (const uint32_t id :
         {PLVCTRLID_NEURON, PLVCTRLID_FIELD_DATE, PlvMakeCtrlID("#so<"), PLVCTRLID_GENSHAPEOBJECT}) {
        SCOPED_TRACE(id);
        const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) {
            CPlvNeuron* topic = source.Make("A");
            block.BeginRecord(PLVNERVE_RECORD_TOPIC);
            // The qualified call writes only the component's part of the header. The item list
            // after it is put together by hand, because a regular topic would not write such an
            // id.
            static_cast<CPlvSomaComponent*>(topic)->CPlvSomaComponent::_Archive(block, true);
            block << uint16_t{1} << PLVCTRLID_TEXTBOX << uint16_t{1};
            block << id;
            block << _GUID{};
            block.EndRecord();
            topic->_ReleaseCtrl(nullptr);
            delete topic;
        });
        CPlvNeuron* read = target.Make("R");
        bool threw = false;
        ReadPlvRecords(bytes, [&](CPlvDataBlock& block) {
            // Caught inside the callback, so the exception does not have to pass through
            // ReadPlvRecords.
            try {
                ASSERT_EQ(block.ReadRecord(PLVNERVE_RECORD_TOPIC), PLVNERVE_RECORD_TOPIC);
                read->_Archive(block, true);
            } catch (uint32_t) {
                threw = true;
            }
        });
        EXPECT_TRUE(threw);
        // The failed read must leave no half-made item in the list, and the topic must still be
        // fit for the normal release.
        EXPECT_EQ(read->_GetSomaListCount(), 0);
        read->_ReleaseCtrl(nullptr);
        delete read;
    }
}

// The same topic goes through a clipboard and through a file. The clipboard read keeps the master
// info and leaves the map valid; the file read resets the info to 0xFFFFFFFF and marks the map
// invalid.
TEST_F(NeuronIOTest, FileLoadRunsThePostLoadStepsAndClipboardKeepsTheMasterInfo)
{
    CPlvNeuron* topic = source.Add(source.head, 2, "A");
    topic->_SetLevelAndMaster(1, 1, 2);
    const uint32_t master = topic->_GetTopicMasterInfo();
    ASSERT_NE(master, 0xFFFFFFFFu);
    Document clipboard(true);
    Document file;
    const RecordBytes copied =
        WritePlvRecords([&](CPlvDataBlock& block) { WriteTopic(block, *topic); }, nullptr, &clipboard);
    CPlvNeuron* pasted = target.Add(target.head, 2, "P");
    // Cleared after the insertion, so that an invalid map seen later can only come from the read.
    pasted->_SetInvalidFlags(0, false);
    ReadPlvRecords(
        copied, [&](CPlvDataBlock& block) { ReadTopic(block, *pasted); }, nullptr, &clipboard);
    EXPECT_EQ(pasted->_GetTopicMasterInfo(), master);
    EXPECT_FALSE(pasted->_HasInvalidMap());

    const RecordBytes saved = WritePlvRecords(
        [&](CPlvDataBlock& block) {
            // The file's sheet is made current before the topic is written, and the book's
            // statistics then count that topic once.
            block._SetCurrentSheet(&file.sheet);
            WriteTopic(block, *topic);
        },
        nullptr, &file);
    EXPECT_EQ(file.book._GetBookStatistics()._GetStatistic(0), 1u);
    CPlvNeuron* loaded = target.Add(target.head, 2, "L");
    loaded->_SetInvalidFlags(0, false);
    ReadPlvRecords(
        saved, [&](CPlvDataBlock& block) { ReadTopic(block, *loaded); }, nullptr, &file);
    EXPECT_EQ(loaded->_GetTopicMasterInfo(), 0xFFFFFFFFu);
    EXPECT_TRUE(loaded->_HasInvalidMap());
}

// The two versions lie on either side of the limit. At 0x1000002F the stored zone of 1000 gives
// way to the topic's width of 4000, and the topic is marked for a new layout; at 0x10000030 the
// stored zone stays and no such mark appears.
TEST_F(NeuronIOTest, OldRoundRectangleTakesTheWholeSizeAsItsZone)
{
    for (const uint32_t version : {0x1000002Fu, 0x10000030u}) {
        SCOPED_TRACE(version);
        CPlvNeuron* topic = source.Add(source.head, 2, "A");
        topic->_SetNeuronCatalog(2);
        topic->_SetSize(4000, 2000);
        topic->_SetInternalZoneSize(1000, 500);
        Document file(false, version);
        // Written without a document: the version matters only on reading, where the file is
        // handed over.
        const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) { WriteTopic(block, *topic); });
        CPlvNeuron* read = target.Add(target.head, 2, "R");
        ReadPlvRecords(
            bytes, [&](CPlvDataBlock& block) { ReadTopic(block, *read); }, nullptr, &file);
        // Without a designer the size step leaves the zone as the load set it.
        const bool old = version < 0x10000030;
        EXPECT_EQ(read->_GetInternalZoneSize().cx, old ? 4000 : 1000);
        EXPECT_EQ((read->_GetInvalidFlags() & 3) != 0, old);
    }
}

// ---- XML form -----------------------------------------------------------------------------------

std::string TopicXml(CPlvNeuron& topic, IPlvNativeFile* file = nullptr)
{
    // An empty document makes _XMLArchive write. ReadTopicXml gives the text to the constructor,
    // and the same call then reads. The file decides between clipboard and file behaviour; null
    // means neither.
    PlvXmlDoc doc;
    doc.block._SetMainCtx(file);
    topic._XMLArchive(doc.block);
    return doc.Out();
}

void ReadTopicXml(const std::string& xml, CPlvNeuron& topic, IPlvNativeFile* file = nullptr)
{
    PlvXmlDoc doc(xml.c_str());
    doc.block._SetMainCtx(file);
    topic._XMLArchive(doc.block);
}

// The item kinds are announced first, one "m:elementCtrl" each, and the items themselves follow at
// the end as "m:subElement" in the same order. The count is 4 because the temporary note is in
// neither list.
TEST_F(NeuronIOTest, TopicElementChildrenComeInTheirOrder)
{
    CPlvNeuron* topic = source.Add(source.head, 2, "A");
    ASSERT_NO_FATAL_FAILURE(AddItems(*topic));
    PlvXmlDoc doc;
    topic->_XMLArchive(doc.block);
    std::vector<std::wstring> children;
    CKwzComPtr<IKWZXMLNodeList> nodes(doc.root->getChildNodes());
    for (uint32_t i = 0; i < nodes->getLength(); ++i) {
        CKwzComPtr<IKWZXMLNode> node(nodes->item(static_cast<int32_t>(i)));
        // The name is copied into a string while the node is still held.
        children.emplace_back(node->getNodeName());
    }
    const std::vector<std::wstring> expected{L"m:elementCtrl", L"m:elementCtrl", L"m:elementCtrl",   L"m:elementCtrl",
                                             L"m:component",   L"m:layout",      L"m:pictureLayout", L"m:mainElement",
                                             L"m:subElement",  L"m:subElement",  L"m:subElement",    L"m:subElement"};
    EXPECT_EQ(children, expected);
    const std::string xml = doc.Out();
    EXPECT_NE(xml.find("m:elementCount=\"4\""), std::string::npos);
    EXPECT_NE(xml.find("m:mainElementKind=\"TextBox\""), std::string::npos);
}

// Starts from an unrolled note, so that the rolled state found after reading must come from the
// reader and not from a default.
TEST_F(NeuronIOTest, XmlRoundTripKeepsFieldsAndEveryItemKindInOrder)
{
    CPlvNeuron* topic = source.Add(source.head, 2, "A");
    Fill(*topic);
    topic->_SetNoteUnroll(true);
    ASSERT_NO_FATAL_FAILURE(AddItems(*topic));
    const std::string xml = TopicXml(*topic);
    CPlvNeuron* read = target.Make("R");
    ReadTopicXml(xml, *read);
    ExpectFilled(*read, *topic);
    // Labels, bookmarks and comments come back like every other kind.
    EXPECT_EQ(ItemKinds(*read), kSavedKinds);
    // A topic opens with its note rolled up.
    EXPECT_FALSE(read->_GetNoteUnroll());
    read->_ReleaseCtrl(nullptr);
    delete read;
}

TEST_F(NeuronIOTest, XmlReaderClampsAndFillsIn)
{
    CPlvNeuron* read = target.Make("R");
    // Given a GUID beforehand, so that a null one afterwards proves that the reader cleared it.
    read->_SetInstUUID(PlvCreateGUID());
    ReadTopicXml(
        "<m:topic m:outlineDepth=\"12\" m:topicPSID=\"none\" m:fiberPSID=\"7\" m:kind=\"Callout\" "
        "m:topicCatalog=\"Diamond\"><m:layout m:width=\"0.5mm\" m:height=\"2000mm\" m:widthUnroll=\"50mm\" "
        "m:heightRoll=\"10mm\" m:textWrapWidth=\"0mm\"/></m:topic>",
        *read);
    // 12 is cut to the highest depth, 9, and "none" stands for shape id 0.
    EXPECT_EQ(read->_GetOutlineDepth(), 9u);
    EXPECT_EQ(read->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC), 0u);
    EXPECT_EQ(read->_GetPresentShapeID(PLVNEURON_SHAPE_FIBER), 7u);
    // 0.5 mm is about 142 units and is raised to the minimum of 283, as is the wrap width of 0 mm
    // further down. 2000 mm is ten times kMm200, 566930, and is lowered to the maximum of 336756.
    EXPECT_EQ(read->_GetWidth(), 283);
    EXPECT_EQ(read->_GetHeight(), 336756);
    // Without "m:widthRoll" the rolled size is the topic's and the unrolled width 18000.
    EXPECT_EQ(read->_GetWidthRoll(), 283);
    EXPECT_EQ(read->_GetHeightRoll(), 336756);
    EXPECT_EQ(read->_GetWidthUnroll(), 18000);
    EXPECT_EQ(read->_GetTextWrapWidth(), 283);
    // A callout takes no plain catalogue; without "m:uuid" the GUID is null.
    EXPECT_EQ(read->_GetNeuronCatalog(), 7u);
    EXPECT_EQ(read->_GetInstUUID(), _GUID{});
    // No "m:mainElement" in the text means no main text box; the reader does not make one up.
    EXPECT_FALSE(read->_HasMainSoma());
    read->_ReleaseCtrl(nullptr);
    delete read;
}

// The first kind is a valid one, so the read fails at the second entry, after part of the list has
// already been accepted. The topic must still release normally after that.
TEST_F(NeuronIOTest, XmlTopicAsAnItemFailsTheRead)
{
    ThrowModeGuard throwing(true);
    CPlvNeuron* read = target.Make("R");
    bool threw = false;
    try {
        ReadTopicXml(
            "<m:topic m:elementCount=\"2\"><m:elementCtrl m:val=\"Picture\"/><m:elementCtrl m:val=\"Topic\"/>"
            "</m:topic>",
            *read);
    } catch (uint32_t) {
        threw = true;
    }
    EXPECT_TRUE(threw);
    read->_ReleaseCtrl(nullptr);
    delete read;
}

// The attribute is written for the clipboard only. The file load is given the clipboard's text on
// purpose: even when the attribute is present, a file load must end with 0xFFFFFFFF.
TEST_F(NeuronIOTest, XmlClipboardCarriesTheMasterInfoAndFileLoadResetsIt)
{
    CPlvNeuron* topic = source.Add(source.head, 2, "A");
    topic->_SetLevelAndMaster(1, 1, 2);
    Document clipboard(true);
    Document file;
    const std::string copied = TopicXml(*topic, &clipboard);
    EXPECT_NE(copied.find("m:masterInfo"), std::string::npos);
    EXPECT_EQ(TopicXml(*topic, &file).find("m:masterInfo"), std::string::npos);
    CPlvNeuron* pasted = target.Make("P");
    ReadTopicXml(copied, *pasted, &clipboard);
    EXPECT_EQ(pasted->_GetTopicMasterInfo(), topic->_GetTopicMasterInfo());
    CPlvNeuron* loaded = target.Make("L");
    ReadTopicXml(copied, *loaded, &file);
    EXPECT_EQ(loaded->_GetTopicMasterInfo(), 0xFFFFFFFFu);
    for (CPlvNeuron* done : {pasted, loaded}) {
        done->_ReleaseCtrl(nullptr);
        delete done;
    }
}

}  // namespace

TEST(NeuronSaveIds, TheFigureAndTheBranchLineNoteTheRecordsTheyUse)
{
    TopicMap map;
    ScopedPresentEngine present;
    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    // Every shape gets its own picture number, so the noted numbers tell which shape they came
    // from.
    const auto withPicture = [](uint32_t picture, int32_t lineWidth) {
        ShapeValue value;
        value.picture = picture;
        value.lineWidth = lineWidth;
        return value;
    };
    topic->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, present.table.Find(withPicture(7, 25)), false);
    topic->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, present.table.Find(withPicture(9, 40)), false);
    topic->_SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_TOPIC, present.table.Find(withPicture(11, 25)), false);
    // The topic reports its shapes to mapper, and the pictures those shapes use are collected in
    // records, which is the one the test looks at.
    TestShapeMapper records;
    TestShapeMapper mapper;
    mapper.records = &records;
    topic->_EnumBinData(&mapper);
    using Noted = std::vector<std::pair<uint32_t, uint32_t>>;
    // The figure's 7 comes before the branch line's 9, and the effective shape's 11 must be
    // absent.
    EXPECT_EQ(records.used, (Noted{{PRESENT_TBL_BINDATA, 7}, {PRESENT_TBL_BINDATA, 9}}))
        << "the shapes a save writes, not the effective ones it derives again";
}
