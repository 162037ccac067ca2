/*
 * Checks the engine's life from start to stop and the services it offers in between. PlvEngineInit
 * builds the engine on a host table, publishes it in g_pPlvEngine and fills the slots that lower
 * layers read; PlvEngineTerminate empties them and deletes the temporary storage. The EngineStart
 * tests go through those calls, while the later ones construct a CPlvEngine directly, which
 * publishes itself but has no settings or temporary storage. Much of this state is global, so
 * fixtures and scoped objects put it back, and the order in which they end matters.
 */
#include "engine/shell/core/CPlvEngine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drawing/facade/CPresentEngine.h"
#include "drawing/paint/DrawingEngine.h"
#include "drawing/records/PresentRecordProps.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/files/filter/CPlvFilterItem10.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/files/filter/IPlvFilterLibrary.h"
#include "engine/files/filter/PlvFilesInstall.h"
#include "engine/format/PlvFormatting.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/PlvTempStorageSlot.h"
#include "engine/shell/IPlvClipboard.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/core/CDummyPlvEngineSite.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "engine/undo/PLVUNDOITEMINFO.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "foundation/KwzPathVar.h"
#include "params/PlvHostIds.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/ScopedEngineLayers.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

// A host whose temporary folder is a private one, and the engine started on it; the
// engine is stopped and the folders unbound at the end.
class EngineStart : public testing::Test {
protected:
    // The table borrows the characters of m_tmp, so m_tmp must not change while the table is in
    // use.
    EngineStart()
    {
        m_tmp = m_folder.Path().wstring() + L"/";
        m_table.tmpPath = m_tmp.c_str();
    }
    // Stops the engine while the layers, the table and the folder still exist, since members are
    // destroyed after this body. A test that has already stopped it does no harm, because a second
    // PlvEngineTerminate also succeeds.
    ~EngineStart() override
    {
        PlvEngineTerminate();
        for (const wchar_t* name : kHostPathVarNames)
            _IntRemovePathVar(name);
    }
    CPlvEngine* Engine() { return static_cast<CPlvEngine*>(g_pPlvEngine); }
    // Lists what lies in the engine's own folder below the host's temporary one. A folder that
    // does not exist gives an empty list too, so an empty result says that no storage is left, not
    // that the folder is gone.
    std::vector<fs::path> TempStorages() const
    {
        std::vector<fs::path> found;
        if (fs::exists(m_folder / "PloraVine1"))
            for (const fs::directory_entry& entry : fs::directory_iterator(m_folder / "PloraVine1"))
                found.push_back(entry.path());
        return found;
    }

    // Members end in reverse order: the layers are put back first, the table goes before the
    // string it points into, and the folder is last.
    PlvTempFolder m_folder;
    std::wstring m_tmp;
    VeroRareZorezezar m_table = FakeHostTable::Complete();
    // The start installs every layer; each test puts back what was there.
    ScopedEngineLayers m_layers;
};

