// The fast calls over real books, sheets and the engine site, with views and a command
// manager standing in for the host's windows.
#include "engine/shell/host/PlvFastCall.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/core/CDummyPlvEngineSite.h"
#include "engine/shell/core/CPlvEngineMisc.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvMapOutputCalls.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/host/StringMapHandler.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "engine/view/core/CPlvVisualCtx.h"
#include "foundation/KwzPathVar.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/CKwzAxonModule.h"
#include "params/axon/CKwzAxonState.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/shell/support/GestureDoubles.h"
#include "tests/engine/shell/support/ShapeHandlerDoubles.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/params/AxonTestCommand.h"
#include "tests/params/support/AxonRowsModule.h"

namespace {

namespace fs = std::filesystem;

// A window's view with the controller the fast calls ask.
class CommandedView : public QuietMapView {
public:
    explicit CommandedView(int32_t window) : windowID(window) {}
    int32_t _GetViewID() override { return windowID; }
    int32_t _GetWndID() override { return windowID; }
    IPlvMarker* _GetMarker() override { return marker; }
    // Keeps just the kind, since the update belongs to the caller and may be gone when a test
    // looks.
    void _OnUpdate(const CPlvUpdateCtx& update) override { updates.push_back(update._GetKind()); }
    IPresentCanvas* _GetPresentCanvas() override { return canvas; }
    // A null set is recorded as an entry too, which is how leaving a mode shows up in the tests.
    void _OnModeCommand(IKwzParameterSet* set) override { modeCommands.push_back(set); }

    int32_t windowID;
    IPlvMarker* marker = nullptr;
    std::vector<int32_t> updates;
    IPresentCanvas* canvas = nullptr;
    std::vector<IKwzParameterSet*> modeCommands;
};

// The drawing canvas of a view, showing the drawing view the test gives it.
class BoundCanvas : public plv_test::QuietCanvas {
public:
    Present::Util::View* GetPresentView() override { return shown; }
    Present::Util::View* shown = nullptr;
};

class Windows : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return static_cast<int32_t>(views.size()); }
    // The index is not checked: it must lie between 0 and GetViewCount() - 1.
    IPlvMapView* _GetViewAt(int32_t index) override { return views[static_cast<size_t>(index)]; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}
    std::vector<CommandedView*> views;
};

// Hears that an attachment copy was saved in another application and marks its book, as
// the attachment manager marks the sheet that holds the file.
class EditedAttachments : public PlvUncounted<IPlvOpenAttachmentFileManager> {
public:
    const wchar_t* WriteAttachmentFile(int32_t, const _GUID&, const wchar_t*, const wchar_t*) override
    {
        return nullptr;
    }
    bool GetAttachmentFilePath(const _GUID&, wchar_t*, size_t) override { return false; }
    void RemoveSheetFiles(int32_t) override {}
    void DeleteAllFiles() override {}
    // Counts the question in any case. With a book in edited it sets that book's state to 1 before
    // answering true, so a caller that read the state earlier has to read it again.
    bool UpdateChangedFiles() override
    {
        ++checks;
        if (edited != nullptr)
            edited->SetModified(1, false);
        return edited != nullptr;
    }
    IPlvBook* edited = nullptr;
    int checks = 0;
};

// Commands: kDisabled is refused by its state mask, kTicked answers disabled and
// selected, kPlain has no state handler.
constexpr uint32_t kDisabled = 0x9001;
constexpr uint32_t kTicked = 0x9002;
constexpr uint32_t kPlain = 0x9003;

// Sets both parts without knowing which were asked, so filtering them is left to the caller.
bool TickedState(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState* state)
{
    state->SetEnable(0);
    state->SetSelect(1);
    return true;
}

// An undo history whose two ends the test sets.
class TwoEndedUndo : public TestUndoManager {
public:
    // The interface asks whether an end is empty and the flags say the opposite, so a new history
    // has nothing to undo or redo.
    bool IsUndoEmpty() override { return !canUndo; }
    bool IsRedoEmpty() override { return !canRedo; }
    bool canUndo = false;
    bool canRedo = false;
};

// Borrowed pointer to the newest history; the caller of the factory gets the same object. It is
// replaced whenever a sheet's history is made, so a test must pick it up right after making its
// book.
TwoEndedUndo* g_lastUndo = nullptr;

IPlvUndoManager* NewTwoEndedUndo(CPlvSheet*)
{
    return g_lastUndo = new TwoEndedUndo;
}

// Building a std::wstring from a null pointer is undefined, so null becomes a visible word and a
// failed comparison stays readable.
std::wstring Text(const wchar_t* text)
{
    return text != nullptr ? text : L"(null)";
}

// Sets up an engine around a document world: a book named home, whose sheet's views are the host's
// windows, and one window, number 7, with a controller. Windows 0 and 8 have no view of their own,
// and the tests use 8 for the case of a missing view.
class FastCalls : public testing::Test {
protected:
    FastCalls()
    {
        world.engine.site = &site;
        world.engine.opener = &attachments;
        world.engine.manager = &axons;
        world.engine.filterManager = &filters;
        // This pointer is static and outlives a test. It is cleared here and in the destructor so
        // that no test finds a filter of the previous fixture.
        CPlvFilterManager::_LastUsedFilter() = nullptr;
        home = world.NewBook(1);
        EXPECT_TRUE(axons.RegisterModule(&module));
        // Redirects the sheets' view container to windows, which is how a call with window 7
        // arrives at the view below.
        slot.target = &windows;
        windows.views = {&window};
        window.marker = &marker;
        marker.range = &range;
    }
    ~FastCalls() override
    {
        // Released in the destructor's body, while the world and the engine's services still
        // exist; the members go afterwards.
        home->Release();
        CPlvFilterManager::_LastUsedFilter() = nullptr;
    }

    // The plain form follows the portal's argument order. The template below takes the record
    // second, for calls that need little else, and passes it on as q.
    PRESULT Call(uint64_t id, uint64_t windowID, void* p, void* q) { return PlvSendEnginePortal(id, windowID, p, q); }
    template <class Record>
    PRESULT Call(uint64_t id, Record* record, uint64_t windowID = 0, void* p = nullptr)
    {
        return Call(id, windowID, p, record);
    }
    // Book ids, handles and command ids travel in a pointer argument, so the number becomes the
    // pointer's value.
    static void* Word(uint64_t value) { return reinterpret_cast<void*>(static_cast<uintptr_t>(value)); }

    // Declared ahead of the world, so the factory is installed before any sheet is made and is
    // removed after the world is gone.
    PlvUndoManagerFactory::Scoped undoMaker{&NewTwoEndedUndo};
    ViewContainerSlot slot;
    DocumentWorld world;
    CDummyPlvEngineSite site;
    CPlvFilterManager filters;
    // The sheet whose views are the host's windows.
    CPlvBook* home = nullptr;
    EditedAttachments attachments;
    TestAxon axon;
    AxonRowsModule module{L"state",
                          {{kDisabled, L"D", 0, AXON_STATE_DISABLED, &axon, nullptr},
                           {kTicked, L"T", 0, 0, &axon, &TickedState},
                           {kPlain, L"P", 0, 0, &axon, nullptr}}};
    CKwzAxonManager axons;
    Windows windows;
    CommandedView window{7};
    TestMarker marker;
    TestRange range;
};

TEST_F(FastCalls, UnservedIdsAndMissingRecordsAreTold)
{
    struct Case {
        uint64_t id;
        PRESULT expected;
    };
    // Ids between rows, and rows whose record is missing; the undo queries and the theme
    // release answer a missing record themselves.
    const Case cases[] = {
        {0x8000F, KWZ_E_FAIL},
        {0x180010, KWZ_E_FAIL},
        {0x180000, KWZ_E_FAIL},
        {0x80016, KWZ_E_POINTER},
        {0x180015, KWZ_E_POINTER},
        {0x180004, KWZ_E_POINTER},
        {0x8000D, KWZ_E_POINTER},
        {0x80012, KWZ_E_POINTER},
        {0x180008, KWZ_E_POINTER},
        {0x180037, KWZ_E_POINTER},
        {0x18000A, KWZ_E_POINTER},
        {0x180038, KWZ_E_POINTER},
        {0x180039, KWZ_E_POINTER},
        {0x180002, 0},
        {0x180003, 0},
        {0x18003A, KWZ_S_OK},
    };
    // Window and both pointers are empty for each row, so the answer depends on the id alone.
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.id, 0, nullptr, nullptr), c.expected) << std::hex << c.id;
}

