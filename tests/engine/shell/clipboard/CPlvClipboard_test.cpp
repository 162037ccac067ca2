// The engine's clipboard over real private books and sheets, a pasteboard that the test
// plays the host of, and controllers that keep typed text as paragraphs.
#include "engine/shell/clipboard/CPlvClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/shell/clipboard/CPlvDataObject.h"
#include "engine/shell/clipboard/CPlvDataSource.h"
#include "engine/shell/services/PlvSelectionEntries.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/CKwzAxonModule.h"
#include "tests/engine/model/support/SignedMap.h"
#include "tests/engine/shell/support/Pasteboard.h"
#include "tests/engine/shell/support/ShapeHandlerDoubles.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/TextInputMarker.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/params/AxonTestCommand.h"
#include "tests/params/support/AxonRowsModule.h"

namespace {

// The controller a copy is made from: the text and pictures its selection holds.
class SourceMarker : public TestMarker {
public:
    // Image ids for the picture fills; 0 gives a picture without data.
    std::wstring content;
    std::vector<uint32_t> pictures;
};

// A controller of a private sheet over that sheet's real map. A paste from a source puts
// the source's text into the central topic and its pictures on it, as the copy between
// controllers does; typed text goes into its paragraphs.
class ClipMarker : public TextInputMarker {
public:
    // The sheet must already have its root nerve and central topic, because the caret is placed in
    // that topic at once.
    ClipMarker(CPlvSheet* privateSheet, IPlvEngine* owner)
    {
        engine = owner;
        root = privateSheet->_GetRootNerve();
        SetCaretTopic(root->_GetHeadNeuron());
        // Each living controller is listed in order of creation, so tests can tell by index and
        // count which copies still exist.
        Made().push_back(this);
    }
    ~ClipMarker() override
    {
        // The engine and the list both drop the pointer before the object is gone.
        engine->_RemoveMarker(this);
        std::erase(Made(), this);
    }
    uint64_t AddRef() override { return ++refs; }
    uint64_t Release() override
    {
        // The count starts at 0 and MakeMarker takes the first reference, so the object deletes
        // itself when the last holder releases it.
        if (--refs != 0)
            return refs;
        delete this;
        return 0;
    }
    bool _PasteFrom(uint32_t flags, IPlvMarker* source) override
    {
        pasteFlags = flags;
        // The cast is unchecked: in these tests a paste between controllers has to start from a
        // SourceMarker.
        auto* from = static_cast<SourceMarker*>(source);
        CPlvNeuron* head = root->_GetHeadNeuron();
        head->_GetMainTextList()->_GetHeadPara()->_InsertText(0, static_cast<uint32_t>(from->content.size()),
                                                              from->content.c_str(), false);
        for (uint32_t image : from->pictures) {
            auto* picture = new CPlvSomaPicture;
            // The new picture is handed to the map first and initialised with the map's context
            // afterwards; nothing here deletes it.
            root->_InsertSubSoma(root->_GetRootNerveCtx(), head, nullptr, picture);
            picture->_InitCtrl(root->_GetRootNerveCtx(), nullptr);
            // The image id travels inside a shape value, and the picture keeps only the id that
            // the shared table finds for that value.
            picture->_SetPresentShapeID(Shapes()->Find(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_SOLID, image}),
                                        false);
        }
        return true;
    }

    static std::vector<ClipMarker*>& Made()
    {
        static std::vector<ClipMarker*> made;
        return made;
    }
    // Returned by reference so that the fixture can point it at its own table. The controllers are
    // created through a plain function and have no other way to reach the fixture.
    static TestShapeTable*& Shapes()
    {
        static TestShapeTable* shapes = nullptr;
        return shapes;
    }
    IPlvCharShapeHandler* _GetCharShapeHandler() override { return &chars; }
    IPlvParaShapeHandler* _GetParaShapeHandler() override { return &paras; }

    uint32_t pasteFlags = 0;
    uint64_t refs = 0;
    CharPropertiesHandler chars;
    ParaPropertiesHandler paras;
};

