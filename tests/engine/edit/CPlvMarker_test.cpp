// The editing controller: its kinds and life, the update dispatch, undo grouping and the
// selection record, and keeping the controllers of one map in step.
#include "engine/edit/CPlvMarker.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/select/IPlvTextPosInfo.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/styles/support/StylesTestEnv.h"
#include "tests/engine/support/VirtualSlot.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Checks the editing controller against a real sheet and map, with small doubles for the undo
// manager, the selection item and the view. The factories installed by the fixture make the sheet
// build a StepUndoManager and the engine build real controllers, so the tests can read depth,
// trims and items directly. Most tests make one or more controllers on the shared map, act through
// one, and check the carets, the selection or the view of that one or of another. The engine lists
// the controllers it has made, and the fixture releases those still listed at the end.
IPlvUndoManager* NewStepUndo(CPlvSheet*)
{
    return new StepUndoManager();
}

// Makes the item that holds a selection in an undo step. The fixture installs it as the maker, and
// one test replaces it with none to reach the failing path.
IPlvUndoItemSelection* NewSelectionItem()
{
    return new SelectionItem();
}

// A sheet whose map is a central topic H with the children A, B, C, and the engine that
// makes and lists real controllers for it.
class MarkerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the undo factory is already in place when
    // the sheet is initialised here.
    MarkerTest()
    {
        EXPECT_TRUE(sheet._Init(nullptr));
        root = sheet._GetRootNerve();
        head = root->_GetHeadNeuron();
        a = Add("A");
        b = Add("B");
        c = Add("C");
        // The links are renewed after the last topic is in, so that they cover all four.
        root->_UpdateLink();
    }
    ~MarkerTest() override
    {
        // Walks a copy of the list, because a released controller takes itself out of
        // engine.markers and would upset a loop over the list itself.
        for (IPlvMarker* marker : std::vector<IPlvMarker*>(engine.markers))
            marker->Release();
    }

    CPlvNeuron* Add(const char*)
    {
        CPlvNeuron* topic = root->_CreateNeuron();
        // The last argument puts the topic behind the others; the scan test at the end reads them
        // back in the order A, B, C.
        EXPECT_TRUE(root->_GetTree()._Insert(root->_GetRootNerveCtx(), head, topic, 2));
        return topic;
    }
    // A null sheet argument stands for the fixture's sheet, so a controller without a sheet has to
    // be made through engine._NewMarker directly.
    CPlvMarker* Make(int kind, IPlvView* view = nullptr, IPlvSheet* on = nullptr)
    {
        return static_cast<CPlvMarker*>(engine._NewMarker(on != nullptr ? on : &sheet, view, kind, nullptr));
    }
    // The cast holds because the factory below makes each sheet's undo manager a StepUndoManager.
    StepUndoManager& Undo() { return *static_cast<StepUndoManager*>(sheet.GetUndoManager()); }

    // The three makers are declared before the engine and the sheet, so they are in place before
    // both are built and are taken away after both are gone.
    PlvUndoManagerFactory::Scoped undoFactory{NewStepUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvSelectionUndoMaker::Scoped selectionMaker{PLVSELECTIONUNDOMAKER{NewSelectionItem}};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* head = nullptr;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* c = nullptr;
};

