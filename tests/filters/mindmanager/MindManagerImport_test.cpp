// The MindManager import through the real filter manager, as a user's open of a ".mmap"
// file runs it: discovery, each fixture read into a new book and back from the saved
// document, the failures that must not pass for a map, and what the readers make of the
// topic tree, the layout settings, the texts and the notes.
#include "filters/mindmanager/MindManagerImport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaHyperlink.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/styles/masters/CPlvMasterNeuronShape.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/undo/IPlvUndoManager.h"
#include "filters/library/CFilterLibraryApp.h"
#include "filters/library/CImportPackage.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/filters/mindmanager/support/MindManagerPackages.h"
#include "tests/filters/mindmanager/support/MindManagerTest.h"

namespace {

// ---- Discovery -----------------------------------------------------------------------------

struct DiscoveryCase {
    // Becomes the end of the test's name; the file name below is what discovery sees, so the
    // extension can be varied apart from the parts.
    const char* name;
    const char* file;
    std::vector<PackagePart> parts;
    bool expected;
};

class MindManagerDiscovery : public MindManagerTest, public testing::WithParamInterface<DiscoveryCase> {};

TEST_P(MindManagerDiscovery, TakesOnlyPackagesWithTheDocumentAndTheSchemas)
{
    // The package is written under the row's own file name and discovery is asked directly,
    // without opening a book, so these rows check recognition and not the reading of the map.
    const DiscoveryCase& c = GetParam();
    const std::wstring path = MmPackage(world, c.file, c.parts);
    // The filter is found here by its name in small letters and in NoZipIsNoPackage by capitals,
    // so the lookup must not depend on case. A lookup that found nothing would be called through
    // at once.
    EXPECT_EQ(CFilterLibraryApp::__FindItem(L"mindmanager")->Discovery(path.c_str()), c.expected);
}

// The smallest map that opens: one central topic "T". The tests further down that need some valid
// map, and not a particular one, use it too.
const std::string kSmall = MmDocument("<ap:Text PlainText=\"T\"/>");

// The extension counts whatever its case, but it must be the last one and follow a dot. A document
// present only in encrypted form is still recognised here, though opening it fails in
// "EncryptedOnly" below; recognition and reading are two separate answers.
INSTANTIATE_TEST_SUITE_P(Cases, MindManagerDiscovery,
                         testing::Values(DiscoveryCase{"Lower", "a.mmap", MmParts(kSmall), true},
                                         DiscoveryCase{"Capitals", "a.MMAP", MmParts(kSmall), true},
                                         DiscoveryCase{"FurtherExtension", "a.mmap.zip", MmParts(kSmall), false},
                                         DiscoveryCase{"NoDot", "mmap", MmParts(kSmall), false},
                                         DiscoveryCase{"NoSchemas", "a.mmap", MmParts(kSmall, false), false},
                                         DiscoveryCase{"EncryptedDocument", "a.mmap",
                                                       [] {
                                                           // With an empty document MmParts gives a package
                                                           // without Document.xml, as the row "NoDocument"
                                                           // relies on; the encrypted part added next is then
                                                           // the only form of the document.
                                                           auto parts = MmParts("");
                                                           parts.emplace_back(L"Document.xml.zencr", "secret");
                                                           return parts;
                                                       }(),
                                                       true},
                                         DiscoveryCase{"NoDocument", "a.mmap", MmParts(""), false}),
                         [](const testing::TestParamInfo<DiscoveryCase>& shown) {
                             return std::string(shown.param.name);
                         });

TEST_F(MindManagerTest, NoZipIsNoPackage)
{
    // The extension is right and the bytes are not, so a discovery that went by the file name
    // alone would fail here.
    EXPECT_FALSE(CFilterLibraryApp::__FindItem(L"MINDMANAGER")->Discovery(world.Write("x.mmap", "not a zip").c_str()));
}

// ---- Fixtures through the filter manager ---------------------------------------------------

struct FixtureCase {
    // Names the fixture to read and, up to its dot, the test: "tree.xml" runs as "tree".
    const char* file;
    // The expected digest without its first line; the test puts the line of the sheet in front, as
    // it is the same for every fixture.
    std::wstring topics;
    // The parts the document names besides itself.
    std::vector<PackagePart> extra = {};
};

// Kinds: 0 a topic, 1 a floating topic, 2 a callout.
const FixtureCase kFixtures[] = {
    {"tree.xml",
     L"0 \"Centre\"\n"
     L"  1 \"Floating\"\n"
     L"    0 \"Floating child\"\n"
     L"  0 \"Plan\"\n"
     L"    2 \"Callout\"\n"
     L"      0 \"Inside callout\"\n"
     L"    0 \"Budget\"\n"
     L"    0 \"No id\"\n"
     L"      0 \"Below no id\"\n"
     L"  0 \"Capitals\"\n"
     L"    0 \"Lower\"\n"},
    {"text.xml",
     L"0 \"Plain centre\"\n  0 \"abcdefg\"\n  0 \"A\\tB|C\"\n  0 \"xyz\"\n  0 \"\"\n  0 \"Centred title\"\n"},
    // A break ends its paragraph's own text, runs after it still count; lists, quotes
    // and table cells give lines; a heading and a prefixed element give nothing.
    {"notes.xml",
     L"0 \"Notes\"\n  0 \"Rich\" [#so: \"First bold plain|Second|Kept|run keptone|two|deep|quoted|deeper|cell one|"
     L"cell two|link textwhitesized\"]\n"},
    {"layout.xml",
     L"0 \"Layout\"\n  0 \"Circle\"\n    0 \"No line\"\n  0 \"Numbered\"\n    0 \"Red lines\"\n  0 \"Still read\"\n"},
    // A relationship's callout topic hangs from the central topic, tied to the
    // relationship by the item on its start topic; a link to no topic makes no item.
    {"links.xml",
     L"0 \"Centre\"\n  2 \"Why\"\n  0 \"Start\" [#so9] [#so=] [#so>]\n  0 \"  Target\\ttopic|Second line\"\n"
     L"  0 \"Web\" [#so9]\n  0 \"Capitals\" [#so9]\n  0 \"Mail\" [#so9] [#so=]\n  0 \"Folder\" [#so9]\n"
     L"  0 \"Quoted\" [#so9]\n  0 \"Dangling\"\n"},
    // Icons, labels, a task, bookmarks and comments; one label a topic.
    {"items.xml",
     L"0 \"Items\"\n  0 \"Icons\" [#so3]\n  0 \"Labels\" [#so4 \"T : red, blue\"]\n  0 \"Again\" [#so4 \"T : red\"]\n"
     L"  0 \"Task\" [#so5 \"06/29/12 :1 T\"]\n  0 \"Marks\" [#so6] [#so7]\n  0 \"Later elements\" [#so8]\n"
     L"  0 \"No comments\" [#so8]\n",
     {MmPicture(L"icons/custom1.png")}},
};

class MindManagerFixture : public MindManagerTest, public testing::WithParamInterface<FixtureCase> {};

// The digest is taken twice, from the imported book and from the saved and reloaded one. The first
// comparison checks the import against the row, the second checks that the document keeps all the
// digest shows.
TEST_P(MindManagerFixture, OpensAsANewBookAndComesBackFromTheDocument)
{
    const FixtureCase& c = GetParam();
    std::vector<PackagePart> parts = MmParts(MmFixture(c.file));
    // A fixture that names pictures or other parts needs them in the package; the additions go
    // behind the standard parts and leave those as they are.
    parts.insert(parts.end(), c.extra.begin(), c.extra.end());
    CPlvBook* imported = Open(parts);
    ASSERT_NE(imported, nullptr);
    const std::wstring digest = MapDigest(imported);
    EXPECT_EQ(digest, L"sheet \"Imported\"\n" + c.topics);
    uint32_t cursor = imported->_EnumSheet();
    while (CPlvSheet* sheet = imported->_NextSheet(cursor)) {
        // Opening must leave undo as in a new sheet. A count above zero would mean that undo was
        // suspended and not resumed, so later edits could not be undone; a step left in the list
        // would let the user's first undo take back a piece of the import.
        EXPECT_EQ(sheet->GetUndoManager()->GetSuspendCount(), 0);
        EXPECT_TRUE(sheet->GetUndoManager()->IsUndoEmpty());
    }
    EXPECT_EQ(LeftInTemp(), 0u);
    const std::wstring saved = world.Path("saved.qdm");
    ASSERT_TRUE(world.world.Save(imported, saved));
    CPlvBook* reopened = world.NewBook(0);
    ASSERT_TRUE(world.world.Load(reopened, saved));
    EXPECT_EQ(MapDigest(reopened), digest);
    // Made by this test through NewBook and so released here; the imported book was opened by the
    // fixture's Open and is not released in this test.
    reopened->Release();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MindManagerFixture, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<FixtureCase>& shown) {
                             std::string name = shown.param.file;
                             // Test names may not hold a dot, so the extension is cut off.
                             return name.substr(0, name.find('.'));
                         });