const char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0"
    "\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// Joins real book and sheet containers to a pasteboard double and a recorded insert command. Tests
// copy and paste through the two helpers below, then compare the living controllers, the number of
// books and the board's counters.
class ClipboardTest : public ::testing::Test, public SignedMap {
protected:
    ClipboardTest()
    {
        // The board and the shape table are published through statics before any copy can create a
        // controller.
        Pasteboard::Current() = &board;
        ClipMarker::Shapes() = &present.table;
        present.engine.bookContainer = &books;
        present.engine.sheetContainer = &sheets;
        present.engine.manager = &axons;
        EXPECT_TRUE(axons.RegisterModule(&pictures));
        source.content = L"Alpha";
        // The explicit length keeps the bytes after embedded zeros, and the minus one leaves out
        // the literal's own terminating zero.
        png = data.WriteFile("pasted.png", std::string(kPng, sizeof kPng - 1));
    }
    ~ClipboardTest() override
    {
        // The held copy goes first, as the engine lets its clipboard go first.
        owner.reset();
        // What the tests left in the books is deleted here, while both containers and the shape
        // table are still alive.
        uint32_t cursor = books.EnumBook();
        while (IPlvBook* book = books.NextBook(cursor))
            book->DeleteSheet(-1);
    }

    // Installed as the engine's maker of controllers, so each private sheet gets a ClipMarker.
    static IPlvMarker* MakeMarker(IPlvSheet* sheet, IPlvView*, IPlvEngine* engine, int, IPlvMarker*)
    {
        // Lets a test make the creation of a copy fail.
        if (!s_makes)
            return nullptr;
        auto* marker = new ClipMarker(dynamic_cast<CPlvSheet*>(sheet), engine);
        marker->editsLeft = s_editsLeft;
        // The reference returned to the caller; without it the first Release would take the count
        // below zero.
        marker->AddRef();
        return marker;
    }

    // The copy command's order of calls.
    bool Copy()
    {
        // Opening with true drops the held copy even before a new source is asked for.
        clipboard.OpenClipboard(true);
        IPlvDataSource* made = clipboard.CreateDataSource();
        if (made != nullptr) {
            // CopyFrom returns a reference of its own, so it is released here and the one from
            // CreateDataSource on the next line. The clipboard keeps the copy alive after both.
            made->CopyFrom(true, &source, false)->Release();
            made->Release();
        }
        // Closing follows a failed creation too, so the open and close calls stay paired.
        clipboard.OpenClipboard(false);
        return made != nullptr;
    }
    // The paste command's first steps: the prepared controller, or null when the paste
    // stops.
    IPlvMarker* Paste(bool* prepared = nullptr)
    {
        // Null means neither a held copy nor new pasteboard content.
        IPlvDataObject* object = clipboard.GetDataObject();
        if (object == nullptr)
            return nullptr;
        const bool ready = object->Prepare(false);
        if (prepared != nullptr)
            *prepared = ready;
        // The controller is handed out without a reference of its own. It stays usable after the
        // data object's release only as long as the clipboard holds the copy.
        IPlvMarker* marker = ready ? object->GetMarker() : nullptr;
        object->Release();
        return marker;
    }
    static std::vector<std::wstring> Paragraphs(IPlvMarker* marker)
    {
        return static_cast<ClipMarker*>(marker)->paragraphs;
    }

    // Static because MakeMarker is a plain function. Both switches outlive a test, so whoever
    // changes one sets it back.
    static inline bool s_makes = true;
    // The edits a new controller lets through before every further one fails.
    static inline int s_editsLeft = -1;
    PlvMarkerMaker::Scoped maker{&MakeMarker};
    Pasteboard board;
    FakeHostTable host{Pasteboard::Table()};
    // The containers are declared before the clipboard, which creates its private books and sheets
    // through the same engine.
    CPlvSheetContainer sheets{&present.engine};
    CPlvBookContainer books{&present.engine};
    TestAxon insert;
    AxonRowsModule pictures{L"pictures", {{0x812C, L"insert picture", 0, 0, &insert, nullptr}}};
    CKwzAxonManager axons;
    SourceMarker source;
    std::wstring png;
    // Optional so that the destructor can end the clipboard early, while the members it works with
    // still exist.
    std::optional<CPlvClipboard> owner{std::in_place, &present.engine};
    // Refers into the optional, so it must not be used once owner has been reset.
    CPlvClipboard& clipboard = *owner;
};