TEST_F(MarkerTest, AProtectedSheetIsReadOnlyOutsideItsEditableFields)
{
    // "a", a field that may be edited around "b" (cells 1 to 8 and 10 to 17), "c".
    CPlvList* title = head->_GetMainTextList();
    // The brackets stand for the field's begin and end, which take eight cells each: "a" is cell
    // 0, the begin 1 to 8, "b" cell 9, the end 10 to 17 and "c" cell 18.
    WriteText(*title, title->_GetHeadPara(), L"a[!b]c");
    title->_UpdateParaInfo();
    root->_UpdateLink();
    CPlvMarker* marker = Make(PLV_MARKER_SHEET);
    EXPECT_FALSE(marker->_IsReadOnly()) << "the caret topic of an open sheet";
    sheet._SetSheetFlags(PLVSHEET_FLAG_PROTECTED);
    // The caret is still on a topic and not in its text, so the editable field cannot help.
    EXPECT_TRUE(marker->_IsReadOnly()) << "a topic of a protected sheet";
    // The carets 0, 9 and 18 are "a", "b" and "c": in front of the field, inside it and behind it.
    // The first row has the same caret as the second but no protection.
    const struct {
        const char* row;
        uint16_t flags;
        uint32_t caret;
        bool readOnly;
    } cases[] = {{"open sheet, plain text", 0, 0, false},
                 {"protected, plain text", PLVSHEET_FLAG_PROTECTED, 0, true},
                 {"protected, inside the field", PLVSHEET_FLAG_PROTECTED, 9, false},
                 {"protected, after the field", PLVSHEET_FLAG_PROTECTED, 18, true}};
    // In text mode the answer depends on the text caret, which each row sets anew.
    marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
    for (const auto& row : cases) {
        sheet._SetSheetFlags(row.flags);
        CPlvListPos2 caret;
        caret._Set(title, title->_GetHeadPara(), row.caret);
        marker->_GetRange()->_SetListPos(&caret, 1);
        EXPECT_EQ(marker->_IsReadOnly(), row.readOnly) << row.row;
    }
}

// Callers of other builds reach the operations by their place: each keeps its slot, the
// reserved ones included, which hold the later operations in place. A row is the
// operation and its number, counted from 3 after the three of IUnknown.
TEST(MarkerSlots, TheOperationsKeepTheirPlaces)
{
    struct Row {
        const char* name;
        std::ptrdiff_t number;
        // Signed, because a member that is not virtual is reported as a negative slot, which the
        // check below looks for.
        std::ptrdiff_t slot;
    };
// Takes the member's name as text for the messages, next to its expected number and its real slot.
#define PLV_SLOT(type, member, number) (Row{#member, number, PlvVirtualSlot(&type::member)})
    // The rows are a sample spread over the interface. A slot added or lost between two rows
    // shifts all the rows behind it, so a failure also narrows down where.
    const Row marker[] = {
        PLV_SLOT(IPlvMarker, _GetEngine, 3),
        PLV_SLOT(IPlvMarker, _GetMarkerType, 7),
        PLV_SLOT(IPlvMarker, _GetRange, 11),
        PLV_SLOT(IPlvMarker, _GetSignManagerHandler, 29),
        PLV_SLOT(IPlvMarker, _SetCtrlProperty, 59),
        PLV_SLOT(IPlvMarker, _UpdateFields, 72),
        PLV_SLOT(IPlvMarker, _CopySelectionFrom, 81),
        PLV_SLOT(IPlvMarker, _Reserved82, 82),
        PLV_SLOT(IPlvMarker, _GetMapContentKind, 83),
        PLV_SLOT(IPlvMarker, _GetSortManager, 87),
        PLV_SLOT(IPlvMarker, _Reserved88, 88),
        PLV_SLOT(IPlvMarker, _MoveToNextList, 89),
        PLV_SLOT(IPlvMarker, _GetClipboardTempImageFileNum, 107),
    };
    const Row textInfo[] = {
        PLV_SLOT(IPlvTextPosInfo, _GetTextPos, 3),      PLV_SLOT(IPlvTextPosInfo, _GetRangeTag, 24),
        PLV_SLOT(IPlvTextPosInfo, _Reserved25, 25),     PLV_SLOT(IPlvTextPosInfo, _Reserved26, 26),
        PLV_SLOT(IPlvTextPosInfo, _GetFirstObject, 27),
    };
#undef PLV_SLOT
    // The distance from the first row is compared, not the slot itself, so the way slots are
    // counted from the start does not matter. _GetRange, for example, must stand 11 - 3 = 8 places
    // behind _GetEngine.
    const auto keepTheirPlaces = [](const auto& rows) {
        for (const Row& row : rows) {
            // Checked first, since the distance from a negative slot would have no meaning.
            ASSERT_GE(row.slot, 0) << row.name << " is virtual";
            EXPECT_EQ(row.slot - rows[0].slot, row.number - rows[0].number) << row.name;
        }
    };
    keepTheirPlaces(marker);
    keepTheirPlaces(textInfo);
}

