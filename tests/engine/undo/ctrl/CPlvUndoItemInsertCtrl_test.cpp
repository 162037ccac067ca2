// Controls inserted through the sheet's controller with the real 'insc', 'inc2' and
// 'zord' items, undone and redone.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/undo/ctrl/CPlvUndoItemInsertCtrl.h"
#include "engine/undo/ctrl/CPlvUndoItemInsertCtrl2.h"
#include "engine/undo/ctrl/CPlvUndoItemZorder.h"
#include "tests/engine/edit/support/MarkerTextFixture.h"

namespace {

// A picture whose life the test follows.
class CountedObject : public CPlvGenShapeObject {
public:
    // Static, so a test can still read it after the picture is deleted. The tests compare it with
    // exact values, 1 while their picture lives and 0 once it is gone, so a picture leaked by one
    // test would also fail the next.
    static inline int s_alive = 0;
    CountedObject() { ++s_alive; }
    ~CountedObject() override { --s_alive; }
};

// Installs makers for the real insertion items, so the controller's own insertions fill the
// history with them. A test takes an item out with Recorded and drives it with Run; whatever stays
// in the history is released by Forget.
class InsertCtrlUndoTest : public MarkerTextTest {
protected:
    InsertCtrlUndoTest()
    {
        PLVTEXTUNDOMAKER text;
        text.newInsertCtrl = []() -> IPlvUndoItemInsertCtrl* {
            return new (std::nothrow) BaseComObject<CPlvUndoItemInsertCtrl>();
        };
        textMakers.emplace(text);
        PLVCTRLUNDOMAKER ctrl;
        ctrl.newInsertCtrl2 = []() -> IPlvUndoItemInsertCtrl2* {
            return new (std::nothrow) BaseComObject<CPlvUndoItemInsertCtrl2>();
        };
        ctrlMakers.emplace(ctrl);
    }
    // The body of a derived destructor runs before its members and its base are destroyed, so
    // items left in the history are released while the fixture they were recorded on is still
    // whole.
    ~InsertCtrlUndoTest() override { Forget(); }

    // The raw character units of paragraph n. A control fills KWZ_CTRL_CHAR_UNITS of them, so
    // comparing two of these lists also shows a control removed only in part.
    std::vector<uint32_t> Cells(uint32_t n = 0) const
    {
        std::vector<uint32_t> cells;
        for (uint32_t i = 0; i < Para(n)->_GetCharCount(); ++i)
            cells.push_back(Para(n)->_GetChar(i));
        return cells;
    }
    // The one item the last change recorded; the history forgets it.
    CKwzComPtr<IPlvUndoItem> Recorded()
    {
        // A function that returns a value cannot use ASSERT, so the count is only expected here
        // and the next line guards back() against an empty history.
        EXPECT_EQ(Undo().items.size(), 1u);
        CKwzComPtr<IPlvUndoItem> item(Undo().items.empty() ? nullptr : Undo().items.back());
        // Cleared without a Release, since the returned pointer now answers for the history's
        // reference. The picture test depends on this: resetting that pointer has to destroy the
        // item.
        Undo().items.clear();
        return item;
    }
    // Undo or redo as the undo manager runs them: the controller records nothing meanwhile.
    bool Run(IPlvUndoItem* item, bool undo)
    {
        Undo().state = undo ? PLVUNDO_UNDOING : PLVUNDO_REDOING;
        const bool ok = undo ? item->Undo(marker) : item->Redo(marker, 0);
        // Set back whether or not the item succeeded, because some tests expect a refused undo and
        // then carry on with the same history.
        Undo().state = PLVUNDO_IDLE;
        return ok;
    }
    void Forget()
    {
        // The history holds plain pointers, so each reference has to be given back before the list
        // is cleared.
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
    }