TEST_F(FastCalls, SiteOptionsKeepTheHostsPreferences)
{
    struct Case {
        uint32_t type;
        int32_t before;
        uint32_t mask;
        uint32_t value;
        PRESULT expected;
        int32_t after;
    };
    // Worked through: 3 with mask 2 cleared leaves 1, and 0 with mask 2 set gives 2. In the third
    // row the 7 counts merely as "not 0": it is not stored, and the option stays 2.
    const Case cases[] = {
        {PLVSITE_OPTION_BACKUP, 3, 0x2, 0, KWZ_S_OK, 1},    // clears only the mask
        {PLVSITE_OPTION_BACKUP, 0, 0x2, 1, KWZ_S_OK, 2},    // sets only the mask
        {PLVSITE_OPTION_AUTOSAVE, 2, 0x2, 7, KWZ_S_OK, 2},  // any value but 0 sets
        {999, 0, 0x2, 1, KWZ_E_POINTER, 0},                 // a type the site does not keep
    };
    for (const Case& c : cases) {
        site.SetOption(c.type, c.before);
        PLVSITEOPTION record{c.type, PLVOPTION_FLAG, c.mask, nullptr, 0, c.value};
        EXPECT_EQ(Call(PLVFAST_SET_OPTION, &record), c.expected) << c.type;
        // Begins at 0, the value the row with type 999 expects to find still there after its
        // refusal.
        int32_t stored = 0;
        site.GetOption(c.type, &stored);
        EXPECT_EQ(stored, c.after) << c.type;
    }

    PLVSITEOPTION interval{PLVSITE_OPTION_AUTOSAVE_INTERVAL, PLVOPTION_INTEGER, 0, nullptr, 0, 12};
    ASSERT_EQ(Call(PLVFAST_SET_OPTION, &interval), KWZ_S_OK);
    PLVSITEOPTION read{PLVSITE_OPTION_AUTOSAVE_INTERVAL, PLVOPTION_INTEGER, 0, nullptr, 0, 0};
    ASSERT_EQ(Call(PLVFAST_GET_OPTION, &read), KWZ_S_OK);
    EXPECT_EQ(read.value, 12u);
    // The stored 12 has bit 0x4 set, and the answer is 1, not 4: a flag is reported as yes or no.
    // The record starts at 9 to show the write.
    PLVSITEOPTION flag{PLVSITE_OPTION_AUTOSAVE_INTERVAL, PLVOPTION_FLAG, 0x4, nullptr, 0, 9};
    ASSERT_EQ(Call(PLVFAST_GET_OPTION, &flag), KWZ_S_OK);
    EXPECT_EQ(flag.value, 1u);
    // Kind 4 is neither flag, integer nor string. Reading and writing must both refuse it instead
    // of falling back to one of them.
    PLVSITEOPTION unknownKind{PLVSITE_OPTION_AUTOSAVE_INTERVAL, 4, 0, nullptr, 0, 0};
    EXPECT_EQ(Call(PLVFAST_GET_OPTION, &unknownKind), KWZ_E_POINTER);
    EXPECT_EQ(Call(PLVFAST_SET_OPTION, &unknownKind), KWZ_E_POINTER);
}

TEST_F(FastCalls, TextOptionsTravelUnderAHandle)
{
    // The length of 99 is wrong on purpose: the text is taken up to its terminator, and it reads
    // back with its real 14 characters.
    PLVSITEOPTION folder{PLVSITE_OPTION_DEFAULT_FOLDER, PLVOPTION_STRING, 0, L"/Users/me/Maps", 99, 0};
    ASSERT_EQ(Call(PLVFAST_SET_OPTION, &folder), KWZ_S_OK);
    PLVSITEOPTION read{PLVSITE_OPTION_DEFAULT_FOLDER, PLVOPTION_STRING, 0, nullptr, 0, 0};
    ASSERT_EQ(Call(PLVFAST_GET_OPTION, &read), KWZ_S_OK);
    EXPECT_EQ(Text(read.text), L"/Users/me/Maps");
    EXPECT_EQ(read.textLength, 14u);
    // For a text option the record's value holds the handle. Releasing it twice must fail the
    // second time.
    EXPECT_EQ(Call(PLVFAST_RELEASE_STRING, 0, Word(read.value), nullptr), KWZ_S_OK);
    EXPECT_EQ(Call(PLVFAST_RELEASE_STRING, 0, Word(read.value), nullptr), KWZ_E_ABORT);

    // A type the site does not keep as text still hands out an empty text with a handle.
    PLVSITEOPTION unserved{77, PLVOPTION_STRING, 0, nullptr, 5, 0};
    ASSERT_EQ(Call(PLVFAST_GET_OPTION, &unserved), KWZ_S_OK);
    EXPECT_EQ(Text(unserved.text), L"");
    EXPECT_EQ(unserved.textLength, 0u);
    EXPECT_NE(unserved.value, 0u);
    // Even the empty text occupies a handle, so it has to be released like any other.
    PlvReleaseStringHandle(unserved.value);
}

TEST_F(FastCalls, ModifiedStateAsksAboutEditedAttachmentsOnlyWhenUnchanged)
{
    CPlvBook* book = world.NewBook(1);
    const uint32_t id = book->GetBookID();
    EXPECT_EQ(Call(PLVFAST_BOOK_MODIFIED, 0, Word(id + 50), nullptr), KWZ_E_NOBOOK);
    for (uint8_t state : {2, 3}) {
        // States 2 and 3 are answered as they are. The attachment manager is not asked, which the
        // count of 0 below confirms.
        book->SetModified(state, false);
        EXPECT_EQ(Call(PLVFAST_BOOK_MODIFIED, 0, Word(id), nullptr), state);
    }
    EXPECT_EQ(attachments.checks, 0);

    book->SetModified(0, false);
    EXPECT_EQ(Call(PLVFAST_BOOK_MODIFIED, 0, Word(id), nullptr), 0);
    // From here the check marks the book itself, so the state has to be read again after asking: a
    // call that returned its first reading would still say 0.
    attachments.edited = book;
    EXPECT_EQ(Call(PLVFAST_BOOK_MODIFIED, 0, Word(id), nullptr), 1);
    // One check for each of the two calls that found the state 0.
    EXPECT_EQ(attachments.checks, 2);
    book->Release();
}

TEST_F(FastCalls, UndoAndRedoAnswerNumbers)
{
    CPlvBook* book = world.NewBook(1);
    uint32_t cursor = book->EnumSheet();
    uint32_t sheetID = book->NextSheet(cursor)->GetSheetID();
    // home got its history in the fixture's constructor, so the newest one belongs to this book's
    // single sheet.
    TwoEndedUndo* undo = g_lastUndo;
    ASSERT_NE(undo, nullptr);
    const uint32_t bookID = book->GetBookID();
    // The book id travels as a number in p, the sheet id by address in q.
    EXPECT_EQ(Call(PLVFAST_CAN_UNDO, 0, Word(bookID), &sheetID), 0);
    undo->canUndo = true;
    EXPECT_EQ(Call(PLVFAST_CAN_UNDO, 0, Word(bookID), &sheetID), 1);
    EXPECT_EQ(Call(PLVFAST_CAN_REDO, 0, Word(bookID), &sheetID), 0);
    undo->canRedo = true;
    EXPECT_EQ(Call(PLVFAST_CAN_REDO, 0, Word(bookID), &sheetID), 1);
    // An unknown sheet or book reads as "nothing to undo", 0, and not as an error code, so the
    // host can use the answer directly to enable a menu item.
    uint32_t missing = sheetID + 9;
    EXPECT_EQ(Call(PLVFAST_CAN_UNDO, 0, Word(bookID), &missing), 0);
    EXPECT_EQ(Call(PLVFAST_CAN_UNDO, 0, Word(bookID + 9), &sheetID), 0);
    book->Release();
}

