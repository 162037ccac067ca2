/*
 * Runs sheets inside books made by BookWorld and checks what they hold, what they keep when
 * cleared or copied, and what they pass on to their book, engine and views. Test doubles stand in
 * for the views, the controllers and the undo manager and log calls they get. Several tests hang
 * locals or hooks on the world's engine or in global slots; the world outlives the test body, so
 * these are taken out again before the body ends.
 */
#include "engine/book/CPlvSheet.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvEngineUpdate.h"
#include "engine/styles/IPlvPageDef.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "foundation/KwzCharClass.h"
#include "storage/cfb/CKwzStorage.h"
#include "tests/engine/book/support/BookWorld.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

class SheetTest : public testing::Test {
protected:
    ViewContainerSlot views;
    BookWorld world;
};

// The undo manager a sheet owns: counts its suspensions and trims, and tells when it goes.
struct OwnedUndoLog {
    int suspended = 0;
    int trimmedAll = 0;
    int deleted = 0;
};
OwnedUndoLog g_ownedUndo;

// Counts in a global, since the deletion is checked when the manager itself is gone. The
// suspension count is a balance, up by one for a suspend and down by one for a resume, and a trim
// counts only when n is -1.
class OwnedUndoManager : public TestUndoManager {
public:
    ~OwnedUndoManager() override { ++g_ownedUndo.deleted; }
    void SuspendRecord(bool suspend) override { g_ownedUndo.suspended += suspend ? 1 : -1; }
    void TrimSteps(int32_t n) override { g_ownedUndo.trimmedAll += n == -1 ? 1 : 0; }
};

IPlvUndoManager* NewOwnedUndoManager(CPlvSheet*)
{
    return new OwnedUndoManager;
}

}  // namespace

TEST_F(SheetTest, ASheetOwnsItsUndoManagerAndStartsItSuspended)
{
    // The maker has to be in place before the sheet is added, as the sheet already has its undo
    // manager when AddSheet returns.
    PlvUndoManagerFactory::Scoped maker(&NewOwnedUndoManager);
    g_ownedUndo = OwnedUndoLog();
    CPlvBook* book = world.NewBook();
    CPlvSheet* sheet = world.AddSheet(book);
    ASSERT_NE(sheet->GetUndoManager(), nullptr);
    EXPECT_EQ(g_ownedUndo.suspended, 1);
    sheet->Clear();
    EXPECT_EQ(g_ownedUndo.trimmedAll, 1);
    book->DeleteSheet(-1);
    EXPECT_EQ(g_ownedUndo.deleted, 1);
}

TEST_F(SheetTest, ANewSheetIsEmptyUnchangedAndNumbered)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetSheetID(), 1u);
    EXPECT_STREQ(sheet->GetTitle(), L"");
    EXPECT_EQ(sheet->_GetViewZoomRatio(), 100u);
    EXPECT_EQ(sheet->GetShowHideFlag(), 0u);
    EXPECT_EQ(sheet->IsModified(), 0);
    EXPECT_TRUE(sheet->IsEmpty());
    EXPECT_NE(sheet->GetViewContainer(), nullptr) << "made by the installed maker";
    EXPECT_NE(sheet->GetSignManager(), nullptr);
    EXPECT_NE(sheet->GetPowerQueryManager(), nullptr);
    EXPECT_EQ(sheet->GetEngine(), &world.engine);
    EXPECT_NE(sheet->GetParameterSet(), nullptr);
}

TEST_F(SheetTest, ANewSheetsCentralTopicTakesItsMaster)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    ASSERT_NE(sheet, nullptr);
    CPlvNeuron* central = sheet->_GetRootNerve()->_GetHeadNeuron();
    ASSERT_NE(central, nullptr);
    auto* masters = dynamic_cast<CPlvMapMasterManager*>(sheet->_GetMapMasterManager());
    // Both the shape id of this level 0 master and a margin of its form have to turn up in the
    // central topic, so a link to the master alone would not pass.
    const CPlvTopicMaster* master = masters->_GetMapMaster()._GetTopicMaster(PLVMASTER_TOPIC, 0, false);
    ASSERT_NE(master, nullptr);
    EXPECT_NE(central->_GetTopicMasterInfo(), 0xFFFFFFFFu);
    EXPECT_EQ(central->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC), master->_GetNeuronShape()._GetNeuronShapeID());
    EXPECT_EQ(central->_GetInsideMargin(0), master->_GetNeuronForm()._GetInsideMargin(0));
}

