// The controller's numbered commands on selected shape objects: what each collects, the
// z-order moves, text wrap, locking and unlocking, and the items they record; property
// sets that keep a drawing where it stands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeObjectList.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/text/list/PLVPGLO.h"
#include "engine/undo/PLVUNDOITEMINFO.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/PlvShapeObjectUndoItems.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/MarkerTextFixture.h"
#include "tests/engine/edit/support/ShapeObjectLayout.h"
#include "tests/engine/model/support/ShapeTestKinds.h"

namespace {

// The codes the recorded steps answer with. The tests compare lists of them to see which steps
// were made and in what order.
constexpr uint32_t kSola = 0x736F6C61;
constexpr uint32_t kSozo = 0x736F7A6F;
constexpr uint32_t kSpsc = 0x73707363;
constexpr uint32_t kCtpr = 0x63747072;
constexpr uint32_t kSoap = 0x736F6170;
constexpr uint32_t kSops = 0x736F7073;

// What the shape-object items were given.
struct Recorded {
    // The code decides what the three numbers mean. kSola has the z-order, the old and the new
    // wrap; kSozo the old z-order, the target and the count; kSoap and kSops the z-order and two
    // differences; kSpsc the command and the number of objects.
    uint32_t code;
    int32_t first;
    int32_t second;
    int32_t third;
};
// The makers are plain functions that carry no state of the test, so the items reach the list
// through this global. It is set while a fixture exists, and Note follows it without a test.
std::vector<Recorded>* g_recorded = nullptr;

template <class I, uint32_t Code>
class RecordingItem : public PlvTestUndoItem<I> {
public:
    uint32_t GetTypeCode() override { return Code; }

protected:
    // Answers true in every case, so the command takes the item as properly made and goes on.
    static bool Note(int32_t first, int32_t second, int32_t third)
    {
        g_recorded->push_back(Recorded{Code, first, second, third});
        return true;
    }
};
class LayerItem : public RecordingItem<IPlvUndoItemShapeObjectLayer, kSola> {
public:
    bool _Init(IPlvMarker*, CPlvShapeObject* object, uint32_t oldWrap, uint32_t newWrap) override
    {
        // The z-order serves as the object's name in the records, because the fixture gives each
        // object its index as z-order.
        return Note(object->_GetZOrder(), static_cast<int32_t>(oldWrap), static_cast<int32_t>(newWrap));
    }
};
class ZOrderItem : public RecordingItem<IPlvUndoItemShapeObjectZOrder, kSozo> {
public:
    bool _Init(IPlvMarker*, int32_t oldZOrder, int32_t target, int32_t count) override
    {
        return Note(oldZOrder, target, count);
    }
};
class AlignItem : public RecordingItem<IPlvUndoItemShapeObjectAlign, kSoap> {
public:
    bool _Init(IPlvMarker*, CPlvShapeObject* object, const CKwzPoint& before, const CKwzPoint& after) override
    {
        // The difference is stored and not the two positions, so a row can state just how far an
        // object moved.
        return Note(object->_GetZOrder(), static_cast<int32_t>(after.x - before.x),
                    static_cast<int32_t>(after.y - before.y));
    }
};
class PosSizeItem : public RecordingItem<IPlvUndoItemShapeObjectPosSize, kSops> {
public:
    bool _Init(IPlvMarker*, CPlvShapeObject* object, int32_t oldFirst, int32_t oldSecond, int32_t newFirst,
               int32_t newSecond, bool position) override
    {
        // The same item serves for moves and for resizes, and this flag tells them apart. The test
        // says beforehand which of the two it expects.
        EXPECT_EQ(position, s_position);
        return Note(object->_GetZOrder(), newFirst - oldFirst, newSecond - oldSecond);
    }
    // Static, so the value lasts beyond a test. A test that sets it to false has to set it back to
    // true.
    inline static bool s_position = true;
};
class PosSizeConItem : public RecordingItem<IPlvUndoItemShapeObjectPosSizeCon, kSpsc> {
public:
    bool _Init(IPlvMarker*, uint32_t id, uint32_t count) override
    {
        return Note(static_cast<int32_t>(id), static_cast<int32_t>(count), 0);
    }
};

IPlvUndoItemSelection* NewSelection()
{
    return new SelectionItem();
}

// Four generic shape objects with a drawing in A's title, z-orders 0 to 3, all floating on page 1: P0 and
// P1 overlap, P2 and P3 stand elsewhere on the page.
class ShapeObjectCommandTest : public MarkerTextTest {
protected:
    ShapeObjectCommandTest()
    {
        g_recorded = &recorded;
        CPlvList* title = Write(L"abcd");
        for (int i = 0; i < 4; ++i) {
            auto* object = new CPlvGenShapeObject();
            EXPECT_TRUE(object->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
            auto* drawing = new AcceptingDrawing();
            drawing->_InitCtrl(nullptr, nullptr);
            drawing->_InitSize(1000, 1000);
            object->_SetRootComponent(drawing);
            // A control takes up KWZ_CTRL_CHAR_UNITS in the text, so object i is inserted right
            // behind the i objects before it. The four stand in index order ahead of the letters.
            EXPECT_TRUE(title->_InsertCtrlEx(Para(0), static_cast<uint32_t>(i) * KWZ_CTRL_CHAR_UNITS, object));
            object->_SetZOrder(i);
            // Placed on the page, free of the paragraph.
            object->_SetFlowWithText(false);
            object->_SetVertRelTo(PLVSO_REL_PAGE);
            object->_SetHorzRelTo(PLVSO_REL_PAGE);
            objects.push_back(object);
        }
        Place();
        Relink();
    }
    // Where the layout would put the objects; a move drops the placement until the next
    // layout, so a test places them again before each command.
    void Place()
    {
        // Four squares of 1000. The first two share the area from 500 to 1000 in both directions,
        // while the others start at 5000 and 8000 and overlap nothing.
        const CKwzRect rects[] = {
            {0, 0, 1000, 1000}, {500, 500, 1500, 1500}, {5000, 100, 6000, 1100}, {8000, 0, 9000, 1000}};
        for (size_t i = 0; i < objects.size(); ++i)
            ShapeObjectLayout::Place(objects[i], rects[i]);
    }
    ~ShapeObjectCommandTest() override { g_recorded = nullptr; }

    // The order of the list counts: commands that need a reference take the first object selected.
    void Select(std::initializer_list<int> which)
    {
        for (int i : which)
            ASSERT_TRUE(marker->_GetRange()->_SelectCtrl(objects[static_cast<size_t>(i)]));
    }
    // The objects by z-order, as their indices.
    std::vector<int> Stack() const
    {
        // The z-orders have to be 0 to 3 without a gap or repeat, as they are used as indices. If
        // object 0 has z-order 1 and object 1 has 0, the result is {1, 0, 2, 3}, read from the
        // bottom up.
        std::vector<int> order(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            order[static_cast<size_t>(objects[i]->_GetZOrder())] = static_cast<int>(i);
        return order;
    }
    void ClearHistory()
    {
        // The history holds a reference to each item, so they are released before the list forgets
        // them.
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
    }
    std::vector<uint32_t> Codes()
    {
        std::vector<uint32_t> codes;
        for (IPlvUndoItem* item : Undo().items)
            codes.push_back(item->GetTypeCode());
        return codes;
    }

    std::vector<CPlvGenShapeObject*> objects;
    std::vector<Recorded> recorded;
    PlvSelectionUndoMaker::Scoped selectionMaker{PLVSELECTIONUNDOMAKER{NewSelection}};
    // The makers left out here stay empty, so a step of another kind could not be made through
    // this table. The property steps with kCtpr come from elsewhere.
    PlvShapeObjectUndoMaker::Scoped shapeMaker{PLVSHAPEOBJECTUNDOMAKER{
        .newShapeObjectLayer = []() -> IPlvUndoItemShapeObjectLayer* { return new LayerItem(); },
        .newShapeObjectAlign = []() -> IPlvUndoItemShapeObjectAlign* { return new AlignItem(); },
        .newShapeObjectPosSize = []() -> IPlvUndoItemShapeObjectPosSize* { return new PosSizeItem(); },
        .newShapeObjectPosSizeCon = []() -> IPlvUndoItemShapeObjectPosSizeCon* { return new PosSizeConItem(); },
        .newShapeObjectZOrder = []() -> IPlvUndoItemShapeObjectZOrder* { return new ZOrderItem(); }}};
};

TEST_F(ShapeObjectCommandTest, CollectionFollowsTheCommand)
{
    // Each of the three objects is given one property that some command skips, and object 0 has
    // none. The counts can then be worked out: text wrap 2 leaves out 1 and 2, which makes two,
    // and locking leaves out 3, which makes three.
    objects[1]->_SetTreatAsChar(true);
    objects[2]->_SetTextWrap(2);
    objects[3]->_SetLock(true);
    Select({0, 1, 2, 3});
    struct Case {
        const char* name;
        uint32_t id;
        int64_t count;
    };
    const Case cases[] = {
        {"z-order takes every shape object", 40493, 4},
        {"text wrap 2 skips the inline object and the one already wrapped so", 40498, 2},
        {"text wrap 0 skips the inline object", 40500, 3},
        {"lock skips the locked object", 40539, 3},
        {"alignment leaves the inline object out", 40517, 3},
        {"unlock needs no selection", 40540, 1},
        {"nudge takes every shape object", 40528, 4},
    };
    for (const Case& row : cases) {
        // A fresh list for each row, as the count is compared with what one command collects.
        CPlvShapeObjectList list(marker);
        EXPECT_EQ(marker->_CollectShapeObjects(row.id, &list), row.count) << row.name;
        // With 1 as its first argument the command tells whether it has something to work on and
        // changes nothing. That is why locking in one row does not affect the rows after it, and
        // why the history is still empty at the end.
        EXPECT_EQ(marker->_ShapeObjectCommand(1, row.id), row.count != 0) << row.name;
    }
    CPlvShapeObjectList list(marker);
    ASSERT_EQ(marker->_CollectShapeObjects(40493, &list), 4);
    // Selected as 0, 1, 2, 3, the list reads 1, 2, 3, 0. The first selected moves to the end and
    // the others keep their order.
    EXPECT_EQ(list._GetAt(3), objects[0]) << "the first selected is the reference, last";
    EXPECT_EQ(list._GetAt(0), objects[1]);

    marker->_GetRange()->_CancelSelection(true);
    Select({1, 0, 2});
    // Alignment cannot use an inline object as its reference, so the whole command collects
    // nothing, even though the other two objects would do.
    EXPECT_EQ(marker->_CollectShapeObjects(40517, nullptr), 0) << "an inline object selected first";
    EXPECT_EQ(marker->_CollectShapeObjects(40491, nullptr), 3) << "is taken by the probe";
    // Object 2 now shows on another page than object 0, and positions on two pages cannot be
    // aligned with each other.
    objects[2]->_GetPlacementAt(0)->_SetPageShown(2);
    EXPECT_EQ(marker->_CollectShapeObjects(40520, nullptr), 0) << "objects on two pages";

    marker->_GetRange()->_CancelSelection(true);
    EXPECT_EQ(marker->_CollectShapeObjects(40493, nullptr), 0) << "nothing selected";
    EXPECT_FALSE(marker->_ShapeObjectCommand(0, 40493));
    EXPECT_TRUE(Undo().items.empty()) << "no recording level without objects";
}

TEST_F(ShapeObjectCommandTest, MembersCalledDirectlyRefuseWhatTheyCannotTake)
{
    // The numbered command never gets this far with an empty collection, but these members can be
    // called by themselves and so need their own checks.
    CPlvShapeObjectList empty(marker);
    EXPECT_FALSE(marker->_ChangeShapeObjectZOrder(empty, 40495));
    EXPECT_FALSE(marker->_AlignShapeObjectsVert(empty, 40517));
    EXPECT_FALSE(marker->_DistributeShapeObjects(empty, 40523));
    EXPECT_FALSE(marker->_SameSizeShapeObjects(empty, 40527));
    EXPECT_FALSE(marker->_SelectNextShapeObject(empty, true));
    CPlvShapeObjectList two(marker);
    ASSERT_TRUE(two._Add(objects[0]));
    ASSERT_TRUE(two._Add(objects[1]));
    // The two outermost objects stay where they are in a distribution, so with two there would be
    // nothing to move.
    EXPECT_FALSE(marker->_DistributeShapeObjects(two, 40524)) << "fewer than three objects";
    // The member works out the wrap from the command's number, so a z-order number must be refused
    // and not turned into a wrap.
    EXPECT_FALSE(marker->_SetShapeObjectTextWrap(two, 40493)) << "not a wrap command";
    EXPECT_TRUE(recorded.empty());
}

TEST_F(ShapeObjectCommandTest, ZOrderMovesPastTheOverlappingObject)
{
    struct Case {
        const char* name;
        std::initializer_list<int> selected;
        uint32_t id;
        std::vector<int> stack;
        // The items expected: the old z-order, the target and the number of objects. The target
        // counts places in the stack before the move, so object 0 going just above object 1 has
        // target 2 and ends at 1, and 4 means the very top.
        std::vector<Recorded> items;
    };
    // To the front with two objects goes in two moves. Object 0 leaves place 0 for the top, giving
    // 1, 2, 3, 0; object 1 is now at place 0 and goes to the top in turn, giving 2, 3, 0, 1. Hence
    // both items have 0 as the old z-order.
    const Case cases[] = {
        {"forward past the one overlapping object above", {0}, 40495, {1, 0, 2, 3}, {{kSozo, 0, 2, 4}}},
        {"forward with none overlapping: one place up", {2}, 40495, {0, 1, 3, 2}, {{kSozo, 2, 4, 4}}},
        {"backward below the overlapping object", {1}, 40496, {1, 0, 2, 3}, {{kSozo, 1, 0, 4}}},
        {"to the front keeps the selection's order", {1, 0}, 40493, {2, 3, 0, 1}, {{kSozo, 0, 4, 4}, {kSozo, 0, 4, 4}}},
        {"to the back", {3}, 40494, {3, 0, 1, 2}, {{kSozo, 3, 0, 4}}},
        {"the top object to the front records nothing", {3}, 40493, {0, 1, 2, 3}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The row before has changed the stack, so z-orders are made equal to the indices again.
        for (int i = 0; i < 4; ++i)
            objects[static_cast<size_t>(i)]->_SetZOrder(i);
        recorded.clear();
        ClearHistory();
        marker->_GetRange()->_CancelSelection(true);
        Select(row.selected);
        ASSERT_TRUE(marker->_ShapeObjectCommand(0, row.id));
        EXPECT_EQ(Stack(), row.stack);
        ASSERT_EQ(recorded.size(), row.items.size());
        for (size_t i = 0; i < recorded.size(); ++i) {
            EXPECT_EQ(recorded[i].first, row.items[i].first) << "old z-order of item " << i;
            EXPECT_EQ(recorded[i].second, row.items[i].second) << "target of item " << i;
            EXPECT_EQ(recorded[i].third, row.items[i].third) << "count of item " << i;
        }
        // This holds for the last row as well: nothing moves there and no z-order item is made,
        // but the selection is recorded all the same.
        EXPECT_EQ(Codes().front(), PLVUNDO_SELECTION) << "the selection heads the group";
    }
}

TEST_F(ShapeObjectCommandTest, TextWrapRecordsEachChangedObject)
{
    objects[1]->_SetTreatAsChar(true);
    Select({0, 1, 2});
    // The commands 40498, 40500 and 40501 stand for the wraps 2, 0 and 4.
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40501));
    for (int i : {0, 2})
        EXPECT_EQ(objects[static_cast<size_t>(i)]->_GetTextWrap(), 4u);
    EXPECT_NE(objects[1]->_GetTextWrap(), 4u) << "an inline object keeps its wrap";
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{PLVUNDO_SELECTION, kSola, kSola}));
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].third, 4);
    // Objects 0 and 2 have wrap 4 and object 1 is inline, so the collection is empty and the probe
    // answers false.
    EXPECT_FALSE(marker->_ShapeObjectCommand(1, 40501)) << "every object has that wrap now";

    // From here on no layer item can be made. Wrap 0 would change objects 0 and 2, so the command
    // does reach the point where it needs one.
    PlvShapeObjectUndoMaker::Scoped none{PLVSHAPEOBJECTUNDOMAKER{}};
    const int trims = Undo().trims;
    EXPECT_FALSE(marker->_ShapeObjectCommand(0, 40500));
    // A change that cannot be recorded cannot be undone, and older steps would no longer fit the
    // map. The command therefore fails and has the history trimmed once.
    EXPECT_EQ(Undo().trims, trims + 1) << "an item that cannot be made takes the history";
}