TEST_F(FastCalls, OpenByPathReusesAnOpenBookWhateverTheCase)
{
    CPlvBook* saved = world.NewBook(2);
    ASSERT_TRUE(world.Save(saved, world.Path("Linked.qdm")));
    // The book must be closed before the count is taken; otherwise the first open would find it
    // and the count would not grow.
    saved->Release();
    const uint32_t before = world.books.GetBookCount();

    const std::wstring path = world.Path("Linked.qdm");
    PLVOPENBYPATH open{path.c_str(), 0};
    ASSERT_EQ(Call(PLVFAST_OPEN_BY_PATH, &open), KWZ_S_OK);
    EXPECT_EQ(world.books.GetBookCount(), before + 1);
    IPlvBook* book = world.books.GetBook(open.bookID);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetSheetCount(), 2u);

    std::wstring upper = path;
    // "Linked.qdm" has 10 characters, so the name begins 10 from the end, and its first 6 are
    // replaced by capitals. The folder part keeps its case.
    upper.replace(upper.size() - 10, 6, L"LINKED");
    PLVOPENBYPATH again{upper.c_str(), 0};
    ASSERT_EQ(Call(PLVFAST_OPEN_BY_PATH, &again), KWZ_S_OK);
    EXPECT_EQ(again.bookID, open.bookID);
    EXPECT_EQ(world.books.GetBookCount(), before + 1);

    // Each close drops the reference one open gave.
    EXPECT_EQ(Call(PLVFAST_CLOSE_BOOK, 0, Word(open.bookID), nullptr), KWZ_S_OK);
    // Two opens gave two references, so the book survives the first close. After the second, the
    // pointer must no longer be used; the last check looks up the id instead.
    EXPECT_EQ(world.books.GetBook(open.bookID), book);
    EXPECT_EQ(Call(PLVFAST_CLOSE_BOOK, 0, Word(open.bookID), nullptr), KWZ_S_OK);
    EXPECT_EQ(world.books.GetBook(open.bookID), nullptr);

    const std::wstring nothing = world.Path("absent.qdm");
    PLVOPENBYPATH failed{nothing.c_str(), 77};
    EXPECT_EQ(Call(PLVFAST_OPEN_BY_PATH, &failed), KWZ_E_ABORT);
    // A failed open leaves the record's id alone, so 77 is still there. The return code is what
    // counts.
    EXPECT_EQ(failed.bookID, 77u);
    EXPECT_EQ(world.books.GetBookCount(), before);
}

TEST_F(FastCalls, SheetsAreFoundByUUIDAndId)
{
    CPlvBook* book = world.NewBook(3);
    uint32_t cursor = book->EnumSheet();
    // Steps over the first sheet: the cursor is advanced by the call and its result is not needed.
    book->NextSheet(cursor);
    IPlvSheet* second = book->NextSheet(cursor);
    const _GUID uuid = second->GetSheetUUID();
    PLVSHEETGUID record{&uuid, 0};
    ASSERT_EQ(Call(PLVFAST_SHEET_BY_GUID, &record), KWZ_S_OK);
    EXPECT_EQ(record.sheetID, second->GetSheetID());
    EXPECT_EQ(PlvFindSheetByID(second->GetSheetID()), second);
    EXPECT_EQ(PlvFindSheetByID(9999), nullptr);

    const _GUID unknown{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    PLVSHEETGUID missing{&unknown, 5};
    EXPECT_EQ(Call(PLVFAST_SHEET_BY_GUID, &missing), KWZ_E_ABORT);
    // Found or not, the code tells: an unknown GUID leaves the 5 in place and answers KWZ_E_ABORT,
    // while a null GUID pointer is a missing argument and answers KWZ_E_POINTER.
    EXPECT_EQ(missing.sheetID, 5u);
    PLVSHEETGUID none{nullptr, 5};
    EXPECT_EQ(Call(PLVFAST_SHEET_BY_GUID, &none), KWZ_E_POINTER);
    book->Release();
}

TEST_F(FastCalls, CommandStateFillsThePartsAsked)
{
    struct Case {
        uint32_t command;
        uint32_t wanted;
        uint8_t enable;
        uint8_t select;
    };
    // The bytes start at 9 so that an unwritten part shows.
    const Case cases[] = {
        {0x9999, PLVAXONSTATE_ENABLE | PLVAXONSTATE_SELECT, 1, 0},  // unknown: enabled
        {kDisabled, PLVAXONSTATE_ENABLE, 0, 9},
        {kTicked, PLVAXONSTATE_ENABLE | PLVAXONSTATE_SELECT | PLVAXONSTATE_TEXT, 0, 1},
        {kTicked, PLVAXONSTATE_SELECT, 9, 1},
        {kPlain, PLVAXONSTATE_ENABLE | PLVAXONSTATE_SELECT, 1, 0},
    };
    for (const Case& c : cases) {
        // The last field is the record's own result. It starts at 5 and must come back as 0.
        PLVAXONSTATE record{9, 9, {0, 0}, c.wanted, 5};
        ASSERT_EQ(Call(PLVFAST_AXON_STATE, &record, 7, Word(c.command)), KWZ_S_OK) << std::hex << c.command;
        EXPECT_EQ(record.enable, c.enable) << std::hex << c.command;
        // For the command asked for selection alone, the state handler also disables, yet enable
        // keeps its 9: just the parts named in wanted may be written.
        EXPECT_EQ(record.select, c.select) << std::hex << c.command;
        EXPECT_EQ(record.result, 0);
    }
    PLVAXONSTATE record{9, 9, {0, 0}, PLVAXONSTATE_ENABLE, 5};
    EXPECT_EQ(Call(PLVFAST_AXON_STATE, &record, 8, Word(kPlain)), KWZ_E_NOVIEW);
    // Without a manager the call answers the same code as without a view, and enable still holds
    // its 9.
    world.engine.manager = nullptr;
    EXPECT_EQ(Call(PLVFAST_AXON_STATE, &record, 7, Word(kPlain)), KWZ_E_NOVIEW);
    EXPECT_EQ(record.enable, 9);
}

TEST_F(FastCalls, ModesOfTheWindowsController)
{
    range.editMode = 2;
    range.selMode = 0x11;
    PLVMODES modes{7, 7};
    ASSERT_EQ(Call(PLVFAST_MODES, &modes, 7), KWZ_S_OK);
    EXPECT_EQ(modes.editMode, 2u);
    EXPECT_EQ(modes.selectionMode, 0x11u);
    // Window 0 without a motion bound to a view finds no view.
    EXPECT_EQ(Call(PLVFAST_MODES, &modes, 0), KWZ_E_NOVIEW);
    // A view without a controller counts as no view, because the modes come from the controller's
    // range.
    window.marker = nullptr;
    EXPECT_EQ(Call(PLVFAST_MODES, &modes, 7), KWZ_E_NOVIEW);
}

TEST_F(FastCalls, LengthsInEngineUnits)
{
    // The record is both input and output. The factor is the rounded 283.465: an exact 7200 / 25.4
    // gives about 283.4646, which lies outside the few units in the last place that this
    // comparison tolerates.
    float value = 1.0F;
    ASSERT_EQ(Call(PLVFAST_MILLIMETRES, &value), KWZ_S_OK);
    EXPECT_FLOAT_EQ(value, 283.465F);
    value = 10.0F;
    ASSERT_EQ(Call(PLVFAST_MILLIMETRES, &value), KWZ_S_OK);
    EXPECT_FLOAT_EQ(value, 2834.65F);
}

TEST_F(FastCalls, ExpandedPathIsHandedOutOnce)
{
    ASSERT_TRUE(_IntAddPathVar(L"FastCallRoot", L"/srv/maps"));
    PLVTEXTHANDLE record{nullptr, -1, -1};
    // The variable is replaced and the backslashes become slashes, so the result has 17
    // characters: 9 for /srv/maps, 2 for /a and 6 for /b.qdm.
    ASSERT_EQ(Call(PLVFAST_EXPAND_PATH, 0, const_cast<wchar_t*>(L"${FastCallRoot}\\a\\b.qdm"), &record), KWZ_S_OK);
    EXPECT_EQ(Text(record.text), L"/srv/maps/a/b.qdm");
    EXPECT_EQ(record.length, 17);
    EXPECT_EQ(PlvReleaseStringHandle(static_cast<uint32_t>(record.handle)), KWZ_S_OK);
    // A missing path is refused before anything is expanded.
    PLVTEXTHANDLE untouched{nullptr, -1, -1};
    EXPECT_EQ(Call(PLVFAST_EXPAND_PATH, &untouched), KWZ_E_POINTER);
    EXPECT_EQ(untouched.length, -1);
}

TEST_F(FastCalls, ThemeDescriptionsHandOutThreeTexts)
{
    ASSERT_TRUE(_IntAddPathVar(L"ThemeRoot", L"/themes"));
    // Writes the characters as raw UTF-16 units in the machine's byte order, two bytes each and
    // without a byte order mark. The stream closes when the lambda returns, so the file is
    // complete before it is read.
    const auto write = [&](const char* name, const std::u16string& xml) {
        const fs::path file = world.folder.dir / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(xml.data()), static_cast<std::streamsize>(xml.size() * 2));
        return TempFolderVar::Wide(file);
    };
    const std::wstring full = write("full.xml",
                                    u"<Theme id=\"42\"><Keyword>${ThemeRoot}</Keyword>"
                                    u"<FilePath>${ThemeRoot}\\Sea.qdmt</FilePath>"
                                    u"<PreviewPath>${ThemeRoot}/Sea.png</PreviewPath></Theme>");
    PLVTHEMEDESCRIPTION record{full.c_str(), 0, {}, {}, {}};
    ASSERT_EQ(Call(PLVFAST_READ_THEME, &record), KWZ_S_OK);
    EXPECT_EQ(record.id, 42u);
    EXPECT_EQ(Text(record.keyword.text), L"${ThemeRoot}");  // the keyword is not expanded
    EXPECT_EQ(Text(record.filePath.text), L"/themes/Sea.qdmt");
    // 7 characters for /themes and 9 for /Sea.qdmt. The backslash in the file turned into a slash.
    EXPECT_EQ(record.filePath.length, 16);
    EXPECT_EQ(Text(record.previewPath.text), L"/themes/Sea.png");
    const size_t held = PlvGetStringMapHandler().GetCount();
    ASSERT_EQ(Call(PLVFAST_RELEASE_THEME, &record), KWZ_S_OK);
    // Keyword, file path and preview path were each handed out under a handle of their own, and
    // one release call gives back all three.
    EXPECT_EQ(PlvGetStringMapHandler().GetCount(), held - 3);

    // Missing children leave null texts with their lengths and handles as they were.
    const std::wstring bare = write("bare.xml", u"<Theme><Keyword>Sea</Keyword></Theme>");
    // Starts with marked values to show what is written. The id of a theme without one becomes 0,
    // and a missing path nulls its text, even the "x", but keeps length and handle. A caller must
    // therefore go by the text and not by the handle.
    PLVTHEMEDESCRIPTION partial{bare.c_str(), 9, {}, {nullptr, 5, 6}, {L"x", 7, 8}};
    ASSERT_EQ(Call(PLVFAST_READ_THEME, &partial), KWZ_S_OK);
    EXPECT_EQ(partial.id, 0u);
    EXPECT_EQ(Text(partial.keyword.text), L"Sea");
    EXPECT_EQ(partial.filePath.text, nullptr);
    EXPECT_EQ(partial.filePath.length, 5);
    EXPECT_EQ(partial.previewPath.text, nullptr);
    EXPECT_EQ(partial.previewPath.handle, 8);
    // The keyword is the one text handed out here, so its handle alone is released; the 6 and the
    // 8 are the test's own numbers.
    PlvReleaseStringHandle(static_cast<uint32_t>(partial.keyword.handle));

    const std::wstring broken = write("broken.xml", u"not xml at all");
    PLVTHEMEDESCRIPTION failed{broken.c_str(), 9, {}, {}, {}};
    EXPECT_EQ(Call(PLVFAST_READ_THEME, &failed), KWZ_E_ABORT);
    // A file that cannot be parsed leaves the record as it was.
    EXPECT_EQ(failed.id, 9u);
}

