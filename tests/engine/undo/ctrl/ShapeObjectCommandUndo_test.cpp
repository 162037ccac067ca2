// The controller's shape-object commands recorded with the real shape-object items: the
// steps they record undo back to where the objects were and redo to where the command
// left them; a property set that kept a drawing in place undoes to its old settings and
// place.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/ctrl/CPlvUndoItemCtrlProperty.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectAlign.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectLayer.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSize.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSizeCon.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectZOrder.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/MarkerTextFixture.h"
#include "tests/engine/edit/support/ShapeObjectLayout.h"
#include "tests/engine/model/support/ShapeTestKinds.h"

namespace {

// Each instance is a plain function that answers the kind as its interface, which is the form a
// slot of the maker table takes. A failed allocation gives null instead of throwing.
template <class Kind, class Interface>
Interface* MakeReal()
{
    return new (std::nothrow) BaseComObject<Kind>();
}

// Four generic shape objects in A's title with z-orders 0 to 3.
class ShapeObjectCommandUndoTest : public MarkerTextTest {
protected:
    // A constructor cannot use ASSERT, which returns, so its checks are EXPECTs. The objects stand
    // side by side in front of "abcd", each one control's width after the one before.
    ShapeObjectCommandUndoTest()
    {
        CPlvList* title = Write(L"abcd");
        for (int i = 0; i < 4; ++i) {
            auto* object = new CPlvGenShapeObject();
            EXPECT_TRUE(object->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
            EXPECT_TRUE(title->_InsertCtrlEx(Para(0), static_cast<uint32_t>(i) * KWZ_CTRL_CHAR_UNITS, object));
            object->_SetZOrder(i);
            objects.push_back(object);
        }
        Relink();
    }
    // Lists object numbers from the bottom of the stack to the top: an object's z-order is its
    // slot in the answer. This needs the z-orders to be exactly 0 to 3, each used once, since they
    // index the list unchecked.
    std::vector<int> Stack() const
    {
        std::vector<int> order(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            order[static_cast<size_t>(objects[i]->_GetZOrder())] = static_cast<int>(i);
        return order;
    }
    // The recorded step run back (newest first) or again (oldest first), recording off.
    bool Replay(bool undo)
    {
        Undo().state = undo ? PLVUNDO_UNDOING : PLVUNDO_REDOING;
        bool all = true;
        // The items stay in the history, so one recorded step can be replayed as often as a test
        // wants.
        const std::vector<IPlvUndoItem*>& items = Undo().items;
        for (size_t k = 0; k < items.size(); ++k) {
            // With three items an undo takes 2, 1, 0 and a redo 0, 1, 2. A later change was made
            // on the state an earlier one left, so it has to be taken back first.
            IPlvUndoItem* item = items[undo ? items.size() - 1 - k : k];
            // The item is called before the earlier result is looked at, so one failure does not
            // keep the remaining items from running.
            all = (undo ? item->Undo(marker) : item->Redo(marker, 0)) && all;
        }
        Undo().state = PLVUNDO_IDLE;
        return all;
    }

    std::vector<CPlvGenShapeObject*> objects;
    PlvSelectionUndoMaker::Scoped selectionMaker{
        PLVSELECTIONUNDOMAKER{[]() -> IPlvUndoItemSelection* { return new SelectionItem(); }}};
    // The five entries are matched by position and have to follow the order of the table's
    // members.
    PlvShapeObjectUndoMaker::Scoped shapeMaker{
        PLVSHAPEOBJECTUNDOMAKER{MakeReal<CPlvUndoItemShapeObjectLayer, IPlvUndoItemShapeObjectLayer>,
                                MakeReal<CPlvUndoItemShapeObjectAlign, IPlvUndoItemShapeObjectAlign>,
                                MakeReal<CPlvUndoItemShapeObjectPosSize, IPlvUndoItemShapeObjectPosSize>,
                                MakeReal<CPlvUndoItemShapeObjectPosSizeCon, IPlvUndoItemShapeObjectPosSizeCon>,
                                MakeReal<CPlvUndoItemShapeObjectZOrder, IPlvUndoItemShapeObjectZOrder>}};
};

// Two objects brought to the front one after the other, and one sent to the back.
TEST_F(ShapeObjectCommandUndoTest, ZOrderCommandsUndoToTheOldStack)
{
    struct Case {
        std::initializer_list<int> selected;
        uint32_t id;
        std::vector<int> moved;
    };
    // The first row selects 1 before 0, yet the expected stack ends in 0 1: the two keep their
    // order among themselves, whichever was selected first. In the second row object 3 goes under
    // the others, giving 3 0 1 2.
    const Case cases[] = {{{1, 0}, 40493, {2, 3, 0, 1}}, {{3}, 40494, {3, 0, 1, 2}}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        // The previous row ends with its move redone, so the stack, the history and the selection
        // are all put back before the next command.
        for (int i = 0; i < 4; ++i)
            objects[static_cast<size_t>(i)]->_SetZOrder(i);
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
        marker->_GetRange()->_CancelSelection(true);
        for (int i : row.selected)
            ASSERT_TRUE(marker->_GetRange()->_SelectCtrl(objects[static_cast<size_t>(i)]));
        ASSERT_TRUE(marker->_ShapeObjectCommand(0, row.id));
        // Checked before any replay, so a command that moved wrongly is not taken for a fault of
        // the items.
        ASSERT_EQ(Stack(), row.moved);
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(Replay(true));
            EXPECT_EQ(Stack(), (std::vector<int>{0, 1, 2, 3}));
            ASSERT_TRUE(Replay(false));
            EXPECT_EQ(Stack(), row.moved);
        }
    }
}

TEST_F(ShapeObjectCommandUndoTest, TextWrapCommandUndoesEachObjectsOwnWrap)
{
    // Two different old wraps, so an undo that gave one shared value to both objects would fail on
    // one of them.
    objects[0]->_SetTextWrap(0);
    objects[2]->_SetTextWrap(1);
    ASSERT_TRUE(marker->_GetRange()->_SelectCtrl(objects[0]));
    ASSERT_TRUE(marker->_GetRange()->_SelectCtrl(objects[2]));
    // Gives both selected objects the wrap 4, whatever they had before.
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40501));
    ASSERT_EQ(objects[0]->_GetTextWrap(), 4u);
    ASSERT_EQ(objects[2]->_GetTextWrap(), 4u);
    ASSERT_TRUE(Replay(true));
    EXPECT_EQ(objects[0]->_GetTextWrap(), 0u);
    EXPECT_EQ(objects[2]->_GetTextWrap(), 1u);
    ASSERT_TRUE(Replay(false));
    EXPECT_EQ(objects[0]->_GetTextWrap(), 4u);
    EXPECT_EQ(objects[2]->_GetTextWrap(), 4u);
}