TEST_F(ShapeObjectCommandTest, LockAndUnlockThroughTheControlProperties)
{
    EXPECT_FALSE(marker->_ShapeObjectCommand(0, 40540)) << "nothing is locked";
    Select({0, 2});
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40539));
    EXPECT_TRUE(objects[0]->_GetLock());
    EXPECT_TRUE(objects[2]->_GetLock());
    EXPECT_FALSE(objects[1]->_GetLock());
    EXPECT_EQ(marker->_GetRange()->_GetSelectionMode(), 0u) << "the selection is cancelled";
    // Locking is done as a change of the control's properties, so there is one kCtpr for each
    // object and no item from the shape-object makers.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{PLVUNDO_SELECTION, kCtpr, kCtpr}));

    // Locking has cancelled the selection, and unlocking works without one: it looks for locked
    // objects by itself and frees both.
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40540));
    for (CPlvGenShapeObject* object : objects)
        EXPECT_FALSE(object->_GetLock());
}

// Each row: the selection (the first selected the reference), the command, and for each
// object that moved its z-order (= index) and how far its offsets went.
TEST_F(ShapeObjectCommandTest, AlignmentAndDistributionMoveTowardTheReference)
{
    struct Case {
        const char* name;
        std::initializer_list<int> selected;
        uint32_t id;
        // The moves follow from the placed squares. For the bottoms the reference, object 1, ends
        // at 1500: object 0 ends at 1000 and goes down 500, object 2 ends at 1100 and goes down
        // 400. For the middles, object 1 has its centre at 1000 and the reference at 500, so it
        // goes up 500.
        std::vector<Recorded> moves;
    };
    // Across, the objects span 0 to 9000 and fill 3000 of it, which leaves two gaps of 3000;
    // object 2 has to start at 4000 and moves by -1000. Down, the objects overlap, so centres are
    // used: the outer ones are at 500 and 1000, the middle one belongs at 750, and object 2 at 600
    // moves by 150.
    const Case cases[] = {
        {"tops to the reference's top", {1, 0}, 40517, {{kSoap, 0, 0, 500}}},
        {"middles", {0, 1}, 40518, {{kSoap, 1, 0, -500}}},
        {"bottoms", {1, 0, 2}, 40519, {{kSoap, 0, 0, 500}, {kSoap, 2, 0, 400}}},
        {"left edges", {0, 1}, 40520, {{kSoap, 1, -500, 0}}},
        {"right edges", {3, 2}, 40522, {{kSoap, 2, 3000, 0}}},
        {"horizontally: equal gaps, the outermost two stay", {0, 2, 3}, 40524, {{kSoap, 2, -1000, 0}}},
        {"vertically: overlapping objects spread by their centres", {2, 1, 0}, 40523, {{kSoap, 2, 0, 150}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        recorded.clear();
        ClearHistory();
        // The moves of the row before dropped the placements, and the distances are worked out
        // from the placed squares.
        Place();
        marker->_GetRange()->_CancelSelection(true);
        Select(row.selected);
        ASSERT_TRUE(marker->_ShapeObjectCommand(0, row.id));
        ASSERT_EQ(recorded.size(), row.moves.size());
        for (size_t i = 0; i < recorded.size(); ++i) {
            EXPECT_EQ(recorded[i].code, row.moves[i].code);
            EXPECT_EQ(recorded[i].first, row.moves[i].first) << "which object";
            EXPECT_EQ(recorded[i].second, row.moves[i].second) << "horizontal move";
            EXPECT_EQ(recorded[i].third, row.moves[i].third) << "vertical move";
        }
        for (const Recorded& move : row.moves) {
            CPlvShapeObject* object = objects[static_cast<size_t>(move.first)];
            // The offsets start at 0 although the squares do not, so after the command an offset
            // is exactly the distance moved. They go back to 0 below so that the next row can rely
            // on the same.
            EXPECT_EQ(object->_GetHorzOffset(), move.second) << "object " << move.first;
            EXPECT_EQ(object->_GetVertOffset(), move.third) << "object " << move.first;
            object->_SetHorzOffset(0);
            object->_SetVertOffset(0);
        }
    }
    marker->_GetRange()->_CancelSelection(true);
    Select({0, 2});
    EXPECT_FALSE(marker->_ShapeObjectCommand(1, 40524)) << "distribution needs three objects";
}

TEST_F(ShapeObjectCommandTest, SameSizeTakesTheReferencesMeasures)
{
    struct Case {
        uint32_t id;
        int32_t width;
        int32_t height;
    };
    const int32_t start = objects[0]->_GetWidth();
    // The first command takes over the width, the second the height and the third both. 1000 is
    // the side of the square at which the reference is placed.
    const Case cases[] = {{40525, 1000, start}, {40526, start, 1000}, {40527, 1000, 1000}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        objects[0]->_SetWidth(start);
        objects[0]->_SetHeight(start);
        log.clear();
        Place();
        marker->_GetRange()->_CancelSelection(true);
        Select({1, 0});
        ASSERT_TRUE(marker->_ShapeObjectCommand(0, row.id));
        EXPECT_EQ(objects[0]->_GetWidth(), row.width);
        EXPECT_EQ(objects[0]->_GetHeight(), row.height);
        EXPECT_EQ(objects[1]->_GetWidth(), start) << "the reference stays";
        // Width and height are changed together in one property step, so the third command logs no
        // more than the other two.
        EXPECT_EQ(log, (std::vector<std::string>{"ctpr", "ctpr:init"}));
    }

    // A size relative to the page needs a laid-out place, which there is not here.
    objects[0]->_SetWidthRelTo(PLVSO_REL_PAGE);
    log.clear();
    Place();
    // The command still answers true. It finds its objects but can set no size, so no step is
    // logged.
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40527));
    EXPECT_TRUE(log.empty());
}