// ---- Failures ------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::vector<PackagePart> parts;
};

class MindManagerFailure : public MindManagerTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(MindManagerFailure, FailsTheOpenAndLeavesNothing)
{
    // A failed open must give no book at all. The check of the temporary folder that follows
    // covers the early ways out, where clearing up is easily missed.
    EXPECT_EQ(Open(GetParam().parts), nullptr);
    EXPECT_EQ(LeftInTemp(), 0u);
}

// The rows fail at different depths: a root that is not Map although a topic lies below it, a
// topic standing directly under Map, a OneTopic with nothing in it, tags that do not match, and a
// document present only in encrypted form.
INSTANTIATE_TEST_SUITE_P(
    Cases, MindManagerFailure,
    testing::Values(
        // Another vocabulary holds no map: not an empty sheet as if it had worked.
        FailureCase{"RootIsNoMap", MmParts("<?xml version=\"1.0\"?><ap:Other><ap:OneTopic><ap:Topic OId=\"c\"/>"
                                           "</ap:OneTopic></ap:Other>")},
        FailureCase{"NoOneTopic", MmParts("<ap:Map><ap:Topic OId=\"c\"/></ap:Map>")},
        FailureCase{"NoTopic", MmParts("<ap:Map><ap:OneTopic/></ap:Map>")},
        FailureCase{"NotXml", MmParts("<ap:Map><unclosed></ap:Map>")},
        FailureCase{"EncryptedOnly",
                    [] {
                        // The same package as the discovery row "EncryptedDocument", which is
                        // recognised; here the open has to fail, as there is no plain document to
                        // read.
                        auto parts = MmParts("");
                        parts.emplace_back(L"Document.xml.zencr", "secret");
                        return parts;
                    }()}),
    [](const testing::TestParamInfo<FailureCase>& shown) { return std::string(shown.param.name); });