// Objects 0 and 2 placed on the page and moved by a command ('soap', or 'spsc' and
// 'sops'): undone, their offsets come back; redone, they go again.
TEST_F(ShapeObjectCommandUndoTest, MovesUndoToTheOldOffsets)
{
    // Besides the command, a row holds the offsets expected of objects 0 and 2 once it has run.
    struct Case {
        uint32_t id;
        CKwzPoint moved0;
        CKwzPoint moved2;
    };
    // The first command adds 56 to both horizontal offsets. The second brings the left edges
    // together: object 2 is placed at 5000 and object 0 at 0, so object 2 moves by -5000. Its top
    // differs by 100, but the vertical offset stays 0.
    const Case cases[] = {{40529, {56, 0}, {56, 0}}, {40520, {0, 0}, {-5000, 0}}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
        // Offsets go back to 0 for each row, since the row before ended with its move redone; this
        // is also the place each undo has to reach.
        for (CPlvGenShapeObject* object : objects) {
            object->_SetHorzOffset(0);
            object->_SetVertOffset(0);
        }
        // Gives the object a rectangle on the page while its offsets stay 0, so the rectangles
        // decide how far a command moves it and the offsets show the move.
        ShapeObjectLayout::Place(objects[0], CKwzRect(0, 0, 1000, 1000));
        ShapeObjectLayout::Place(objects[2], CKwzRect(5000, 100, 6000, 1100));
        marker->_GetRange()->_CancelSelection(true);
        ASSERT_TRUE(marker->_GetRange()->_SelectCtrl(objects[0]));
        ASSERT_TRUE(marker->_GetRange()->_SelectCtrl(objects[2]));
        ASSERT_TRUE(marker->_ShapeObjectCommand(0, row.id));
        // Both offsets as one point, so that a row's expected place can be compared in one step.
        const auto offsets = [](const CPlvShapeObject* object) {
            return CKwzPoint(object->_GetHorzOffset(), object->_GetVertOffset());
        };
        ASSERT_EQ(offsets(objects[0]), row.moved0);
        ASSERT_EQ(offsets(objects[2]), row.moved2);
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(Replay(true));
            EXPECT_EQ(offsets(objects[0]), CKwzPoint(0, 0));
            EXPECT_EQ(offsets(objects[2]), CKwzPoint(0, 0));
            ASSERT_TRUE(Replay(false));
            EXPECT_EQ(offsets(objects[0]), row.moved0);
            EXPECT_EQ(offsets(objects[2]), row.moved2);
        }
    }
}

