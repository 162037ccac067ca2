// Text moved through the controller, control objects placed in text, and control lists
// made and removed: the cells, the other controller's caret, what is recorded and what
// undo gives back.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/PlvFieldEnds.h"
#include "engine/text/field/PlvFieldKinds.h"
#include "tests/engine/edit/support/FieldEditFixture.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

using MoveTextTest = FieldEditTest;

TEST_F(MoveTextTest, ARunMovesWithinAndAcrossParagraphsAndBackOnUndo)
{
    // Each row starts from "abc|def|ghi", and the undo at the end of the loop brings that text
    // back for the next.
    struct Case {
        const char* name;
        uint32_t fromPara, fromIndex, count, toPara, toIndex;
        std::wstring after;
        std::string otherCaret;  // the second controller's caret, between a and b first
    };
    const Case cases[] = {
        {"forward in the paragraph", 0, 0, 1, 0, 3, L"bca|def|ghi", "0:0"},
        {"backward in the paragraph", 0, 1, 2, 0, 0, L"bca|def|ghi", "0:3"},
        {"into the next paragraph", 0, 0, 2, 1, 1, L"c|dabef|ghi", "0:0"},
        {"from a later paragraph", 2, 1, 2, 0, 1, L"ahibc|def|g", "0:1"},
    };
    for (const Case& row : cases) {
        // The caret is placed anew for each row, because the expected places are counted from 0:1
        // and a move may shift it.
        Caret(other, 0, 1);
        ASSERT_TRUE(marker->_MoveText(At(row.fromPara, row.fromIndex), row.count, At(row.toPara, row.toIndex), 0))
            << row.name;
        EXPECT_EQ(Marked(), row.after) << row.name;
        EXPECT_EQ(Where(other), row.otherCaret) << row.name;
        // A move is one item of its own, not a deletion followed by an insertion.
        EXPECT_EQ(Undo().Codes(), "mvtx") << row.name;
        ASSERT_TRUE(Undo().UndoAll(marker)) << row.name;
        EXPECT_EQ(Marked(), L"abc|def|ghi") << row.name;
    }
}

// An inline control at the start of paragraph 0 with one list "in", and a field around
// "g" in paragraph 2: "#abc|def|[g]hi".
class MoveRefusalTest : public FieldEditTest {
protected:
    MoveRefusalTest()
    {
        inner = std::make_unique<TestList>(0);
        FillList(*inner, owner, L"in");
        // m_lists gets the bare pointer, while inner keeps ownership of the list. The list is
        // filled and attached before the control goes into the text.
        owner->m_lists.push_back(inner.get());
        EXPECT_TRUE(list->_InsertCtrlEx(Para(0), 0, owner));
        AddField(2, 0, 1);
    }
    std::unique_ptr<TestList> inner;
    TestOwner* owner = new TestOwner(&TestOwner::s_shapeInfo);
};

TEST_F(MoveRefusalTest, MovesOntoTheRunItselfOrThroughControlsAreRefused)
{
    ASSERT_EQ(Marked(), L"#abc|def|[g]hi");
    struct Case {
        const char* name;
        CPlvListPos from;
        uint32_t count;
        CPlvListPos to;
    };
    // A control takes 8 cells, so in paragraph 0 "#" covers 0 to 7 and "a" is at 8. In paragraph 2
    // the field's begin covers 0 to 7, "g" is at 8 and the field's end starts at 9.
    const Case cases[] = {
        {"onto its own start", At(1, 0), 2, At(1, 0)},
        {"onto its own end", At(1, 0), 2, At(1, 2)},
        {"into itself", At(1, 0), 3, At(1, 1)},
        {"taking the paragraph end", At(1, 1), 3, At(0, 8)},
        {"nothing to move", At(1, 0), 0, At(0, 8)},
        {"past the paragraph", At(1, 0), 1, At(0, 40)},
        {"from inside a control", At(2, 1), 8, At(0, 8)},
        {"cutting a control", At(2, 8), 5, At(0, 8)},
        {"into a control", At(1, 0), 1, At(2, 3)},
        {"into text the run holds", At(0, 0), 9, CPlvListPos(inner.get(), inner->_GetHeadPara(), 1)},
    };
    // A refusal changes neither text nor history, so the rows can follow one another without a
    // reset.
    for (const Case& row : cases) {
        EXPECT_FALSE(marker->_MoveText(row.from, row.count, row.to, 0)) << row.name;
        EXPECT_EQ(Marked(), L"#abc|def|[g]hi") << row.name;
        EXPECT_EQ(Undo().Codes(), "") << row.name;
    }
    // Eight cells are exactly the control, so this run cuts nothing and may go behind "f".
    ASSERT_TRUE(marker->_MoveText(At(0, 0), 8, At(1, 3), 0)) << "the whole control moves";
    EXPECT_EQ(Marked(), L"abc|def#|[g]hi");
}

