// The XMind filter through the real filter manager: packages packed here from the
// hand-written parts in fixtures/ opened as new books, read back from a saved document,
// and the driver's answers for packages it must refuse.
#include "filters/xmind/XMindImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drawing/IPresentShape.h"
#include "engine/book/CPlvBinDataItem.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/PlvLeftOutFiles.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/IPlvSomaAttachment.h"
#include "engine/model/soma/IPlvSomaBoundary.h"
#include "engine/model/soma/IPlvSomaHyperlink.h"
#include "engine/model/soma/IPlvSomaPicture.h"
#include "engine/model/soma/IPlvSomaRelationship.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/styles/IPlvSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/undo/IPlvUndoManager.h"
#include "filters/library/CImportLimits.h"
#include "filters/library/CImportPackage.h"
#include "filters/library/CImportSigns.h"
#include "filters/library/PVResourceMapper.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/xmind/XMindLinks.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindSigns.h"
#include "filters/xmind/XMindStyles.h"
#include "foundation/CKwzStringW.h"
#include "foundation/CKwzTime.h"
#include "foundation/KwzFsPath.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/xml/IKWZXML.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/TiXmlExPrepare.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/MapDigest.h"
#include "tests/filters/support/NamesOutsideAscii.h"
#include "tests/filters/support/PackageParts.h"
#include "tests/filters/support/SmallPicture.h"

namespace {

std::wstring GuidText(const _GUID& guid)
{
    wchar_t text[64] = {};
    _IntStringFromGUID2(guid, text, 64);
    return text;
}

// The first topic of the book, in sheet and tree order, with the text.
CPlvNeuron* FindTopic(CPlvBook* book, const std::wstring& text, CPlvSheet** where = nullptr)
{
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        CPlvNeuronTreeT& tree = sheet->_GetRootNerve()->_GetTree();
        for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
            if (TopicText(*it) == text) {
                if (where != nullptr)
                    *where = sheet;
                return *it;
            }
    }
    return nullptr;
}

// The topic's items of the kind, in order.
std::vector<CPlvSomaComponent*> Items(CPlvNeuron* topic, uint32_t ctrlID)
{
    std::vector<CPlvSomaComponent*> items;
    for (int32_t position = 1; topic != nullptr && position <= topic->_GetSomaListCount(); ++position)
        if (CPlvSomaComponent* item = topic->_GetSomaAt(position); item != nullptr && item->_GetCtrlID() == ctrlID)
            items.push_back(item);
    return items;
}

// The item's properties in a set of the kind.
CKwzParameterSet PropertiesOf(CPlvSomaComponent* item, uint32_t kind)
{
    CKwzParameterSet set(KwzCreateParameterSet(kind), false);
    EXPECT_TRUE(item != nullptr && item->_GetProperty(set));
    return set;
}

struct Hyperlink {
    uint32_t type = 99;
    int32_t absolute = -1;
    std::wstring link;
    std::wstring text;
};

// The values of the topic's hyperlink item; type 99 without one.
Hyperlink LinkOf(CPlvNeuron* topic)
{
    Hyperlink out;
    const std::vector<CPlvSomaComponent*> items = Items(topic, PLVCTRLID_HYPERLINK);
    auto* item = items.empty() ? nullptr : dynamic_cast<IPlvSomaHyperlink*>(items.front());
    CKwzStringW link, subject, text;
    if (item != nullptr &&
        CPlvFieldParser::_ParseHyperlink(item->GetCommand(), out.type, out.absolute, link, subject, text)) {
        out.link = static_cast<const wchar_t*>(link);
        out.text = static_cast<const wchar_t*>(text);
    }
    return out;
}

std::string Fixture(const std::string& name)
{
    return PlvReadText(PlvSourceTree() / "tests/filters/xmind/fixtures" / name);
}

class XMindImportTest : public ::testing::Test {
protected:
    // A package of the parts in the scratch folder.
    std::wstring Package(const std::string& name, const std::vector<PackagePart>& parts)
    {
        const std::wstring path = world.Path(name);
        EXPECT_TRUE(PackParts(path, parts));
        return path;
    }
    // The fixture's content part (and styles part, when named) as a package.
    std::wstring FixturePackage(const std::string& content, const std::string& styles = "")
    {
        std::vector<PackagePart> parts{{L"content.xml", Fixture(content)}};
        if (!styles.empty())
            parts.emplace_back(L"styles.xml", Fixture(styles));
        return Package("map.xmind", parts);
    }
    // The package opened as a new book; null when the open fails.
    CPlvBook* Open(const std::wstring& path)
    {
        uint32_t id = 0;
        if (PlvOpenBook(path.c_str(), &id, L"XMIND", false) != KWZ_S_OK)
            return nullptr;
        return dynamic_cast<CPlvBook*>(world.world.books.GetBook(id));
    }
    // The book saved and opened again gives the same digest.
    void ExpectRoundTrip(CPlvBook* book)
    {
        const std::wstring saved = world.Path("saved.qdm");
        ASSERT_TRUE(world.world.Save(book, saved));
        CPlvBook* reopened = world.NewBook(0);
        ASSERT_TRUE(world.world.Load(reopened, saved));
        EXPECT_EQ(MapDigest(reopened), MapDigest(book));
        reopened->Release();
    }

    // Whether the folder of the import's temporary files holds none.
    bool TempFolderEmpty() const
    {
        const std::filesystem::path dir = world.File("PloraVine1/XML");
        return !std::filesystem::exists(dir) || std::filesystem::is_empty(dir);
    }

    ImportWorld world;
};