TEST_F(EngineStart, StartsOnTheHostTableAndStopsWithoutTrace)
{
    FakeHostTable host(m_table);
    ASSERT_EQ(PlvEngineInit(&m_table), KWZ_S_OK);
    CPlvEngine* engine = Engine();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(PlvGetEngineSiteObject(), nullptr);
    EXPECT_EQ(engine->GetSite(), PlvGetEngineSiteObject());
    EXPECT_EQ(PlvGetEngineSiteObject()->GetEngine(), engine);
    // Maps are laid out, and sheets make their formatters, through the layout.
    EXPECT_EQ(PlvMappingToProc::Get(), &PlvLayoutMappingTo);
    EXPECT_NE(PlvFormatterMaker::Get().make, nullptr);
    // Sheets get undo managers, and a recorded selection's kind is known.
    EXPECT_NE(PlvUndoManagerFactory::Get(), nullptr);
    EXPECT_NE(PlvSelectionUndoMaker::Get().newSelection, nullptr);
    EXPECT_NE(PlvFindUndoItemInfo(PlvUndoTypeCode("selt")), nullptr);
    // Sheets and views get real editing controllers.
    EXPECT_NE(PlvMarkerMaker::Get(), nullptr);
    // New sheets get view containers, the pointer its motions, attachments their file
    // manager, and the engine its filter manager.
    EXPECT_NE(PlvViewContainerFactory::Get(), nullptr);
    EXPECT_NE(PlvModeMotions::Get().relationship.setUp, nullptr);
    EXPECT_NE(PlvAttachmentManagerProcs::Get().make, nullptr);
    EXPECT_NE(engine->_GetFilterManager(), nullptr);
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE];
    _IntExpandPath(L"${UserData}", expanded);
    // The variable is bound without the slash that ends tmpPath.
    EXPECT_EQ(std::wstring(expanded), m_folder.Path().wstring());

    // The temporary storage: one file in a folder only its owner may enter.
    EXPECT_NE(engine->_GetTempStorage(), nullptr);
    const std::vector<fs::path> storages = TempStorages();
    ASSERT_EQ(storages.size(), 1u);
    EXPECT_EQ(storages[0].filename().string().substr(0, 4), "TSTG");
    EXPECT_EQ(storages[0].extension(), ".tmp");
    struct stat info {};
    ASSERT_EQ(stat((m_folder / "PloraVine1").c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps the permission bits alone. 0700 gives
    // the owner full access and others none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NE(engine->GetSettings(), nullptr);
    // The clipboard keeps its copy in a private book of the engine's, which the engine
    // lets go when it stops.
    ASSERT_NE(engine->GetClipboard(), nullptr);
    IPlvDataSource* copy = engine->GetClipboard()->CreateDataSource();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetMarker(), nullptr);
    copy->Release();
    // The book outlives the data source: after copy->Release() the container still counts one,
    // though the test opened no book itself.
    EXPECT_EQ(engine->_GetBookContainer()->GetBookCount(), 1u);

    // A second start while the engine runs changes nothing.
    EXPECT_EQ(PlvEngineInit(&m_table), KWZ_E_ABORT);
    EXPECT_EQ(Engine(), engine);

    EXPECT_EQ(PlvEngineTerminate(), KWZ_S_OK);
    EXPECT_EQ(g_pPlvEngine, nullptr);
    EXPECT_EQ(PlvGetEngineSiteObject(), nullptr);
    EXPECT_TRUE(TempStorages().empty());
    // Stopping with no engine running is a success, which the fixture's destructor relies on. A
    // null host table is refused with an error code of its own.
    EXPECT_EQ(PlvEngineTerminate(), KWZ_S_OK);
    EXPECT_EQ(PlvEngineInit(nullptr), KWZ_E_POINTER);
}

TEST_F(EngineStart, ShutDownDeletesTheFormattersKeptForTextRuns)
{
    FakeHostTable host(m_table);
    ASSERT_EQ(PlvEngineInit(&m_table), KWZ_S_OK);
    CPlvFormatter* kept = PlvFormatterCache::_Get();
    ASSERT_NE(kept, nullptr);
    // Releasing hands the formatter back to the cache instead of deleting it, so it would outlive
    // the engine if the stop did not empty the cache.
    PlvFormatterCache::_Release(kept);
    ASSERT_TRUE(PlvFormatterCache::_IsCached(kept)) << "kept for the next run";
    EXPECT_EQ(PlvEngineTerminate(), KWZ_S_OK);
    // The formatter may be deleted by now, so kept serves only as an address to ask the cache
    // about and must not be followed.
    EXPECT_FALSE(PlvFormatterCache::_IsCached(kept));
}

