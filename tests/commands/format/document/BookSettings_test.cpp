// The print panel's translation to and from the book's print information, the document
// summary, and the fields a save refreshes, through the engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/format/document/PlvPrintInfoSets.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/CPlvBookStatistics.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvDocSummaryInfo.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/host/StringMapHandler.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/zip/ZipResolver.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"

namespace {

// Drives the print panel, the document summary and the save through a CommandWorld, then checks
// the book, the kept panel set or the saved package. Two numberings meet in the print tests:
// BookPrint fills a set in the book's, written in decimal, while Initialize and Apply use the
// panel's, written in hex, so the left margin is 16389 in the book and 0x4009 in the panel. A book
// value is changed by editing a set from BookPrint and giving it back through SetParameterSet. The
// save tests write a package into the world's folder and read its entries back with ZipResolver.
CKwzParameterSet BookPrint(CommandWorld& world)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PRINT_INFO), false);
    world.book->GetBookPrintInfo()->GetParameterSet(set.GetInterface());
    return set;
}

TEST(PrintInfo, TheFirstFillTakesTheDefaultsAndTheBooksValuesOverThem)
{
    CommandWorld world;
    CKwzParameterSet book = BookPrint(world);
    // Both values go into the book before Initialize, because the fill reads the book at that
    // moment. The numberings differ by no fixed offset: 16389 is 0x4005 and becomes 0x4009, while
    // the header text 16404 is 0x4014 and becomes 0x4029.
    book.SetInt(16389, KWZ_PARAM_INT32, 7200);
    book.SetString(16404, L"Header");
    ASSERT_TRUE(world.book->GetBookPrintInfo()->SetParameterSet(book.GetInterface()));

    const CKwzParameterSet panel = world.Initialize(PLVAXON_PRINT_INFO);
    ASSERT_FALSE(panel.IsEmpty());
    EXPECT_EQ(panel.GetInt(0x4009), 7200) << "the book's left margin";
    EXPECT_EQ(panel.GetInt(0x400A), 3600);
    EXPECT_EQ(panel.GetInt(0x4006), 59529) << "the book's paper width over the panel's 0";
    EXPECT_EQ(std::wstring(panel.GetString(0x4029)), L"Header");
    EXPECT_EQ(panel.GetUInt(0x4001), 1u) << "print range";
    for (uint32_t item : {0x4021u, 0x4022u, 0x4023u})
        EXPECT_EQ(panel.GetUInt(item), 0u) << "background, border, notes";
    EXPECT_EQ(panel.GetUInt(0x4034), 1u);
    // The fill alone already keeps a panel set in the data store; nothing has been applied here.
    EXPECT_TRUE(PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_PRINT));
}

TEST(PrintInfo, TheLastAppliedPanelSetStartsTheNextFill)
{
    CommandWorld world;
    CKwzParameterSet panel = world.Initialize(PLVAXON_PRINT_INFO);
    ASSERT_FALSE(panel.IsEmpty());
    panel.SetUInt(0x4021, KWZ_PARAM_UINT8, 1);
    panel.SetInt(0x400B, KWZ_PARAM_INT32, 1800);
    panel.SetInt(0x4005, KWZ_PARAM_LONG, 77);
    // With the header item absent, Apply has to leave the book's own header alone instead of
    // clearing it. The book gets "Kept" only after this panel set was filled, so the text can't
    // have come from the panel.
    panel.RemoveItem(0x4029);
    CKwzParameterSet book = BookPrint(world);
    book.SetString(16404, L"Kept");
    world.book->GetBookPrintInfo()->SetParameterSet(book.GetInterface());
    // Counted after the direct write to the book, so that the comparison below covers the Apply
    // alone.
    const int32_t steps = world.UndoCount();
    ASSERT_TRUE(world.Apply(PLVAXON_PRINT_INFO, panel));
    EXPECT_EQ(world.UndoCount(), steps) << "the book keeps print settings without undo";
    const CKwzParameterSet stored = BookPrint(world);
    // 16391 is 0x4007, the book's number for the panel's 0x400B.
    EXPECT_EQ(stored.GetInt(16391), 1800);
    EXPECT_EQ(std::wstring(stored.GetString(16404)), L"Kept") << "no header text in the panel set";

    const CKwzParameterSet next = world.Initialize(PLVAXON_PRINT_INFO);
    // A first fill gives 0 for this item, so the 1 shows that the fill started from the set
    // applied last and not from the defaults.
    EXPECT_EQ(next.GetUInt(0x4021), 1u) << "the background choice lasts";
    EXPECT_EQ(next.GetInt(0x400B), 1800);
}