TEST_F(MarkerTest, EachKindEditsItsMapAndLeavesTheEngineListWhenReleased)
{
    CPlvMarker* sheetMarker = Make(PLV_MARKER_SHEET);
    ASSERT_NE(sheetMarker, nullptr);
    EXPECT_EQ(sheetMarker->_GetRootNerve(), root);
    EXPECT_EQ(sheetMarker->_GetRange()->_GetNeuron(), head) << "the caret starts at the central topic";
    EXPECT_EQ(sheetMarker->_GetRange()->_GetEditMode(), PLV_EDITMODE_TOPIC);

    // A controller of its own map: never the sheet's, and without history.
    IPlvMarker* own = engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr);
    ASSERT_NE(own, nullptr);
    // Both sides are checked: the map is not the sheet's, and yet there is one, with a central
    // topic of its own.
    EXPECT_NE(own->_GetRootNerve(), root);
    ASSERT_NE(own->_GetRootNerve(), nullptr);
    EXPECT_NE(own->_GetRootNerve()->_GetHeadNeuron(), nullptr);
    EXPECT_EQ(own->_GetSheet(), nullptr);
    EXPECT_EQ(own->_GetBook(), nullptr);
    EXPECT_EQ(own->_GetUndoManager(), nullptr);
    EXPECT_FALSE(own->_IsReadOnly());
    EXPECT_FALSE(own->_IsEncrypt());
    // Both values start at 7, so the zeros below show that the call wrote them and did not leave
    // them alone.
    signed char modified = 7;
    int state = 7;
    static_cast<CPlvMarker*>(own)->_IsSheetModified(&modified, &state);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(state, 0);
    EXPECT_TRUE(static_cast<CPlvMarker*>(own)->_BeginRecord(1)) << "nothing to record without a sheet";

    // A child shares the map and starts with the parent's selection.
    ASSERT_TRUE(sheetMarker->_GetRange()->_AddNeuronSel(b));
    IPlvMarker* child = sheetMarker->_CreateChildMarker();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->_GetMarkerType(), PLV_MARKER_CHILD);
    EXPECT_EQ(child->_GetRootNerve(), root);
    EXPECT_EQ(child->_GetView(), nullptr);
    CPlvNeuronSelMan<6>* copied = static_cast<CPlvRange*>(child->_GetRange())->_GetNeuronSelMan(false);
    ASSERT_NE(copied, nullptr);
    // The child's selection holds the same topic object as its parent's, because both work on one
    // map.
    EXPECT_EQ(copied->_GetNeuronSel(0)->m_neuron, b);

    // The three are the sheet's controller, the one with its own map and the child. Two releases
    // leave one.
    ASSERT_EQ(engine.markers.size(), 3u);
    child->Release();
    own->Release();
    EXPECT_EQ(engine.markers.size(), 1u) << "a released controller leaves the engine's list";
}

TEST_F(MarkerTest, UpdatesReachTheViewOfAViewControllerOnly)
{
    RecordingView view;
    CPlvMarker* viewMarker = Make(PLV_MARKER_VIEW, &view);
    // This one gets the same view as the first, so silence from it comes from its kind and not
    // from a missing view.
    CPlvMarker* sheetMarker = Make(PLV_MARKER_SHEET, &view);
    ASSERT_NE(viewMarker, nullptr);
    ASSERT_NE(sheetMarker, nullptr);
    // Clears what the making of the two controllers may have sent, so that the lists below hold
    // the tested updates alone.
    view.updates.clear();
    // The cast chooses the constructor that takes a list; a bare nullptr could fit more than one.
    // The 9 is the code the view is expected to record.
    CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 9, 0);
    EXPECT_EQ(viewMarker->_OnUpdate(&update), 5) << "the view's answer";
    EXPECT_EQ(sheetMarker->_OnUpdate(&update), 0);
    // Both controllers were given the update, but a single 9 arrived.
    EXPECT_EQ(view.updates, std::vector<int32_t>{9}) << "a sheet controller never forwards, even with a view";
    EXPECT_EQ(sheetMarker->_GetView(), &view);

    // Caret placements and selections of the range come through the controller too.
    view.updates.clear();
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(root, a, 0);
    // 5 is the answer of the recording view, so the range's own placement went through the
    // controller to the view and the answer came all the way back.
    EXPECT_EQ(viewMarker->_GetRange()->_SetTopicPos(&caret, 1), 5);
    EXPECT_EQ(view.updates, std::vector<int32_t>{PLVRANGE_UPDATE_CARET});
    EXPECT_EQ(sheetMarker->_GetSignManagerHandler(), sheetMarker->_GetSignManagerHandler()) << "made once";
}