TEST_F(MindManagerTest, ADocumentCutOffIsRefusedAsDamaged)
{
    const std::string document = MmDocument(
        "<ap:Text PlainText=\"C\"/><ap:SubTopics><ap:Topic><ap:Text PlainText=\"one\"/></ap:Topic>"
        "<ap:Topic><ap:Text PlainText=\"two\"/></ap:Topic></ap:SubTopics>");
    // The whole document is opened first, so the failure further down can be put down to the cut
    // and not to a mistake in the XML.
    ASSERT_NE(Open(MmParts(document)), nullptr);
    // Cut in the middle of its second topic, the map is refused in words that say so,
    // not shown as its first topic.
    PlvLastErrorMesgID() = PLVERRORMESGID{};
    // "two" stands inside an attribute's value, so the text ends within a tag after the first
    // sub-topic was complete. A reader that kept what it had so far would give a map with "one" in
    // it.
    EXPECT_EQ(Open(MmParts(document.substr(0, document.find("two")))), nullptr);
    EXPECT_EQ(PlvLastErrorMesgID().key, PV_DOCGROUP_IDS_DAMAGED_FILE);
    EXPECT_EQ(LeftInTemp(), 0u);
}

TEST_F(MindManagerTest, APackageThePartsOfWhichAreRefusedSaysWhy)
{
    // A package that opens is written first and its bytes are then altered in one field of the zip
    // directory each, so that every refusal has a single cause.
    MmPackage(world, "good.mmap", MmParts(MmDocument("<ap:Text PlainText=\"C\"/>")));
    const std::string bytes = PlvReadText(world.File("good.mmap"));
    std::string overlapping = bytes;
    // In a zip directory entry the field at 42 is the place of the entry's data in the file.
    // Setting it to 0 for the second entry sends it to the start of the file, where the first
    // entry already lies.
    PatchDirectoryField(overlapping, 1, 42, 0);
    std::string claim = bytes;
    // The field at 24 is the unpacked size. Only the claim grows, to one byte short of 4 GB, while
    // the stored bytes stay few, so the refusal has to come from the claim itself.
    PatchDirectoryField(claim, 0, 24, 0xFFFFFFFF);
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"entries that share bytes", overlapping, PV_DOCGROUP_IDS_PACKAGE_OVERLAP},
        {"document claiming 4 GB", claim, PV_DOCGROUP_IDS_PACKAGE_TOO_LARGE},
    };
    for (const auto& c : cases) {
        // Cleared in every round, or the reason left by the round before could be taken for this
        // one's.
        PlvSetErrorMesgID("", "");
        uint32_t refused = 0;
        // Calls the open function directly, because the test needs its result code and the reason
        // it leaves behind, not just the absence of a book.
        EXPECT_NE(PlvOpenBook(world.Write("refused.mmap", c.bytes).c_str(), &refused, L"MINDMANAGER", false), KWZ_S_OK)
            << c.name;
        EXPECT_EQ(PlvLastErrorMesgID().key, c.reason) << c.name;
    }
    EXPECT_EQ(LeftInTemp(), 0u);
}

// A relationship that cannot be read or made is left out; the others and the map stand.
TEST_F(MindManagerTest, ARelationshipThatCannotBeReadIsLeftOut)
{
    // Index 0 names the start and index 1 the end, so this one runs from "C" to "S" and its item
    // is expected on "C".
    const std::string good =
        "<ap:Relationship><ap:ConnectionGroup Index=\"0\"><ap:Connection><ap:ObjectReference "
        "OIdRef=\"c\"/></ap:Connection></ap:ConnectionGroup><ap:ConnectionGroup Index=\"1\">"
        "<ap:Connection><ap:ObjectReference OIdRef=\"s\"/></ap:Connection></ap:ConnectionGroup>"
        "</ap:Relationship>";
    // The three bad relationships come before the good one: a group with an index that is neither
    // 0 nor 1, a connection that refers to no topic, and an empty element. Giving up at any of
    // them would lose the good one behind.
    CPlvBook* book = Open(MmParts(
        "<?xml version=\"1.0\"?><ap:Map><ap:OneTopic><ap:Topic OId=\"c\"><ap:Text PlainText=\"C\"/><ap:SubTopics>"
        "<ap:Topic OId=\"s\"><ap:Text PlainText=\"S\"/></ap:Topic></ap:SubTopics></ap:Topic></ap:OneTopic>"
        "<ap:Relationships><ap:Relationship><ap:ConnectionGroup Index=\"2\"><ap:Connection><ap:ObjectReference "
        "OIdRef=\"c\"/></ap:Connection></ap:ConnectionGroup></ap:Relationship><ap:Relationship><ap:ConnectionGroup "
        "Index=\"1\"><ap:Connection/></ap:ConnectionGroup></ap:Relationship><ap:Relationship/>" +
        good + "</ap:Relationships></ap:Map>"));
    ASSERT_NE(book, nullptr);
    // A single relationship mark on "C" is the whole proof: a half-made item from a bad
    // relationship would show as a further mark in the digest.
    EXPECT_EQ(MapDigest(book), L"sheet \"Imported\"\n0 \"C\" [#so=]\n  0 \"S\"\n");
}