// The caret of the window's controller on a topic of a real map.
class TopicCaretRange : public TestRange {
public:
    CPlvNeuron* _GetNeuron() override { return topic; }
    CPlvNeuron* topic = nullptr;
};

// A sheet whose controller, or whose made controller, edits the test's map.
class MapSheet : public TestSheet {
public:
    IPlvMarker* GetMarker() override { return own; }
    // Adds a reference for the caller, who has to release it. Answers null when the test gave it
    // nothing to make.
    IPlvMarker* CreateMarker() override
    {
        if (made == nullptr)
            return nullptr;
        made->AddRef();
        return made;
    }
    IPlvMarker* own = nullptr;
    IPlvMarker* made = nullptr;
};

class RefCountedMarker : public TestMarker {
public:
    // Counts references without deleting, since the object is a fixture member. A count back at 0
    // shows that a borrower released what it took.
    uint64_t AddRef() override { return ++refs; }
    uint64_t Release() override { return --refs; }
    uint64_t refs = 0;
};

// A temporary child controller on the same map: its caret goes where it is put, and it
// enters a topic's title text as the controller does.
class TitleChild : public TestMarker {
public:
    class Caret : public TestRange {
    public:
        // Derives the topic from the text position, so moving the caret changes the topic as well.
        CPlvNeuron* _GetNeuron() override { return caret._GetNervePos()._GetNeuron(); }
    };
    // Gives the child a caret of its own on the shared map, so moving it leaves the window's caret
    // alone. The counter belongs to the marker that made the child and must outlive it.
    explicit TitleChild(CPlvRootNerve* map, int* alive) : m_alive(alive)
    {
        root = map;
        range = &m_caret;
        ++*m_alive;
    }
    ~TitleChild() override { --*m_alive; }
    // The first release deletes the child, as it has a single owner. Nothing after the delete may
    // touch a member.
    uint64_t Release() override
    {
        delete this;
        return 0;
    }
    // The caret must already stand in the topic: any control other than that topic's main one, or
    // a list index other than 0, is refused. With test set it answers without moving; otherwise
    // the caret goes to the start of the first paragraph.
    bool _MoveToList(bool test, CPlvCtrl* ctrl, int32_t index) override
    {
        CPlvNeuron* topic = m_caret._GetNeuron();
        if (topic == nullptr || ctrl != topic->_GetMainSoma() || index != 0)
            return false;
        if (!test)
            m_caret.caret._GetListPos()._Set(topic->_GetMainTextList(), topic->_GetMainTextList()->_GetHeadPara(), 0);
        return true;
    }

private:
    Caret m_caret;
    int* m_alive;
};

// The window's controller on the test's map, making title-reading children.
class MapMarker : public TestMarker {
public:
    // The caller owns the child and gives it back with Release. With makesChild off it gets null,
    // which lets a test play the failure.
    IPlvMarker* _CreateChildMarker() override { return makesChild ? new TitleChild(root, &children) : nullptr; }
    // Only the topic the test names has a rectangle.
    bool _GetTopicRect(CPlvNeuron* topic, tagRECT* rect) override
    {
        if (topic == nullptr || topic != framed)
            return false;
        *rect = tagRECT{-5, 7, 0x100000010, 2400};
        return true;
    }
    bool makesChild = true;
    CPlvNeuron* framed = nullptr;
    // Children alive now, not children made: the constructor adds one and the destructor takes it
    // away, so 0 means that none was leaked.
    int children = 0;
};

class FastCallsOnAMap : public FastCalls {
protected:
    // Builds a chain of three topics, the centre, A below it and A1 below A. Both controllers look
    // at the same map and share one caret.
    FastCallsOnAMap()
    {
        marker.range = &caret;
        mapMarker.root = &map.nerve;
        titles.root = &map.nerve;
        titles.range = &caret;
        a = map.Add(map.head, 2, "A");
        a1 = map.Add(a, 2, "A1");
    }
    // Replaces the topic's title by the text.
    void Title(CPlvNeuron* topic, const wchar_t* text)
    {
        CPlvList* list = topic->_GetMainTextList();
        // A topic without a paragraph has nowhere to put text, so the list is set up first, and
        // just in that case.
        if (list->_GetHeadPara() == nullptr)
            list->_Init(map.Ctx(), topic->_GetMainSoma());
        CKwzPara* para = list->_GetHeadPara();
        // Inserts at position 0 and removes nothing, so a second call puts its text in front:
        // "Central Topic" followed by "My " reads "My Central Topic".
        para->_InsertText(0, static_cast<int64_t>(std::wcslen(text)), text, false);
    }

    TopicMap map;
    TopicCaretRange caret;
    RefCountedMarker mapMarker;
    MapMarker titles;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* a1 = nullptr;
};

TEST_F(FastCallsOnAMap, TopicsAreFoundByInstanceGUIDThroughTheSheetsController)
{
    MapSheet sheet;
    sheet.own = &mapMarker;
    // Makes sure the topic has an id at all, since the all-zero GUID is expected to match nothing
    // below.
    ASSERT_NE(a1->_GetInstUUID(), _GUID{});
    EXPECT_EQ(PlvFindTopicByGUID(&sheet, a1->_GetInstUUID()), a1);
    EXPECT_EQ(PlvFindTopicByGUID(&sheet, map.head->_GetInstUUID()), map.head);
    EXPECT_EQ(PlvFindTopicByGUID(&sheet, _GUID{}), nullptr);
    EXPECT_EQ(PlvFindTopicByGUID(&sheet, _GUID{1, 2, 3, {4}}), nullptr);

    // Without a controller of its own the sheet makes one, which goes again.
    sheet.own = nullptr;
    sheet.made = &mapMarker;
    EXPECT_EQ(PlvFindTopicByGUID(&sheet, a->_GetInstUUID()), a);
    // The made controller came with one reference, and the search gave it back.
    EXPECT_EQ(mapMarker.refs, 0u);
    // With neither a controller nor a way to make one, the search answers null.
    sheet.made = nullptr;
    EXPECT_EQ(PlvFindTopicByGUID(&sheet, a->_GetInstUUID()), nullptr);
}