TEST_F(XMindImportTest, SheetsBecomeTitledSheetsWithTheirTopicTreesAndLinksCrossThem)
{
    CPlvBook* book = Open(FixturePackage("sheets.content.xml"));
    ASSERT_NE(book, nullptr);
    // Equal titles are made unique; "legend" changes nothing; a sheet without a topic
    // keeps the template's central topic.
    EXPECT_EQ(MapDigest(book),
              L"sheet \"Work\"\n0 \"Plan\" [#so9]\n  0 \"Alpha\"\n  0 \"Beta\"\n    0 \"Beta one\"\n"
              L"sheet \"Work (2)\"\n0 \"Second\"\n  0 \"Goal\"\nsheet \"Empty\"\n0 \"\"\n");
    CPlvSheet* second = nullptr;
    CPlvNeuron* goal = FindTopic(book, L"Goal", &second);
    ASSERT_NE(goal, nullptr);
    const Hyperlink link = LinkOf(FindTopic(book, L"Plan"));
    EXPECT_EQ(link.type, 3u);
    EXPECT_EQ(link.link, GuidText(second->GetSheetUUID()) + L"|" + GuidText(goal->_GetInstUUID()));
    EXPECT_EQ(link.text, L"Goal");
    ASSERT_NE(book->GetActiveSheet(), nullptr);
    EXPECT_EQ(std::wstring(book->GetActiveSheet()->GetTitle()), L"Work") << "the map opens on the file's first sheet";
    // Nothing of the import is in any sheet's history, and every sheet records again.
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        EXPECT_EQ(sheet->GetUndoManager()->GetSuspendCount(), 0);
        EXPECT_TRUE(sheet->GetUndoManager()->IsUndoEmpty());
    }
    ExpectRoundTrip(book);
}

TEST_F(XMindImportTest, NotesKeepTheirParagraphsTabsSpansAndLinks)
{
    CPlvBook* book = Open(FixturePackage("notes.content.xml", "notes.styles.xml"));
    ASSERT_NE(book, nullptr);
    // A note written both ways is read from its XHTML; one written only as plain text
    // from that.
    EXPECT_EQ(MapDigest(book),
              L"sheet \"Notes\"\n0 \"Notes\"\n  0 \"Tab\" [#so: \"a\\tb|again\"]\n"
              L"  0 \"Lines\" [#so: \"one|two|three red plain link in\"]\n"
              L"  0 \"Plain\" [#so: \"first line|second\"]\n");
    ExpectRoundTrip(book);
}

TEST_F(XMindImportTest, TopicsTakeGrowthFoldingNumberingPlacesAndRelationships)
{
    CPlvBook* book = Open(FixturePackage("topics.content.xml", "topics.styles.xml"));
    ASSERT_NE(book, nullptr);
    // The topic without an id is read with its subtree; "topics" without a type adds nothing.
    EXPECT_EQ(MapDigest(book),
              L"sheet \"Topics\"\n0 \"Centre\"\n  2 \"Depends\"\n  1 \"Floating\"\n"
              L"  0 \"Left\" [#so=] [#so>]\n    0 \"Leaf\"\n  0 \"No id\"\n    0 \"Kept\"\n"
              L"  0 \"Placed\"\n");
    CPlvNeuron* left = FindTopic(book, L"Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->_GetGrowthDir(), 0x101u);
    EXPECT_TRUE(left->_GetCollapse());
    EXPECT_EQ(FindTopic(book, L"No id")->_GetGrowthDir(), FindTopic(book, L"Placed")->_GetGrowthDir());
    // The numbering of the centre's sub-topics, nine levels deep.
    CPlvNeuron* centre = FindTopic(book, L"Centre");
    EXPECT_TRUE(centre->_GetOutline());
    EXPECT_EQ(centre->_GetOutlineDepth(), 9u);
    // The offset reset after the sheet clears attached topics and keeps floating ones.
    CPlvNeuron* placed = FindTopic(book, L"Placed");
    CPlvNeuron* floating = FindTopic(book, L"Floating");
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(placed->_GetHorzLocalOffset(), 0);
    EXPECT_EQ(floating->_GetHorzLocalOffset(), 10000);
    EXPECT_EQ(floating->_GetVertLocalOffset(), -5000);
    // One relationship, to the floating topic, with its title as a label; the one to an
    // unknown topic is skipped.
    const std::vector<CPlvSomaComponent*> relationships = Items(left, PLVCTRLID_RELATIONSHIP);
    ASSERT_EQ(relationships.size(), 1u);
    auto* relationship = dynamic_cast<IPlvSomaRelationship*>(relationships.front());
    ASSERT_NE(relationship, nullptr);
    EXPECT_EQ(relationship->GetEndNeuron(), floating);
    EXPECT_EQ(relationship->GetCatalog(), 1u);
    // The title's callout names the relationship by the id it has in the map.
    const std::vector<CPlvSomaComponent*> callouts = Items(left, PLVCTRLID_CALLOUT);
    ASSERT_EQ(callouts.size(), 1u);
    EXPECT_EQ(PropertiesOf(callouts.front(), 550).GetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA),
              dynamic_cast<IPlvSoma*>(relationships.front())->GetInstID());
    ExpectRoundTrip(book);
}