TEST_F(ShapeObjectCommandTest, TheSelectionStepWrapsOnThePage)
{
    Select({1});
    // Moving the selection on needs a view, so the sheet's own controller refuses it even with an
    // object selected.
    EXPECT_FALSE(marker->_ShapeObjectCommand(0, 40537)) << "a controller without a view";

    RecordingView view;
    auto* viewed = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, &view, PLV_MARKER_VIEW, nullptr));
    ASSERT_NE(viewed, nullptr);
    // With object 2 locked the round is 0, 1, 3 and back to 0, which explains the four rows in
    // both directions.
    objects[2]->_SetLock(true);
    struct Case {
        const char* name;
        int from;
        uint32_t id;
        int to;
    };
    const Case cases[] = {
        {"next passes over the locked object", 1, 40537, 3},
        {"next after the last wraps to the top of the page", 3, 40537, 0},
        {"previous", 3, 40536, 1},
        {"previous before the first takes the last", 0, 40536, 3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The step starts from the selected object, so each row selects its own starting point and
        // nothing else.
        viewed->_GetRange()->_CancelSelection(true);
        ASSERT_TRUE(viewed->_GetRange()->_SelectCtrl(objects[static_cast<size_t>(row.from)]));
        ASSERT_TRUE(viewed->_ShapeObjectCommand(0, row.id));
        EXPECT_EQ(viewed->_GetRange()->_GetSelectedCtrl(-1), objects[static_cast<size_t>(row.to)]);
    }
    EXPECT_TRUE(Undo().items.empty()) << "a step records nothing";
}