TEST_F(FastCallsOnAMap, IconMarkersOfTheCaretTopic)
{
    EXPECT_EQ(Call(PLVFAST_HAS_SIGN, 7, nullptr, nullptr), KWZ_E_ABORT);  // no caret topic
    caret.topic = a;
    EXPECT_EQ(Call(PLVFAST_HAS_SIGN, 7, nullptr, nullptr), PLVFAST_E_ABSENT);
    // A text marker is a sub item as well, but does not count as an icon, so the answer stays
    // PLVFAST_E_ABSENT until the next insertion.
    map.nerve._InsertSubSoma(map.Ctx(), a, nullptr, new TestSoma(PLVCTRLID_TEXTMARKER));
    EXPECT_EQ(Call(PLVFAST_HAS_SIGN, 7, nullptr, nullptr), PLVFAST_E_ABSENT);
    map.nerve._InsertSubSoma(map.Ctx(), a, nullptr, new TestSoma(PLVCTRLID_ICONMARKER));
    EXPECT_EQ(Call(PLVFAST_HAS_SIGN, 7, nullptr, nullptr), KWZ_S_OK);
    EXPECT_EQ(Call(PLVFAST_HAS_SIGN, 8, nullptr, nullptr), KWZ_E_ABORT);  // no view
}

TEST_F(FastCallsOnAMap, PictureSizeAndFileOfTheCaretTopic)
{
    caret.topic = a;
    // Starts at 7 by 7 to show that a topic without a picture clears both values and still
    // succeeds.
    PLVPICTURESIZE size{7, 7};
    ASSERT_EQ(Call(PLVFAST_PICTURE_SIZE, &size, 7), KWZ_S_OK);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);

    auto* picture = new CPlvSomaPicture;
    map.nerve._InsertSubSoma(map.Ctx(), a, nullptr, picture);
    ASSERT_TRUE(picture->_InitCtrl(map.Ctx(), nullptr));
    picture->_ResetPictureSize(3000, 2000);
    ASSERT_EQ(Call(PLVFAST_PICTURE_SIZE, &size, 7), KWZ_S_OK);
    // Compared with what the picture itself reports, not with 3000 by 2000, so the test does not
    // depend on how the item's size is derived. The check for 0 below rules out two empty answers
    // agreeing.
    EXPECT_EQ(size.width, picture->_GetItemWidth());
    EXPECT_EQ(size.height, picture->_GetItemHeight());
    EXPECT_NE(size.width, 0);

    // A picture without data: an empty text, handed out; no view: a null text.
    PLVTEXTHANDLE file{L"x", 9, 9};
    ASSERT_EQ(Call(PLVFAST_PICTURE_FILE, &file, 7), KWZ_S_OK);
    EXPECT_EQ(Text(file.text), L"");
    EXPECT_EQ(file.length, 0);
    // The empty text has a handle that must be released, whereas the call without a view gives
    // handle 0 and leaves nothing to release.
    EXPECT_EQ(PlvReleaseStringHandle(static_cast<uint32_t>(file.handle)), KWZ_S_OK);
    ASSERT_EQ(Call(PLVFAST_PICTURE_FILE, &file, 8), KWZ_S_OK);
    EXPECT_EQ(file.text, nullptr);
    EXPECT_EQ(file.handle, 0);
}

// Converts every picture it is asked to, writing nothing.
class AcceptingDesigner : public DesignerDouble {
public:
    // Reports success without creating a file, so the first copy exists as a name only.
    bool ImageOperationF(const void*, const void*, uint8_t, int32_t, int32_t, uint8_t) override { return true; }
};

TEST_F(FastCalls, PictureCopiesAreHandedOutAndRemoved)
{
    AcceptingDesigner designer;
    PresentEngineDouble present;
    present.designer = &designer;
    world.engine.presentEngine = &present;
    CPlvEngineMisc misc;
    world.engine.misc = &misc;
    const fs::path photo = world.folder.dir / "photo.jpeg";
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // call looks for it.
    std::ofstream(photo) << "jpeg";
    const std::wstring original = TempFolderVar::Wide(photo);

    PLVPICTURECOPY record{original.c_str(), 0, nullptr, 0};
    ASSERT_EQ(Call(PLVFAST_MAKE_PICTURE_COPY, &record), KWZ_S_OK);
    // The copy's name keeps folder and stem and changes the extension: photo.jpeg gives photo.png.
    const std::wstring copy = world.Path("photo.png");
    EXPECT_EQ(Text(record.copy), copy);
    EXPECT_NE(record.handle, 0u);
    EXPECT_EQ(PlvReleaseStringHandle(record.handle), KWZ_S_OK);

    // The designer wrote nothing, so the test creates the copy itself to have something to remove.
    std::ofstream(world.folder.dir / "photo.png") << "png";
    PLVPICTURECOPY made{copy.c_str(), 0, nullptr, 0};
    EXPECT_EQ(Call(PLVFAST_REMOVE_PICTURE_COPY, &made), KWZ_S_OK);
    EXPECT_FALSE(fs::exists(world.folder.dir / "photo.png"));
    // The picture itself is never removed, and the answer stays 0.
    PLVPICTURECOPY own{original.c_str(), 0, nullptr, 0};
    EXPECT_EQ(Call(PLVFAST_REMOVE_PICTURE_COPY, &own), KWZ_S_OK);
    EXPECT_TRUE(fs::exists(photo));

    // With the conversion off nothing is made and nothing written.
    site.SetOption(PLVSITE_OPTION_CONVERT_PICTURES, 0);
    PLVPICTURECOPY off{original.c_str(), 0, nullptr, 5};
    EXPECT_EQ(Call(PLVFAST_MAKE_PICTURE_COPY, &off), KWZ_S_OK);
    EXPECT_EQ(off.copy, nullptr);
    // The copy is null and the handle keeps its 5. Again the text tells whether something was
    // handed out.
    EXPECT_EQ(off.handle, 5u);
    // designer, present and misc end with this function, while the engine lives on in the fixture.
    world.engine.presentEngine = nullptr;
    world.engine.misc = nullptr;
}

TEST_F(FastCalls, SheetRowsWriteTheNewSheetsIdWhateverTheAnswer)
{
    CPlvBook* theme = world.NewBook(1);
    ASSERT_TRUE(world.Save(theme, world.Path("Default.qdmt")));
    theme->Release();
    ASSERT_TRUE(_IntAddPathVar(L"Contents", TempFolderVar::Wide(world.folder.dir).c_str()));
    const uint32_t bookID = home->GetBookID();

    // The sheet id starts at 77, so both results show: the new id on success and 0 on the refusal
    // below. A caller cannot count on its old value after a failure.
    PLVNEWSHEET made{bookID, 77, L"Plan", 4, nullptr, 0};
    ASSERT_EQ(Call(PLVFAST_NEW_SHEET, &made), KWZ_S_OK);
    ASSERT_NE(home->GetSheet(made.sheetID), nullptr);
    EXPECT_STREQ(home->GetSheet(made.sheetID)->GetTitle(), L"Plan");
    PLVNEWSHEET refused{bookID + 40, 77, nullptr, 0, nullptr, 0};
    EXPECT_NE(Call(PLVFAST_NEW_SHEET, &refused), KWZ_S_OK);
    EXPECT_EQ(refused.sheetID, 0u);

    // A copy into the same book, and a move of the copy to the front.
    PLVSHEETMOVE copy{bookID, made.sheetID, 0};
    ASSERT_EQ(Call(PLVFAST_MOVE_SHEET, &copy, 0, Word(bookID)), KWZ_S_OK);
    ASSERT_NE(copy.sheetID, made.sheetID);
    // The original sheet, "Plan" and its copy.
    EXPECT_EQ(home->GetSheetCount(), 3u);
    uint32_t cursor = home->EnumSheet();
    EXPECT_EQ(home->NextSheet(cursor)->GetSheetID(), copy.sheetID);
    PLVSHEETMOVE failed{bookID, 9999, 0};
    EXPECT_NE(Call(PLVFAST_MOVE_SHEET, &failed, 0, Word(bookID)), KWZ_S_OK);
    EXPECT_EQ(failed.sheetID, 0u);

    PLVSHEETTITLE title{bookID, copy.sheetID, L"Copy", 4};
    ASSERT_EQ(Call(PLVFAST_SET_SHEET_TITLE, &title), KWZ_S_OK);
    EXPECT_STREQ(home->GetSheet(copy.sheetID)->GetTitle(), L"Copy");
    // The id is kept in a variable because the call takes it by address.
    uint32_t keep = copy.sheetID;
    ASSERT_EQ(Call(PLVFAST_KEEP_ONE_SHEET, &keep, 0, Word(bookID)), KWZ_S_OK);
    EXPECT_EQ(home->GetSheetCount(), 1u);
    PLVIMPORT noBook{L"/x.qdm", 0};
    EXPECT_EQ(Call(PLVFAST_IMPORT, &noBook), KWZ_E_POINTER);
    PLVIMPORT noPath{nullptr, bookID};
    EXPECT_EQ(Call(PLVFAST_IMPORT, &noPath), KWZ_E_POINTER);
}