TEST(PrintInfo, AnOutOfBoundsValueRefusesTheWholeSet)
{
    struct Case {
        const char* name;
        uint32_t item;
        uint16_t type;
        int32_t value;
    };
    // Each row spoils one item of an otherwise valid panel set. The margin rows depend on other
    // items too: 59000 alone is less than the default paper width of 59529, so that row is refused
    // only because the opposite margin is added to it.
    const Case cases[] = {
        {"paper width 0", 0x4006, KWZ_PARAM_LONG, 0},
        {"paper height below 0", 0x4007, KWZ_PARAM_LONG, -5},
        {"a negative margin", 0x4009, KWZ_PARAM_INT32, -1},
        {"margins wider than the paper", 0x400A, KWZ_PARAM_INT32, 59000},
        {"margins taller than the paper", 0x400C, KWZ_PARAM_INT32, 84188},
        {"no pages across", 0x400D, KWZ_PARAM_UINT8, 0},
        {"pages down above 255", 0x400E, KWZ_PARAM_UINT8, 256},
        {"a zoom of 0", 0x4024, KWZ_PARAM_ULONG, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new world for each row, so that a value from one row can't reach the book of the next.
        CommandWorld world;
        CKwzParameterSet panel = world.Initialize(PLVAXON_PRINT_INFO);
        ASSERT_FALSE(panel.IsEmpty());
        CKwzParameterSet kept;
        // Cloned so that the comparison at the end uses the values from before the Apply, even if
        // the store's set were altered in place.
        ASSERT_TRUE(CKwzParameterSet(PlvGetAxonDataStore()->PlvGetStoredSet(PLVSET_PRINT), true).Clone(kept));
        const CKwzParameterSet before = BookPrint(world);
        // A valid change beside the bad one. If the refused set were kept after all, the stored
        // value would become 1 and the last check would notice.
        panel.SetUInt(0x4021, KWZ_PARAM_UINT8, 1);
        panel.SetInt(test.item, test.type, test.value);
        EXPECT_FALSE(world.Apply(PLVAXON_PRINT_INFO, panel));
        const CKwzParameterSet after = BookPrint(world);
        // The range is 0x4001 to 0x400B in the book's numbering and takes in the margins 16389 and
        // 16391. Comparing all of it shows that no valid item was written before the bad one was
        // found.
        for (uint32_t item = 16385; item <= 16395; ++item)
            EXPECT_EQ(after.GetInt(item), before.GetInt(item)) << item;
        EXPECT_EQ(CKwzParameterSet(PlvGetAxonDataStore()->PlvGetStoredSet(PLVSET_PRINT), true).GetUInt(0x4021),
                  kept.GetUInt(0x4021))
            << "the kept panel set stays";
    }
}

// The engine's print-information texts go through the panel's translation: the text handed
// out is the filled panel set, and a panel set given back reaches the book checked.
TEST(PrintInfo, TheEngineTextsSpeakThePanelsNumberingBothWays)
{
    CommandWorld world;
    CKwzParameterSet book = BookPrint(world);
    book.SetInt(16389, KWZ_PARAM_INT32, 7200);
    ASSERT_TRUE(world.book->GetBookPrintInfo()->SetParameterSet(book.GetInterface()));
    const uint32_t id = world.book->GetBookID();

    const wchar_t* text = nullptr;
    uint32_t handle = 0;
    ASSERT_TRUE(PlvGetPrintInfoXML(id, &text, &handle));
    CKwzParameterSet panel;
    // Parsed before the handle is released, since the text is lent out under that handle.
    ASSERT_TRUE(PlvParameterSetFromXMLString(text, panel, world.engine->_GetBinDataManager()));
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_S_OK);
    EXPECT_EQ(panel.GetInt(0x4009), 7200) << "the left margin under the panel's number";
    EXPECT_EQ(panel.GetUInt(0x4001), 1u) << "a panel item the book does not hold";

    // Gives the book the panel set with one item changed. The result is true only when the set
    // could be turned into text and the book also accepted that text.
    const auto give = [&](uint32_t item, int32_t value) {
        CKwzParameterSet changed = panel;
        changed.SetInt(item, KWZ_PARAM_INT32, value);
        CKwzStringW xml;
        return PlvParameterSetToXMLString(changed, xml) && PlvSetPrintInfoXML(id, xml);
    };
    ASSERT_TRUE(give(0x4009, 5000));
    EXPECT_EQ(BookPrint(world).GetInt(16389), 5000);
    EXPECT_FALSE(give(0x4009, -1)) << "a negative margin";
    // Still the 5000 given before, so the refused text left the book's margin as it was.
    EXPECT_EQ(BookPrint(world).GetInt(16389), 5000);
    EXPECT_FALSE(PlvSetPrintInfoXML(id, L"<SET id=\"12\"/>")) << "no print panel set";
    EXPECT_FALSE(PlvSetPrintInfoXML(9999, L"<SET id=\"543\"/>"));
    EXPECT_FALSE(PlvGetPrintInfoXML(9999, &text, &handle));

    // Puts an empty translation in place until the end of the test. Both directions must then
    // fail, instead of passing the book's own numbering through to a caller that expects the
    // panel's.
    PlvPrintInfoProc::Scoped none({});
    EXPECT_FALSE(PlvGetPrintInfoXML(id, &text, &handle)) << "without the translation";
    // A failed call hands out handle 0, so the caller isn't left with the value of a handle it has
    // already released.
    EXPECT_EQ(handle, 0u);
    EXPECT_FALSE(give(0x4009, 6000));
    EXPECT_EQ(BookPrint(world).GetInt(16389), 5000);
}