TEST_F(ShapeObjectCommandTest, NudgeAndResizeRecordTheirHeadItemEvenWhenNothingMoves)
{
    Select({0, 1});
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40529));
    // The head item comes first, even before the selection, followed by one position item for each
    // object.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kSpsc, PLVUNDO_SELECTION, kSops, kSops}));
    EXPECT_EQ(recorded[0].first, 40529);
    EXPECT_EQ(recorded[0].second, 2) << "the head item counts the objects";
    // One nudge moves by 56, and command 40529 moves to the right.
    EXPECT_EQ(objects[0]->_GetHorzOffset(), 56);
    EXPECT_EQ(objects[1]->_GetHorzOffset(), 56);

    // A resize that would leave less than a millimetre keeps the rectangle.
    ClearHistory();
    recorded.clear();
    // From here on the items carry sizes and not positions, so the flag they are checked against
    // changes.
    PosSizeItem::s_position = false;
    Place();
    // Resizing starts from the placed size. Object 0 goes from 1000 to 717, which is allowed,
    // while object 1 would go from 500 to 217 and is left as it is. So there are two records: the
    // head item and one resize.
    objects[1]->_GetPlacementAt(0)->_SetSizeX(500);
    const int32_t width = objects[0]->_GetWidth();
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40532));
    EXPECT_EQ(objects[0]->_GetWidth(), width - 283);
    EXPECT_EQ(objects[1]->_GetWidth(), width) << "500 less 283 is below the minimum";
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].code, kSops);
    EXPECT_EQ(recorded[1].second, -283);

    // A width relative to the page has no absolute size to take: no move.
    ClearHistory();
    recorded.clear();
    Place();
    objects[0]->_SetWidthRelTo(PLVSO_REL_PAGE);
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40533));
    // Object 0 still has the width from the resize before, as its relative width gives nothing to
    // add to. Object 1 is placed at 1000 again and grows by 283.
    EXPECT_EQ(objects[0]->_GetWidth(), width - 283);
    EXPECT_EQ(objects[1]->_GetWidth(), width + 283);
    EXPECT_EQ(recorded.size(), 2u) << "the head item and the one resize";

    // Inline objects take no rectangle: only the head item is recorded.
    ClearHistory();
    recorded.clear();
    // The flag goes back to moves, both for the nudge below and for tests that run later in the
    // same process.
    PosSizeItem::s_position = true;
    marker->_GetRange()->_CancelSelection(true);
    objects[3]->_SetTreatAsChar(true);
    Select({3});
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40531));
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kSpsc, PLVUNDO_SELECTION}));
}