TEST_F(MindManagerTest, TheDocumentAloneIsImportedAndTheEncryptedOneIsPassedOver)
{
    // The schemas are left out, which makes discovery refuse the package in the row "NoSchemas";
    // the import itself needs only the document. The encrypted document beside the plain one must
    // not turn the open into a failure.
    auto parts = MmParts(kSmall, false);
    parts.emplace_back(L"Document.xml.zencr", "secret");
    CPlvBook* book = Open(parts);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(MapDigest(book), L"sheet \"Imported\"\n0 \"T\"\n");
}

TEST_F(MindManagerTest, AnImportIntoAnOpenBookAddsATitledSheet)
{
    CPlvBook* book = world.NewBook(1);
    // Taken before the import, so the check below can ask that the sheets already there are
    // unchanged and that the new one comes after them.
    const std::wstring before = MapDigest(book);
    wchar_t filter[] = L"MINDMANAGER";
    ASSERT_TRUE(book->Open(MmPackage(world, "m.mmap", MmParts(kSmall)).c_str(), filter, L""));
    EXPECT_EQ(MapDigest(book), before + L"sheet \"Imported\"\n0 \"T\"\n");
    // The book belongs to this test, not to the fixture's Open, and is released here.
    book->Release();
}

// ---- Topic tree ----------------------------------------------------------------------------

TEST_F(MindManagerTest, FloatingTopicsStandAtTheirOffsetAndCalloutsBelongToTheirTopic)
{
    CPlvBook* book = Open(MmParts(MmFixture("tree.xml")));
    ASSERT_NE(book, nullptr);
    CPlvNeuron* floating = MmTopic(book, L"Floating");
    ASSERT_NE(floating, nullptr);
    // These are about 10 and -5 millimetres; the table in MillimetresColoursAndPoints has -1417
    // for -5. The sign must survive, as a floating topic may stand above the centre as well as
    // below it.
    EXPECT_EQ(floating->_GetHorzLocalOffset(), 2834);
    EXPECT_EQ(floating->_GetVertLocalOffset(), -1417);
    CPlvNeuron* callout = MmTopic(book, L"Callout");
    ASSERT_NE(callout, nullptr);
    // In the file's digest the callout is listed below "Plan" beside ordinary sub-topics; this
    // asks the engine itself for the parent, which the digest shows only by indentation.
    EXPECT_EQ(TopicText(callout->_GetParentNeuron()), L"Plan");
}

TEST_F(MindManagerTest, TheTextIsTypedBeforeTheSubTopicsAndOffsetsCountOnlyForFloatingTopics)
{
    // Both topics put their text behind their sub-topics, and the inner one also has an empty
    // SubTopics. Read in the order written, the text would be typed after the caret had gone
    // through the children.
    CPlvBook* book =
        Open(MmParts(MmDocument("<ap:Offset CX=\"10\" CY=\"10\"/><ap:SubTopics><ap:Topic OId=\"s\">"
                                "<ap:SubTopics/><ap:Offset CX=\"10\" CY=\"10\"/><ap:Text PlainText=\"S\"/>"
                                "</ap:Topic></ap:SubTopics><ap:Text PlainText=\"C\"/>")));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(MapDigest(book), L"sheet \"Imported\"\n0 \"C\"\n  0 \"S\"\n");
    // Both topics carry an offset of 10 by 10, but neither is a floating topic, so the offset must
    // be passed over and not moved into the layout.
    for (CPlvNeuron* topic : MmTopics(book))
        EXPECT_EQ(topic->_GetHorzLocalOffset(), 0);
}

TEST_F(MindManagerTest, AChainAtTheParsersDepthLimitIsRead)
{
    // Every level is two elements deep; the parser takes 1024 levels of elements.
    constexpr int kLevels = 500;
    // 500 levels make 1000 nested elements, which leaves 24 of the 1024 for the elements
    // MmDocument puts around the chain and for the innermost text. Raising the count needs that
    // room kept in mind.
    std::string chain;
    for (int i = 0; i < kLevels; ++i)
        chain += "<ap:SubTopics><ap:Topic OId=\"t" + std::to_string(i) + "\"><ap:Text PlainText=\"x\"/>";
    // The text elements close themselves, so each level has just its two outer elements left to
    // close.
    for (int i = 0; i < kLevels; ++i)
        chain += "</ap:Topic></ap:SubTopics>";
    CPlvBook* book = Open(MmParts(MmDocument(chain)));
    ASSERT_NE(book, nullptr);
    // One more than the levels, for the central topic the chain hangs from.
    EXPECT_EQ(MmTopics(book).size(), size_t{kLevels} + 1);
}

// ---- Layout and shapes --------------------------------------------------------------------