TEST_F(SheetTest, UniqueTitlesNumberPastEveryOtherSheet)
{
    struct Row {
        const char* name;
        std::vector<std::wstring> others;
        const wchar_t* title;
        const wchar_t* expected;
    };
    // "main" equals "Main" apart from case and "Main (2)" is taken too, so the number goes up to
    // 3. A title that already ends in a number counts on from it: "Main (2)" gives "Main (3)",
    // with no second bracket. In "Map (x)" the bracket holds no number and is replaced, starting
    // at 1. In the last row "Map (2)" belongs to a sheet before the one named "Map", so a single
    // pass in sheet order would miss it.
    const Row rows[] = {
        {"free", {L"Main"}, L"Other", L"Other"},
        {"taken, any case", {L"Main", L"Main (2)"}, L"main", L"main (3)"},
        {"numbered", {L"Main (2)"}, L"Main (2)", L"Main (3)"},
        {"not a number", {L"Map (x)"}, L"Map (x)", L"Map (1)"},
        {"an earlier sheet has the new number", {L"Map (2)", L"Map"}, L"Map", L"Map (3)"},
    };
    for (const Row& row : rows) {
        // The second row leaves a "main (3)" behind, which would push the third past its "Main
        // (3)" if the rows shared a book.
        CPlvBook* book = world.NewBook();
        for (const std::wstring& other : row.others)
            world.AddSheet(book)->_SetTitle(other.c_str(), false);
        CPlvSheet* sheet = world.AddSheet(book);
        EXPECT_TRUE(sheet->SetTitle(row.title, 1)) << row.name;
        EXPECT_STREQ(sheet->GetTitle(), row.expected) << row.name;
    }
}

TEST_F(SheetTest, ALongTitleIsCutAndMarksSheetAndBookChanged)
{
    CPlvBook* book = world.NewBook(2);
    CPlvSheet* sheet = book->_GetSheet(1);
    const std::wstring longTitle(300, L't');
    sheet->SetTitle(longTitle.c_str(), 0);
    EXPECT_EQ(std::wcslen(sheet->GetTitle()), 255u);
    EXPECT_EQ(sheet->IsModified(), 1);
    EXPECT_EQ(book->IsModified(false), 1);

    // A long title that is taken stays unique: the number replaces its end.
    CPlvSheet* other = world.AddSheet(book);
    other->SetTitle(longTitle.c_str(), 1);
    EXPECT_EQ(std::wcslen(other->GetTitle()), 255u);
}

TEST_F(SheetTest, ModifiedStateOfASheetReachesItsBook)
{
    CPlvBook* book = world.NewBook(1);
    CPlvSheet* sheet = book->_GetSheet(0);
    sheet->_SetModifiedFlag(0);
    EXPECT_EQ(book->IsModified(false), 0);
    // The sheet keeps the value 2 as given, while the book answers only whether something changed
    // and so returns 1.
    sheet->_SetModifiedFlag(2);
    EXPECT_EQ(sheet->_IsModified(), 2u);
    EXPECT_EQ(book->IsModified(false), 1);
}

TEST_F(SheetTest, HostDataKeepsEightEntries)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    int value = 0;
    sheet->SetHostData(7, &value);
    // Indexes run from 0 to 7. Both -1 and 8 are dropped on writing and give null on reading, and
    // entry 0 staying null shows that 8 did not wrap round to it.
    sheet->SetHostData(-1, &value);
    sheet->SetHostData(8, &value);
    EXPECT_EQ(sheet->GetHostData(7), &value);
    EXPECT_EQ(sheet->GetHostData(0), nullptr);
    EXPECT_EQ(sheet->GetHostData(8), nullptr);
    EXPECT_EQ(sheet->GetHostData(-1), nullptr);
}

TEST_F(SheetTest, ClearKeepsIdentityTitleAndTheLastingFlags)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    sheet->_SetTitle(L"Plan", false);
    const _GUID uuid = sheet->_GetSheetUUID();
    // Together these make 0x5005; Clear drops 0x4 and 0x1000 and leaves 0x4001. The show/hide
    // flags are held apart from these and stay whole.
    sheet->SetSheetFlags(0x4001 | 0x4 | 0x1000);
    sheet->SetShowHideFlag(0x8);
    sheet->SetDirtyComment(true);
    sheet->SetModifiedComment(true);
    sheet->Clear();
    EXPECT_EQ(sheet->GetSheetFlags(), 0x4001);
    EXPECT_STREQ(sheet->GetTitle(), L"Plan");
    EXPECT_TRUE(PlvIsEqualGUID(sheet->_GetSheetUUID(), uuid));
    EXPECT_EQ(sheet->GetShowHideFlag(), 0x8u);
    EXPECT_EQ(sheet->IsModified(), 0);
    EXPECT_FALSE(sheet->IsDirtyComment());
    EXPECT_FALSE(sheet->IsModifiedComment());
    EXPECT_EQ(world.engine.resetRoots, (std::vector<CPlvRootNerve*>{sheet->_GetRootNerve()}));
}