class ShapeObjectPropertyTest : public ShapeObjectCommandTest {
protected:
    ShapeObjectPropertyTest()
    {
        // The layout function is a plain function, so it finds the objects through this static
        // pointer. The destructor clears it before the base class gives up the list.
        ShapeObjectLayout::s_objects = &objects;
        for (CPlvGenShapeObject* object : objects) {
            // The stored sizes are made equal to the placed squares, so laying the objects out
            // again does not change their size.
            object->_SetWidth(1000);
            object->_SetHeight(1000);
        }
    }
    ~ShapeObjectPropertyTest() override { ShapeObjectLayout::s_objects = nullptr; }

    // A set of the control properties with the items given.
    static CKwzParameterSet Properties(std::initializer_list<std::pair<uint32_t, int32_t>> items)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL), false);
        // 0x4004 and 0x4007 are the vertical and the horizontal offset. They can be negative and
        // are stored as signed 32-bit numbers, whereas the other properties used here are small
        // unsigned ones.
        for (const auto& [id, value] : items)
            EXPECT_TRUE(id == 0x4004 || id == 0x4007 ? set.SetInt(id, KWZ_PARAM_INT32, value)
                                                     : set.SetUInt(id, KWZ_PARAM_UINT8, static_cast<uint32_t>(value)));
        return set;
    }

    // Called when a position has to be brought up to date, so an object whose placement was
    // dropped is laid out again from its offsets.
    PlvListPosValidator::Scoped validator{&ShapeObjectLayout::LayOut};
};