TEST_F(XMindImportTest, EachTitleLabelsItsOwnRelationship)
{
    // Titled relationships from one topic and from another, and one without a title:
    // each title's callout names its relationship by the id that relationship has.
    const std::string content =
        "<xmap-content><sheet id=\"s\"><topic id=\"c\"><title>C</title><children><topics type=\"attached\">"
        "<topic id=\"a\"><title>A</title></topic><topic id=\"b\"><title>B</title></topic>"
        "<topic id=\"d\"><title>D</title></topic></topics></children></topic><relationships>"
        "<relationship end1=\"a\" end2=\"b\"><title>a to b</title></relationship>"
        "<relationship end1=\"a\" end2=\"d\"/>"
        "<relationship end1=\"b\" end2=\"d\"><title>b to d</title></relationship>"
        "<relationship end1=\"a\" end2=\"d\"><title>a to d</title></relationship>"
        "</relationships></sheet></xmap-content>";
    CPlvBook* book = Open(Package("titles.xmind", {{L"content.xml", content}}));
    ASSERT_NE(book, nullptr);
    std::vector<std::wstring> labelled;
    for (const wchar_t* name : {L"A", L"B"}) {
        CPlvNeuron* from = FindTopic(book, name);
        ASSERT_NE(from, nullptr);
        for (CPlvSomaComponent* callout : Items(from, PLVCTRLID_CALLOUT)) {
            const uint32_t id = PropertiesOf(callout, 550).GetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA);
            CPlvNeuron* label = dynamic_cast<CPlvSomaCallout*>(callout)->_GetCalloutNeuron();
            ASSERT_NE(label, nullptr);
            for (CPlvSomaComponent* relationship : Items(from, PLVCTRLID_RELATIONSHIP))
                if (dynamic_cast<IPlvSoma*>(relationship)->GetInstID() == id)
                    labelled.push_back(TopicText(label) + L" -> " +
                                       TopicText(dynamic_cast<IPlvSomaRelationship*>(relationship)->GetEndNeuron()));
        }
    }
    std::sort(labelled.begin(), labelled.end());
    EXPECT_EQ(labelled, (std::vector<std::wstring>{L"a to b -> B", L"a to d -> D", L"b to d -> D"}));
    EXPECT_EQ(Items(FindTopic(book, L"A"), PLVCTRLID_RELATIONSHIP).size(), 3u);
    ExpectRoundTrip(book);
}

TEST_F(XMindImportTest, ANumberedTopicInsideANumberingKeepsBothCounts)
{
    // The centre numbers its sub-topics, and so does its first sub-topic, in the same
    // form: each numbering counts its own topics.
    const std::string numbering = "<numbering number-format=\"org.xmind.numbering.arabic\"/>";
    const std::string content =
        "<xmap-content><sheet id=\"s\"><topic id=\"c\"><title>Centre</title>" + numbering +
        "<children><topics type=\"attached\"><topic id=\"a\"><title>A</title>" + numbering +
        "<children><topics type=\"attached\"><topic id=\"a1\"><title>A1</title></topic>"
        "<topic id=\"a2\"><title>A2</title></topic><topic id=\"a3\"><title>A3</title></topic></topics></children>"
        "</topic><topic id=\"b\"><title>B</title></topic></topics></children></topic></sheet></xmap-content>";
    CPlvBook* book = Open(Package("numbered.xmind", {{L"content.xml", content}}));
    ASSERT_NE(book, nullptr);
    CPlvSheet* sheet = nullptr;
    CPlvNeuron* b = FindTopic(book, L"B", &sheet);
    ASSERT_NE(b, nullptr);
    sheet->_GetRootNerve()->_UpdateNumbering();
    EXPECT_EQ(FindTopic(book, L"A")->_GetLevNumber(), 1u);
    EXPECT_EQ(FindTopic(book, L"A3")->_GetLevNumber(), 3u);
    EXPECT_EQ(b->_GetLevNumber(), 2u);
    // Each numbering is the topic's own, as the engine stores it.
    EXPECT_EQ(FindTopic(book, L"A")->_GetOutlineShape()->_GetGUID(), FindTopic(book, L"A")->_GetInstUUID());
    ExpectRoundTrip(book);
}

TEST_F(XMindImportTest, LinksBecomeHyperlinksAttachmentsOrWebPictureTopics)
{
    CPlvBook* book = Open(Package("map.xmind", {{L"content.xml", Fixture("links.content.xml")},
                                                {L"attachments/x.pdf", "attached bytes"},
                                                {L"attachments/empty.txt", ""}}));
    ASSERT_NE(book, nullptr);
    // An attached file that was empty is attached as it was; a missing one is not.
    EXPECT_EQ(MapDigest(book),
              L"sheet \"Links\"\n0 \"Links\"\n  0 \"Relative\" [#so9]\n  0 \"Folder\" [#so9]\n"
              L"  0 \"File\" [#so9]\n  0 \"Web\" [#so9]\n  0 \"Attached\" [#so;]\n  0 \"Empty attached\" [#so;]\n"
              L"  0 \"Missing\"\n"
              L"  0 \"Lost\"\n  0 \"Web picture\"\n    0 \"WebImage\" [#so9]\n");
    struct Expected {
        const wchar_t* topic;
        uint32_t type;
        int32_t absolute;
        const wchar_t* link;
    };
    for (const Expected& e :
         {Expected{L"Relative", 1, 0, L"../a.txt"}, Expected{L"Folder", 4, 1, L"/tmp/docs"},
          Expected{L"File", 1, 1, L"/tmp/a.txt"}, Expected{L"Web", 0, 1, L"http://example.org/x?a=1&b=2"},
          Expected{L"WebImage", 0, 1, L"http://example.org/p.png"}}) {
        const Hyperlink link = LinkOf(FindTopic(book, e.topic));
        EXPECT_EQ(link.type, e.type) << e.topic;
        EXPECT_EQ(link.absolute, e.absolute) << e.topic;
        EXPECT_EQ(link.link, e.link) << e.topic;
    }
    // A link to no topic of the package makes nothing.
    EXPECT_EQ(LinkOf(FindTopic(book, L"Lost")).type, 99u);
    const std::vector<CPlvSomaComponent*> attached = Items(FindTopic(book, L"Attached"), PLVCTRLID_ATTACHMENT);
    ASSERT_EQ(attached.size(), 1u);
    auto* attachment = dynamic_cast<IPlvSomaAttachment*>(attached.front());
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(std::wstring(attachment->GetFilePath(0)), L"x.pdf");
    const std::vector<CPlvSomaComponent*> empty = Items(FindTopic(book, L"Empty attached"), PLVCTRLID_ATTACHMENT);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(std::wstring(dynamic_cast<IPlvSomaAttachment*>(empty.front())->GetFilePath(0)), L"empty.txt");
    EXPECT_TRUE(Items(FindTopic(book, L"Missing"), PLVCTRLID_ATTACHMENT).empty());
    EXPECT_TRUE(TempFolderEmpty());
    ExpectRoundTrip(book);
}