TEST_F(MarkerTest, TheSelectionIsRecordedOncePerStepAndNotWhileReplaying)
{
    CPlvMarker* marker = Make(PLV_MARKER_SHEET);
    ASSERT_NE(marker, nullptr);
    // Having nothing to record counts as success, so callers need not look for a selection first.
    EXPECT_TRUE(marker->_RecordSelection()) << "no selection: nothing to record";
    EXPECT_TRUE(Undo().items.empty());
    ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(a));
    EXPECT_TRUE(marker->_RecordSelection());
    EXPECT_TRUE(marker->_RecordSelection());
    // Two calls in one step leave one item; a second would only repeat the selection the step
    // already begins with.
    EXPECT_EQ(Undo().items.size(), 1u) << "the step already starts with the selection";

    // From here the manager claims to be in the middle of an undo. The controller then hides it,
    // so that edits made by the replay are not recorded again.
    Undo().state = PLVUNDO_UNDOING;
    EXPECT_EQ(marker->_GetUndoManager(), nullptr);
    // True although no group was opened, so the code around an edit runs the same way during a
    // replay.
    EXPECT_TRUE(marker->_BeginRecord(1));
    marker->_EndRecord();
    EXPECT_EQ(Undo().begins, 0) << "nothing is grouped while a step replays";
}

TEST_F(MarkerTest, AFailedSelectionRecordClosesItsUndoGroup)
{
    CPlvMarker* marker = Make(PLV_MARKER_SHEET);
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(a));
    // Makes the next selection item fail as it is filled. The switch is static and outlives this
    // test, so it is set back right after the call.
    SelectionItem::s_initAnswer = false;
    EXPECT_FALSE(marker->_BeginRecord(1));
    SelectionItem::s_initAnswer = true;
    // A refusal must close the group it had opened: the caller sees false and will not call
    // _EndRecord, and a group left open would take in later edits.
    EXPECT_EQ(Undo().depth, 0) << "callers end no group after a refusal";
    // An item that was made but could not be filled leaves the history alone, unlike the missing
    // maker below, which trims it once.
    EXPECT_EQ(Undo().trims, 0);

    PlvSelectionUndoMaker::Scoped none{PLVSELECTIONUNDOMAKER{}};
    EXPECT_FALSE(marker->_BeginRecord(1));
    EXPECT_EQ(Undo().depth, 0);
    EXPECT_EQ(Undo().trims, 1) << "an item that cannot be made discards the history";

    // With 0 the group opens without recording the selection, so it works even now that no item
    // can be made. It stays open until _EndRecord.
    EXPECT_TRUE(marker->_BeginRecord(0));
    EXPECT_EQ(Undo().depth, 1);
    marker->_EndRecord();
    EXPECT_EQ(Undo().depth, 0);
}

TEST_F(MarkerTest, SelectionsAreCopiedOnlyBetweenControllersOfOneMap)
{
    CPlvMarker* first = Make(PLV_MARKER_SHEET);
    CPlvMarker* second = Make(PLV_MARKER_SHEET);
    // A controller with a map of its own, whose topics are not those selected by the other two.
    CPlvMarker* other = static_cast<CPlvMarker*>(engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr));
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(first->_GetRange()->_AddNeuronSel(b));
    ASSERT_TRUE(first->_GetRange()->_AddNeuronSel(c));
    EXPECT_FALSE(other->_CopySelectionFrom(first));
    // A refused copy must leave the target without a selection, not with pointers into the other
    // map.
    EXPECT_EQ(other->_GetRange()->_GetSelectionMode(), 0u);
    EXPECT_TRUE(second->_CopySelectionFrom(first));
    EXPECT_EQ(second->_GetRange()->_GetSelCount(), 2);
    // The caret's topic is the same too, and not just the two selected topics.
    EXPECT_EQ(second->_GetRange()->_GetNeuron(), first->_GetRange()->_GetNeuron());
}