// The layers below the engine never read the engine itself: each finds the service it
// uses in a slot of its own, which the running engine fills and its end empties.
TEST_F(EngineStart, FillsTheSlotsOfTheLayersBelowWhileItRuns)
{
    FakeHostTable host(m_table);
    ASSERT_EQ(PlvEngineInit(&m_table), KWZ_S_OK);
    CPlvEngine* engine = Engine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(PlvGetBinDataManager(), engine->_GetBinDataManager());
    EXPECT_EQ(PlvAxonManagerSlot::Get(), engine->GetAxonManager());
    EXPECT_EQ(PlvGetEngineFontList(), engine->_GetFontList());
    EXPECT_EQ(PlvGetEngineSite(), engine->GetSite());
    EXPECT_EQ(PlvTempStorageSlot::Get(), engine->_GetTempStorage());
    EXPECT_EQ(PlvOpenAttachmentFilesSlot::Get(), engine->_GetOpenAttachmentFileManager());
    // The facade and the sign catalogue are made on the first request, whoever asks.
    IPresentEngine* facade = PlvGetPresentEngine();
    ASSERT_NE(facade, nullptr);
    // Equal pointers show that the engine hands out the facade made through the slot, not a second
    // one.
    EXPECT_EQ(engine->GetPresentEngine(), facade);
    IPlvFileSignManager* catalogue = PlvGetSignCatalogue();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(engine->_GetIconFileManager(), catalogue);

    ASSERT_EQ(PlvEngineTerminate(), KWZ_S_OK);
    EXPECT_EQ(PlvGetBinDataManager(), nullptr);
    EXPECT_EQ(PlvAxonManagerSlot::Get(), nullptr);
    EXPECT_EQ(PlvGetEngineFontList(), nullptr);
    EXPECT_EQ(PlvGetEngineSite(), nullptr);
    EXPECT_EQ(PlvTempStorageSlot::Get(), nullptr);
    EXPECT_EQ(PlvOpenAttachmentFilesSlot::Get(), nullptr);
    // The facade and the catalogue are made on request while the engine runs. After the stop the
    // same requests answer null and make nothing.
    EXPECT_EQ(PlvGetPresentEngine(), nullptr);
    EXPECT_EQ(PlvGetSignCatalogue(), nullptr);
}

// A missing temporary folder costs the storage but not the start: PlvEngineInit still answers
// KWZ_S_OK, and the reason is read from PlvGetEngineInitResult. Code that needs the storage
// therefore has to check _GetTempStorage for null even after a successful start.
TEST_F(EngineStart, StartsWithoutATemporaryFolderAndSaysWhy)
{
    m_table.tmpPath = nullptr;
    FakeHostTable host(m_table);
    ASSERT_EQ(PlvEngineInit(&m_table), KWZ_S_OK);
    ASSERT_NE(Engine(), nullptr);
    EXPECT_EQ(Engine()->_GetTempStorage(), nullptr);
    EXPECT_EQ(PlvGetEngineInitResult(), KWZ_E_ABORT);
    // What does not depend on the storage is there.
    EXPECT_NE(Engine()->GetSettings(), nullptr);
    EXPECT_NE(Engine()->_GetBinDataManager(), nullptr);
    EXPECT_FALSE(_IntFindPathVar(L"Temp"));
}

TEST_F(EngineStart, StopsWhileAViewIsOpen)
{
    // The host's order of things: a new book from the default template, a view of its
    // sheet, and the engine stopped with the view still open.
    const std::wstring contents = PlvBuiltContents().wstring();
    // The table borrows this pointer as well, so the string is held in a variable that lives until
    // after the engine has stopped.
    m_table.contentsPath = contents.c_str();
    FakeHostTable host(m_table);
    ASSERT_EQ(PlvEngineInit(&m_table), KWZ_S_OK);
    uint32_t book = 0;
    ASSERT_EQ(PlvNewBookFromTheme(&book, nullptr), KWZ_S_OK);
    uint32_t cursor = PlvEnumSheet(book);
    const uint32_t sheet = PlvNextSheetID(book, cursor);
    int32_t view = 0;
    // 7 is the window number under which PlvFindViewByWindowID finds the view again.
    ASSERT_EQ(PlvCreateView(book, sheet, 7, 0, 0, 640, 480, &view), KWZ_S_OK);
    EXPECT_NE(PlvFindViewByWindowID(7), nullptr);
    // Nothing has closed the view, the sheet or the book, so the stop has to cope with them still
    // open.
    EXPECT_EQ(PlvEngineTerminate(), KWZ_S_OK);
    EXPECT_EQ(g_pPlvEngine, nullptr);
}

// Files written through a link would land in a folder that is not the engine's own. The storage is
// therefore refused and the link's target stays empty, while the start itself succeeds as it does
// without a temporary folder.
TEST_F(EngineStart, RefusesATemporaryFolderThatIsALink)
{
    PlvTempFolder elsewhere;
    fs::create_directory_symlink(elsewhere.Path(), m_folder / "PloraVine1");
    FakeHostTable host(m_table);
    ASSERT_EQ(PlvEngineInit(&m_table), KWZ_S_OK);
    EXPECT_EQ(Engine()->_GetTempStorage(), nullptr);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
}