TEST_F(SheetTest, ClearGivesTheMapMasterItsDefaults)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    auto* masters = dynamic_cast<CPlvMapMasterManager*>(sheet->_GetMapMasterManager());
    ASSERT_NE(masters, nullptr);
    // This reference is used again after Clear, so Clear has to reset the master in place; a newly
    // made one would leave it dangling.
    CPlvMapMaster& master = masters->_GetMapMaster();
    ASSERT_EQ(master._GetLevelCount(PLVMASTER_TOPIC), 1u);
    ASSERT_TRUE(master.AddLevelMaster(false, PLVMASTER_TOPIC, 1, nullptr));
    master._SetBoundary(PLVMAPMASTER_BOUNDARY_SUMMARY);
    sheet->Clear();
    EXPECT_EQ(master._GetLevelCount(PLVMASTER_TOPIC), 1u);
    EXPECT_EQ(master._GetBoundary(), PLVMAPMASTER_BOUNDARY_TRUMPET);
}

TEST_F(SheetTest, PageSetupAnswersTheLaidOutSizeOfTheSheetsMap)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    sheet->_GetRootNerve()->_SetNerveRealWidth(12000);
    sheet->_GetRootNerve()->_SetNerveRealHeight(8000);
    IPlvPageDef* page = sheet->GetPageDef();
    // The sizes come from the root nerve of the sheet that is passed in, not from the page setup
    // itself, so without a sheet the answer is 0.
    EXPECT_EQ(page->GetNerveRealWidth(sheet), 12000);
    EXPECT_EQ(page->GetNerveRealHeight(sheet), 8000);
    EXPECT_EQ(page->GetNerveRealWidth(nullptr), 0);
    EXPECT_EQ(page->GetNerveRealHeight(nullptr), 0);
}

TEST_F(SheetTest, TheMapReachesItsBooksStorageAndWithoutASheetTheEnginesOne)
{
    CKwzStorage attached;
    CKwzStorage temporary;
    world.engine.tempStorage = &attached;
    CPlvBook* book = world.NewBook();
    CPlvSheet* sheet = world.AddSheet(book);
    book->_AttachTempStorage();
    // The engine's storage is swapped after the book attached the first one, so the two can be
    // told apart: a map in a book stays with the attached one, and a context without a sheet takes
    // whatever the engine has now.
    world.engine.tempStorage = &temporary;
    EXPECT_EQ(sheet->_GetRootNerve()->_GetRootNerveCtx()->_GetStorage(), &attached);
    CPlvRootNerveCtx sheetless(nullptr, nullptr);
    EXPECT_EQ(sheetless._GetStorage(), &temporary);
    world.engine.tempStorage = nullptr;
}

TEST_F(SheetTest, DeleteViewAndIdleGoToTheViewContainer)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    // Adding the sheet made one container, the one asked below. The -1 and the idle code reach it
    // unchanged, and with no view set there is no marker to give.
    ASSERT_EQ(views.made.size(), 1u);
    sheet->DeleteView(-1);
    sheet->_OnIdle(0);
    EXPECT_EQ(views.made[0]->removed, (std::vector<int32_t>{-1}));
    EXPECT_EQ(views.made[0]->idleCodes, (std::vector<int32_t>{0}));
    EXPECT_EQ(sheet->_GetActiveMarker(), nullptr);
    EXPECT_EQ(sheet->_GetMarker(), nullptr);
}

TEST_F(SheetTest, ControllerIsTheFirstViewsElseTheEnginesOneOnThisMap)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    TestMarker elsewhere;
    TestMarker onMap;
    onMap.root = sheet->_GetRootNerve();
    // The marker off this map comes first, so simply taking the engine's first one would fail.
    // GetMarker falls back to this list; the active marker comes from a view and stays null until
    // one is shown.
    world.engine.markers = {&elsewhere, &onMap};
    EXPECT_EQ(sheet->_GetActiveMarker(), nullptr);
    EXPECT_EQ(sheet->GetMarker(), &onMap);

    TestMarker ofView;
    MarkerViews shown;
    shown.view.marker = &ofView;
    views.target = &shown;
    EXPECT_EQ(sheet->GetActiveMarker(), &ofView);
    EXPECT_EQ(sheet->GetMarker(), &ofView);
    views.target = nullptr;
    world.engine.markers.clear();
}