TEST_F(ClipboardTest, ACopyHandsTheHostItsTextAndIsPastedWithoutAskingAgain)
{
    ASSERT_TRUE(Copy());
    ASSERT_EQ(board.written.size(), 1u);
    // The paragraph's end is written as a carriage return after its text.
    EXPECT_EQ(board.written[0].first, L"Alpha\r");
    EXPECT_EQ(board.written[0].second, L"") << "no picture: an empty path";
    EXPECT_EQ(board.resets, 1);
    EXPECT_FALSE(clipboard.IsEmpty());
    EXPECT_FALSE(clipboard.IsInternalCopyCut());
    ASSERT_EQ(ClipMarker::Made().size(), 1u);
    // These flags come with a CopyFrom whose first argument is true; with false the controller
    // sees no paste at all.
    EXPECT_EQ(ClipMarker::Made()[0]->pasteFlags, 0x208u);

    bool prepared = false;
    EXPECT_EQ(Paste(&prepared), ClipMarker::Made()[0]);
    EXPECT_TRUE(prepared);
    EXPECT_EQ(Paste(), ClipMarker::Made()[0]);
    // The board's status was never raised, so both pastes used the held copy without reading the
    // host's content.
    EXPECT_EQ(board.reads, 0);
    EXPECT_EQ(books.GetBookCount(), 1u);
}

TEST_F(ClipboardTest, TheLastPictureWithAFileGoesToThePasteboard)
{
    const uint32_t first = Picture("first.png", "png");
    const uint32_t last = Picture("last.png", "png");
    // An item attached later goes before those already there: the central topic lists
    // first, last, then a picture without data.
    source.pictures = {0, last, first};
    ASSERT_TRUE(Copy());
    wchar_t expected[PLVBINDATA_PATH_SIZE] = {};
    // The item at the end of the list has image 0 and no file, so the expected path is that of the
    // picture just before it.
    ASSERT_TRUE(data.manager.GetFile(last, expected));
    ASSERT_EQ(board.written.size(), 1u);
    EXPECT_EQ(board.written[0].second, expected);
}

TEST_F(ClipboardTest, CopyingNothingOnlyRecordsTheSource)
{
    IPlvDataSource* made = clipboard.CreateDataSource();
    ASSERT_NE(made, nullptr);
    // With false the source is remembered, but no content is copied and nothing reaches the
    // pasteboard.
    IPlvDataSource* same = made->CopyFrom(false, &source, false);
    EXPECT_EQ(same, made);
    EXPECT_EQ(made->GetSourceMarker(), &source);
    EXPECT_TRUE(board.written.empty());
    EXPECT_EQ(ClipMarker::Made()[0]->pasteFlags, 0u);
    // Both names point to one object that carries two references, so both releases are needed.
    same->Release();
    made->Release();
}

TEST_F(ClipboardTest, OpeningDropsTheOldCopyEvenWhenTheNewOneFails)
{
    ASSERT_TRUE(Copy());
    clipboard.OpenClipboard(false);
    EXPECT_FALSE(clipboard.IsEmpty()) << "closing keeps the copy";
    EXPECT_NE(Paste(), nullptr);

    s_makes = false;
    // The old copy was dropped when Copy opened the clipboard, before the new controller could
    // fail, so neither copy is left.
    EXPECT_FALSE(Copy());
    s_makes = true;
    EXPECT_TRUE(clipboard.IsEmpty());
    EXPECT_EQ(clipboard.GetDataObject(), nullptr);
    EXPECT_EQ(books.GetBookCount(), 0u) << "the failed copy's book went too";
    EXPECT_TRUE(ClipMarker::Made().empty());
}