// Parts named in Latin, Greek, CJK and emoji letters: each picture is in the map with
// its part's extension as its format, each attached file under its own name, and both
// survive a save and an open.
TEST_F(XMindImportTest, PicturesAndFilesNamedOutsideAsciiAreKeptUnderTheirNames)
{
    for (const NameOutsideAscii& c : kNamesOutsideAscii) {
        const std::string content =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmap-content xmlns=\"urn:xmind:xmap:xmlns:content:2.0\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">"
            "<sheet id=\"s1\"><topic id=\"root\"><title>Root</title><children><topics type=\"attached\">"
            "<topic id=\"p\"><title>Picture</title><xhtml:img xhtml:src=\"xap:attachments/" +
            std::string(c.picture) + "\"/></topic><topic id=\"a\" xlink:href=\"xap:attachments/" + c.attached +
            "\"><title>Attached</title></topic></topics></children></topic><title>S</title></sheet></xmap-content>";
        CPlvBook* book = Open(Package("named.xmind", {{L"content.xml", content},
                                                      {std::wstring(L"attachments/") + c.widePicture, SmallPng()},
                                                      {std::wstring(L"attachments/") + c.wideAttached, "bytes"}}));
        ASSERT_NE(book, nullptr) << c.picture;
        const std::wstring saved = world.Path("named.qdm");
        ASSERT_TRUE(world.world.Save(book, saved)) << c.picture;
        CPlvBook* reopened = world.NewBook(0);
        ASSERT_TRUE(world.world.Load(reopened, saved)) << c.picture;
        for (CPlvBook* map : {book, reopened}) {
            const std::vector<CPlvSomaComponent*> pictures = Items(FindTopic(map, L"Picture"), PLVCTRLID_PICTURE);
            ASSERT_EQ(pictures.size(), 1u) << c.picture;
            auto* picture = dynamic_cast<IPlvSomaPicture*>(pictures[0]);
            ASSERT_NE(picture, nullptr);
            const CPlvBinDataItem* data = world.world.manager.GetBinDataItem(picture->_GetImageBinDataID());
            ASSERT_NE(data, nullptr) << c.picture;
            EXPECT_EQ(std::wstring(data->_GetFormat()), c.format);
            const std::vector<CPlvSomaComponent*> attached = Items(FindTopic(map, L"Attached"), PLVCTRLID_ATTACHMENT);
            ASSERT_EQ(attached.size(), 1u) << c.attached;
            EXPECT_EQ(std::wstring(dynamic_cast<IPlvSomaAttachment*>(attached[0])->GetFilePath(0)), c.wideAttached);
        }
        reopened->Release();
        EXPECT_TRUE(TempFolderEmpty());
        PlvCloseBook(book->GetBookID());
    }
}

// A picture whose data is gone is never left out without a word: an import or an open
// that cannot read it counts it for the person to be told, and a save that has no data
// to write for it is refused with the reason, the file keeping what it held.
TEST_F(XMindImportTest, APictureWithoutItsDataIsToldAtTheOpenAndRefusedAtTheSave)
{
    const std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmap-content xmlns=\"urn:xmind:xmap:xmlns:content:2.0\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">"
        "<sheet id=\"s1\"><topic id=\"root\"><title>Root</title><children><topics type=\"attached\">"
        "<topic id=\"p\"><title>Picture</title><xhtml:img xhtml:src=\"xap:attachments/p.png\"/></topic>"
        "<topic id=\"q\"><title>Gone</title><xhtml:img xhtml:src=\"xap:attachments/gone.png\"/></topic>"
        "<topic id=\"a\" xlink:href=\"xap:attachments/gone.pdf\"><title>Gone file</title></topic>"
        "</topics></children></topic><title>S</title></sheet></xmap-content>";
    PlvLeftOutFiles::Clear();
    CPlvBook* book = Open(Package("pictures.xmind", {{L"content.xml", content}, {L"attachments/p.png", SmallPng()}}));
    ASSERT_NE(book, nullptr);
    // The picture and the file the package lacks are left out, and counted.
    EXPECT_EQ(PlvLeftOutFiles::Count(), 2u);
    const std::wstring saved = world.Path("pictures.qdm");
    ASSERT_TRUE(world.world.Save(book, saved));

    // The document without its payload's entry, as a damaged or cut file gives it.
    std::vector<PackagePart> parts;
    for (const std::wstring& name : DocumentWorld::EntryNames(saved))
        if (name.rfind(L"map/content/", 0) != 0)
            parts.emplace_back(name, DocumentWorld::Entry(saved, name));
    const std::wstring damaged = world.Path("damaged.qdm");
    ASSERT_TRUE(PackParts(damaged, parts));
    PlvLeftOutFiles::Clear();
    CPlvBook* whole = world.NewBook(0);
    ASSERT_TRUE(world.world.Load(whole, saved));
    EXPECT_EQ(PlvLeftOutFiles::Count(), 0u);
    CPlvBook* cut = world.NewBook(0);
    ASSERT_TRUE(world.world.Load(cut, damaged));
    EXPECT_EQ(PlvLeftOutFiles::Count(), 1u);

    // Neither the map opened without the picture's data (even once its file was asked
    // for, as drawing it does) nor one whose local copy went saves.
    const auto pictureFile = [this](CPlvBook* map) {
        const std::vector<CPlvSomaComponent*> pictures = Items(FindTopic(map, L"Picture"), PLVCTRLID_PICTURE);
        EXPECT_EQ(pictures.size(), 1u);
        wchar_t local[KWZ_EXPANDED_PATH_SIZE] = {};
        if (!pictures.empty())
            world.world.manager.GetFile(dynamic_cast<IPlvSomaPicture*>(pictures[0])->_GetImageBinDataID(), local);
        return std::wstring(local);
    };
    pictureFile(cut);
    const std::wstring local = pictureFile(book);
    ASSERT_FALSE(local.empty());
    ASSERT_TRUE(std::filesystem::remove(*KwzFsPath(local)));
    const std::string before = PlvReadText(world.File("pictures.qdm"));
    for (CPlvBook* map : {cut, book}) {
        PlvLastErrorMesgID() = PLVERRORMESGID{};
        EXPECT_FALSE(world.world.Save(map, saved));
        EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_CONTENT_MISSING");
        EXPECT_EQ(PlvReadText(world.File("pictures.qdm")), before);
    }
    // The map whose picture was read whole still saves.
    EXPECT_TRUE(world.world.Save(whole, world.Path("again.qdm")));
    whole->Release();
    cut->Release();
}