    // Optional, because each table is filled in the constructor body and the scoped maker can only
    // be built from it afterwards.
    std::optional<PlvTextUndoMaker::Scoped> textMakers;
    std::optional<PlvCtrlUndoMaker::Scoped> ctrlMakers;
};

TEST_F(InsertCtrlUndoTest, AnInsertedControlIsDeletedOnlyWhereItStillStands)
{
    for (uint32_t id : {uint32_t{KWZ_CH_TAB}, PLVCTRLID_FIELD_PATH}) {
        SCOPED_TRACE(id);
        Write(L"ab|");
        const std::vector<uint32_t> before = Cells();
        // Between 'a' and 'b', so a neighbour on each side would show cells lost or left over.
        CPlvListPos at = At(0, 1);
        ASSERT_TRUE(marker->_InsertCtrlEx(&at, id, nullptr, 0));
        CKwzComPtr<IPlvUndoItem> item = Recorded();
        ASSERT_FALSE(!item);
        EXPECT_EQ(item->GetTypeCode(), PLVUNDO_INSERTCTRL);
        const std::vector<uint32_t> inserted = Cells();
        ASSERT_EQ(inserted.size(), before.size() + KWZ_CTRL_CHAR_UNITS) << "one whole control";
        ASSERT_TRUE(Run(item, true));
        EXPECT_EQ(Cells(), before);
        // 'b' now stands at the place: nothing is deleted.
        EXPECT_FALSE(Run(item, true));
        EXPECT_EQ(Cells(), before);
        ASSERT_TRUE(Run(item, false));
        // After the redo only the control's first cell and the total length are compared with the
        // first insertion; the cells between are not checked.
        EXPECT_EQ(Cells()[1], inserted[1]);
        EXPECT_EQ(Cells().size(), inserted.size());
        ASSERT_TRUE(Run(item, true));
        EXPECT_EQ(Cells(), before);
    }
}

TEST_F(InsertCtrlUndoTest, AnUndonePictureComesBackAsTheSameObjectOrDiesWithTheItem)
{
    Write(L"ab");
    const std::vector<uint32_t> before = Cells();
    auto* picture = new CountedObject();
    ASSERT_TRUE(picture->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
    CPlvListPos at = At(0, 1);
    // Insertion by object rather than by id: the item it records is the second kind, which can
    // hold a control.
    ASSERT_TRUE(marker->_InsertCtrlEx(&at, picture));
    CKwzComPtr<IPlvUndoItem> item = Recorded();
    ASSERT_FALSE(!item);
    auto* held = dynamic_cast<CPlvUndoItemInsertCtrl2*>(static_cast<IPlvUndoItem*>(item));
    ASSERT_NE(held, nullptr);
    // Undo passes the picture from the text to the item instead of deleting it: the text is back
    // to its old cells, the item holds the same pointer and the count stays at 1.
    ASSERT_TRUE(Run(item, true));
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(held->_GetHeldCtrl(), picture);
    EXPECT_EQ(CountedObject::s_alive, 1);
    // Redo hands the same object back to the text, and the item must then hold nothing, or the
    // picture would have two owners.
    ASSERT_TRUE(Run(item, false));
    EXPECT_EQ(Para(0)->_GetCtrl(1), picture);
    EXPECT_EQ(held->_GetHeldCtrl(), nullptr);
    ASSERT_TRUE(Run(item, true));
    // The item is dropped while it holds the undone picture, the one state in which the picture's
    // life ends with it.
    item = nullptr;
    EXPECT_EQ(CountedObject::s_alive, 0) << "the held picture goes with the item";
    EXPECT_EQ(Cells(), before);
}

// Closing a sheet while its history holds an undone picture insertion: the manager goes
// before the map, so the held picture is released through a live root context.
TEST_F(InsertCtrlUndoTest, ClosingASheetReleasesAHeldPictureBeforeTheMap)
{
    // A sheet of its own, since the test has to decide when the last reference goes. The reference
    // added here is given back at the end of the test.
    auto* closing = new BaseComObject<CPlvSheet>();
    closing->AddRef();
    ASSERT_TRUE(closing->_Init(nullptr));
    CPlvRootNerve* map = closing->_GetRootNerve();
    CPlvNeuron* topic = map->_CreateNeuron();
    ASSERT_TRUE(map->_GetTree()._Insert(map->_GetRootNerveCtx(), map->_GetHeadNeuron(), topic, 2));
    map->_UpdateLink();
    CPlvList* list = topic->_GetMainTextList();
    // The insertion place needs a head paragraph, so the list is initialised if the new topic has
    // none yet.
    if (list->_GetHeadPara() == nullptr) {
        ASSERT_TRUE(list->_Init(map->_GetRootNerveCtx(), topic->_GetMainSoma()));
    }
    auto* editor = static_cast<CPlvMarker*>(engine._NewMarker(closing, nullptr, PLV_MARKER_SHEET, nullptr));
    ASSERT_NE(editor, nullptr);
    auto* picture = new CountedObject();
    ASSERT_TRUE(picture->_InitCtrl(map->_GetRootNerveCtx(), nullptr));
    CPlvListPos at(list, list->_GetHeadPara(), 0);
    ASSERT_TRUE(editor->_InsertCtrlEx(&at, picture));
    // A reference into the closing sheet's own history, so it must not be used once the sheet is
    // released below.
    auto& history = *static_cast<StepUndoManager*>(closing->GetUndoManager());
    ASSERT_EQ(history.items.size(), 1u);
    // The state is switched by hand because Run works on the fixture's marker and history, not on
    // this sheet's. The item stays in the history, so the held picture is still there at closing.
    history.state = PLVUNDO_UNDOING;
    ASSERT_TRUE(history.items.back()->Undo(editor));
    history.state = PLVUNDO_IDLE;
    ASSERT_EQ(CountedObject::s_alive, 1);
    // The editor works on the sheet, so it goes first; the sheet's Release is then the one
    // expected to bring the count to 0.
    editor->Release();
    closing->Release();
    EXPECT_EQ(CountedObject::s_alive, 0);
}

TEST_F(InsertCtrlUndoTest, FieldZOrderIsGivenBackOnRedoOnly)
{
    Write(L"a[bc]d");
    CPlvFieldCtrl* field = FieldAt(0, 1);
    ASSERT_NE(field, nullptr);
    // Cell 0 is 'a', the field's begin starts at cell 1 and fills KWZ_CTRL_CHAR_UNITS cells, then
    // 'b' and 'c' take two more.
    const uint32_t endAt = 1 + KWZ_CTRL_CHAR_UNITS + 2;
    ASSERT_EQ(Para(0)->_GetChar(endAt), KWZ_CH_FIELDEND);
    CKwzComPtr<CPlvUndoItemZorder> begin(PlvMakeUndoItem<CPlvUndoItemZorder>());
    CKwzComPtr<CPlvUndoItemZorder> end(PlvMakeUndoItem<CPlvUndoItemZorder>());
    ASSERT_TRUE(begin->_Init(marker, At(0, 1), field->_GetCtrlID(), 7));
    ASSERT_TRUE(end->_Init(marker, At(0, endAt), KWZ_CH_FIELDEND, 7));
    // Both ends are set to 2 after the items were given 7, so a 7 read later can only have come
    // from an item.
    field->_SetZOrder(2);
    // Works on the control character in the paragraph, not on a copy: the redo changes the text
    // through the item, and this same object then reads 7.
    CPlvFieldEnd mark(*Para(0)->_GetCtrlCh(endAt));
    mark._SetZOrder(2);
    // Undo answers true yet leaves the 2 in place; the order of 7 is written by the redo alone.
    ASSERT_TRUE(Run(begin, true));
    ASSERT_TRUE(Run(end, true));
    EXPECT_EQ(field->_GetZOrder(), 2u);
    EXPECT_EQ(mark._GetZOrder(), 2u);
    ASSERT_TRUE(Run(begin, false));
    ASSERT_TRUE(Run(end, false));
    EXPECT_EQ(field->_GetZOrder(), 7u);
    EXPECT_EQ(mark._GetZOrder(), 7u);
}

}  // namespace