// Object 2 stands at (5000, 100), its offsets measured from the page; each row sets
// properties and gives where its offsets end and the move recorded to keep it in place.
TEST_F(ShapeObjectPropertyTest, TheDrawingKeepsItsPlaceOnThePage)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<uint32_t, int32_t>> items;
        // The offsets the object ends with, across first and then down.
        CKwzPoint offsets;
        std::vector<uint32_t> codes;
        CKwzPoint move;
    };
    // From the paper, the same place is 1000 further from the edge, so the offset goes from 5000
    // to 6000. In the third row the paragraph lies 2000 below the page's top: the wanted place is
    // 50 from the page, which makes 50 - 2000 = -1950, and the correcting step records the -2000.
    const Case cases[] = {
        {"an offset change moves it by that much and no more", {{0x4007, 5300}}, {5300, 100}, {kCtpr}, {0, 0}},
        {"measured from the paper, the offsets make up the difference",
         {{0x4005, static_cast<int32_t>(PLVSO_REL_PAPER)}},
         {6000, 100},
         {kCtpr, kSoap},
         {1000, 0}},
        {"from the paragraph and 50 up at once",
         {{0x4002, 2}, {0x4004, 50}},
         {5000, -1950},
         {kCtpr, kSoap},
         {0, -2000}},
        {"a change that moves nothing records nothing more", {{0x400F, 1}}, {5000, 100}, {kCtpr}, {0, 0}},
    };
    CPlvGenShapeObject* object = objects[2];
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ClearHistory();
        recorded.clear();
        object->_SetHorzRelTo(PLVSO_REL_PAGE);
        object->_SetVertRelTo(PLVSO_REL_PAGE);
        object->_SetHorzOffset(5000);
        object->_SetVertOffset(100);
        // The placement is dropped after the offsets are set by hand, so the command measures from
        // a layout that matches them and not from that of the row before.
        object->_InvalidatePlacement(nullptr, 0, nullptr);
        CKwzParameterSet set = Properties(row.items);
        ASSERT_TRUE(marker->_SetShapeObjectProperty(object, set.GetInterface(), 0));
        EXPECT_EQ(CKwzPoint(object->_GetHorzOffset(), object->_GetVertOffset()), row.offsets);
        EXPECT_EQ(Codes(), row.codes);
        // The property step is not in this list, as its maker belongs to the fixture below. The
        // first record is therefore the correcting move, and without a record there was none.
        const CKwzPoint move = recorded.empty() ? CKwzPoint(0, 0) : CKwzPoint(recorded[0].second, recorded[0].third);
        EXPECT_EQ(move, row.move);
    }
}