TEST(XMindAttachmentName, OnlyAPlainLastComponentIsKept)
{
    struct Case {
        const wchar_t* part;
        const wchar_t* name;
    };
    for (const Case& c :
         {Case{L"attachments/x.pdf", L"x.pdf"}, Case{L"x.pdf", L"x.pdf"}, Case{L"attachments/..", L"attachment"},
          Case{L"attachments/", L"attachment"}, Case{L"a/.", L"attachment"}, Case{L"a/b\\c.txt", L"attachment.txt"},
          Case{L"a/x\x01y.pdf", L"attachment.pdf"}, Case{L"a/c:d", L"attachment"}})
        EXPECT_EQ(XMindLinks::AttachmentName(c.part), c.name) << c.part;
}

TEST_F(XMindImportTest, MarkersLabelsAndTasksBecomeSignsOfEachSheet)
{
    world.host.strings["PV_DOCGROUP_IDS_UNKNOWN_ICON_PATH"] = world.Write("unknown.png", "picture bytes");
    world.host.strings["PV_DOCGROUP_IDS_XMIND_UNKNOWN_ICONNAME"] = L"Unknown";
    CPlvBook* book = Open(FixturePackage("signs.content.xml"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(MapDigest(book),
              L"sheet \"One\"\n0 \"Signs\" [#so3] [#so4 \"T : red, blue\"]\n"
              L"  0 \"Again\" [#so3] [#so4 \"T : red\"]\n"
              L"  0 \"Task\" [#so5 \"06/29/12 :3 T [40 %]\"]\n  0 \"Assignee alone\"\n"
              L"sheet \"Two\"\n0 \"Other\" [#so3]\n");
    const auto signOf = [](CPlvSomaComponent* marker) {
        return PropertiesOf(marker, PLVSET_ICON_MARKER).GetGUID(0x4000);
    };
    const std::vector<CPlvSomaComponent*> icons = Items(FindTopic(book, L"Signs"), PLVCTRLID_ICONMARKER);
    // The sheet has no built-in priority signs here: only the unknown marker is made.
    ASSERT_EQ(icons.size(), 1u);
    // Unknown ids of a sheet share one sign; another sheet makes its own.
    const std::vector<CPlvSomaComponent*> again = Items(FindTopic(book, L"Again"), PLVCTRLID_ICONMARKER);
    const std::vector<CPlvSomaComponent*> other = Items(FindTopic(book, L"Other"), PLVCTRLID_ICONMARKER);
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(signOf(again[0]), signOf(icons[0]));
    EXPECT_NE(signOf(other[0]), signOf(icons[0]));
    EXPECT_NE(signOf(other[0]), _GUID{});
    // The same label text is one sign; an empty label names none.
    const std::vector<CPlvSomaComponent*> labels = Items(FindTopic(book, L"Signs"), PLVCTRLID_TEXTMARKER);
    const std::vector<CPlvSomaComponent*> labelsAgain = Items(FindTopic(book, L"Again"), PLVCTRLID_TEXTMARKER);
    ASSERT_EQ(labels.size(), 1u);
    ASSERT_EQ(labelsAgain.size(), 1u);
    CKwzParameterArray signs, signsAgain;
    ASSERT_TRUE(PropertiesOf(labels[0], PLVSET_TEXT_MARKER).GetItemArray(0x4001, signs));
    ASSERT_TRUE(PropertiesOf(labelsAgain[0], PLVSET_TEXT_MARKER).GetItemArray(0x4001, signsAgain));
    ASSERT_EQ(signs.GetCount(), 2);
    EXPECT_EQ(signsAgain.GetGUID(0), signs.GetGUID(0));
    EXPECT_NE(signs.GetGUID(1), signs.GetGUID(0));
    // Task information with its dates in local time; an assignee alone makes no task.
    const std::vector<CPlvSomaComponent*> tasks = Items(FindTopic(book, L"Task"), PLVCTRLID_RESOURCE);
    ASSERT_EQ(tasks.size(), 1u);
    CKwzParameterSet task;
    ASSERT_TRUE(PropertiesOf(tasks[0], PLVSET_RESOURCE).GetItemSet(0x4002, task));
    EXPECT_EQ(task.GetUInt64(0x4001), static_cast<uint64_t>(CKwzTime(2012, 6, 29, 8, 0, 0).GetTime()));
    EXPECT_EQ(task.GetUInt(0x4003), 1u);
    EXPECT_EQ(task.GetInt(0x4004), 3);
    EXPECT_EQ(task.GetInt(0x4005), 40);
    EXPECT_TRUE(Items(FindTopic(book, L"Assignee alone"), PLVCTRLID_RESOURCE).empty());
    ExpectRoundTrip(book);
}

TEST_F(XMindImportTest, APriorityMarkerGivesTheBuiltInSignItsKeyword)
{
    CPlvBook* book = world.NewBook(1);
    uint32_t cursor = book->_EnumSheet();
    CPlvSheet* sheet = book->_NextSheet(cursor);
    IPlvMarker* marker = sheet->CreateMarker();
    const std::unique_ptr<IPlvMarker, void (*)(IPlvMarker*)> heldMarker(marker, [](IPlvMarker* m) { m->Release(); });
    const std::unique_ptr<CPlvBook, void (*)(CPlvBook*)> heldBook(book, [](CPlvBook* b) { b->Release(); });
    _GUID group{};
    group.Data1 = 0x63;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
    ASSERT_TRUE(set.SetGUID(PLVSIGN_ITEM_GUID, group) &&
                set.SetUInt(PLVSIGN_ITEM_TYPE, KWZ_PARAM_ULONG, PLVSIGN_TYPE_ICON) &&
                set.SetString(PLVSIGN_ITEM_TEXT, L"Priority"));
    // The built-in group keeps its own GUID, as the application's catalogue has it.
    ASSERT_NE(marker->_GetSignManagerHandler()->GetSignManager()->_NewSignGroup(set, group), nullptr);
    PVResourceMapper mapper;
    ASSERT_TRUE(mapper.LoadTables(PV_RESOURCE_SET_XMIND));
    XMindStyles styles;
    XMindShared shared;
    shared.styles = &styles;
    shared.mapper = &mapper;
    XMindSheet state;
    state.shared = &shared;
    state.sheet = sheet;
    state.marker = marker;
    CKwzComPtr<IKWZXMLDocument> document(world.world.engine.xml->GetDOMImplementation()->parseDocument(
        "<marker-refs><marker-ref marker-id=\"priority-3\"/></marker-refs>"));
    ASSERT_TRUE(document);
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    CPlvNeuron* centre = marker->_GetHeadNeuron();
    ASSERT_TRUE(PlvImportPlaceCaret(marker, centre));
    XMindSigns(state).ReadMarkerRefs(root);
    _GUID priority3{};
    priority3.Data1 = 0x67;
    IPlvSignItem* sign = CImportSigns(marker).FindItem(priority3);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(std::wstring(sign->GetKeyword()), L"priority3");
}

TEST(XMindDates, DayAloneIsMidnightAndTheIsoSeparatorIsTaken)
{
    struct Case {
        const wchar_t* text;
        int64_t time;
    };
    for (const Case& c : {Case{L"2012-06-29", CKwzTime(2012, 6, 29, 0, 0, 0).GetTime()},
                          Case{L"2012-06-29 08:30:00", CKwzTime(2012, 6, 29, 8, 30, 0).GetTime()},
                          Case{L"2012-06-29T08:00:00", CKwzTime(2012, 6, 29, 8, 0, 0).GetTime()}, Case{L"2012-06", 0},
                          Case{L"tomorrow", 0}, Case{L"", 0}})
        EXPECT_EQ(XMindSigns::ParseDate(c.text), c.time) << c.text;
}

TEST_F(XMindImportTest, RangesGiveOneItemPerCoveredChildSummariesFirst)
{
    CPlvBook* book = Open(FixturePackage("ranges.content.xml", "ranges.styles.xml"));
    ASSERT_NE(book, nullptr);
    // Each covered child carries its own item and label topic.
    EXPECT_EQ(MapDigest(book),
              L"sheet \"Ranges\"\n0 \"Ranges\" [#so?]\n  2 \"Group\"\n  2 \"Summary\"\n"
              L"  2 \"Summary\"\n  0 \"Zero\" [#so>] [#so?]\n  0 \"One\" [#so>] [#so?]\n"
              L"  0 \"Two\" [#so>] [#so?]\n");
    const auto kinds = [&](const wchar_t* topic) {
        std::vector<uint32_t> out;
        for (CPlvSomaComponent* item : Items(FindTopic(book, topic), PLVCTRLID_BOUNDARY))
            out.push_back(dynamic_cast<IPlvSomaBoundary*>(item)->GetBoundary());
        return out;
    };
    EXPECT_EQ(kinds(L"Zero"), std::vector<uint32_t>{3});
    EXPECT_EQ(kinds(L"One"), std::vector<uint32_t>{4});
    EXPECT_EQ(kinds(L"Two"), std::vector<uint32_t>{4});
    EXPECT_EQ(kinds(L"Ranges"), std::vector<uint32_t>{3});
    ExpectRoundTrip(book);
}

// The line and fill of the topic's shape (part 0) or branch line (part 1).
struct Look {
    int32_t lineKind = -1;
    uint64_t lineColor = 0;
    int32_t lineWidth = 0;
    int32_t fillKind = -1;
    uint64_t fillColor = 0;
};

Look LookOf(CPlvNeuron* topic, int part)
{
    Look look;
    IPresentShape* shape = topic != nullptr ? topic->_GetPresentShape(part) : nullptr;
    IPresentLine* line = shape != nullptr ? shape->GetLine() : nullptr;
    IPresentFill* lineFill = line != nullptr ? line->GetFill() : nullptr;
    IPresentFill* fill = shape != nullptr ? shape->GetFill() : nullptr;
    if (line != nullptr)
        look.lineWidth = line->GetWidth();
    if (lineFill != nullptr) {
        look.lineKind = lineFill->GetFillType();
        look.lineColor = lineFill->GetColor();
    }
    if (fill != nullptr) {
        look.fillKind = fill->GetFillType();
        look.fillColor = fill->GetColor();
    }
    return look;
}

TEST_F(XMindImportTest, TopicStylesPassTheirLineDownAndStyleTheTitles)
{
    CPlvBook* book = Open(FixturePackage("styles.content.xml", "styles.styles.xml"));
    ASSERT_NE(book, nullptr);
    constexpr uint64_t kBlue = 0x00FF0000FF0000FFull;
    constexpr uint64_t kRed = 0x00FF0000FFFF0000ull;
    constexpr uint64_t kGreen = 0x00FF0000FF00FF00ull;
    const Look blue = LookOf(FindTopic(book, L"Blue"), 0);
    EXPECT_EQ(blue.lineColor, kBlue);
    EXPECT_EQ(blue.lineWidth, 200);
    // A child without a line of its own takes its parent's border, not its branch line.
    const Look child = LookOf(FindTopic(book, L"Child"), 0);
    EXPECT_EQ(child.lineColor, kBlue);
    EXPECT_EQ(child.lineWidth, 200);
    EXPECT_NE(LookOf(FindTopic(book, L"Child"), 1).lineColor, kBlue);
    // "noBorder" without fill and border, then the fill and its own line colour bring them back.
    CPlvNeuron* filled = FindTopic(book, L"Filled");
    const Look filledLook = LookOf(filled, 0);
    EXPECT_EQ(filled->_GetNeuronCatalog(), 1u);
    EXPECT_EQ(filledLook.fillKind, 1);
    EXPECT_EQ(filledLook.fillColor, kRed);
    EXPECT_EQ(filledLook.lineKind, 1);
    EXPECT_EQ(filledLook.lineColor, kGreen);
    EXPECT_EQ(LookOf(filled, 1).lineColor, kGreen);
    // A style of type "text" on a topic gives it nothing.
    EXPECT_NE(LookOf(FindTopic(book, L"Text style"), 0).fillColor, kGreen);
    // The title's characters: the later property element wins; capitals are bold.
    uint32_t cursor = book->_EnumSheet();
    IPlvMarker* marker = book->_NextSheet(cursor)->CreateMarker();
    CPlvNeuron* big = FindTopic(book, L"Big");
    ASSERT_TRUE(marker->_MoveToList(false, big->_GetMainSoma(), 0));
    ASSERT_TRUE(marker->_GetRange()->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END));
    CKwzParameterSet chars(marker->_GetCharShapeHandler()->_GetProperties(true), true);
    EXPECT_EQ(chars.GetInt(0x403F), 1400);
    EXPECT_EQ(chars.GetInt(0x402A), 1);
    EXPECT_EQ(chars.GetInt(0x4036), 1);
    EXPECT_EQ(chars.GetInt(0x403B), 1);
    marker->Release();
    ExpectRoundTrip(book);
}

TEST(XMindValues, LengthsColoursAndSplits)
{
    EXPECT_EQ(XMindStyles::ParseLength(L"13pt"), 1300);
    EXPECT_EQ(XMindStyles::ParseLength(L"1.5"), 150);
    EXPECT_EQ(XMindStyles::ParseLength(L"-50"), -5000);
    EXPECT_EQ(XMindStyles::ParseLength(L"wide"), 0);
    EXPECT_EQ(XMindStyles::ParseLength(L"1e300"), INT32_MAX);
    EXPECT_EQ(XMindStyles::ParseColor(L"#FF0000"), 0x00FF0000FFFF0000ull);
    EXPECT_EQ(XMindStyles::ParseColor(L"#zz"), 0x00FF0000FF000000ull);
    EXPECT_EQ(XMindStyles::SplitText(L"a,,b,", L','), (std::vector<std::wstring>{L"a", L"", L"b"}));
    EXPECT_TRUE(XMindStyles::SplitText(L"", L',').empty());
}

TEST_F(XMindImportTest, AChainAsDeepAsTheParserTakesIsReadWhole)
{
    // xmap-content, sheet, then three elements a level: topic, children, topics.
    const int levels = (TIXMLEX_MAX_DEPTH - 3) / 3;
    std::string content = "<xmap-content><sheet>";
    for (int i = 0; i < levels; ++i)
        content += "<topic id=\"t" + std::to_string(i) + "\"><title>L" + std::to_string(i) +
                   "</title><children><topics type=\"attached\">";
    content += "<topic id=\"last\"><title>Last</title></topic>";
    for (int i = 0; i < levels; ++i)
        content += "</topics></children></topic>";
    content += "</sheet></xmap-content>";
    CPlvBook* book = Open(Package("deep.xmind", {{L"content.xml", content}}));
    ASSERT_NE(book, nullptr);
    int depth = 0;
    for (CPlvNeuron* up = FindTopic(book, L"Last"); up != nullptr && up->_GetParentNeuron() != nullptr;
         up = up->_GetParentNeuron())
        ++depth;
    EXPECT_EQ(depth, levels);
}

struct PackageCase {
    const char* name;
    // The file's name in the scratch folder; its parts, or its bytes when it is no zip.
    std::string file;
    std::vector<PackagePart> parts;
    std::string bytes;
    bool discovered;
    // Whether an import asked for by the filter's id reads it.
    bool imported;
    // The key of the reason a refusal gives; none when empty.
    std::string reason = "";
};

std::vector<PackagePart> ContentOnly(const std::string& content)
{
    return {{L"content.xml", content}};
}

const std::string kOneSheet = "<xmap-content><sheet><topic id=\"t\"><title>T</title></topic></sheet></xmap-content>";
const std::string kNoSheet = "<xmap-content><topic id=\"t\"/></xmap-content>";

TEST_F(XMindImportTest, ADeflatedPackageMakesNoMoreTopicsThanItsBytesAllow)
{
    // The least budget of topics, every one beside the central topic a sheet's child: the
    // sheet counts as one.
    const auto content = [](uint64_t children) {
        std::string xml = "<xmap-content><sheet><topic><title>C</title><children><topics type=\"attached\">";
        for (uint64_t i = 0; i < children; ++i)
            xml += "<topic><title>t</title></topic>";
        return xml + "</topics></children></topic></sheet></xmap-content>";
    };
    const uint64_t budget = CImportLimits::kMinTopics;
    PlvSetErrorMesgID("", "");
    EXPECT_NE(Open(Package("within.xmind", ContentOnly(content(budget - 1)))), nullptr);
    EXPECT_EQ(PlvLastErrorMesgID().key, "");
    const std::wstring beyond = Package("beyond.xmind", ContentOnly(content(budget)));
    ASSERT_LT(std::filesystem::file_size(world.File("beyond.xmind")), budget * CImportLimits::kBytesPerTopic);
    EXPECT_EQ(Open(beyond), nullptr);
    EXPECT_EQ(PlvLastErrorMesgID().key, PV_DOCGROUP_IDS_IMPORT_TOO_MANY_TOPICS);
}

TEST_F(XMindImportTest, APackageThePartsOfWhichAreRefusedSaysWhy)
{
    const std::wstring good = Package("good.xmind", {{L"content.xml", kOneSheet}, {L"styles.xml", "<xmap-styles/>"}});
    const std::string bytes = PlvReadText(world.File("good.xmind"));
    std::string overlapping = bytes;
    PatchDirectoryField(overlapping, 1, 42, 0);
    std::string claim = bytes;
    PatchDirectoryField(claim, 0, 24, 0xFFFFFFFF);
    Package("beyond.xmind", {{L"content.xml", kOneSheet + std::string(CImportPackage::kMinExtractBudget, ' ')}});
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"entries that share bytes", overlapping, PV_DOCGROUP_IDS_PACKAGE_OVERLAP},
        {"content claiming 4 GB", claim, PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE},
        {"content unpacking past the budget", PlvReadText(world.File("beyond.xmind")),
         PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE},
    };
    for (const auto& c : cases) {
        PlvSetErrorMesgID("", "");
        EXPECT_EQ(Open(world.Write("refused.xmind", c.bytes)), nullptr) << c.name;
        EXPECT_EQ(PlvLastErrorMesgID().key, c.reason) << c.name;
        EXPECT_TRUE(TempFolderEmpty()) << c.name;
    }
    EXPECT_NE(Open(good), nullptr);
}