// An edit through one controller: the other controller of the map keeps a caret and a
// selection that point at nothing removed.
TEST_F(MarkerTest, AnotherControllerFollowsATopicDeletion)
{
    CPlvMarker* first = Make(PLV_MARKER_SHEET);
    CPlvMarker* second = Make(PLV_MARKER_SHEET);
    CPlvRange* range = second->_GetRange();
    // A and B are selected and the caret goes to B, so deleting B tests three things: the caret
    // moves, B leaves the selection and A stays in it.
    ASSERT_TRUE(range->_AddNeuronSel(a));
    ASSERT_TRUE(range->_AddNeuronSel(b));
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(root, b, 0);
    range->_SetTopicPos(&caret, 1);
    ASSERT_EQ(range->_GetNeuron(), b);
    // Taken while B is still in the tree; the engine passes this position on to the controllers
    // that have to move off it.
    const CPlvNervePos deleted(root, b, 0);
    // Positions move off a topic before it leaves the tree.
    engine._DoAdjustingTopic(PLVADJUST_TOPIC_DELETED, deleted, first, nullptr);
    ASSERT_TRUE(root->_DeleteNeuron(root->_GetRootNerveCtx(), b, 0, nullptr));
    EXPECT_NE(range->_GetNeuron(), b);
    // One of the two selected topics is left, and the next line makes sure that it is A.
    ASSERT_EQ(range->_GetSelCount(), 1);
    EXPECT_EQ(range->_GetNeuronSelMan(false)->_GetNeuronSel(0)->m_neuron, a);
    // Taking B out of the tree did not free it here, so the test does, after the last comparison
    // that uses the pointer.
    delete b;

    range->_CancelSelection(true);
    ASSERT_TRUE(range->_AddNeuronSel(c));
    // C itself stays in the tree, but the notice says that its whole container is gone, so the
    // selection goes at once and not topic by topic.
    engine._DoAdjustingTopic(PLVADJUST_CONTAINER_GONE, CPlvNervePos(root, c, 0), first, nullptr);
    EXPECT_EQ(range->_GetSelectionMode(), 0u) << "a cleared map drops the selection";
}

// A topic gone from the map is a change to save, though no text is laid out anew for it:
// a window that asks the sheet offers to save before it closes.
TEST_F(MarkerTest, ATopicLeavingTheMapMarksTheSheetChanged)
{
    CPlvMarker* marker = Make(PLV_MARKER_SHEET);
    // Both start at 7, so the 0 below is a written answer that the sheet has no change yet.
    signed char modified = 7;
    int state = 7;
    marker->_IsSheetModified(&modified, &state);
    ASSERT_EQ(modified, 0);
    // The order matters: the controllers are told while C is still in the tree, then it is taken
    // out, then freed.
    engine._DoAdjustingTopic(PLVADJUST_TOPIC_DELETED, CPlvNervePos(root, c, 0), marker, nullptr);
    ASSERT_TRUE(root->_DeleteNeuron(root->_GetRootNerveCtx(), c, 0, nullptr));
    delete c;
    marker->_IsSheetModified(&modified, &state);
    // The same question was answered with 0 before the deletion, so the 1 comes from the topic
    // leaving and not from the sheet's setup.
    EXPECT_EQ(modified, 1);
}