TEST_F(ClipboardTest, AScratchSourceLeavesTheHeldCopyAlone)
{
    IPlvDataSource* scratch = clipboard.CreateScratchSource();
    ASSERT_NE(scratch, nullptr);
    EXPECT_TRUE(clipboard.IsEmpty()) << "a scratch is never pasted";
    ASSERT_TRUE(Copy());
    // Index 0 is the scratch source's controller, which is still alive; the copy was made second.
    IPlvMarker* copied = ClipMarker::Made()[1];
    IPlvDataSource* another = clipboard.CreateScratchSource();
    ASSERT_NE(another, nullptr);
    EXPECT_EQ(Paste(), copied);
    // The test holds the sole reference to each scratch, so the count reaches 0 and its private
    // book goes with it.
    EXPECT_EQ(another->Release(), 0u);
    EXPECT_EQ(scratch->Release(), 0u);
    EXPECT_EQ(books.GetBookCount(), 1u) << "the held copy's book alone";
}

TEST_F(ClipboardTest, NewPasteboardTextReplacesTheHeldCopyOnce)
{
    ASSERT_TRUE(Copy());
    IPlvMarker* copied = ClipMarker::Made()[0];
    // Offering content raises the board's status, which is what makes the next paste read the
    // host.
    board.Offer(L"one\ntwo", nullptr);
    EXPECT_FALSE(clipboard.IsEmpty());
    IPlvMarker* pasted = Paste();
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted, copied);
    // The line feed splits the text into two paragraphs.
    EXPECT_EQ(Paragraphs(pasted), (std::vector<std::wstring>{L"one", L"two"}));
    EXPECT_EQ(board.reads, 1);
    // The finished import clears the status, and that is why the second paste below reads nothing
    // and returns the same controller.
    EXPECT_EQ(board.status, 0);
    EXPECT_EQ(ClipMarker::Made().size(), 1u) << "the old copy is gone";
    EXPECT_EQ(books.GetBookCount(), 1u);

    EXPECT_EQ(Paste(), pasted);
    EXPECT_EQ(board.reads, 1);
}

TEST_F(ClipboardTest, APictureWinsOverText)
{
    board.Offer(L"ignored", png.c_str());
    IPlvMarker* pasted = Paste();
    ASSERT_NE(pasted, nullptr);
    // A single empty paragraph shows that the offered text was not typed in.
    EXPECT_EQ(Paragraphs(pasted), (std::vector<std::wstring>{L""}));
    // The picture goes in through the registered insert command, which is executed exactly once.
    ASSERT_EQ(std::count(insert.calls.begin(), insert.calls.end(), "execute"), 1);
    // The insertion set carries the loaded picture in its shape's picture record.
    CKwzParameterSet set(insert.executedWith, true);
    EXPECT_EQ(set.GetSetID(), PLVSET_PICTURE_INSERT);
    CKwzParameterSet shape, picture;
    // The sets are nested: the insertion holds a shape, the shape holds the picture record, and
    // that record holds the binary data item.
    ASSERT_TRUE(set.GetItemSet(0x7002, shape));
    EXPECT_EQ(shape.GetSetID(), PLVSET_SHAPE);
    ASSERT_TRUE(shape.GetItemSet(0x7004, picture));
    EXPECT_EQ(picture.GetSetID(), PLVSET_SHAPE_PICTURE);
    EXPECT_EQ(picture.GetType(0x7000), KWZ_PARAM_BINDATA);
    EXPECT_EQ(board.status, 0);
}

TEST_F(ClipboardTest, AStatusWithoutContentPastesTheHeldCopy)
{
    ASSERT_TRUE(Copy());
    // Raises the status with neither text nor picture behind it, so the host is read once and the
    // held copy is used instead.
    board.Offer(nullptr, nullptr);
    EXPECT_EQ(Paste(), ClipMarker::Made()[0]);
    EXPECT_EQ(board.reads, 1);
    EXPECT_EQ(board.status, 1) << "the status stays set";
}