// The print-information texts speak the print panel's numbering through the translation
// the command layer installs; without it they answer false.
TEST_F(FastCalls, PrintTextsGoThroughThePanelsTranslation)
{
    CPlvBook* book = world.NewBook(1);
    const uint32_t id = book->GetBookID();
    const wchar_t* text = nullptr;
    uint32_t handle = 0;
    // A panel set of the pages across given and one of another kind.
    const auto written = [](uint32_t set, int64_t pages) {
        // Builds a set of the given kind with a single item and returns its XML as a std::wstring,
        // a copy, because the string it is written to ends with the lambda.
        CKwzParameterSet panel(KwzCreateParameterSet(set), false);
        panel.SetInt(0x400D, KWZ_PARAM_UINT8, pages);
        CKwzStringW xml;
        PlvParameterSetToXMLString(panel, xml);
        return std::wstring(static_cast<const wchar_t*>(xml));
    };
    // Asked before the translation is installed, hence false for reading and for writing.
    EXPECT_FALSE(PlvGetPrintInfoXML(id, &text, &handle)) << "no translation installed";
    EXPECT_FALSE(PlvSetPrintInfoXML(id, written(PLVSET_PRINT_INFO, 2).c_str()));

    // Pages across (0x400D) stands for the panel's numbering.
    static IPlvBook* seen = nullptr;
    // The callbacks below capture nothing, so they report through static variables.
    static int64_t given = 0;
    // The reading callback puts 3 into the set, and the writing one takes the value out and
    // refuses anything not above 0. Both are removed when this object goes out of scope.
    PlvPrintInfoProc::Scoped panel({[](IPlvBook* owner, CKwzParameterSet& set) {
                                        seen = owner;
                                        return set.SetInt(0x400D, KWZ_PARAM_UINT8, 3);
                                    },
                                    [](IPlvBook* owner, const CKwzParameterSet& set) {
                                        seen = owner;
                                        given = set.GetInt(0x400D);
                                        return given > 0;
                                    }});
    ASSERT_TRUE(PlvGetPrintInfoXML(id, &text, &handle));
    const std::wstring xml = Text(text);
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_S_OK);
    EXPECT_EQ(seen, static_cast<IPlvBook*>(book));
    ASSERT_TRUE(PlvSetPrintInfoXML(id, xml.c_str()));
    // The 3 left through the XML of the first call and came back through the second, so the two
    // directions agree on the format.
    EXPECT_EQ(given, 3) << "one call's text is the other's input";
    EXPECT_FALSE(PlvSetPrintInfoXML(id, written(PLVSET_PRINT_INFO, 0).c_str())) << "the translation's refusal";

    EXPECT_FALSE(PlvGetPrintInfoXML(9999, &text, &handle));
    // An unknown book clears both outputs, so a text and a handle from an earlier call cannot be
    // taken for new ones.
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(handle, 0u);
    EXPECT_FALSE(PlvSetPrintInfoXML(9999, xml.c_str()));
    EXPECT_FALSE(PlvSetPrintInfoXML(id, L"<SET"));
    EXPECT_FALSE(PlvSetPrintInfoXML(id, nullptr));
    // Reset so that a call of the translation would show. The set of kind 12 carries 2 pages, and
    // given would become 2 if it got that far; staying 0 proves that the kind is checked first.
    given = 0;
    EXPECT_FALSE(PlvSetPrintInfoXML(id, written(12, 2).c_str())) << "a set of another kind";
    EXPECT_EQ(given, 0);
    book->Release();
}

TEST_F(FastCallsOnAMap, TopicTitlesByGUIDsAreReadWithoutMovingTheCaret)
{
    window.marker = &titles;
    Title(a1, L"Budget");
    uint32_t cursor = home->EnumSheet();
    IPlvSheet* sheet = home->NextSheet(cursor);
    ASSERT_NE(sheet, nullptr);
    const _GUID uuid = sheet->GetSheetUUID();
    const _GUID guid = a1->_GetInstUUID();
    // The window's caret stands on A while the title of A1 is asked for, so the reading has to
    // move some other caret.
    caret.topic = a;
    PLVTOPICTEXT record{&uuid, &guid, nullptr, 0, 0};
    ASSERT_EQ(Call(PLVFAST_TOPIC_TEXT, &record), KWZ_S_OK);
    EXPECT_EQ(Text(record.text), L"Budget\r");
    // Six letters and the paragraph end, which is part of the text and of the length.
    EXPECT_EQ(record.length, 7u);
    EXPECT_EQ(record.sheetID, sheet->GetSheetID());
    EXPECT_EQ(caret.topic, a) << "the window's caret stays";
    EXPECT_EQ(titles.children, 0) << "the child controller is gone";

    const _GUID unknown{9, 9, 9, {9}};
    struct Case {
        const char* name;
        const _GUID* sheetUUID;
        const _GUID* topicGUID;
        PRESULT expected;
    };
    const Case cases[] = {
        {"no sheet UUID", nullptr, &guid, KWZ_E_POINTER},
        {"no topic GUID", &uuid, nullptr, KWZ_E_POINTER},
        {"an unknown sheet", &unknown, &guid, KWZ_E_ABORT},
        {"an unknown topic", &uuid, &unknown, KWZ_E_ABORT},
    };
    for (const Case& c : cases) {
        // Filled with marked values: a refused call must leave the text, whether it lacked an
        // argument or found no match.
        PLVTOPICTEXT missing{c.sheetUUID, c.topicGUID, L"kept", 4, 5};
        EXPECT_EQ(Call(PLVFAST_TOPIC_TEXT, &missing), c.expected) << c.name;
        EXPECT_EQ(Text(missing.text), L"kept") << c.name;
    }
    // The title is read through a child controller, so without one the call fails even for ids
    // that worked above.
    titles.makesChild = false;
    EXPECT_EQ(Call(PLVFAST_TOPIC_TEXT, &record), KWZ_E_ABORT);
}

TEST_F(FastCallsOnAMap, TheCentralTitleOnlyOnceTheUserWroteOne)
{
    // The map's masters: the central topic's shows "Central Topic" until the user writes.
    CPlvMapMasterManager masters;
    ASSERT_TRUE(masters._Init(map.Ctx()));
    CPlvMapMaster& levels = masters._GetMapMaster();
    // A level without a topic master gets one first, because the next step writes into the master
    // at index 0.
    if (levels._GetLevelCount(PLVMASTER_TOPIC) == 0) {
        auto first = std::make_unique<CPlvTopicMaster>();
        ASSERT_TRUE(levels._AddTopicMaster(PLVMASTER_TOPIC, first));
    }
    ASSERT_TRUE(levels._GetTopicMaster(PLVMASTER_TOPIC, 0, false)->_SetSubtext(L"Central Topic"));
    map.sheet._SetMapMasterManager(&masters);
    window.marker = &titles;
    Title(map.head, L"Central Topic");
    PLVTOPICTEXT record{nullptr, nullptr, L"kept", 4, 0};
    // The topic does hold text, but the same text as its master, so it does not count as the
    // user's title.
    EXPECT_EQ(Call(PLVFAST_CENTRAL_TITLE, &record, 7), KWZ_E_ABORT) << "the master's default text";
    EXPECT_EQ(Text(record.text), L"kept");
    // The fixture's Title inserts in front, so the topic now reads "My Central Topic" and differs
    // from the master.
    Title(map.head, L"My ");
    caret.topic = a;
    ASSERT_EQ(Call(PLVFAST_CENTRAL_TITLE, &record, 7), KWZ_S_OK);
    EXPECT_EQ(Text(record.text), L"My Central Topic\r");
    // 16 characters and the paragraph end.
    EXPECT_EQ(record.length, 17u);
    EXPECT_EQ(caret.topic, a);
    EXPECT_EQ(titles.children, 0);
    EXPECT_EQ(Call(PLVFAST_CENTRAL_TITLE, &record, 8), KWZ_E_NOVIEW);
    titles.makesChild = false;
    EXPECT_EQ(Call(PLVFAST_CENTRAL_TITLE, &record, 7), KWZ_E_NOVIEW);
    // masters is local and the map's sheet outlives it, so the sheet has to let go of it here.
    map.sheet._SetMapMasterManager(nullptr);
}