TEST_F(MarkerTest, AResetPutsTheCaretAtTheMapsBeginningAndClearsThePasteFlags)
{
    CPlvMarker* marker = Make(PLV_MARKER_SHEET);
    CPlvRange* range = marker->_GetRange();
    ASSERT_TRUE(range->_AddNeuronSel(c));
    // Fills a reference point with the caret's position; it would otherwise have nothing for the
    // reset to clear.
    range->_GetRefPoint(0) = *range->_GetTopicPos();
    // Four flags are set at once: the reset has to clear the block and column ones and leave the
    // other two as they are.
    marker->_SetMarkerFlags(PLV_MARKER_FLAG_SHEET_OWNED | PLV_MARKER_FLAG_BLOCK | PLV_MARKER_FLAG_COLDEF |
                            PLV_MARKER_FLAG_QUIET_TEXT);
    marker->_OnReset();
    EXPECT_EQ(marker->_GetMarkerFlags(), PLV_MARKER_FLAG_SHEET_OWNED | PLV_MARKER_FLAG_QUIET_TEXT);
    EXPECT_EQ(range->_GetSelectionMode(), 0u);
    // The caret's topic is again the central one, where a new controller starts.
    EXPECT_EQ(range->_GetNeuron(), head);
    EXPECT_TRUE(range->_GetRefPoint(0)._GetNervePos()._IsNull());
}

// Asked through the interface, as the user-interface layer asks: each slot reaches the
// controller's own answer, not the interface's default.
TEST_F(MarkerTest, MapQueriesReadTheControllersMap)
{
    IPlvMarker* marker = Make(PLV_MARKER_SHEET);
    EXPECT_EQ(marker->_GetHeadNeuron(), head);
    // The controls of a map form a linked chain, and its two ends are read from the root's
    // context.
    EXPECT_EQ(marker->_GetFirstCtrl(), root->_GetRootNerveCtx()->m_linkHead);
    EXPECT_EQ(marker->_GetLastCtrl(), root->_GetRootNerveCtx()->m_linkTail);
    EXPECT_NE(marker->_GetFirstCtrl(), nullptr);
    EXPECT_EQ(marker->_GetMapMasterManager(), sheet._GetMapMasterManager());
    EXPECT_NE(marker->_GetMapMasterManager(), nullptr);
    EXPECT_FALSE(marker->_ExistTopicWithID(_GUID{})) << "the null GUID is never found";
    EXPECT_FALSE(marker->_IsBlankMap()) << "the sheet's map has topics";

    IPlvMarker* own = engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr);
    EXPECT_TRUE(own->_IsBlankMap()) << "a new map of its own is blank";
    EXPECT_EQ(own->_GetMapMasterManager(), nullptr) << "a map without a sheet has no masters";
    EXPECT_EQ(own->_GetFirstCtrl(), own->_GetRootNerve()->_GetRootNerveCtx()->m_linkHead);
    // This controller is given the sheet but, being of the kind without a view, does not work on
    // the sheet's map, so the map it reports is blank.
    IPlvMarker* bound = engine._NewMarker(&sheet, nullptr, PLV_MARKER_NOVIEW, nullptr);
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(bound->_IsBlankMap()) << "so is one for the sheet's settings";
}

TEST_F(MarkerTest, TheThemeColorIdIsTheSheets)
{
    // Provides the colour table that the new scheme is entered in further down.
    ThemeColorTableScope table;
    CPlvMarker* marker = Make(PLV_MARKER_SHEET);
    // Without a scheme of its own the sheet answers 0, which is why the new id must be above 0 to
    // be told apart.
    EXPECT_EQ(marker->_GetThemeColorID(), 0u);
    CKwzParameterSet colors(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    colors.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST, KWZ_PARAM_UINT64, 0x00FF000000123456ull);
    CPlvThemeColor scheme;
    scheme._SetDefault();
    ASSERT_TRUE(scheme._SetParameterSet(colors));
    const int32_t id = GetPlvThemeColorTbl()->_New(scheme);
    ASSERT_GT(id, 0);
    // The id is set on the sheet after the controller was made, so the controller has to ask the
    // sheet each time and not keep a copy.
    sheet._SetThemeColorID(static_cast<uint32_t>(id));
    EXPECT_EQ(marker->_GetThemeColorID(), static_cast<uint32_t>(id));
    sheet._SetThemeColorID(0);
    IPlvMarker* own = engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr);
    EXPECT_EQ(own->_GetThemeColorID(), 0u) << "a controller without a sheet";
}