// The engine object alone, published for the test.
class Engine : public testing::Test {
protected:
    // Runs before the engine member is destroyed, so g_pPlvEngine must still name it. A test of
    // this fixture that publishes another engine has to put this one back.
    ~Engine() override { EXPECT_EQ(g_pPlvEngine, &engine); }
    CPlvEngine engine;
};

TEST_F(Engine, IsNotCountedAndNumbersFromOne)
{
    void* object = &engine;
    EXPECT_EQ(engine.QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // The count is fixed at 1, so Release does not delete the engine. It lives as long as the
    // variable that holds it.
    EXPECT_EQ(engine.AddRef(), 1u);
    EXPECT_EQ(engine.Release(), 1u);
    // Despite the name, each call hands out a new number, here 1 and then 2. Books, sheets and
    // views are numbered separately, so the first sheet is 1 although two book numbers are taken.
    EXPECT_EQ(engine._GetLastBookID(), 1u);
    EXPECT_EQ(engine._GetLastBookID(), 2u);
    EXPECT_EQ(engine._GetLastSheetID(), 1u);
    EXPECT_EQ(engine._GetLastViewID(), 1u);
    EXPECT_NE(engine.GetXML(), nullptr);
    EXPECT_EQ(engine.GetXML(), engine.GetXML());
    // Without initialisation the members it makes are missing, and say so.
    EXPECT_EQ(engine._GetTempStorage(), nullptr);
    EXPECT_EQ(engine.GetSettings(), nullptr);
}

TEST_F(Engine, ChecksCommandStatesThroughItsCommandManager)
{
    EXPECT_FALSE(engine.CheckAxonState(nullptr, 0));
    EXPECT_TRUE(engine.CheckAxonState(nullptr, 0x10000));
    TestRange range;
    range.editMode = PLV_EDITMODE_TOPIC;
    range.selMode = PLV_SELKIND_BOUNDARY;
    TestMarker marker;
    marker.range = &range;
    // The controller stays the same and the two masks differ only in bit 0x20: 0x4000A2 has it and
    // is refused, 0x400082 lacks it and passes.
    EXPECT_FALSE(engine.CheckAxonState(&marker, 0x4000A2));
    EXPECT_TRUE(engine.CheckAxonState(&marker, 0x400082));
    const tagAxonCtx ctx{1, &marker};
    // The command manager reaches the same verdict from a context holding that controller, and
    // treats a null context like a null controller.
    EXPECT_FALSE(engine.GetAxonManager()->CheckStateMask(&ctx, 0x4000A2));
    EXPECT_TRUE(engine.GetAxonManager()->CheckStateMask(nullptr, 0x10000));
}

// A site that answers the requests forwarded to it with their code plus one.
class RequestSite : public PlvUncounted<IPlvEngineSite> {
public:
    void OnBusy(int32_t) override {}
    bool GetOption(uint32_t, int32_t*) override { return false; }
    // The answer follows from the code, 7 giving 8 and 40 giving 41, so it cannot be mistaken for
    // the 0 that an engine without a site answers.
    int32_t Request(uint32_t code, void* pointer, uint64_t word) override
    {
        heard.push_back({code, pointer, word});
        return static_cast<int32_t>(code) + 1;
    }
    struct Heard {
        uint32_t code;
        void* pointer;
        uint64_t word;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
};

// Counts the pauses and resumes of its live preview.
class PreviewMarker : public TestMarker {
public:
    signed char _PauseLivewPreview(signed char pause) override
    {
        pauses += pause != 0 ? 1 : -1;
        return pause;
    }
    int pauses = 0;
};

TEST_F(Engine, ForwardsRequestsToItsSiteAndKeepsTheHostsData)
{
    int token = 0;
    // The engine's own site takes every request and answers 0, as does an engine
    // without a site.
    EXPECT_EQ(engine.ForwardToSite(7, &token, 9), 0);
    CDummyPlvEngineSite own;
    engine.SetSite(&own);
    EXPECT_EQ(engine.ForwardToSite(7, &token, 9), 0);

    RequestSite site;
    engine.SetSite(&site);
    EXPECT_EQ(engine.ForwardToSite(7, &token, 9), 8);
    auto* manager = static_cast<CPlvAxonManager*>(engine.GetAxonManager());
    EXPECT_EQ(manager->ForwardToSite(40, nullptr, 1), 41);
    EXPECT_EQ(site.heard, (std::vector<RequestSite::Heard>{{7, &token, 9}, {40, nullptr, 1}}));
    // A manager that was not made by an engine has no site to pass the request to and answers 0.
    CPlvAxonManager detached;
    EXPECT_EQ(detached.ForwardToSite(40, nullptr, 1), 0);
    // own and site are local to the test, while the engine belongs to the fixture and outlives
    // them, so the pointer is taken back before they end.
    engine.SetSite(nullptr);

    // The command manager pauses and resumes the preview of the command's controller.
    PreviewMarker marker;
    const tagAxonCtx ctx{1, &marker};
    manager->PauseLivewPreview(&ctx, 1);
    manager->PauseLivewPreview(&ctx, 1);
    manager->PauseLivewPreview(&ctx, 0);
    const tagAxonCtx without{1, nullptr};
    manager->PauseLivewPreview(&without, 1);
    manager->PauseLivewPreview(nullptr, 1);
    // Two pauses and one resume leave 2 - 1 = 1. The context without a controller and the null
    // context must be ignored and add nothing.
    EXPECT_EQ(marker.pauses, 1);

    EXPECT_EQ(engine.GetHostData(), nullptr);
    engine.SetHostData(&token);
    EXPECT_EQ(engine.GetHostData(), &token);
    EXPECT_TRUE(engine.QueryTrue());
    EXPECT_FALSE(engine.QueryFalse());
}

TEST(EngineIdle, EverySheetHearsTheLevelAndLowLevelsAskForMore)
{
    // Has to be in place before the sheets are made, so that each gets a recording container.
    // Being declared before the engine, it is also destroyed after it.
    ViewContainerSlot views;
    CPlvEngine engine;
    IPlvBook* book = engine._GetBookContainer()->NewBook();
    ASSERT_NE(book, nullptr);
    ASSERT_NE(book->NewSheet(engine._GetSheetContainer()), nullptr);
    ASSERT_NE(book->NewSheet(engine._GetSheetContainer()), nullptr);
    ASSERT_EQ(views.made.size(), 2u);
    // The flag is the expected answer of OnIdle, true asking for another round. Levels 2 and 3
    // answer false but still reach both sheets, as the recorded codes show.
    const std::pair<int32_t, bool> levels[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& [level, more] : levels)
        EXPECT_EQ(engine.OnIdle(level), more) << level;
    for (const ViewContainerSlot::Container* container : views.made)
        EXPECT_EQ(container->idleCodes, (std::vector<int32_t>{0, 1, 2, 3}));
}

// A controller on one of the engine's own sheets.
class SheetMarker : public TestMarker {
public:
    IPlvSheet* ownSheet = nullptr;
    IPlvSheet* _GetSheet() override { return ownSheet; }
};

TEST_F(Engine, GroupsACommandOnTheSheetOfItsController)
{
    IPlvBook* book = engine._GetBookContainer()->NewBook();
    ASSERT_NE(book, nullptr);
    IPlvSheet* sheet = book->NewSheet(engine._GetSheetContainer());
    ASSERT_NE(sheet, nullptr);
    SheetMarker marker;
    marker.ownSheet = sheet;
    const tagAxonCtx ctx{1, &marker};
    // The sheet has no undo manager: its id is answered and no group is opened.
    EXPECT_EQ(engine.BeginAxon(&ctx), sheet->GetSheetID());
    engine.EndAxon(sheet->GetSheetID());
    // BeginAxon answers 0 when there is no sheet, so passing its result straight on must be
    // harmless. An id that belongs to no sheet, such as 999, is accepted as well.
    engine.EndAxon(0);
    engine.EndAxon(999);
    SheetMarker noSheet;
    const tagAxonCtx without{1, &noSheet};
    EXPECT_EQ(engine.BeginAxon(&without), 0u);
    EXPECT_EQ(engine.BeginAxon(nullptr), 0u);
}

// Controllers that count their references and delete themselves with the last.
class CountedMarker : public PlvCounted<TestMarker> {
public:
    // The counter belongs to the caller and outlives the object. It rises here and falls in the
    // destructor, so a test can see a deletion without touching the deleted controller.
    explicit CountedMarker(int* alive) : m_alive(alive) { ++*m_alive; }
    ~CountedMarker() override { --*m_alive; }
    IPlvSheet* _GetSheet() override { return ownSheet; }
    uint32_t _GetMarkerFlags() override { return flags; }
    void _OnReset() override { ++resets; }
    IPlvSheet* ownSheet = nullptr;
    uint32_t flags = 0;
    int resets = 0;

private:
    int* m_alive;
};

// Shared by the tests that use MakeCountedMarker, so a controller left behind would spoil the
// counts of the next one. ListsTheControllersItMakes ends with one alive, which goes with the
// fixture's engine.
int g_aliveMarkers = 0;

IPlvMarker* MakeCountedMarker(IPlvSheet* sheet, IPlvView*, IPlvEngine*, int kind, IPlvMarker*)
{
    auto* marker = new CountedMarker(&g_aliveMarkers);
    marker->ownSheet = sheet;
    marker->kind = kind;
    // This is the reference the engine holds. Once _RemoveMarker has passed it to the caller, a
    // single Release deletes the controller.
    marker->AddRef();
    return marker;
}

TEST_F(Engine, ListsTheControllersItMakes)
{
    // No maker is installed yet, so no controller is made and the list stays empty.
    EXPECT_EQ(engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr), nullptr);
    int64_t cursor = engine._EnumMarker();
    EXPECT_EQ(cursor, 0);

    PlvMarkerMaker::Scoped maker(MakeCountedMarker);
    TestSheet sheetA;
    TestSheet sheetB;
    IPlvMarker* first = engine._NewMarker(&sheetA, nullptr, PLV_MARKER_NOVIEW, nullptr);
    IPlvMarker* second = engine._NewMarker(&sheetB, nullptr, PLV_MARKER_NOVIEW, nullptr);
    IPlvMarker* third = engine._NewMarker(&sheetB, nullptr, PLV_MARKER_NOVIEW, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(g_aliveMarkers, 3);

    std::vector<IPlvMarker*> walked;
    cursor = engine._EnumMarker();
    // The cursor starts at -1 for a filled list and at 0 for an empty one. _NextMarker changes it
    // and sets it to 0 together with the last controller. The loop below therefore tests after the
    // call, and such a loop may be entered only when the cursor is not 0.
    EXPECT_EQ(cursor, -1);
    do
        walked.push_back(engine._NextMarker(cursor));
    while (cursor != 0);
    EXPECT_EQ(walked, std::vector<IPlvMarker*>({first, second, third}));
    engine._OnReset(nullptr);
    EXPECT_EQ(static_cast<CountedMarker*>(third)->resets, 1);

    // A removed sheet takes only the controllers that go with it.
    static_cast<CountedMarker*>(second)->flags = PLV_MARKER_FLAG_SHEET_OWNED;
    // second and third are both on sheetB, but only second carries the flag, so the count falls
    // from 3 to 2. second is deleted here and must not be used again.
    engine._OnRemoveSheet(&sheetB);
    EXPECT_EQ(g_aliveMarkers, 2);
    cursor = engine._EnumMarker();
    EXPECT_EQ(engine._NextMarker(cursor), first);
    EXPECT_EQ(engine._NextMarker(cursor), third);
    EXPECT_EQ(cursor, 0);

    // Taking one out leaves its reference to the caller.
    EXPECT_TRUE(engine._RemoveMarker(first));
    // The engine no longer lists it, so a repeated removal answers false. The controller itself is
    // still alive until the Release below.
    EXPECT_FALSE(engine._RemoveMarker(first));
    first->Release();
    EXPECT_EQ(g_aliveMarkers, 1);
}

TEST(EngineEnd, ReleasesItsControllers)
{
    PlvMarkerMaker::Scoped maker(MakeCountedMarker);
    {
        CPlvEngine engine;
        TestSheet sheet;
        // The returned pointers can be dropped because the engine holds the references. Its
        // destructor has to bring the count from 2 back to 0.
        engine._NewMarker(&sheet, nullptr, PLV_MARKER_NOVIEW, nullptr);
        engine._NewMarker(&sheet, nullptr, PLV_MARKER_NOVIEW, nullptr);
        EXPECT_EQ(g_aliveMarkers, 2);
    }
    EXPECT_EQ(g_aliveMarkers, 0);
    EXPECT_EQ(g_pPlvEngine, nullptr);
}

}  // namespace

namespace {

// Stands for the view layer's attachment manager: counts its end.
class CountedOpener : public IPlvOpenAttachmentFileManager {
public:
    PRESULT QueryInterface(const _GUID&, void**) override { return KWZ_E_NOINTERFACE; }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    const wchar_t* WriteAttachmentFile(int32_t, const _GUID&, const wchar_t*, const wchar_t*) override
    {
        return nullptr;
    }
    bool GetAttachmentFilePath(const _GUID&, wchar_t*, size_t) override { return false; }
    void RemoveSheetFiles(int32_t) override {}
    void DeleteAllFiles() override {}
    bool UpdateChangedFiles() override { return true; }

    // Static, because the procedures in the test are lambdas without captures and can reach only
    // static or global objects. It keeps its value between uses, so the test resets it first.
    static inline int ended = 0;
};

CountedOpener g_opener;

TEST(EngineOwners, TheEngineMakesAndEndsItsFilterAndAttachmentManagers)
{
    // Both slots are put back at the end, PlvFilesInstall's install included.
    PlvFilterManagerProcs::Scoped filters{PLVFILTERMANAGERPROCS{}};
    CountedOpener::ended = 0;
    PlvAttachmentManagerProcs::Scoped openers{
        {[]() -> IPlvOpenAttachmentFileManager* { return &g_opener; },
         [](IPlvOpenAttachmentFileManager* manager) { CountedOpener::ended += manager == &g_opener ? 1 : 0; }}};
    {
        CPlvEngine bare;
        // With an empty set of procedures there is nothing to make a filter manager, and the
        // getter answers null.
        EXPECT_EQ(bare._GetFilterManager(), nullptr);
        EXPECT_EQ(bare._GetOpenAttachmentFileManager(), &g_opener);
    }
    // The end procedure adds 1 only for the pointer that the make procedure gave, so the 1 shows
    // that the same manager was ended, and just once.
    EXPECT_EQ(CountedOpener::ended, 1);

    PlvFilesInstall();
    IPlvFilterLibrary* none = nullptr;
    PlvMapFilterLibrary::Scoped maps{none};
    {
        CPlvEngine engine;
        auto* manager = dynamic_cast<CPlvFilterManager*>(engine._GetFilterManager());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetFilterCount(PLVFILTER_KIND_IMPORT), 2u);
    }
    EXPECT_EQ(CPlvFilterEntry::_GetFilterItemRoot(), &PlvNativeTemplateFilterItem());
}

}  // namespace

