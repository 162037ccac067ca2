// Deleted cells undone and redone through the real controller: runs of deletions merge
// into one item in text order, and a deletion holds the control objects of its cells
// while the cells are out of the text.
#include "engine/undo/text/CPlvUndoItemInsDelText.h"

#include <gtest/gtest.h>

#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using InsDelTextTest = TextUndoTest;

TEST_F(InsDelTextTest, DeletionsMergeForwardAndBackwardInTextOrder)
{
    struct Case {
        const char* name;
        uint32_t first;
        int step;  // how the index moves between deletions
    };
    for (const Case& c : {Case{"forward at one index", 0, 0}, Case{"backward", 2, -1}}) {
        SCOPED_TRACE(c.name);
        uint32_t index = c.first;
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(Step([&] {
                CPlvListPos pos = At(2, index);
                return marker->_DeleteTextBuf(&pos, 1);
            }));
            index = static_cast<uint32_t>(static_cast<int>(index) + c.step);
        }
        EXPECT_EQ(Text(), L"abc|def|");
        EXPECT_EQ(Codes(), "indt");
        const auto* item = Newest<CPlvUndoItemInsDelText>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->_GetCount(), 3u);
        EXPECT_EQ(std::wstring(item->_GetCells().begin(), item->_GetCells().end()), L"ghi");
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi");
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Text(), L"abc|def|");
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi");
        Undo().TrimSteps(-1);
    }
}

TEST_F(InsDelTextTest, CellsThatAreNotNeighboursOrInsertedNeverMerge)
{
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 0);
        return marker->_DeleteTextBuf(&pos, 1);
    }));
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 1);
        return marker->_DeleteTextBuf(&pos, 1);
    }));
    EXPECT_EQ(Codes(), "indt indt");
    // Insertions recorded at one place stay apart too.
    IPlvUndoItemInsDelText* older = PlvTextUndoMaker::Get().newInsDelText();
    IPlvUndoItemInsDelText* newer = PlvTextUndoMaker::Get().newInsDelText();
    older->AddRef();
    newer->AddRef();
    ASSERT_TRUE(older->_Init(marker, true, At(1, 0), 1, nullptr));
    ASSERT_TRUE(newer->_Init(marker, true, At(1, 0), 1, nullptr));
    EXPECT_FALSE(older->Merge(nullptr, newer));
    older->Release();
    newer->Release();
}

TEST_F(InsDelTextTest, ACellChangedSinceTheDeletionFailsTheRedo)
{
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(1, 0);
        return marker->_DeleteTextBuf(&pos, 2);
    }));
    ASSERT_TRUE(UndoStep());
    const uint32_t changed = 'Z';
    Para(1)->_FillTextBuf(1, &changed, 1);
    EXPECT_FALSE(RedoStep());
    EXPECT_EQ(Text(), L"abc|dZf|ghi");
}

// A paragraph "d<object>ef" whose object is an inline shape object.
class InlineObjectTest : public TextUndoTest {
protected:
    InlineObjectTest()
    {
        Undo().SuspendRecord(true);
        const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(PLVCTRLID_GENSHAPEOBJECT);
        EXPECT_TRUE(list->_InsertCtrl(Para(1), 1, PLVCTRLID_GENSHAPEOBJECT, info, nullptr, 0));
        Undo().SuspendRecord(false);
        object = Para(1)->_GetCtrl(1);
    }
    bool DeleteObject()
    {
        return Step([&] {
            CPlvListPos pos = At(1, 1);
            return marker->_DeleteTextBuf(&pos, KWZ_CTRL_CHAR_UNITS);
        });
    }
    CPlvCtrl* object = nullptr;
};

TEST_F(InlineObjectTest, UndoBringsTheSameObjectBackAndRedoTakesItAgain)
{
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(DeleteObject());
    EXPECT_EQ(Text(), L"abc|def|ghi");
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|d#ef|ghi");
    EXPECT_EQ(Para(1)->_GetCtrl(1), object);
    EXPECT_EQ(object->_GetAnchorPara(), Para(1));
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Para(1)->_GetCtrl(1), object);
}

TEST_F(InlineObjectTest, AHistoryHoldingTheDeletionDestroysTheObjectWithTheSheet)
{
    // The sheet lets its undo manager go before its map: the held object is destroyed
    // through the map's context while the map still stands (the leak and address checks
    // watch this), and an item whose deletion was undone leaves the object to the text.
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(DeleteObject());
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(0, 0);
        return marker->_DeleteTextBuf(&pos, 1);
    }));
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

TEST_F(InlineObjectTest, TrimmingTheHistoryDestroysAHeldObjectOnce)
{
    // A merged item hands its object over: only the item that absorbed it destroys it.
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(DeleteObject());
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(1, 1);
        return marker->_DeleteTextBuf(&pos, 1);
    }));
    EXPECT_EQ(Codes(), "indt");
    Undo().TrimSteps(-1);
    EXPECT_EQ(Text(), L"abc|df|ghi");
}

}  // namespace