TEST_F(MarkerTest, PositionInformationCopiesASavedRecordAndRefusesAStaleText)
{
    CPlvMarker* marker = Make(PLV_MARKER_SHEET);
    tagPLVTEXTPOS text;
    marker->_GetRange()->_GetCaretTextPos(&text);
    // -1 would mean that the caret is in no text, and then the record could not describe a place
    // to compare.
    ASSERT_NE(text.m_listID, -1) << "the caret starts in the central topic's text";
    CPlvTextPosInfo* info = marker->_CreateTextPosInfo(&text);
    ASSERT_NE(info, nullptr);
    // Mode 2 marks a record of a text position; the topic record further down answers 1.
    EXPECT_EQ(info->_GetMode(), 2);
    tagPLVTEXTPOS back;
    info->_GetTextPos(&back);
    // The three numbers, list, paragraph and index, come back as given, which shows that the saved
    // place was copied whole.
    EXPECT_EQ(back.m_listID, text.m_listID);
    EXPECT_EQ(back.m_paraNum, text.m_paraNum);
    EXPECT_EQ(back.m_index, text.m_index);
    EXPECT_TRUE(info->_IsTextPos(4)) << "at the caret begin of its paragraph";
    // The caller owns the information object and has to release it.
    info->Release();

    tagPLVTEXTPOS stale = text;
    // A list number this small map does not have, as in a record kept after its text was removed.
    // The answer is null, the same as for no record at all.
    stale.m_listID = 100000;
    EXPECT_EQ(marker->_CreateTextPosInfo(&stale), nullptr);
    EXPECT_EQ(marker->_CreateTextPosInfo(nullptr), nullptr);

    tagPLVNERVEPOS topic;
    // The topic is named by its number alone; the controller has to find it in its map, and the
    // result must be B itself.
    topic.m_neuronID = static_cast<int32_t>(b->_GetNeuronID());
    CPlvTopicPosInfo* topicInfo = marker->_CreateTopicPosInfo(&topic);
    ASSERT_NE(topicInfo, nullptr);
    EXPECT_EQ(topicInfo->_GetMode(), 1);
    EXPECT_EQ(topicInfo->_GetPos()._GetNeuron(), b);
    EXPECT_TRUE(topicInfo->_IsTopicPos(0)) << "on the root container";
    EXPECT_TRUE(topicInfo->_IsTopicPos(2)) << "an ordinary topic";
    topicInfo->Release();
}

}  // namespace

namespace {

// The walk and the topic scan use the same scan object one after the other, so the second also
// shows that nothing left over from the first gets in its way.
TEST_F(MarkerTest, TheScanIsMadeOnceAndWalksTheControllersMap)
{
    CPlvMarker* marker = Make(PLV_MARKER_SHEET);
    ASSERT_NE(marker, nullptr);
    IPlvScan* scan = marker->_GetScan();
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(marker->_GetScan(), scan) << "one scan for the controller's life";
    // The scan knows its controller, which is how it comes to the right map and caret.
    EXPECT_EQ(static_cast<CPlvScan*>(scan)->_GetMarker(), marker);

    ASSERT_TRUE(scan->_BeginMapWalk());
    std::vector<CPlvNeuron*> reached;
    // The step comes before the reading: _BeginMapWalk alone does not yet stand on a topic, and
    // the first step reaches the central one.
    while (scan->_NextMapWalk())
        reached.push_back(scan->_GetWalkTopic());
    // The central topic comes first and then its children in order, with no topic twice.
    EXPECT_EQ(reached, (std::vector<CPlvNeuron*>{head, a, b, c}));

    // From the caret on the central topic to the end of its branch: the whole map.
    ASSERT_TRUE(scan->_SetTopicRange(0x007, nullptr, nullptr));
    ASSERT_TRUE(scan->_BeginTopicScan(0, 0, 0, 0));
    // Emptied so that the second list is compared alone; otherwise it would hold eight topics.
    reached.clear();
    // A null topic ends the scan. Each result comes as the base type and is cast back to compare
    // it with the fixture's topics.
    while (CPlvSomaComponent* topic = scan->_NextTopic())
        reached.push_back(static_cast<CPlvNeuron*>(topic));
    EXPECT_EQ(reached, (std::vector<CPlvNeuron*>{head, a, b, c}));
}

}  // namespace