TEST_F(ClipboardTest, WithoutCopyOrNewContentThereIsNothingToPaste)
{
    EXPECT_TRUE(clipboard.IsEmpty());
    // The host's question answers from the pasteboard alone while the engine has no
    // clipboard, else from the clipboard.
    EXPECT_EQ(PlvNotifyNothingToPaste(), KWZ_S_OK);
    // The engine has no clipboard yet, so the raised status alone turns the answer into an abort,
    // meaning that there is something to paste.
    board.status = 1;
    EXPECT_EQ(PlvNotifyNothingToPaste(), KWZ_E_ABORT);
    board.status = 0;
    present.engine.clipboard = &clipboard;
    ASSERT_TRUE(Copy());
    EXPECT_EQ(PlvNotifyNothingToPaste(), KWZ_E_ABORT) << "the engine holds a copy";
    // Opening again drops the copy while the status is 0, so nothing is left to paste.
    clipboard.OpenClipboard(true);
    EXPECT_EQ(PlvNotifyNothingToPaste(), KWZ_S_OK);
    present.engine.clipboard = nullptr;
    EXPECT_EQ(clipboard.GetDataObject(), nullptr);
    // Asking for a data object with nothing to offer must not leave an empty private book behind.
    EXPECT_EQ(books.GetBookCount(), 0u);
    // New content and no copy: an empty private sheet takes it in.
    board.Offer(L"fresh", nullptr);
    IPlvMarker* pasted = Paste();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Paragraphs(pasted), (std::vector<std::wstring>{L"fresh"}));
}

// The held copy survives a pasteboard import that fails, the paste answers false and the
// host's status stays set, so nothing half-done is pasted and the next paste tries again.
TEST_F(ClipboardTest, AFailedPasteboardImportKeepsTheHeldCopy)
{
    const std::wstring notPicture = data.WriteFile("notes.png", "plain text");
    // The file written here exists; the appended ending makes a path that does not.
    const std::wstring missing = data.WriteFile("gone.png", "x") + L".missing";
    // The last two fields steer the doubles: whether the insert command succeeds, and how many
    // edits a new controller accepts, with -1 for no limit.
    struct Case {
        const char* name;
        const wchar_t* text;
        const wchar_t* picture;
        bool commandTakes;
        int editsLeft;
    };
    // In the last row one edit is allowed for three lines, so the import breaks off after it has
    // begun. The second row also offers text, which must not stand in for the bad picture.
    const Case cases[] = {
        {"a missing picture file", nullptr, missing.c_str(), true, -1},
        {"a file that is no picture", L"text", notPicture.c_str(), true, -1},
        {"a picture the insertion refuses", nullptr, png.c_str(), false, -1},
        {"a text import that fails halfway", L"a\nb\nc", nullptr, true, 1},
    };
    ASSERT_TRUE(Copy());
    IPlvMarker* copied = ClipMarker::Made()[0];
    for (const Case& c : cases) {
        insert.executeAnswer = c.commandTakes;
        s_editsLeft = c.editsLeft;
        board.Offer(c.text, c.picture);
        // Starts as true so that the false expected below has to come from Prepare.
        bool prepared = true;
        EXPECT_EQ(Paste(&prepared), nullptr) << c.name;
        EXPECT_FALSE(prepared) << c.name;
        EXPECT_EQ(board.status, 1) << c.name;
        // Only the copied controller is alive: the one made for the failed import is gone, and its
        // book with it.
        EXPECT_EQ(ClipMarker::Made(), std::vector<ClipMarker*>{static_cast<ClipMarker*>(copied)}) << c.name;
        EXPECT_EQ(books.GetBookCount(), 1u) << c.name;
    }
    s_editsLeft = -1;
    insert.executeAnswer = true;
    // The failures left the status set, so it is cleared by hand; otherwise this paste would try
    // the last offer again.
    board.status = 0;
    EXPECT_EQ(Paste(), copied);
}