TEST(DocProperties, TheSummaryIsReadAndWritten)
{
    CommandWorld world;
    CKwzParameterSet summary = world.Initialize(PLVAXON_DOC_PROPERTIES);
    ASSERT_FALSE(summary.IsEmpty());
    summary.SetString(0x4000, L"Plans");
    summary.SetString(0x4002, L"Ada");
    ASSERT_TRUE(world.Apply(PLVAXON_DOC_PROPERTIES, summary));
    // Filled anew, so the texts come from the book and not from the set edited above.
    const CKwzParameterSet read = world.Initialize(PLVAXON_DOC_PROPERTIES);
    EXPECT_EQ(std::wstring(read.GetString(0x4000)), L"Plans");
    EXPECT_EQ(std::wstring(read.GetString(0x4002)), L"Ada");
}

// The text of the package's entry; empty when it has none.
std::string SavedEntry(const std::wstring& path, const std::wstring& name)
{
    ZipResolver saved;
    // A package that can't be opened gives the same empty text as a missing entry. The callers
    // search the text for what they expect, so either case fails their check.
    if (!saved.Open(path.c_str()))
        return {};
    for (const ZipEntryInfo& entry : saved.GetEntries()) {
        if (std::wstring(entry.name) != name)
            continue;
        // Sized before the extraction, because ExtractToMemory writes straight into the string's
        // buffer.
        std::string bytes(entry.uncompressedSize, '\0');
        saved.ExtractToMemory(entry.name, reinterpret_cast<uint8_t*>(bytes.data()), entry.uncompressedSize);
        return bytes;
    }
    return {};
}