namespace {

std::vector<int32_t> g_updates;
void RecordUpdate(const CPlvUpdateCtx& ctx)
{
    g_updates.push_back(ctx._GetKind());
}

}  // namespace

TEST_F(SheetTest, RemoveRangeTagsTakesOnlyTheMemoryKindAskedFor)
{
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    CPlvList* text = sheet->_GetRootNerve()->_GetHeadNeuron()->_GetMainTextList();
    ASSERT_NE(text, nullptr);
    CKwzPara* para = text->_GetHeadPara();
    ASSERT_TRUE(para->_SetRangeTag(0, 1, CKwzRangeTagBuf::_MakeTag(200, 1)));
    ASSERT_TRUE(para->_SetRangeTag(0, 1, CKwzRangeTagBuf::_MakeTag(201, 1)));
    g_updates.clear();
    // Installed after the tags are set, so the log holds only what RemoveRangeTags sends.
    const PLVENGINEUPDATEPROC previous = PlvEngineUpdateProc::Install(RecordUpdate);

    EXPECT_FALSE(sheet->RemoveRangeTags(127));
    EXPECT_FALSE(sheet->RemoveRangeTags(202));
    EXPECT_TRUE(g_updates.empty());
    EXPECT_TRUE(sheet->RemoveRangeTags(200));
    EXPECT_EQ(para->_FindRangeTagType(200), 0u);
    EXPECT_NE(para->_FindRangeTagType(201), 0u);
    // The whole removal sends a single update of kind 5. With the tag gone, a second call for 200
    // finds nothing and answers false.
    EXPECT_EQ(g_updates, (std::vector<int32_t>{5}));
    EXPECT_FALSE(sheet->RemoveRangeTags(200));
    PlvEngineUpdateProc::Install(previous);
}

TEST_F(SheetTest, CopyFromTakesAnotherSheetsFlagsAndMap)
{
    CPlvBook* book = world.NewBook();
    CPlvSheet* source = world.AddSheet(book);
    CPlvSheet* target = world.AddSheet(book);
    source->SetSheetFlags(0x4001);
    source->_SetShowHideFlag(0x20);
    TestRange range;
    TestMarker controller;
    controller.root = target->_GetRootNerve();
    controller.range = &range;
    world.engine.markers = {&controller};

    // A sheet cannot be copied onto itself, and 99 is no sheet's id. Both must be refused before
    // anything is touched, which the flags and the empty call log show.
    EXPECT_FALSE(target->CopyFrom(target->GetSheetID()));
    EXPECT_FALSE(target->CopyFrom(99));
    EXPECT_EQ(target->GetSheetFlags(), 0);
    EXPECT_EQ(range.calls, "") << "a refused copy leaves the caret";
    EXPECT_TRUE(target->CopyFrom(source->GetSheetID()));
    EXPECT_EQ(target->GetSheetFlags(), 0x4001);
    EXPECT_EQ(target->GetShowHideFlag(), 0x20u);
    // Fetched after the copy, because the copy may replace the map's topics and one taken earlier
    // could be gone.
    CPlvNeuron* central = target->_GetRootNerve()->_GetHeadNeuron();
    EXPECT_TRUE(PlvIsEqualGUID(central->_GetInstUUID(), source->_GetRootNerve()->_GetHeadNeuron()->_GetInstUUID()))
        << "the map is an exact copy";

    // The controller's selection collapsed, its caret at the start of the copied text of
    // this sheet's own map.
    EXPECT_EQ(range.calls, "RP");
    EXPECT_EQ(range.caretFlags, PLV_CARET_NOTIFY_FRESH);
    EXPECT_EQ(range.caret._GetNervePos()._GetNerve(), target->_GetRootNerve());
    EXPECT_EQ(range.caret._GetNervePos()._GetNeuron(), central);
    EXPECT_EQ(range.caret._GetListPos()._GetList(), central->_GetMainTextList());
    ASSERT_NE(central->_GetMainTextList(), nullptr);
    EXPECT_EQ(range.caret._GetListPos()._GetPara(), central->_GetMainTextList()->_GetHeadPara());
    world.engine.markers.clear();
}