TEST_F(ClipboardTest, TextConversionAndClearingWorkOnTheCurrentController)
{
    ASSERT_TRUE(Copy());
    IPlvDataObject* object = clipboard.GetDataObject();
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->Prepare(false));
    // The copied map's text, one paragraph per line, goes back into the controller.
    EXPECT_TRUE(object->ConvertToText());
    // The text ends with a paragraph end, and that opens the empty second paragraph.
    EXPECT_EQ(Paragraphs(object->GetMarker()), (std::vector<std::wstring>{L"Alpha", L""}));
    object->ClearText();
    // Clearing leaves one empty paragraph rather than none, so the controller can still take text.
    EXPECT_EQ(Paragraphs(object->GetMarker()), (std::vector<std::wstring>{L""}));
    object->Release();
}

TEST_F(ClipboardTest, FormatsComeFromTheTopicMasterOfTheKind)
{
    ParaShapeEnv tables;
    ASSERT_TRUE(Copy());
    IPlvMarker* marker = ClipMarker::Made()[0];
    CPlvRootNerveCtx* ctx = marker->_GetRootNerve()->_GetRootNerveCtx();
    auto* masters = dynamic_cast<CPlvMapMasterManager*>(ctx->_GetMapMasterManager());
    ASSERT_NE(masters, nullptr);
    // The sheet's masters give the topic kind levels; level 1 gets text shapes of its own.
    CPlvMapMaster& map = masters->_GetMapMaster();
    // Levels count from 0, so two are needed before level 1 can be fetched. Each round adds one,
    // and a refused level ends the test.
    while (map._GetLevelCount(PLVMASTER_TOPIC) < 2) {
        auto level = std::make_unique<CPlvTopicMaster>();
        ASSERT_TRUE(map._AddTopicMaster(PLVMASTER_TOPIC, level));
    }
    CPlvTopicMaster* levelOne = map._GetTopicMaster(PLVMASTER_TOPIC, 1, false);
    CKwzParameterSet chars(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    // Values that differ from the handlers' 1000 and 50 further down, so each result shows which
    // source it came from.
    chars.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, 2400);
    CKwzParameterSet paras(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
    paras.SetInt(PLV_PSP_LEFTMARGIN, KWZ_PARAM_INT32, 400);
    ASSERT_TRUE(levelOne->_SetCharShapeSet(chars));
    ASSERT_TRUE(levelOne->_SetParaShapeSet(paras));
    IPlvDataObject* object = clipboard.GetDataObject();
    ASSERT_NE(object, nullptr);
    // The shape sets are read through the concrete class; the cast relies on the clipboard handing
    // out a CPlvDataObject.
    auto* formats = static_cast<CPlvDataObject*>(object);
    // With true the formats are those of the topic master at level 1, not those of the selection.
    EXPECT_TRUE(object->GetFormats(marker, true, PLVMASTER_TOPIC));
    EXPECT_EQ(formats->_GetCharShape().GetSetID(), PLVSET_CHAR_SHAPE);
    EXPECT_EQ(formats->_GetCharShape().GetInt(PLV_CSP_HEIGHT), 2400);
    EXPECT_EQ(formats->_GetParaShape().GetSetID(), PLVSET_PARA_SHAPE);
    EXPECT_EQ(formats->_GetParaShape().GetInt(PLV_PSP_LEFTMARGIN), 400);
    // The selection's own formats, as far as the controller's handlers have them.
    auto* clip = static_cast<ClipMarker*>(marker);
    clip->chars.properties.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, 1000);
    clip->paras.properties.SetInt(PLV_PSP_LEFTMARGIN, KWZ_PARAM_INT32, 50);
    // With false the handlers' values replace the 2400 and 400 that the data object held from the
    // first call.
    EXPECT_TRUE(object->GetFormats(marker, false, PLVMASTER_TOPIC));
    EXPECT_EQ(formats->_GetCharShape().GetInt(PLV_CSP_HEIGHT), 1000);
    EXPECT_EQ(formats->_GetParaShape().GetInt(PLV_PSP_LEFTMARGIN), 50);
    // A kind the masters do not know has no formats to give.
    EXPECT_FALSE(object->GetFormats(marker, true, PLVMASTER_TYPE_COUNT));
    // A null controller is refused as well, even though the kind is known.
    EXPECT_FALSE(object->GetFormats(nullptr, true, PLVMASTER_TOPIC));
    object->Release();
}

}  // namespace