TEST_F(FastCalls, LayingOutASheetOnlyWhenItNeedsIt)
{
    int layouts = 0;
    // The layout callback captures nothing and reaches the counter through a static pointer, set
    // anew on each run because the counter is local.
    static int* s_layouts = nullptr;
    s_layouts = &layouts;
    PlvMappingToProc::Scoped layout{[](CPlvRootNerve*, CPlvNeuron*, void*, bool) {
        ++*s_layouts;
        return true;
    }};
    uint32_t cursor = home->EnumSheet();
    auto* sheet = dynamic_cast<CPlvSheet*>(home->NextSheet(cursor));
    ASSERT_NE(sheet, nullptr);
    CPlvRootNerve* root = sheet->_GetRootNerve();
    // Brings the map to a state in which nothing is pending: the links are updated, and the
    // invalid mark, the update flags and the sketch flag are cleared. The assertion below confirms
    // it, as any remaining mark would make the first call lay out.
    root->_UpdateLink();
    root->_SetInvalidMap(0);
    root->_ClearUpdateFlags(0xFFFF);
    root->_SetUpdateSketch(false);
    ASSERT_FALSE(root->_UpdateRequired());
    const uint64_t id = sheet->GetSheetID();
    // The sheet id takes the place of the window number in this call.
    EXPECT_EQ(Call(PLVFAST_LAYOUT_SHEET, id, nullptr, nullptr), KWZ_S_OK) << "already up to date";
    EXPECT_EQ(layouts, 0);
    EXPECT_TRUE(window.updates.empty());

    // A map that needs laying out is laid out once and every view of the sheet repaints.
    root->_SetInvalidMap(0x100);
    EXPECT_EQ(Call(PLVFAST_LAYOUT_SHEET, id, nullptr, nullptr), KWZ_S_OK);
    EXPECT_EQ(layouts, 1);
    // Exactly one entry: the view is told once, and with the visual kind.
    EXPECT_EQ(window.updates, std::vector<int32_t>{PLV_UPDATE_VISUAL});
    EXPECT_EQ(Call(PLVFAST_LAYOUT_SHEET, id + 100, nullptr, nullptr), KWZ_E_ABORT);
    // An unknown sheet fails before any layout runs.
    EXPECT_EQ(layouts, 1);
}

TEST_F(FastCallsOnAMap, TheCaretTopicsRectangle)
{
    window.marker = &titles;
    titles.framed = a;
    struct Case {
        const char* name;
        uint64_t window;
        CPlvNeuron* caret;
        bool withRecord;
        PRESULT expected;
    };
    // Each row gets one step further than the row before it, roughly: arguments first, then the
    // view, the caret's topic, and last the controller's rectangle. Each failure has to leave the
    // record's 1 untouched.
    const Case cases[] = {
        {"window 0", 0, a, true, KWZ_E_POINTER},
        {"no record", 7, a, false, KWZ_E_POINTER},
        {"no view", 8, a, true, KWZ_E_NOBOOK},
        {"no caret topic", 7, nullptr, true, PLVFAST_E_ABSENT},
        {"a topic the controller cannot frame", 7, a1, true, KWZ_E_ABORT},
    };
    for (const Case& c : cases) {
        caret.topic = c.caret;
        PLVTOPICRECT rect{1, 1, 1, 1};
        EXPECT_EQ(Call(PLVFAST_TOPIC_RECT, c.window, nullptr, c.withRecord ? &rect : nullptr), c.expected) << c.name;
        EXPECT_EQ(rect.left, 1) << c.name;
    }
    caret.topic = a;
    PLVTOPICRECT rect{};
    ASSERT_EQ(Call(PLVFAST_TOPIC_RECT, &rect, 7), KWZ_S_OK);
    EXPECT_EQ(rect.left, -5);
    EXPECT_EQ(rect.top, 7);
    // The controller gave 0x100000010; its low 32 bits are 0x10. The left edge of -5 shows that
    // negative values pass through unchanged.
    EXPECT_EQ(rect.right, 0x10) << "narrowed to 32 bits";
    EXPECT_EQ(rect.bottom, 2400);
}

TEST_F(FastCalls, WindowZeroMeansTheViewTheUserWorksIn)
{
    MotionDesigner designer;
    PresentEngineDouble present;
    present.designer = &designer;
    world.engine.presentEngine = &present;
    // Its address serves as the identity of a drawing view and is compared, not used as a view.
    static char drawingView;
    auto* shown = reinterpret_cast<Present::Util::View*>(&drawingView);
    BoundCanvas canvas;
    canvas.shown = shown;
    // Completes the chain from motion to window: the motion names a drawing view, window 7's
    // canvas shows that view, and so window 0 resolves to window 7.
    window.canvas = &canvas;
    range.editMode = 1;

    PLVMODES modes{9, 9};
    EXPECT_EQ(Call(PLVFAST_MODES, &modes, 0), KWZ_E_NOVIEW) << "the motion works in no view";
    // The one change between failure and success, so it is the motion's view that decides.
    designer.gesture.motion.view = shown;
    ASSERT_EQ(Call(PLVFAST_MODES, &modes, 0), KWZ_S_OK);
    EXPECT_EQ(modes.editMode, 1u);

    // Closing a linked document's book takes that view out of any special pointer mode,
    // unless the application is quitting.
    CPlvBook* linked = world.NewBook(1);
    EXPECT_EQ(Call(PLVFAST_CLOSE_BOOK, 0, Word(linked->GetBookID()), nullptr), KWZ_S_OK);
    // One entry, and it is null: the view was told to leave its mode without entering another.
    EXPECT_EQ(window.modeCommands, std::vector<IKwzParameterSet*>{nullptr});
    {
        // Answers the question whether the application is terminating by writing 1 through the
        // pointer. The inner block bounds its life, so the hook is gone before the final checks.
        PlvFrameApiProc::Scoped quitting{[](uint32_t code, void* pointer, uint64_t) -> int64_t {
            if (code == PLV_FRAMEAPI_IS_TERMINATING)
                *static_cast<uint8_t*>(pointer) = 1;
            return 0;
        }};
        CPlvBook* last = world.NewBook(1);
        EXPECT_EQ(Call(PLVFAST_CLOSE_BOOK, 0, Word(last->GetBookID()), nullptr), KWZ_S_OK);
    }
    // Still the one entry from before: the close while quitting sent none.
    EXPECT_EQ(window.modeCommands.size(), 1u);
    world.engine.presentEngine = nullptr;
}

// A controller whose handlers report a change until it clears their marks, with the
// character properties of its selection.
class HandlerMarker : public TestMarker {
public:
    bool _IsHandlersChange(uint32_t mask) override
    {
        asked = mask;
        return changed;
    }
    // Clearing makes later questions answer false, which lets a test see the effect of the
    // clearing call in the next query.
    void _ClearHandlersChange(uint32_t mask) override
    {
        cleared = mask;
        changed = false;
    }
    IPlvCharShapeHandler* _GetCharShapeHandler() override { return hasHandler ? &chars : nullptr; }

    bool changed = true;
    bool hasHandler = true;
    uint32_t asked = 0;
    uint32_t cleared = 0;
    CharPropertiesHandler chars;
};