TEST_F(MindManagerTest, LayoutSettingsReachTheTopicsAndABadOneLeavesTheOthers)
{
    CPlvBook* book = Open(MmParts(MmFixture("layout.xml")));
    ASSERT_NE(book, nullptr);
    CPlvNeuron* circle = MmTopic(book, L"Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->_GetCollapse());
    EXPECT_EQ(circle->_GetNeuronCatalog(), 5u);
    // 7200 units are 25.4 millimetres and the 708 of the margin below 2.5. The setting just before
    // this one in the file cannot be read, so the value shows that one bad setting does not end
    // the reading of the rest.
    EXPECT_EQ(circle->_GetSpacingBetweenSiblings(), 7200) << "read although the distance before it is unreadable";
    EXPECT_EQ(circle->_GetInsideMargin(0), 708);
    CPlvNeuron* numbered = MmTopic(book, L"Numbered");
    ASSERT_NE(numbered, nullptr);
    EXPECT_TRUE(numbered->_GetOutline());
    // The numbering is the topic's own, as the engine keeps it: another of the same
    // levels counts apart.
    ASSERT_NE(numbered->_GetOutlineShape(), nullptr);
    // The numbering carries the GUID of the topic it belongs to. Were it shared between topics
    // with equal levels, their numbers would run on from one to the other.
    EXPECT_EQ(numbered->_GetOutlineShape()->_GetGUID(), numbered->_GetInstUUID());
    CPlvNeuron* still = MmTopic(book, L"Still read");
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->_GetOutline()) << "a numbering without its letters is left out";
    // The shapes a reader wrote were applied: the topic no longer shares the plain
    // topic's shapes ("None" as the connection changes the branch line of the sub-topic,
    // a line colour both shapes of the topic and of its sub-topic).
    const auto shapes = [](CPlvNeuron* topic) {
        // Two topics with the same settings share a shape and so its id. The ids therefore tell
        // whether a setting was applied, without reading the shape's contents.
        return std::pair<uint32_t, uint32_t>{topic->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC),
                                             topic->_GetPresentShapeID(PLVNEURON_SHAPE_FIBER)};
    };
    // "Still read" serves as the plain topic, as the one setting it had, its numbering, was left
    // out.
    const auto plain = shapes(still);
    // The setting "None" concerns the line to the topic and not the topic itself, so the first id
    // must stay the plain one and just the second may differ.
    EXPECT_EQ(shapes(MmTopic(book, L"No line")).first, plain.first);
    EXPECT_NE(shapes(MmTopic(book, L"No line")).second, plain.second);
    for (CPlvNeuron* topic : {numbered, MmTopic(book, L"Red lines")}) {
        EXPECT_NE(shapes(topic).first, plain.first);
        EXPECT_NE(shapes(topic).second, plain.second);
    }
}

TEST_F(MindManagerTest, PictureShapesAreTakenFromTheirPartAndLeftOutWithoutIt)
{
    // The three topics have a picture that is there, an address without a part, and an address
    // without the package's scheme and folder. In each the shape stands before the text, so a
    // failure that ended the topic would leave it empty in the digest.
    auto parts = MmParts(MmDocument(
        "<ap:Text PlainText=\"C\"/><ap:SubTopics>"
        "<ap:Topic OId=\"a\"><ap:SubTopicShape "
        "SubTopicShape=\"urn:mindjet:Image\"><cor:Uri>mmarch://bin/p.png</cor:Uri>"
        "</ap:SubTopicShape><ap:Text PlainText=\"Picture\"/></ap:Topic>"
        "<ap:Topic OId=\"b\"><ap:SubTopicShape SubTopicShape=\"urn:mindjet:Image\"><cor:Uri>mmarch://bin/none.png"
        "</cor:Uri></ap:SubTopicShape><ap:Text PlainText=\"Missing part\"/></ap:Topic>"
        "<ap:Topic OId=\"c\"><ap:SubTopicShape SubTopicShape=\"urn:mindjet:Image\"><cor:Uri>p.png</cor:Uri>"
        "</ap:SubTopicShape><ap:Text PlainText=\"No bin\"/></ap:Topic></ap:SubTopics>"));
    parts.push_back(MmPicture(L"bin/p.png"));
    CPlvBook* book = Open(parts);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(MapDigest(book), L"sheet \"Imported\"\n0 \"C\"\n  0 \"Picture\"\n  0 \"Missing part\"\n  0 \"No bin\"\n");
    EXPECT_EQ(LeftInTemp(), 0u);
}

// ---- Texts and notes -----------------------------------------------------------------------

struct RunCase {
    // The row's name ends the test's name; the text below it is the complete Text element of the
    // central topic.
    const char* name;
    const char* text;
    // The emphasis of each cell (a tab takes eight), paragraphs separated by "|".
    const char* emphasis;
};

class MindManagerRuns : public MindManagerTest, public testing::WithParamInterface<RunCase> {};

// Each in the central topic of its own map.
TEST_P(MindManagerRuns, RangesFormatTheirCharactersOverTheBaseFont)
{
    CPlvBook* book = Open(MmParts(MmDocument(GetParam().text)));
    ASSERT_NE(book, nullptr);
    // The central topic is the first in the list MmTopics gives, and it is the only one in these
    // maps.
    const std::string emphasis = MmEmphasis(MmTopics(book).front()->_GetMainTextList());
    EXPECT_TRUE(MmEmphasisAgrees(emphasis, GetParam().emphasis)) << emphasis;
}