const PackageCase kPackages[] = {
    {"UpperCaseExtension", "map.XMIND", ContentOnly(kOneSheet), "", true, true},
    {"ZipAfterTheExtension", "map.xmind.zip", ContentOnly(kOneSheet), "", false, true},
    {"NoDot", "xmind", ContentOnly(kOneSheet), "", false, true},
    {"NoContentPart", "map.xmind", {{L"styles.xml", "<xmap-styles/>"}}, "", false, false},
    {"NoZip", "map.xmind", {}, "<xmap-content/>", false, false},
    // The later form is an XMind package all the same, so no other filter takes it.
    {"LaterForm",
     "map.xmind",
     {{L"content.json", "[]"}, {L"content.xml", kOneSheet}},
     "",
     true,
     false,
     PV_DOCGROUP_IDS_XMIND_LATER_FORM},
    {"NoSheet", "map.xmind", ContentOnly(kNoSheet), "", true, false},
    {"BrokenContent", "map.xmind", ContentOnly("no XML"), "", true, false, PV_DOCGROUP_IDS_DAMAGED_FILE},
    // A part cut off in the middle of an element is refused, never read as far as it goes.
    {"CutContent", "map.xmind", ContentOnly(kOneSheet.substr(0, kOneSheet.find("</title>") + 3)), "", true, false,
     PV_DOCGROUP_IDS_DAMAGED_FILE},
    {"CutStyles",
     "map.xmind",
     {{L"content.xml", kOneSheet}, {L"styles.xml", "<xmap-styles><styles><style id"}},
     "",
     true,
     false,
     PV_DOCGROUP_IDS_DAMAGED_FILE},
};