TEST_F(FastCalls, HandlerChangesAndCharacterProperties)
{
    HandlerMarker handlers;
    window.marker = &handlers;
    uint8_t changed = 9;
    ASSERT_EQ(Call(PLVFAST_HANDLERS_CHANGED, &changed, 7), KWZ_S_OK);
    EXPECT_EQ(changed, 1);
    // The fast call asks about all handlers at once, with every bit of the mask set, and clears
    // them the same way.
    EXPECT_EQ(handlers.asked, 0xFFFFFFFFu);
    ASSERT_EQ(Call(PLVFAST_CLEAR_HANDLERS_CHANGE, 7, nullptr, nullptr), KWZ_S_OK);
    EXPECT_EQ(handlers.cleared, 0xFFFFFFFFu);
    ASSERT_EQ(Call(PLVFAST_HANDLERS_CHANGED, &changed, 7), KWZ_S_OK);
    EXPECT_EQ(changed, 0);

    // 2400 is put in under item 0x403F and must come out under that number, while its neighbour
    // 0x4040 is absent and leaves the value as it was.
    handlers.chars.properties.SetInt(0x403F, KWZ_PARAM_INT32, 2400);
    int32_t value = -1;
    ASSERT_EQ(Call(PLVFAST_CHAR_SHAPE_ITEM, &value, 7, Word(0x403F)), KWZ_S_OK);
    EXPECT_EQ(value, 2400);
    EXPECT_EQ(Call(PLVFAST_CHAR_SHAPE_ITEM, &value, 7, Word(0x4040)), KWZ_E_ABORT) << "no such item";
    EXPECT_EQ(value, 2400);
    // A controller without this handler is answered like a missing view, unlike an absent item,
    // which gives KWZ_E_ABORT.
    handlers.hasHandler = false;
    EXPECT_EQ(Call(PLVFAST_CHAR_SHAPE_ITEM, &value, 7, Word(0x403F)), KWZ_E_NOVIEW);
    for (uint64_t id : {PLVFAST_HANDLERS_CHANGED, PLVFAST_CLEAR_HANDLERS_CHANGE, PLVFAST_CHAR_SHAPE_ITEM})
        EXPECT_EQ(Call(id, 8, nullptr, &value), KWZ_E_NOVIEW) << std::hex << id;
}

TEST_F(FastCallsOnAMap, TheTopicListVisitsEveryTopicWithItsParent)
{
    window.marker = &titles;
    Title(map.head, L"Centre");
    Title(a, L"A");
    Title(a1, L"A1");
    uint32_t cursor = home->EnumSheet();
    const uint32_t sheetID = home->NextSheet(cursor)->GetSheetID();
    const uint32_t bookID = home->GetBookID();
    EXPECT_EQ(PlvNotifyTopicListBegin(bookID, sheetID + 50), KWZ_E_ABORT);
    // The list keeps its position between calls, so it runs in the order begin, next until it
    // fails, end. Beginning again is allowed and gives up the earlier run: one child is alive
    // afterwards, not two.
    ASSERT_EQ(PlvNotifyTopicListBegin(bookID, sheetID), KWZ_S_OK);
    ASSERT_EQ(PlvNotifyTopicListBegin(bookID, sheetID), KWZ_S_OK);
    EXPECT_EQ(titles.children, 1) << "a second begin ends the first";

    struct Visit {
        std::wstring title;
        CPlvNeuron* topic;
        CPlvNeuron* parent;
    };
    // The order expected for this chain: the centre, then A, then A1, each parent ahead of its
    // child.
    const Visit visits[] = {{L"Centre\r", map.head, nullptr}, {L"A\r", a, map.head}, {L"A1\r", a1, a}};
    for (const Visit& visit : visits) {
        PLVTEXTRECORD text{nullptr, 0};
        uint32_t handle = 0;
        _GUID guid{};
        // Moves to the next topic and makes it current. The parent query further down refers to
        // that topic, so it must come after this call.
        ASSERT_EQ(PlvNotifyTopicListNext(&text, &handle, &guid), KWZ_S_OK);
        EXPECT_EQ(Text(text.text), visit.title);
        EXPECT_EQ(text.length, static_cast<int64_t>(visit.title.size()));
        EXPECT_EQ(guid, visit.topic->_GetInstUUID());
        // Each title has a handle of its own, to be released before the next one is fetched into
        // the same variable.
        EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_S_OK);
        _GUID parent{};
        EXPECT_EQ(Call(PLVFAST_TOPIC_LIST_PARENT, &parent), visit.parent != nullptr ? KWZ_S_OK : KWZ_E_ABORT);
        // The central topic has no parent: the query fails and the GUID stays all zero.
        EXPECT_EQ(parent, visit.parent != nullptr ? visit.parent->_GetInstUUID() : _GUID{});
    }
    PLVTEXTRECORD text{nullptr, 0};
    uint32_t handle = 0;
    // Running out of topics is told by KWZ_E_ABORT, the same code as a call after the end; the
    // child remains alive until the list is ended.
    EXPECT_EQ(PlvNotifyTopicListNext(&text, &handle, nullptr), KWZ_E_ABORT);
    EXPECT_EQ(PlvNotifyTopicListNext(nullptr, &handle, nullptr), KWZ_E_POINTER);
    _GUID parent{};
    EXPECT_EQ(Call(PLVFAST_TOPIC_LIST_PARENT, &parent), KWZ_E_ABORT) << "no current topic after the end";
    PlvNotifyTopicListEnd();
    // Ending the list releases the child controller that did the reading.
    EXPECT_EQ(titles.children, 0);
    EXPECT_EQ(PlvNotifyTopicListNext(&text, &handle, nullptr), KWZ_E_ABORT);
}

// A controller with the range that keeps the selection.
class RangeMarker : public TestMarker {
public:
    IPlvRange* _GetRange() override { return &m_range; }

private:
    // The range is given its own marker, so the two refer to each other and live equally long.
    CPlvRange m_range{this};
};

TEST_F(FastCalls, ViewRowsRouteToTheirServices)
{
    // The timer step reaches the gesture with the view's canvas; timer 30 scrolls.
    MotionDesigner designer;
    PresentEngineDouble present;
    present.designer = &designer;
    world.engine.presentEngine = &present;
    BoundCanvas canvas;
    window.canvas = &canvas;
    EXPECT_EQ(Call(PLVFAST_TIMER, 7, Word(30), nullptr), KWZ_S_OK);
    EXPECT_EQ(Call(PLVFAST_TIMER, 7, Word(12), nullptr), KWZ_S_OK);
    EXPECT_EQ(Call(PLVFAST_TIMER, 8, Word(30), nullptr), KWZ_E_ABORT);
    using Step = std::pair<IPresentCanvas*, bool>;
    // Timer 30 arrives with true and timer 12 with false, in call order. The call for window 8
    // left no step, since it has no canvas to pass on.
    EXPECT_EQ(designer.gesture.rehovered, (std::vector<Step>{{&canvas, true}, {&canvas, false}}));
    world.engine.presentEngine = nullptr;

    // The selection count of the window's range.
    uint32_t count = 9;
    // The fixture's controller has a range, but not one that counts selections, and the answer is
    // the same as without a view.
    EXPECT_EQ(Call(PLVFAST_SEL_COUNT, &count, 7), KWZ_E_NOVIEW) << "a range that keeps no selection";
    RangeMarker selecting;
    window.marker = &selecting;
    ASSERT_EQ(Call(PLVFAST_SEL_COUNT, &count, 7), KWZ_S_OK);
    EXPECT_EQ(count, 0u);
    // selecting is local, so the window goes back to the fixture's controller before the remaining
    // calls.
    window.marker = &marker;

    const wchar_t path[] = L"/tmp/map.png";
    // 12 is the path's length in characters, without the terminator.
    PLVPATH record{path, 12};
    PLVEXPORTSIZE size{800, 600};
    struct Case {
        const char* name;
        uint64_t id;
        uint64_t window;
        void* p;
        void* q;
        PRESULT expected;
    };
    // The first two rows leave out one argument each and the third gives both, so that the missing
    // sheet is the reason. Printing has its own code for a missing sheet, PLVAPI_E_NO_SHEET, and
    // must not be folded into KWZ_E_ABORT.
    const Case cases[] = {
        {"export without a size", PLVFAST_EXPORT_PICTURE, 7, nullptr, &record, KWZ_E_POINTER},
        {"export without a path", PLVFAST_EXPORT_PICTURE, 7, &size, nullptr, KWZ_E_POINTER},
        {"export from a window without sheet", PLVFAST_EXPORT_PICTURE, 8, &size, &record, KWZ_E_ABORT},
        {"printing a window without sheet", PLVFAST_PAINT_MAP, 8, nullptr, nullptr, PLVAPI_E_NO_SHEET},
        {"destroying the view of window 0", PLVFAST_DESTROY_VIEW, 0, nullptr, nullptr, KWZ_E_POINTER},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.id, c.window, c.p, c.q), c.expected) << c.name;
}

}  // namespace