// The digits add up per character: 1 bold, 2 italic, 4 underlined, 8 struck through. Both ends of
// a range count, so 2 to 4 over an italic base gives three characters of 1+2+4=7. A range lacking
// one of its ends is dropped. In "ControlsCountAsPlaces" A, tab, B, carriage return and line feed
// take places 0 to 4, which puts C at 5; the ten zeros are A, eight cells for the tab, and B.
INSTANTIATE_TEST_SUITE_P(
    Cases, MindManagerRuns,
    testing::Values(
        RunCase{"RangeOverItalicBase",
                "<ap:Text PlainText=\"abcdefg\"><ap:Font Italic=\"true\"/>"
                "<ap:FontRange From=\"2\" To=\"4\" Bold=\"true\" Underline=\"true\"/></ap:Text>",
                "2277722"},
        RunCase{"IncompleteRangeLeftOut",
                "<ap:Text PlainText=\"abc\"><ap:FontRange From=\"1\" To=\"1\" Bold=\"true\"/>"
                "<ap:FontRange To=\"2\" Italic=\"true\"/></ap:Text>",
                "010"},
        // The carriage return counts as a place: the run from 5 starts at C.
        RunCase{"ControlsCountAsPlaces",
                "<ap:Text PlainText=\"A&#9;B&#13;&#10;C\"><ap:FontRange From=\"5\" To=\"5\" Strikethrough=\"true\"/>"
                "</ap:Text>",
                "0000000000|8"},
        // Of two ranges from one place the later one holds, and only to its own end.
        RunCase{"LaterRangeFromOnePlace",
                "<ap:Text PlainText=\"xyz\"><ap:FontRange From=\"0\" To=\"2\" Bold=\"true\"/>"
                "<ap:FontRange From=\"0\" To=\"0\" Italic=\"true\"/></ap:Text>",
                "200"},
        RunCase{"FalseTakesNothingAway",
                "<ap:Text PlainText=\"ab\"><ap:Font Bold=\"true\"/><ap:FontRange From=\"1\" To=\"1\" Bold=\"false\" "
                "Italic=\"true\"/></ap:Text>",
                "13"}),
    [](const testing::TestParamInfo<RunCase>& shown) { return std::string(shown.param.name); });

TEST_F(MindManagerTest, ATitleTakesItsFontAndAlignment)
{
    CPlvBook* book = Open(MmParts(MmDocument(
        "<ap:Text PlainText=\"Title\" TextAlignment=\"urn:mindjet:Center\"><ap:Font Underline=\"true\" Size=\"11.25\" "
        "Color=\"ff336699\" Name=\"Face Nobody Has\"/></ap:Text>")));
    ASSERT_NE(book, nullptr);
    const CPlvList* title = MmTopics(book).front()->_GetMainTextList();
    const std::string emphasis = MmEmphasis(title);
    // All five characters must have the emphasis of the first, so the font covers the whole title
    // and not just its start.
    EXPECT_EQ(emphasis, std::string(5, emphasis[0]));
    const IKwzCharShape* shape = MmShapeAt(title, 0, 0);
    ASSERT_NE(shape, nullptr);
    EXPECT_NE(shape->_GetUnderlineShape(), 0u);
    // Heights are kept in hundredths of a point: 11.25 points are 1125.
    EXPECT_EQ(shape->_GetHeight(), 1125u);
    EXPECT_EQ(shape->_GetTextColor(), 0x00FF0000FF336699u);
    EXPECT_STRNE(shape->_GetFaceName(0), L"Face Nobody Has") << "a face the font list lacks is replaced";
    // The alignment is kept by the paragraph and not by the characters, so it is read from the
    // head paragraph; 3 is what the centred setting must arrive as.
    EXPECT_EQ(title->_GetHeadPara()->_GetParaShape()->_GetAlignType(), 3u);
}

TEST_F(MindManagerTest, NoteRunsNestAndEndWhereTheirTextEnds)
{
    // The first paragraph tests how runs end, the second the colours, the third the sizes. In the
    // third the first size stands inside a font element and the second one does not, which is the
    // difference the last check looks for.
    CPlvBook* book = Open(MmParts(MmDocument(
        "<ap:Text PlainText=\"T\"/><ap:NotesGroup><ap:NotesXhtmlData><html><body>"
        "<p><b>x</b><span>y</span>z</p>"
        "<p><font color=\"#FF0000\">r</font><font color=\"#FFFFFF\">w</font></p>"
        "<p><font><span style=\"font-size: 12pt\">s</span></font>u<span style=\"font-size:12pt\">t</span></p>"
        "</body></html></ap:NotesXhtmlData></ap:NotesGroup>")));
    ASSERT_NE(book, nullptr);
    const CPlvList* note = MmNoteList(MmTopics(book).front());
    ASSERT_NE(note, nullptr);
    // A run that sets nothing keeps the format in force.
    // x bold, y as x, z back to the note's base.
    const std::string emphasis = MmEmphasis(note).substr(0, 3);
    EXPECT_TRUE(MmEmphasisAgrees(emphasis, "110")) << emphasis;
    EXPECT_EQ(MmShapeAt(note, 1, 0)->_GetTextColor(), 0x00FF0000FFFF0000u);
    EXPECT_EQ(MmShapeAt(note, 1, 1)->_GetTextColor(), 0x00FF0000FF000000u) << "white reads as black";
    // The numbers are paragraph and place: s is at 0, u at 1 and t at 2 of the third paragraph.
    // The 12 points of s become 1200, and u after it must be back at the note's base size.
    EXPECT_EQ(MmShapeAt(note, 2, 0)->_GetHeight(), 1200u);
    EXPECT_EQ(MmShapeAt(note, 2, 2)->_GetHeight(), MmShapeAt(note, 2, 1)->_GetHeight())
        << "a size is read only inside a run: t keeps the base size of u";
}

// ---- Conversions ---------------------------------------------------------------------------

// ---- Relationships and links --------------------------------------------------------------