namespace {

// The drawing library's motion behind the view layer's default motion; null while none
// is bound.
IPresentMotion* DefaultPresentMotion()
{
    // Null can come from either step: there is no default motion, or it has no drawing motion
    // bound. The tests that expect null accept both.
    CPlvDefaultMotion* motion = PlvGetDefaultMotion();
    return motion != nullptr ? motion->GetPresentMotion() : nullptr;
}

TEST(EnginePresent, TheFirstRequestStartsTheLibraryAndTheEngineShutsItDown)
{
    {
        CPlvEngine engine;
        IPresentEngine* present = engine.GetPresentEngine();
        ASSERT_NE(present, nullptr);
        EXPECT_EQ(present, PresentGetEngine());
        EXPECT_EQ(engine.GetPresentEngine(), present) << "made once";
        EXPECT_EQ(PresentGetEngine()->_GetBinDataManager(), engine._GetBinDataManager()) << "its picture source";
        IPresentGesture* gesture = PlvGetPresentGesture();
        ASSERT_NE(gesture, nullptr);
        ASSERT_NE(DefaultPresentMotion(), nullptr) << "the default motion takes the pointer";
        EXPECT_EQ(gesture->GetCurrentMotion(), DefaultPresentMotion());
    }
    // The engine's destructor has run at the closing brace. It has to unbind the motion, drop the
    // facade and stop the drawing engine, as the test calls none of this itself.
    EXPECT_EQ(DefaultPresentMotion(), nullptr) << "the motions go while the gesture exists";
    EXPECT_EQ(PresentGetEngine(), nullptr);
    EXPECT_FALSE(Present::Drawing::GetDrawingEngine().IsRunning());
}

// An engine that made no facade must not make one just to shut it down, so both lookups still
// answer null after its end.
TEST(EnginePresent, AnEngineThatNeverAskedLeavesTheLibraryAlone)
{
    {
        CPlvEngine engine;
    }
    EXPECT_EQ(DefaultPresentMotion(), nullptr);
    EXPECT_EQ(PresentGetEngine(), nullptr);
}

// A shape look as the records write it: the line's set under 0x7000, its width 0x7001.
constexpr uint32_t kLineItem = 0x7000;
constexpr uint32_t kLineWidthItem = 0x7001;

// Answers -1 for a look without a line set, which cannot be confused with the 300 the test
// expects.
int32_t LineWidth(const CKwzParameterSet& look)
{
    CKwzParameterSet line;
    return look.GetItemSet(kLineItem, line) ? line.GetInt(kLineWidthItem) : -1;
}

TEST(EnginePresent, ShapesMadeFromASetAreSharedReadBackAndReleased)
{
    CPlvEngine engine;
    CKwzParameterSet look(KwzCreateParameterSet(PLVSET_SHAPE), false);
    ASSERT_TRUE(engine.GetPresentShape(1, look.GetInterface())) << "the default shape";
    CKwzParameterSet line;
    ASSERT_TRUE(look.GetItemSet(kLineItem, line));
    // Guards the test itself: if the default width were already 300, the change below would not
    // give a shape different from the default.
    ASSERT_NE(line.GetInt(kLineWidthItem), 300);
    // line refers to the set inside look, not to a copy. The new width is not put back explicitly,
    // yet the shape made from look reads back with 300.
    line.SetInt(kLineWidthItem, PRESENT_CODE_LONG, 300);

    uint32_t id = 0;
    ASSERT_TRUE(engine.CreatePresentShape(look.GetInterface(), id));
    EXPECT_GT(id, 1u);
    uint32_t same = 0;
    ASSERT_TRUE(engine.CreatePresentShape(look.GetInterface(), same));
    EXPECT_EQ(same, id) << "an equal shape is shared";
    CKwzParameterSet back(KwzCreateParameterSet(PLVSET_SHAPE), false);
    ASSERT_TRUE(engine.GetPresentShape(id, back.GetInterface()));
    EXPECT_EQ(LineWidth(back), 300);

    EXPECT_TRUE(engine.ReleasePresentShape(id));
    // CreatePresentShape gave out this id twice, so it takes two releases, one for each call, and
    // both succeed.
    EXPECT_TRUE(engine.ReleasePresentShape(id));
    EXPECT_FALSE(engine.ReleasePresentShape(100000)) << "beyond the table";
    EXPECT_FALSE(engine.ReleasePresentShape(0xFFFFFFFF));

    struct Case {
        const char* name;
        IKwzParameterSet* set;
    };
    CKwzParameterSet empty(KwzCreateParameterSet(PLVSET_SHAPE), false);
    for (const Case& test : {Case{"no format", empty.GetInterface()}, Case{"no set", nullptr}}) {
        SCOPED_TRACE(test.name);
        // The start value of 7 makes the write visible: a failed call does not leave the id alone
        // but sets it to 1, the default shape.
        uint32_t kept = 7;
        EXPECT_FALSE(engine.CreatePresentShape(test.set, kept));
        EXPECT_EQ(kept, 1u) << "the default shape stays";
    }
    // A null target is refused even though shape 1 exists and was read at the top of the test.
    EXPECT_FALSE(engine.GetPresentShape(1, nullptr));
}

}  // namespace