TEST_F(FieldEditTest, APlacedControlIsRecordedAndMovesWhatFollowsIt)
{
    // The caret stands behind the insertion point, so the control's 8 cells carry it from 2 to 10.
    Caret(other, 1, 2);
    CPlvListPos at = At(1, 1);
    auto* ctrl = new TestOwner(&TestOwner::s_shapeInfo);
    ASSERT_TRUE(marker->_InsertCtrlEx(&at, ctrl));
    EXPECT_EQ(Marked(), L"abc|d#ef|ghi");
    EXPECT_EQ(at._GetPos(), 9u) << "the position moves past the control";
    EXPECT_EQ(Where(other), "1:10");
    EXPECT_EQ(Undo().Codes(), "inc2");
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Marked(), L"abc|def|ghi");

    // With an empty maker the item cannot be made. The call then answers false although the
    // control is already in the text, so false does not mean that nothing changed.
    PlvCtrlUndoMaker::Scoped none(PLVCTRLUNDOMAKER{});
    at = At(0, 0);
    EXPECT_FALSE(marker->_InsertCtrlEx(&at, new TestOwner(&TestOwner::s_shapeInfo)));
    EXPECT_EQ(Undo().trims, 1) << "an unrecorded change leaves no history";
    EXPECT_EQ(Marked(), L"#abc|def|ghi") << "the control stays where it was placed";
}

// A control that makes and removes its one list, "list 0". A removed list is kept and
// made again as the same object, as undo finds a list again by its identity.
class ListOwner : public TestOwner {
public:
    ListOwner() : TestOwner(&TestOwner::s_shapeInfo) {}
    // The list is released here whether or not it is in m_lists at the moment, since a removed
    // list is still held by the member.
    ~ListOwner() override
    {
        if (list != nullptr)
            list->_ReleaseList(nullptr);
    }
    bool _CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx) override
    {
        // Refuses another index, making a list that is there and removing one that is not. With
        // m_lists empty, create true passes and create false is refused.
        if (kind != 0 || create == !m_lists.empty())
            return false;
        // The test comes after the checks and before any change, so it gives the answer the real
        // call would give.
        if (testOnly)
            return true;
        if (!create) {
            // Only the pointer is dropped; the object stays in list for a later creation.
            m_lists.clear();
            return true;
        }
        // _Init runs only for the first creation, so a list made again keeps its identity.
        if (list == nullptr) {
            list = std::make_unique<TestList>(0);
            list->_Init(ctx, this);
        }
        m_lists.push_back(list.get());
        return true;
    }
    CPlvList* Made() { return _GetSubList(0); }
    std::unique_ptr<TestList> list;
};

// Paragraph shapes recorded as 'pshp'.
class CtrlListTest : public WithShapeTables, public FieldEditTest {
protected:
    static IPlvUndoItemParaShape* NewParaShape() { return new ParaShapeItem(); }
    PlvTextShapeUndoMaker::Scoped shapes{PLVTEXTSHAPEUNDOMAKER{nullptr, &NewParaShape}};
};

TEST_F(CtrlListTest, AControlsListIsMadeWithTheCaretAndRemovedWithItsTextFirst)
{
    auto* ctrl = new ListOwner();
    ASSERT_TRUE(list->_InsertCtrlEx(Para(0), 0, ctrl));
    EXPECT_TRUE(marker->_MakeCtrlList(true, ctrl, 0, true));
    EXPECT_EQ(ctrl->Made(), nullptr) << "a test makes nothing";
    EXPECT_FALSE(marker->_MakeCtrlList(true, ctrl, 1, true)) << "no list of that index";

    ASSERT_TRUE(marker->_MakeCtrlList(false, ctrl, 0, true));
    ASSERT_NE(ctrl->Made(), nullptr);
    EXPECT_EQ(marker->_GetPos()->_GetList(), ctrl->Made()) << "the new list takes the caret";
    EXPECT_EQ(Undo().Codes(), "mkcl");
    EXPECT_FALSE(marker->_MakeCtrlList(false, ctrl, 0, true)) << "made already";

    CPlvListPos in(ctrl->Made(), ctrl->Made()->_GetHeadPara(), 0);
    ASSERT_TRUE(marker->_InsertTextEx(&in, L"xy", 2));
    CPlvListPos2 inside;
    inside._Set(ctrl->Made(), ctrl->Made()->_GetHeadPara(), 1);
    other->_GetRange()->_SetListPos(&inside, 1);
    // Drops the creation and the typing from the history, so that the codes below are the
    // removal's alone and undo stops at the list with its text.
    Undo().TrimSteps(-1);
    ASSERT_NE(marker->_GetParaShapeHandler(), nullptr);
    ASSERT_TRUE(marker->_MakeCtrlList(false, ctrl, 0, false));
    EXPECT_EQ(ctrl->Made(), nullptr);
    EXPECT_EQ(Undo().Codes(), "pshp indt mkcl")
        << "the single paragraph's shape and the text's deletion are recorded before the list goes";
    EXPECT_EQ(Where(other), "0:0") << "a place in the removed list moves out to its control";

    // Undo runs backwards: the list has to be there again before its text can return, which is why
    // the text's deletion is recorded ahead of the list's removal.
    ASSERT_TRUE(Undo().UndoAll(marker));
    ASSERT_NE(ctrl->Made(), nullptr);
    CKwzStringW text;
    ASSERT_TRUE(marker->_GetRangeText(CPlvListPos(ctrl->Made(), ctrl->Made()->_GetHeadPara(), 0),
                                      CPlvListPos(ctrl->Made(), ctrl->Made()->_GetHeadPara(), 2), text));
    EXPECT_EQ(std::wstring(text), L"xy") << "undo brings the list back with its text";
}