struct LinkCase {
    // One row: the topic that carries the link, and the five values that must come out when its
    // hyperlink description is parsed. The texts are empty where the link has no such part.
    const wchar_t* topic;
    uint32_t type;
    int32_t absolute;
    std::wstring link;
    std::wstring subject;
    std::wstring text;
};

std::wstring GuidText(const _GUID& guid)
{
    // Zeroed at the start, so the text is terminated even if the conversion writes nothing; the
    // comparisons in the tests then fail on an empty text and do not read beyond the buffer.
    wchar_t text[80] = {};
    _IntStringFromGUID2(guid, text, 80);
    return text;
}

// The topic's hyperlink description read back; empty without a hyperlink item.
std::wstring HyperlinkOf(CPlvNeuron* topic)
{
    // The cursor starts at the topic's first hyperlink. A cast of a null pointer gives null, so a
    // topic without such an item runs through to the empty text, and so does an item without a
    // command.
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_HYPERLINK);
    auto* item = dynamic_cast<CPlvSomaHyperlink*>(topic->_GetNextSoma(&cursor, PLVCTRLID_HYPERLINK));
    const wchar_t* command = item != nullptr ? item->GetCommand() : nullptr;
    return command != nullptr ? command : L"";
}

TEST_F(MindManagerTest, HyperlinksAreSortedByKindAndTopicLinksNameTheirTarget)
{
    CPlvBook* book = Open(MmParts(MmFixture("links.xml")));
    ASSERT_NE(book, nullptr);
    // The digest shows the tab as \t and the end of a paragraph as |, so this is a title of two
    // lines with two blanks in front. The link's text expected below is "Target topic": the blanks
    // in front are gone, the tab is one space and the second line is dropped.
    CPlvNeuron* target = MmTopic(book, L"  Target\\ttopic|Second line");
    ASSERT_NE(target, nullptr);
    CPlvSheet* sheet = nullptr;
    // Goes through all sheets and keeps the last. The link names its target by sheet as well as by
    // topic, so the sheet's GUID is needed to build the expected text.
    uint32_t at = book->_EnumSheet();
    while (CPlvSheet* next = book->_NextSheet(at))
        sheet = next;
    // The title keeps one space per blank after its first visible character and ends at
    // the line's end; the link names the sheet and the topic by their GUIDs.
    const LinkCase cases[] = {
        {L"Start", PLVLINK_CURRENT, 0, GuidText(sheet->GetSheetUUID()) + L"|" + GuidText(target->GetGUID()), L"",
         L"Target topic"},
        {L"Web", PLVLINK_WEB, 1, L"https://example.org/a?b=1&c", L"", L""},
        // The scheme is compared as written.
        {L"Capitals", PLVLINK_FILE, 0, L"HTTP://example.org", L"", L""},
        {L"Mail", PLVLINK_EMAIL, 0, L"mailto:a@b.example", L"Hi there", L""},
        {L"Folder", PLVLINK_FOLDER, 0, L"C:\\docs\\", L"", L""},
        {L"Quoted", PLVLINK_FILE, 0, L"C:\\a b.txt", L"", L""},
    };
    for (const LinkCase& c : cases) {
        // The names are plain ASCII, so turning them into narrow text character by character loses
        // nothing; the trace tells which topic a failure below belongs to.
        SCOPED_TRACE(std::string(c.topic, c.topic + std::wcslen(c.topic)));
        CPlvNeuron* topic = MmTopic(book, c.topic);
        ASSERT_NE(topic, nullptr);
        uint32_t type = 99;
        // The rows expect 0 or 1 here, so a parse that leaves the value alone cannot pass by
        // chance.
        int32_t absolute = -1;
        CKwzStringW link, subject, text;
        ASSERT_TRUE(CPlvFieldParser::_ParseHyperlink(HyperlinkOf(topic).c_str(), type, absolute, link, subject, text));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(absolute, c.absolute);
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(link)), c.link);
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(subject)), c.subject);
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(text)), c.text);
    }
    // A link to a topic that is not in the map must make no item, where a half-made one would give
    // the user a link that leads nowhere.
    EXPECT_EQ(HyperlinkOf(MmTopic(book, L"Dangling")), L"");
}

TEST_F(MindManagerTest, ATopicLinksTextIsCutAtAHundredVisibleCharacters)
{
    // 60 letters, a blank and 60 more. The blank does not count towards the hundred, so the cut
    // falls after 60 a and 40 b, and the text kept has 101 characters in all.
    const std::string title = std::string(60, 'a') + " " + std::string(60, 'b');
    CPlvBook* book =
        Open(MmParts(MmDocument("<ap:Text PlainText=\"Home\"/><ap:Hyperlink Url=\"#xpointer(id('long'))\"/>"
                                "<ap:SubTopics><ap:Topic OId=\"long\"><ap:Text PlainText=\"" +
                                title + "\"/></ap:Topic></ap:SubTopics>")));
    ASSERT_NE(book, nullptr);
    uint32_t type = 0;
    int32_t absolute = 0;
    CKwzStringW link, subject, text;
    ASSERT_TRUE(CPlvFieldParser::_ParseHyperlink(HyperlinkOf(MmTopic(book, L"Home")).c_str(), type, absolute, link,
                                                 subject, text));
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(text)), std::wstring(60, L'a') + L" " + std::wstring(40, L'b'));
}