// Object 0 stands at (5000, 100) measured from the page; measured from the paper instead,
// its offsets make up the difference ('ctpr', then 'soap'). Undone, both the setting and
// the offsets come back; redone, both go again.
TEST_F(ShapeObjectCommandUndoTest, AKeptPlaceUndoesWithItsSettings)
{
    // Only the property maker is named, so the other entries keep their defaults. The scope ends
    // with this test, as the others in this class do not need it.
    PlvCtrlUndoMaker::Scoped ctrlMaker{PLVCTRLUNDOMAKER{.newCtrlProperty = []() -> IPlvUndoItemCtrlProperty* {
        return new (std::nothrow) BaseComObject<CPlvUndoItemCtrlProperty>();
    }}};
    PlvListPosValidator::Scoped validator{&ShapeObjectLayout::LayOut};
    // The layout function reads the objects through this static pointer, so it is set before the
    // property change that needs their places.
    ShapeObjectLayout::s_objects = &objects;
    CPlvGenShapeObject* object = objects[0];
    auto* drawing = new AcceptingDrawing();
    // The drawing is initialised and given its size of 1000 by 1000 before the object takes it as
    // its root component, the same size the object is given below.
    drawing->_InitCtrl(nullptr, nullptr);
    drawing->_InitSize(1000, 1000);
    object->_SetRootComponent(drawing);
    object->_SetFlowWithText(false);
    object->_SetHorzRelTo(PLVSO_REL_PAGE);
    object->_SetVertRelTo(PLVSO_REL_PAGE);
    object->_SetWidth(1000);
    object->_SetHeight(1000);
    object->_SetHorzOffset(5000);
    object->_SetVertOffset(100);

    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL), false);
    // The set names only what the horizontal offset is measured from. No offset is asked for, so
    // the change of offset checked below is the command's own doing.
    ASSERT_TRUE(set.SetUInt(0x4005, KWZ_PARAM_UINT8, PLVSO_REL_PAPER));
    ASSERT_TRUE(marker->_SetShapeObjectProperty(object, set.GetInterface(), 0));
    ASSERT_EQ(object->_GetHorzRelTo(), PLVSO_REL_PAPER);
    // The page starts 1000 to the right of the paper's edge in this layout, so the same place,
    // 5000 from the page, is 6000 from the paper.
    ASSERT_EQ(object->_GetHorzOffset(), 6000);
    // One item for the setting and one for the offset. Replay undoes the offset first and the
    // setting after it, and redoes them the other way round.
    ASSERT_EQ(Undo().items.size(), 2u);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Replay(true));
        EXPECT_EQ(object->_GetHorzRelTo(), PLVSO_REL_PAGE);
        EXPECT_EQ(object->_GetHorzOffset(), 5000);
        ASSERT_TRUE(Replay(false));
        EXPECT_EQ(object->_GetHorzRelTo(), PLVSO_REL_PAPER);
        EXPECT_EQ(object->_GetHorzOffset(), 6000);
    }
    // The static pointer would outlive the fixture whose member it points to, so it is cleared
    // before the test ends.
    ShapeObjectLayout::s_objects = nullptr;
}

}  // namespace
