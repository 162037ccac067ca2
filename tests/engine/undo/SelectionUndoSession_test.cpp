// The selection item through the real controller and its real range: a command opened
// with the selection recorded deletes what is selected, and undo brings the deleted
// things back selected, as the user left them.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/CPlvSelMan.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/undo/CPlvUndoItemSelection.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvUndoInstall.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/format/CPlvUndoItemCharShape.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/undo/support/MapUndoFixture.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

constexpr uint32_t kSelectionCode = 0x73656C74;

// The real selection item as the controller's maker, for the test's life.
struct ScopedSelectionItems : PlvSelectionUndoMaker::Scoped {
    ScopedSelectionItems()
        : PlvSelectionUndoMaker::Scoped(
              PLVSELECTIONUNDOMAKER{&PlvUndoKindMaker<CPlvUndoItemSelection, IPlvUndoItemSelection>})
    {
    }
};

// Every kind registered in the engine's order before a fixture registers its own layer's
// kinds: the registry keeps the first order it saw for the process.
struct UndoKindsInstalled {
    UndoKindsInstalled()
    {
        PlvUndoManagerFactory::Scoped keep(nullptr);
        PlvUndoInstall();
    }
};

class SelectedTopicsUndo : private UndoKindsInstalled, public MapUndoTest {
protected:
    SelectedTopicsUndo() { marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC); }
    CPlvRange& Range() { return *marker->_GetRange(); }
    // The selected topics in the order of their records.
    std::vector<CPlvNeuron*> Selected()
    {
        std::vector<CPlvNeuron*> topics;
        if ((Range()._GetSelectionMode() & 0xF) != PLV_SELKIND_TOPIC)
            return topics;
        for (int32_t i = 0; i < Range()._GetSelCount(); ++i)
            topics.push_back(Range()._GetSelectedNeuron(i));
        return topics;
    }
    ScopedSelectionItems selectionItems;
};

TEST_F(SelectedTopicsUndo, DeletedTopicsComeBackSelectedInTheirOrder)
{
    Caret(c);
    ASSERT_TRUE(Range()._AddNeuronSel(c));
    ASSERT_TRUE(Range()._AddNeuronSel(a1));
    const std::vector<CPlvNeuron*> before = Selected();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(CaretTopic(), a1) << "the base holds the caret";

    ASSERT_TRUE(marker->_BeginRecord(1));
    const bool deleted = marker->_DeleteSelTopics(0);
    marker->_EndRecord();
    ASSERT_TRUE(deleted);
    ASSERT_FALSE(InMap(c));
    ASSERT_NE(NewestItem(), nullptr);
    EXPECT_EQ(NewestItem()->GetTypeCode(), kSelectionCode);
    auto* item = dynamic_cast<CPlvUndoItemSelection*>(NewestItem());
    ASSERT_NE(item, nullptr);
    EXPECT_GT(item->_GetSavedSize(), 0u);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Range()._CancelSelection(true);
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Shape(), start);
        EXPECT_EQ(Selected(), before);
        EXPECT_EQ(CaretTopic(), a1);
        ASSERT_TRUE(RedoStep());
        EXPECT_FALSE(InMap(c));
        EXPECT_FALSE(InMap(a1));
    }
}

// A drawing kind with a name of its own, as a shape object's content.
constexpr uint32_t kDrawingKind = PlvMakeCtrlID("$drw");
PLVCTRLINFO s_drawingInfo{0, "TEST_DRAWING", kDrawingKind, PLVCTRL_PROP_SHAPE, nullptr, nullptr, {}};

