// The shape-object undo items over a sheet's map: objects standing in a topic's text,
// found again by their place and id, and moved in the map's z-order.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeObjectList.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectAlign.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectLayer.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSize.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSizeCon.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectZOrder.h"
#include "tests/engine/edit/support/MarkerTextFixture.h"

namespace {

// Topic A's text "abcdef" with objects standing after its first characters, object i
// with z-order i.
class ShapeObjectUndoTest : public MarkerTextTest {
protected:
    // A failing ASSERT in here leaves only this helper, not the test that called it.
    void AddObjects(int count)
    {
        CPlvList* list = Write(L"abcdef");
        for (int i = 0; i < count; ++i) {
            auto* object = new CPlvGenShapeObject();
            ASSERT_TRUE(object->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
            object->_SetZOrder(i);
            // The stride of 9 is one character plus the control put in just before it. Object 0
            // goes to place 1, after 'a'; object 1 to 10, after 'b'; object 2 to 19, after 'c'.
            // The formula holds only while objects are inserted in rising order.
            ASSERT_TRUE(list->_InsertCtrlEx(Para(0), static_cast<uint32_t>(i) * 9 + 1, object));
            objects.push_back(object);
        }
        Relink();
    }
    // The objects in the map's z-order.
    std::vector<CPlvShapeObject*> ZOrder()
    {
        // The list is collected anew on each call, so the answer shows the map as it is now. The
        // first entry is the bottom of the stack and the last is the top.
        CPlvShapeObjectList list;
        EXPECT_TRUE(root->_RenumberShapeZOrder(list));
        std::vector<CPlvShapeObject*> order;
        for (int64_t i = 0; i < list._GetCount(); ++i)
            order.push_back(list._GetAt(i));
        return order;
    }
    // Moves as the controller's z-order command does and answers the item it records.
    CKwzComPtr<CPlvUndoItemShapeObjectZOrder> Move(int32_t from, int32_t target)
    {
        CPlvShapeObjectList list;
        EXPECT_TRUE(root->_RenumberShapeZOrder(list));
        // The target is a slot counted before the object is taken out, so it may equal the number
        // of objects: with five objects, moving 2 to slot 5 leaves it at index 4.
        EXPECT_TRUE(list._MoveZOrder(from, target));
        CKwzComPtr<CPlvUndoItemShapeObjectZOrder> item(PlvMakeUndoItem<CPlvUndoItemShapeObjectZOrder>());
        // The item is given the number of objects along with the move, so that it can refuse to
        // run on a map that holds another number.
        EXPECT_TRUE(item->_Init(marker, from, target, static_cast<int32_t>(list._GetCount())));
        return item;
    }

    // Plain pointers in the order of insertion, which is also the starting z-order; the text the
    // objects stand in keeps them.
    std::vector<CPlvShapeObject*> objects;
};

TEST_F(ShapeObjectUndoTest, ZOrderUndoMovesTheObjectBackFromWhereItEnded)
{
    AddObjects(5);
    // To the top (target 5, ends at 4) and to the bottom (target 0, ends at 0).
    for (auto [from, target] : {std::pair{2, 5}, std::pair{3, 0}}) {
        SCOPED_TRACE(from);
        // The second case starts from what the first left. Objects 0 1 2 3 4 become 0 1 3 4 2
        // after the move of 2 to slot 5; index 3 is then object 4, and moving it to slot 0 gives 4
        // 0 1 3 2.
        const std::vector<CPlvShapeObject*> before = ZOrder();
        CKwzComPtr<CPlvUndoItemShapeObjectZOrder> item = Move(from, target);
        const std::vector<CPlvShapeObject*> after = ZOrder();
        // Without a real change, the comparisons below would hold even for an item that does
        // nothing.
        ASSERT_NE(after, before);
        // The second round shows that a redo leaves the item ready to be undone again.
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(item->Undo(marker));
            EXPECT_EQ(ZOrder(), before);
            ASSERT_TRUE(item->Redo(marker, 0));
            EXPECT_EQ(ZOrder(), after);
        }
        // The caret lands on the moved object.
        EXPECT_EQ(marker->_GetRange()->_GetPos()->_GetPara(), Para(0));
    }
}

TEST_F(ShapeObjectUndoTest, ZOrderRefusesWhenTheMapHoldsAnotherNumberOfObjects)
{
    AddObjects(3);
    // Recorded while the map holds three objects; the stack is then 1 2 0.
    CKwzComPtr<CPlvUndoItemShapeObjectZOrder> item = Move(0, 3);
    const std::vector<CPlvShapeObject*> moved = ZOrder();
    auto* extra = new CPlvGenShapeObject();
    ASSERT_TRUE(extra->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
    // Above the three orders in use, so the extra object comes last in the stack and pop_back
    // further down removes exactly this one.
    extra->_SetZOrder(9);
    ASSERT_TRUE(a->_GetMainTextList()->_InsertCtrlEx(Para(0), 0, extra));
    Relink();
    EXPECT_FALSE(item->Undo(marker));
    std::vector<CPlvShapeObject*> now = ZOrder();
    now.pop_back();
    EXPECT_EQ(now, moved) << "nothing moved";
}

// Each placed kind recorded after a change of object 1; undo and redo give the values
// back, an object no longer at the place fails both.
TEST_F(ShapeObjectUndoTest, PlacedKindsRestoreTheirValuesOnTheObjectAtThePlace)
{
    // One row for each kind. Its record function first changes the object, then answers an item
    // given the old and new values; read fetches the values the row compares with old and now.
    struct Case {
        const char* name;
        std::function<IPlvUndoItem*(IPlvMarker*, CPlvShapeObject*)> record;
        std::function<std::vector<int32_t>(CPlvShapeObject&)> read;
        std::vector<int32_t> old;
        std::vector<int32_t> now;
    };
    const std::vector<Case> cases = {
        {"wrap",
         [](IPlvMarker* m, CPlvShapeObject* o) {
             auto* item = PlvMakeUndoItem<CPlvUndoItemShapeObjectLayer>();
             o->_SetTextWrap(3);
             EXPECT_TRUE(item->_Init(m, o, 1, 3));
             return static_cast<IPlvUndoItem*>(static_cast<IPlvUndoItemShapeObjectLayer*>(item));
         },
         [](CPlvShapeObject& o) { return std::vector<int32_t>{static_cast<int32_t>(o._GetTextWrap())}; },
         {1},
         {3}},
        {"offsets",
         [](IPlvMarker* m, CPlvShapeObject* o) {
             auto* item = PlvMakeUndoItem<CPlvUndoItemShapeObjectAlign>();
             o->_SetHorzOffset(700);
             o->_SetVertOffset(800);
             // Old place first, then the new one, each with the horizontal offset as x and the
             // vertical as y.
             EXPECT_TRUE(item->_Init(m, o, CKwzPoint(100, 200), CKwzPoint(700, 800)));
             return static_cast<IPlvUndoItem*>(static_cast<IPlvUndoItemShapeObjectAlign*>(item));
         },
         [](CPlvShapeObject& o) {
             return std::vector<int32_t>{o._GetHorzOffset(), o._GetVertOffset()};
         },
         {100, 200},
         {700, 800}},
        {"nudge",
         [](IPlvMarker* m, CPlvShapeObject* o) {
             auto* item = PlvMakeUndoItem<CPlvUndoItemShapeObjectPosSize>();
             o->_SetHorzOffset(156);
             o->_SetVertOffset(50);
             // With true as the last argument the numbers are offsets, the old pair (100, 50)
             // followed by the new pair (156, 50).
             EXPECT_TRUE(item->_Init(m, o, 100, 50, 156, 50, true));
             return static_cast<IPlvUndoItem*>(static_cast<IPlvUndoItemShapeObjectPosSize*>(item));
         },
         [](CPlvShapeObject& o) {
             // Reads the size along with the offsets, so a nudge that touched the size would show
             // as well.
             return std::vector<int32_t>{o._GetHorzOffset(), o._GetVertOffset(), o._GetWidth(), o._GetHeight()};
         },
         {100, 50, 7200, 7200},
         {156, 50, 7200, 7200}},
        {"resize",
         [](IPlvMarker* m, CPlvShapeObject* o) {
             auto* item = PlvMakeUndoItem<CPlvUndoItemShapeObjectPosSize>();
             o->_SetWidth(7483);
             // With false the same four arguments are sizes: 7200 by 7200 before, 7483 by 7200
             // after. The offsets must stay at 100 and 50.
             EXPECT_TRUE(item->_Init(m, o, 7200, 7200, 7483, 7200, false));
             return static_cast<IPlvUndoItem*>(static_cast<IPlvUndoItemShapeObjectPosSize*>(item));
         },
         [](CPlvShapeObject& o) {
             return std::vector<int32_t>{o._GetHorzOffset(), o._GetVertOffset(), o._GetWidth(), o._GetHeight()};
         },
         {100, 50, 7200, 7200},
         {100, 50, 7483, 7200}},
    };
    AddObjects(2);
    // The second object, at place 10, so a search that simply took the first object in the text
    // would fail.
    CPlvShapeObject* object = objects[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row ends redone, so every value is put back to what the rows name as old before the
        // next change.
        object->_SetTextWrap(1);
        object->_SetHorzOffset(100);
        // The offsets row is the one with two old values, and it expects 200 here; the nudge and
        // resize rows expect 50.
        object->_SetVertOffset(c.old.size() == 2 ? 200 : 50);
        object->_SetWidth(7200);
        object->_SetHeight(7200);
        CKwzComPtr<IPlvUndoItem> item(c.record(marker, object));
        ASSERT_EQ(c.read(*object), c.now);
        ASSERT_TRUE(item->Undo(marker));
        EXPECT_EQ(c.read(*object), c.old);
        ASSERT_TRUE(item->Redo(marker, 0));
        EXPECT_EQ(c.read(*object), c.now);
    }
    // A character typed before the objects: what stands at the recorded place is not it.
    CKwzComPtr<IPlvUndoItem> item(cases[0].record(marker, object));
    // Moves the object from place 10 to 11, and place 10 now holds 'b'. The wrap stays at the 3
    // that the recording gave it.
    Para(0)->_InsertText(0, 1, L"x", false);
    EXPECT_FALSE(item->Undo(marker));
    EXPECT_EQ(object->_GetTextWrap(), 3u);
}

TEST_F(ShapeObjectUndoTest, ARepeatedNudgeMergesIntoItsMarkerThroughTheUndoManager)
{
    AddObjects(1);
    // A real undo manager instead of the fixture's history, because merging two markers is the
    // manager's own work.
    CPlvUndoManager undo(&sheet);
    undo.SuspendRecord(false);
    // One command: the marker heads the command's step, the nudge's own group of object
    // changes lies inside it.
    auto record = [&](uint32_t command, uint32_t count) {
        undo.BeginRecord();
        IPlvUndoItemShapeObjectPosSizeCon* item = PlvMakeUndoItem<CPlvUndoItemShapeObjectPosSizeCon>();
        // The command and the number of selected objects are what the merging goes by: the calls
        // below change one of them at a time.
        EXPECT_TRUE(item->_Init(marker, command, count));
        EXPECT_TRUE(undo.AddItem(item));
        undo.BeginRecord();
        IPlvUndoItemShapeObjectPosSize* moved = PlvMakeUndoItem<CPlvUndoItemShapeObjectPosSize>();
        EXPECT_TRUE(moved->_Init(marker, objects[0], 0, 0, 56, 0, true));
        EXPECT_TRUE(undo.AddItem(moved));
        undo.EndRecord();
        undo.EndRecord();
    };
    record(40529, 1);
    // The count after the first step is the base. Repeating the command adds only the object
    // change, one more item. A new command adds its marker and its change, which makes three more,
    // and the same command with another count makes five more.
    const int32_t one = undo._GetItemCount();
    record(40529, 1);
    EXPECT_EQ(undo._GetItemCount(), one + 1) << "the same command merged its marker";
    record(40530, 1);
    EXPECT_EQ(undo._GetItemCount(), one + 3) << "another command";
    record(40530, 2);
    EXPECT_EQ(undo._GetItemCount(), one + 5) << "another selection";
}

}  // namespace