// A list of the sheet's sign "Done" for a text marker or a resource.
CKwzParameterSet DoneSigns(CommandWorld& world, uint32_t setID)
{
    // Each call adds another "Marks" group with its own "Done" sign, so two lists made in one
    // world don't share a sign.
    const _GUID done = world.AddSign(world.AddSignGroup(L"Marks", 4), L"Done");
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    CKwzParameterArray signs;
    set.CreateItemArray(0x4001, 1, signs);
    // The array handed out by CreateItemArray belongs to the set, so filling its single place here
    // is enough and nothing is put back.
    signs.SetGUID(0, done);
    return set;
}

// A new map saved for the first time is titled after the first words of its central
// topic, not those of a note that the scan of the topics' items meets first; only a map
// whose central topic has no words takes them from there.
TEST(DocProperties, AFirstSaveTitlesTheBookAfterItsCentralTopic)
{
    struct Row {
        const char* name;
        const wchar_t* central;
        const wchar_t* title;
    };
    // The second row shows where a title starts and ends: the leading space and tab are skipped
    // and the comma ends it, leaving "Hello". The space inside "Project Apollo" doesn't end a
    // title.
    const Row rows[] = {
        {"a title", L"Project Apollo", L"Project Apollo"},
        {"a title after a space and a tab", L" \tHello, world|Second line", L"Hello"},
        {"no title", L"", L"Ask finance for the 2027 figures"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CommandWorld world(CommandWorld::FromDefaultTemplate{}, L"Central\n\tA\n\tB");
        world.SetTitle(world.Central(), row.central);
        // Every row has this note, so the first two rows prove that the central topic wins over it
        // and the third that it is used when the central topic is empty.
        ASSERT_NE(world.AddNote(world.Topic(L"A"), L"Ask finance for the 2027 figures"), nullptr);
        const std::wstring path = (world.folder / "apollo.qdm").wstring();
        ASSERT_GE(PlvSaveBook(world.book->GetBookID(), path.c_str(), true, L"QDM"), 0);
        EXPECT_EQ(std::wstring(world.book->GetDocSummaryInfo()->GetTitle()), row.title);
        // Narrowed character by character for the search in the XML, which works because the
        // titles in the table are plain ASCII.
        const std::wstring title(row.title);
        const std::string core = SavedEntry(path, L"docProps/core.xml");
        EXPECT_NE(core.find("<dc:title>" + std::string(title.begin(), title.end()) + "</dc:title>"), std::string::npos)
            << core;
    }
}

// Every save counts what it wrote, of every kind the statistics count (kinds 7 to 9
// count nothing), afresh, and tells the sheet's topics, pictures, notes and attachments
// in the package's app part.
TEST(DocProperties, EverySaveCountsWhatItWroteOfEachKind)
{
    CommandWorld world(CommandWorld::FromDefaultTemplate{}, L"Project Apollo\n\tA\n\t\tA1\n\tB\n\tC");
    CPlvNeuron* a = world.Topic(L"A");
    CPlvNeuron* b = world.Topic(L"B");
    ASSERT_NE(world.AddNote(a, L"Ask finance for the 2027 figures"), nullptr);
    ASSERT_NE(world.AddCallout(a, L"Budget"), nullptr);
    ASSERT_NE(world.AddFloating(L"Risks"), nullptr);
    // The picture command works on the selection, so the caret has to be on A first. The other
    // items are given their topic directly.
    world.Caret(a);
    ASSERT_TRUE(world.Apply(PLVAXON_PICTURE_INSERT, world.NewPictureSet(L"image.png", 3000, 2000)));
    ASSERT_NE(world.AddIconMarker(a, world.AddSign(world.AddSignGroup(L"Flags", 4), L"Flag")), nullptr);
    ASSERT_NE(world.AddItem(a, PLVCTRLID_TEXTMARKER, DoneSigns(world, 528).GetInterface()), nullptr);
    ASSERT_NE(world.AddItem(b, PLVCTRLID_RESOURCE, DoneSigns(world, 531).GetInterface()), nullptr);
    ASSERT_NE(world.AddHyperlink(b, 2, L"https://example.org/"), nullptr);
    ASSERT_NE(world.AddItem(b, PLVCTRLID_ATTACHMENT, world.AttachmentSet({L"plan.txt"}).GetInterface()), nullptr);
    ASSERT_NE(world.AddRelationship(a, world.Topic(L"C")), nullptr);
    ASSERT_NE(world.AddBoundary(b), nullptr);
    CKwzParameterSet background = FillSet(0x00FF00);
    ASSERT_TRUE(world.Unrecorded([&] { return world.marker->_SetBackgroundShape(false, background.GetInterface()); }));

    // The central topic, A, A1, B, C, the callout and the floating topic; one of each item.
    const uint32_t expected[16] = {7, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    const std::wstring path = (world.folder / "apollo.qdm").wstring();
    // The second save writes the same map again. Counts that were added to the earlier ones would
    // give 14 topics here instead of 7.
    for (const char* save : {"first save", "second save"}) {
        ASSERT_GE(PlvSaveBook(world.book->GetBookID(), path.c_str(), true, L"QDM"), 0) << save;
        IPlvBookStatistics* counted = world.book->GetBookStatistics();
        for (int kind = 0; kind < 16; ++kind)
            EXPECT_EQ(counted->GetStatistic(kind), expected[kind]) << save << ", kind " << kind;
        const std::string app = SavedEntry(path, L"docProps/app.xml");
        // The two literals join into one, so the four elements must stand next to each other in
        // this order.
        EXPECT_NE(app.find("<m:topics>7</m:topics><m:images>1</m:images><m:notes>1</m:notes>"
                           "<m:attachments>1</m:attachments>"),
                  std::string::npos)
            << save << ": " << app;
    }
}

// Saved under a new name, the file holds the new name in the map's path fields.
TEST(BookSave, ASaveUnderANewNameWritesItIntoThePathFields)
{
    CommandWorld world(L"Central");
    const std::wstring first = (world.folder / "first.qdm").wstring();
    const std::wstring second = (world.folder / "second.qdm").wstring();
    // The book gets its first name before the field is inserted, so that the field has "first.qdm"
    // to show and the save has something to replace.
    world.book->SetPathName(first.c_str());
    CPlvNeuron* central = world.Central();
    world.EnterTitle(central);
    ASSERT_TRUE(world.Unrecorded([&] { return world.marker->_InsertCtrl(false, PLVCTRLID_FIELD_PATH, nullptr); }));
    world.Caret(central);
    ASSERT_NE(CommandWorld::Title(central).find(L"first.qdm"), std::wstring::npos) << CommandWorld::Title(central);

    ASSERT_GE(PlvSaveBook(world.book->GetBookID(), second.c_str(), true, L"QDM"), 0);
    std::string text;
    ZipResolver saved;
    ASSERT_TRUE(saved.Open(second.c_str()));
    for (const ZipEntryInfo& entry : saved.GetEntries()) {
        // The thumbnail is an image, so its bytes are left out of the text searched.
        if (std::wstring(entry.name).starts_with(L"docProps/thumbnail"))
            continue;
        std::string bytes(entry.uncompressedSize, '\0');
        saved.ExtractToMemory(entry.name, reinterpret_cast<uint8_t*>(bytes.data()), entry.uncompressedSize);
        // All other entries are joined, so the search doesn't depend on which part holds the
        // field, and the old name must be gone from every one of them.
        text += bytes;
    }
    EXPECT_NE(text.find("second.qdm"), std::string::npos) << "the field shows the file it was saved as";
    EXPECT_EQ(text.find("first.qdm"), std::string::npos);
    EXPECT_STREQ(world.book->GetPathName(), first.c_str()) << "the caller binds the book to its new file";
}

}  // namespace