TEST_F(MoveTextTest, AShapeObjectsRemovedCaptionLeavesTheMapsListsWhole)
{
    // The map's chain of lists held the caption: removing it must have the chain rebuilt
    // before the next link update walks it.
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(PLVCTRLID_GENSHAPEOBJECT);
    ASSERT_TRUE(list->_InsertCtrl(Para(1), 1, PLVCTRLID_GENSHAPEOBJECT, info, nullptr, 0));
    CPlvCtrl* object = static_cast<CPlvPara*>(Para(1))->_GetCtrl(1);
    ASSERT_NE(object, nullptr);
    // Two rounds, so that a caption is also made and removed after an earlier one has gone.
    for (bool create : {true, false, true, false}) {
        ASSERT_TRUE(marker->_MakeCtrlList(false, object, PLVSO_SUBLIST_CAPTION, create));
        EXPECT_EQ(object->_GetSubList(PLVSO_SUBLIST_CAPTION) != nullptr, create);
        root->_UpdateLink();
        // The map must still find the text's own list by its ID after each change.
        EXPECT_EQ(root->_GetListWithID(list->_GetListID()), list);
    }
}

// Random runs of moves, field insertions, field texts and placed controls with recording:
// after every step the cells stay whole and the second controller's caret stands on a
// group boundary; undoing everything gives the start back.
TEST_F(FieldEditTest, RandomControlAndFieldEditsUndoToTheStart)
{
    ASSERT_TRUE(PlvRegisterFieldKinds());
    // The fixed seed gives the same numbers on every run, so a failing step can be reached again.
    std::mt19937 random(55);
    // A bound of 0 gives 0 and avoids a remainder by zero.
    const auto pick = [&random](size_t bound) { return bound == 0 ? size_t{0} : random() % bound; };
    // The group starts of a paragraph, its end cell included.
    const auto starts = [this](uint32_t para) {
        std::vector<uint32_t> at;
        for (uint32_t i = 0; i < Para(para)->_GetCharCount(); i = Para(para)->_GetNextPos(i))
            at.push_back(i);
        return at;
    };
    const auto anyStart = [&] {
        const auto para = static_cast<uint32_t>(pick(list->_GetParaCount()));
        const std::vector<uint32_t> at = starts(para);
        return At(para, at[pick(at.size())]);
    };
    // Walks the groups from 0 until it reaches or passes the position. For 3 inside a leading
    // control it goes from 0 to 8, which is not 3, so the answer is false.
    const auto onBoundary = [](const CPlvListPos* pos) {
        uint32_t at = 0;
        while (at < pos->_GetPos())
            at = pos->_GetPara()->_GetNextPos(at);
        return at == pos->_GetPos();
    };
    const std::wstring start = Marked();
    int moved = 0;
    for (int step = 0; step < 300; ++step) {
        switch (pick(4)) {
            case 0: {
                // One to three whole groups before the paragraph end.
                const CPlvListPos from = anyStart();
                CKwzPara* para = from._GetPara();
                uint32_t end = from._GetPos();
                // Stops before the end cell: in "abc" from 1 the end grows to 3 and no further. A
                // start on the end cell itself leaves a count of 0, which _MoveText refuses.
                for (size_t k = 1 + pick(3); k > 0 && para->_GetNextPos(end) < para->_GetCharCount(); --k)
                    end = para->_GetNextPos(end);
                moved += marker->_MoveText(from, end - from._GetPos(), anyStart(), 0) ? 1 : 0;
                break;
            }
            case 1: {
                CPlvListPos2 caret;
                caret._Set(anyStart());
                // _InsertCtrl takes no position, so the caret has to be placed first.
                marker->_GetRange()->_SetListPos(&caret, 1);
                marker->_InsertCtrl(false, PLVCTRLID_FIELD_PATH, nullptr);
                break;
            }
            case 2: {
                const CPlvListPos at = anyStart();
                // Most starts begin no field, and the step then leaves the text alone.
                if (auto* field = PlvFieldBeginAt(at._GetPara(), at._GetPos()))
                    marker->_SetFieldText(field, L"ab\tc", -1);
                break;
            }
            default: {
                CPlvListPos at = anyStart();
                marker->_InsertCtrlEx(&at, new TestOwner(&TestOwner::s_shapeInfo));
                break;
            }
        }
        ASSERT_TRUE(CellsAreWhole()) << "step " << step;
        ASSERT_TRUE(onBoundary(other->_GetPos())) << "step " << step;
    }
    // Refused moves are not counted. Without this check the test could pass with hardly any text
    // moved.
    EXPECT_GT(moved, 20) << "the run moves text";
    ASSERT_TRUE(Undo().UndoAll(marker));
    EXPECT_EQ(Marked(), start);
}

}  // namespace