TEST_F(ShapeObjectPropertyTest, WhatCannotKeepItsPlaceIsRefusedUnchanged)
{
    CKwzParameterSet move = Properties({{0x4007, 700}});
    objects[0]->_GetPlacementAt(0)->_SetPageShown(PLVPLACEMENT_NO_PAGE);
    {
        // With no layout function the object stays without a page. Its old place is then unknown
        // and could not be kept, so the call fails before it applies the offset.
        PlvListPosValidator::Scoped unplaced{nullptr};
        EXPECT_FALSE(marker->_SetShapeObjectProperty(objects[0], move.GetInterface(), 0)) << "not placed";
    }
    EXPECT_EQ(objects[0]->_GetHorzOffset(), 0) << "nothing applied";
    EXPECT_FALSE(marker->_SetShapeObjectProperty(a->_GetMainSoma(), move.GetInterface(), 0)) << "not a shape object";
    CKwzParameterSet refused = Properties({{0x4005, 7}});
    // The set is refused as a whole, with no property applied and no move recorded.
    EXPECT_FALSE(marker->_SetShapeObjectProperty(objects[1], refused.GetInterface(), 0)) << "a value out of range";
    EXPECT_TRUE(recorded.empty());

    // An inline object keeps its place in its line.
    objects[3]->_SetTreatAsChar(true);
    ASSERT_TRUE(marker->_SetShapeObjectProperty(objects[3], move.GetInterface(), 0));
    // The offset is stored as asked, but the object stands in its line whatever its offset, so no
    // correcting move is needed.
    EXPECT_EQ(objects[3]->_GetHorzOffset(), 700);
    EXPECT_TRUE(recorded.empty());
}

// The page the nudged drawings stand on: a text area of 10,000 by 8,000 with margins of
// 1,000 left and right and 500 above and below.
bool OnThePage(CPlvMapPos& position, IPlvMarkerCore*)
{
    PLVPGLO& page = position._GetCaretRecord().m_pageLayout;
    // With the margins the paper is 12,000 wide and 9,000 high. Measured from the text area, its
    // edges lie at -1,000 and 11,000 across and at -500 and 8,500 down.
    page.m_nContentWidth = 10000;
    page.m_nContentHeight = 8000;
    page.m_margins[0] = page.m_margins[1] = 1000;
    page.m_margins[2] = page.m_margins[3] = 500;
    return true;
}