class PackageRefusal : public XMindImportTest, public testing::WithParamInterface<PackageCase> {
protected:
    std::wstring Make()
    {
        const PackageCase& c = GetParam();
        return c.parts.empty() ? world.Write(c.file, c.bytes) : Package(c.file, c.parts);
    }
};

TEST_P(PackageRefusal, DiscoveryAnswersByExtensionAndContentPart)
{
    const std::wstring path = Make();
    XMindImport importer;
    ASSERT_TRUE(importer.Init());
    EXPECT_EQ(importer.Discovery(path.c_str()), GetParam().discovered);
}

TEST_P(PackageRefusal, OnlyAReadSheetMakesTheOpenSucceed)
{
    const std::wstring path = Make();
    const bool readable = GetParam().imported;
    PlvSetErrorMesgID("", "");
    CPlvBook* book = Open(path);
    EXPECT_EQ(book != nullptr, readable);
    if (book != nullptr) {
        EXPECT_EQ(MapDigest(book), L"sheet \"\"\n0 \"T\"\n");
    }
    EXPECT_EQ(PlvLastErrorMesgID().key, GetParam().reason);
    // Nothing of the package is left in the temporary folder.
    EXPECT_TRUE(TempFolderEmpty());
}

INSTANTIATE_TEST_SUITE_P(Packages, PackageRefusal, testing::ValuesIn(kPackages),
                         [](const testing::TestParamInfo<PackageCase>& param) { return param.param.name; });

}  // namespace