// The paragraph "d<object>ef", whose inline shape object holds a drawing.
class SelectedObjectUndo : private UndoKindsInstalled, public TextUndoTest {
protected:
    SelectedObjectUndo()
    {
        PLVCTRLINFO::_Register(&s_drawingInfo);
        Undo().SuspendRecord(true);
        object = new CPlvGenShapeObject();
        EXPECT_TRUE(object->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
        auto* drawing = new TestShapeComponent(kDrawingKind);
        drawing->_InitCtrl(nullptr, nullptr);
        object->_SetRootComponent(drawing);
        EXPECT_TRUE(list->_InsertCtrlEx(Para(1), 1, object));
        root->_UpdateLink();
        Undo().SuspendRecord(false);
    }
    ~SelectedObjectUndo() override { PLVCTRLINFO::_Unregister(&s_drawingInfo); }
    CPlvRange& Range() { return *marker->_GetRange(); }
    ScopedSelectionItems selectionItems;
    CPlvGenShapeObject* object = nullptr;
};

TEST_F(SelectedObjectUndo, TheDeletedObjectComesBackSelectedAndTheStepNamesItsDrawing)
{
    PlvLoadStringProc::Scoped strings(&KeyAsText);
    ASSERT_TRUE(Range()._SelectCtrl(object));
    ASSERT_TRUE(marker->_BeginRecord(1));
    CPlvListPos pos = At(1, 1);
    const bool deleted = marker->_DeleteTextBuf(&pos, KWZ_CTRL_CHAR_UNITS);
    marker->_EndRecord();
    ASSERT_TRUE(deleted);
    ASSERT_EQ(Text(), L"abc|def|ghi");
    ASSERT_EQ(Manager()._GetPosition(), 2);
    IPlvUndoItem* head = Item(0);
    ASSERT_EQ(head->GetTypeCode(), kSelectionCode);
    // The object is named by the drawing inside it, not as a shape object.
    wchar_t name[64];
    ASSERT_TRUE(head->GetDisplayName(name, 64));
    EXPECT_EQ(std::wstring(name), L"TEST_DRAWING ENGINE_IDS_UNDO_ITEM_SELECT");

    Range()._CancelSelection(true);
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|d#ef|ghi");
    EXPECT_EQ(Range()._GetSelectionMode() & 0xF, PLV_SELKIND_CTRL);
    EXPECT_EQ(Range()._GetSelectedCtrl(0), object);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Range()._GetSelectedCtrl(0), object);
}

// Text selected from its end back to its start, and the real character format item.
class SelectedTextUndo : private UndoKindsInstalled, public TextUndoTest {
protected:
    static IPlvUndoItemCharShape* NewCharShape() { return new (std::nothrow) BaseComObject<CPlvUndoItemCharShape>(); }
    CPlvRange& Range() { return *marker->_GetRange(); }
    void Select(uint32_t para, uint32_t anchor, uint32_t moving)
    {
        CPlvListPos2 at;
        at._Set(list, Para(para), anchor);
        Range()._SetListPosEx(false, &at, 1);
        Range()._BeginTextSelection(PLV_SELKIND_TEXT);
        at._Set(list, Para(para), moving);
        Range()._SetListPosEx(true, &at, 1);
    }
    // The visible selection as "paragraph:index-paragraph:index"; empty without one.
    std::string Selected()
    {
        PLVTEXTSEL shown;
        CPlvSelMan* manager = Range()._GetSelMan(PLV_SELKIND_TEXT);
        if (manager == nullptr || !manager->_GetTextSel(0, &shown))
            return "";
        return ListPosText(&shown.start, list) + "-" + ListPosText(&shown.end, list);
    }
    // One bit per cell of the paragraph: bold.
    uint32_t Bolds(uint32_t para)
    {
        uint32_t bits = 0;
        for (uint32_t i = 0; i < Para(para)->_GetCharCount(); ++i)
            bits |= Para(para)->_GetCharShape(i)->_GetBold() << i;
        return bits;
    }

    ParaShapeEnv shapes;
    ScopedSelectionItems selectionItems;
    PlvTextShapeUndoMaker::Scoped shapeItems{PLVTEXTSHAPEUNDOMAKER{NewCharShape, nullptr, nullptr, nullptr}};
};

TEST_F(SelectedTextUndo, BoldOverASelectedWordIsUndoneAndRedoneWithItsSelection)
{
    Select(1, 3, 0);
    ASSERT_EQ(Selected(), "1:0-1:3");
    CKwzParameterSet bold(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    ASSERT_TRUE(bold.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT32, 1));
    ASSERT_TRUE(Step([&] { return marker->_GetCharShapeHandler()->_SetProperties(bold.GetInterface()); }));
    // "def" and the paragraph end its selection reaches.
    EXPECT_EQ(Bolds(1), 0b1111u);
    EXPECT_EQ(Codes(), "selt cshp");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Range()._CancelSelection(true);
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Bolds(1), 0u);
        EXPECT_EQ(Selected(), "1:0-1:3");
        Range()._CancelSelection(true);
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Bolds(1), 0b1111u);
        EXPECT_EQ(Selected(), "1:0-1:3");
    }
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

}  // namespace