// Each row puts object 2 at a rectangle with its offsets (0, 0) measured as given, nudges
// it and gives how far its offsets went.
TEST_F(ShapeObjectPropertyTest, NudgedDrawingsStopAtTheirFrame)
{
    PlvMapPosValidator::Scoped page{&OnThePage};
    struct Case {
        const char* name;
        CKwzRect at;
        uint32_t horzRelTo;
        uint32_t vertRelTo;
        // Whether the drawing flows with its paragraph, which decides between the paper and the
        // text area as the limit when the vertical offset is measured from the paragraph.
        bool flow;
        uint32_t id;
        CKwzPoint moved;
    };
    // A step is 56, cut short at the frame. A right side at 9980 has 20 left to the text area's
    // 10000, and a top at 30 has 30 left. A bottom at 7990 has 10 left to the text area's 8000,
    // but to the paper's 8500 there is room for the full step.
    const Case cases[] = {
        {"left by a step", {5000, 100, 6000, 1100}, PLVSO_REL_PAGE, PLVSO_REL_PAGE, false, 40528, {-56, 0}},
        {"at the text area's left edge it stays",
         {0, 100, 1000, 1100},
         PLVSO_REL_PAGE,
         PLVSO_REL_PAGE,
         false,
         40528,
         {0, 0}},
        {"measured from the paper it goes into the margin",
         {0, 100, 1000, 1100},
         PLVSO_REL_PAPER,
         PLVSO_REL_PAGE,
         false,
         40528,
         {-56, 0}},
        {"right up to the edge nearer than a step",
         {8980, 100, 9980, 1100},
         PLVSO_REL_PAGE,
         PLVSO_REL_PAGE,
         false,
         40529,
         {20, 0}},
        {"up to the edge", {5000, 30, 6000, 1030}, PLVSO_REL_PAGE, PLVSO_REL_PAGE, false, 40530, {0, -30}},
        {"down from a paragraph it does not flow with: the paper's edge",
         {5000, 6990, 6000, 7990},
         PLVSO_REL_PAGE,
         PLVSO_VREL_PARA,
         false,
         40531,
         {0, 56}},
        {"down from a paragraph it flows with: the text area's",
         {5000, 6990, 6000, 7990},
         PLVSO_REL_PAGE,
         PLVSO_VREL_PARA,
         true,
         40531,
         {0, 10}},
    };
    CPlvGenShapeObject* object = objects[2];
    // Selected once for all rows, as a nudge leaves the selection in place.
    Select({2});
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ClearHistory();
        object->_SetHorzOffset(0);
        // With offsets of 0 at the start, what is read afterwards is just the move.
        object->_SetVertOffset(0);
        object->_SetHorzRelTo(row.horzRelTo);
        object->_SetVertRelTo(row.vertRelTo);
        object->_SetFlowWithText(row.flow);
        ShapeObjectLayout::Place(object, row.at);
        CKwzParameterSet scratch(KwzCreateParameterSet(PLVSET_CTRL), false);
        ASSERT_TRUE(marker->_SetSelShapeObjectProperty(scratch.GetInterface(), row.id));
        EXPECT_EQ(CKwzPoint(object->_GetHorzOffset(), object->_GetVertOffset()), row.moved);
        // A drawing that already stands at its edge gets no property step, but the selection is
        // recorded and the command still succeeds.
        const std::vector<uint32_t> codes = row.moved != CKwzPoint(0, 0)
                                                ? std::vector<uint32_t>{PLVUNDO_SELECTION, kCtpr}
                                                : std::vector<uint32_t>{PLVUNDO_SELECTION};
        EXPECT_EQ(Codes(), codes);
        // The command builds its changes in the caller's set and clears it again, so the set can
        // be used for the next nudge.
        EXPECT_EQ(scratch.GetInterface()->GetItemCount(), 0) << "the scratch set is left empty";
    }
}

TEST_F(ShapeObjectPropertyTest, ANudgeMovesEverySelectedDrawingAsOneChange)
{
    PlvMapPosValidator::Scoped page{&OnThePage};
    CKwzParameterSet scratch(KwzCreateParameterSet(PLVSET_CTRL), false);
    // An item of the caller's own, to see what becomes of it. It survives a refused command, and a
    // nudge must not apply it to the drawings.
    ASSERT_TRUE(scratch.SetInt(PLVSO_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, 7));
    Select({0, 2, 3});
    // 40532 is one of the resize commands. It is turned down before the set is touched.
    EXPECT_FALSE(marker->_SetSelShapeObjectProperty(scratch.GetInterface(), 40532)) << "not a nudge";
    EXPECT_TRUE(scratch.ItemExist(PLVSO_ITEM_HORZ_OFFSET)) << "a refused command leaves the set alone";
    EXPECT_FALSE(marker->_SetSelShapeObjectProperty(nullptr, 40528));

    ASSERT_TRUE(marker->_SetSelShapeObjectProperty(scratch.GetInterface(), 40528));
    // Object 0 stands at the text area's left edge and cannot move, while the other two have room
    // for a full step. The offset of 0 also shows that the 7 in the set was not applied.
    EXPECT_EQ(objects[0]->_GetHorzOffset(), 0) << "at the edge";
    EXPECT_EQ(objects[2]->_GetHorzOffset(), -56);
    EXPECT_EQ(objects[3]->_GetHorzOffset(), -56);
    // One selection item heads the group, followed by a property step for each of the two drawings
    // that moved.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{PLVUNDO_SELECTION, kCtpr, kCtpr}));
}

}  // namespace