TEST_F(MindManagerTest, ARelationshipJoinsItsEndsWithItsLineAndItsCallout)
{
    CPlvBook* book = Open(MmParts(MmFixture("links.xml")));
    ASSERT_NE(book, nullptr);
    CPlvNeuron* start = MmTopic(book, L"Start");
    CPlvNeuron* target = MmTopic(book, L"  Target\\ttopic|Second line");
    ASSERT_TRUE(start != nullptr && target != nullptr);
    // The relationship hangs as an item on its start topic. The item found here is the anchor in
    // the text, and the object behind it, which knows the end topic, comes from _GetSoma.
    int32_t cursor = start->_GetSomaIndex(PLVCTRLID_RELATIONSHIP);
    CPlvSomaComponent* item = start->_GetNextSoma(&cursor, PLVCTRLID_RELATIONSHIP);
    auto* relationship = item != nullptr ? dynamic_cast<CPlvSomaRelationship*>(item->_GetSoma()) : nullptr;
    ASSERT_NE(relationship, nullptr);
    EXPECT_EQ(relationship->_GetEndNeuron(), target);
    EXPECT_EQ(relationship->_GetCatalog(), 3u);
    // The test world cannot read a shape back; that the line settings were applied shows
    // in a shape apart from the one of the relationship without any.
    CPlvNeuron* mail = MmTopic(book, L"Mail");
    ASSERT_NE(mail, nullptr);
    // The relationship of "Mail" has no line settings and so serves as the one to compare with.
    int32_t plainCursor = mail->_GetSomaIndex(PLVCTRLID_RELATIONSHIP);
    CPlvSomaComponent* plain = mail->_GetNextSoma(&plainCursor, PLVCTRLID_RELATIONSHIP);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(relationship->_GetPresentShape(), plain->_GetSoma()->_GetPresentShape());
    // The callout item on the start topic names the callout topic and the relationship.
    CPlvNeuron* why = MmTopic(book, L"Why");
    // The cursor is set anew for the callout kind; the value left by the search for the
    // relationship belongs to another kind of item.
    cursor = start->_GetSomaIndex(PLVCTRLID_CALLOUT);
    CPlvSomaComponent* callout = start->_GetNextSoma(&cursor, PLVCTRLID_CALLOUT);
    ASSERT_TRUE(callout != nullptr && why != nullptr);
    CKwzParameterSet tie(KwzCreateParameterSet(PLVSET_CALLOUT), false);
    ASSERT_TRUE(callout->_GetProperty(tie));
    EXPECT_EQ(GuidText(tie.GetGUID(PLVCALLOUT_ITEM_NEURON)), GuidText(why->GetGUID()));
    // The tie goes by the id of the relationship's item on the same topic, so this must be the id
    // of the item found above and not something of the relationship behind it.
    EXPECT_EQ(tie.GetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA), item->_GetItemID());
}

TEST(MindManagerValues, MillimetresColoursAndPoints)
{
    // The numbers are close to millimetres times 7200 / 25.4, but follow neither plain rounding
    // nor plain cutting: 2.5 gives 708.66 there and is 708 here, 30 gives 8503.94 and is 8504, and
    // 0.04 gives 11.3 and is 0. A new row needs the conversion's own result, not one worked out
    // from the factor.
    const std::pair<double, int32_t> lengths[] = {{1, 283},    {2.5, 708}, {25.4, 7200}, {100, 28346},
                                                  {-5, -1417}, {0.04, 0},  {30, 8504}};
    for (const auto& [millimetres, units] : lengths)
        EXPECT_EQ(MindManagerImport::_MillimetresToUnits(millimetres), units) << millimetres;
    // Lengths beyond the engine's range keep their side.
    EXPECT_GT(MindManagerImport::_MillimetresToUnits(1e300), 0);
    EXPECT_LT(MindManagerImport::_MillimetresToUnits(-1e300), 0);
    // Starts at a value that is none of the results, so the zero for a fully opaque colour must
    // have been written by the call.
    uint16_t transparency = 7;
    EXPECT_EQ(MindManagerImport::_ParseColor(L"ff00ff00", &transparency), 0x00FF0000FF00FF00u);
    EXPECT_EQ(transparency, 0);
    // The alpha goes to the transparency and the packed colour stays opaque, the same as for
    // ff00ff00. Transparency runs from 0 to 1000 against the alpha: 80 is 128, and
    // (255-128)*1000/255 gives 498.
    EXPECT_EQ(MindManagerImport::_ParseColor(L"8000ff00", &transparency), 0x00FF0000FF00FF00u);
    EXPECT_EQ(transparency, 498);
    EXPECT_EQ(MindManagerImport::_ParseColor(L"00000000", &transparency), 0x00FF0000FF000000u);
    EXPECT_EQ(transparency, 1000);
    // A text that is no colour gives opaque black. The call also shows that the transparency may
    // be left out.
    EXPECT_EQ(MindManagerImport::_ParseColor(L"zz"), 0x00FF0000FF000000u);
    EXPECT_EQ(MindManagerImport::_PointsToCharHeight(L"11.25"), 1125);
    // Digits beyond a hundredth of a point are cut and not rounded: 7.999 gives 799, where
    // rounding would give 800. A text that is no number gives 0, which a caller can tell from a
    // real height.
    EXPECT_EQ(MindManagerImport::_PointsToCharHeight(L"7.999"), 799);
    EXPECT_EQ(MindManagerImport::_PointsToCharHeight(L"big"), 0);
}

}  // namespace
