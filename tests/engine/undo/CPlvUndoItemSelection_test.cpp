#include "engine/undo/CPlvUndoItemSelection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/shell/PlvLoadString.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvUndoInstall.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

bool LoadSelectionString(const char*, const char* key, wchar_t* buffer, int capacity)
{
    const std::string text = std::strcmp(key, "ENGINE_IDS_UNDO_ITEM_BLOCK_SEL") == 0 ? "Selection" : "?";
    int k = 0;
    for (; k < capacity - 1 && k < static_cast<int>(text.size()); ++k)
        buffer[k] = static_cast<wchar_t>(text[k]);
    buffer[k] = L'\0';
    return true;
}

class SelectionItemTest : public ::testing::Test {
protected:
    SelectionItemTest() { marker.range = &range; }

    // An item made by the installed maker and initialised from the range.
    CPlvUndoItemSelection* Record(bool expected = true)
    {
        PlvSelectionUndoMaker::Scoped maker(PLVSELECTIONUNDOMAKER{});
        PlvUndoInstall();
        IPlvUndoItemSelection* made = PlvSelectionUndoMaker::Get().newSelection();
        made->AddRef();
        EXPECT_EQ(made->_Init(&range, false), expected);
        return dynamic_cast<CPlvUndoItemSelection*>(made);
    }

    TestRange range;
    TestMarker marker;
    PlvUndoManagerFactory::Scoped managers{nullptr};
};

TEST_F(SelectionItemTest, WithoutASelectionOnlyTheCaretIsKept)
{
    CPlvUndoItemSelection* item = Record();
    EXPECT_EQ(item->_GetSavedSize(), 0u);
    EXPECT_TRUE(item->Undo(&marker));
    EXPECT_TRUE(item->Redo(&marker, 0));
    // Each run cancels the selection; with no caret saved nothing is placed.
    EXPECT_EQ(range.calls, "CC");
    item->Release();
}

TEST_F(SelectionItemTest, UndoAndRedoBothBringTheSelectionBack)
{
    range.selMode = PLV_SELKIND_TOPIC;
    range.selectionTag = 42;
    CPlvUndoItemSelection* item = Record();
    EXPECT_GT(item->_GetSavedSize(), 0u);
    for (int run = 0; run < 2; ++run) {
        range.selectionTag = 0;
        EXPECT_TRUE(run == 0 ? item->Undo(&marker) : item->Redo(&marker, 0));
        EXPECT_EQ(range.selMode, PLV_SELKIND_TOPIC);
        EXPECT_EQ(range.selectionTag, 42u);
    }
    EXPECT_EQ(range.calls, "CSCS");
    item->Release();
}

TEST_F(SelectionItemTest, AFailedRestoreFailsTheRun)
{
    range.selMode = PLV_SELKIND_TEXT;
    CPlvUndoItemSelection* item = Record();
    range.failSerialize = true;
    EXPECT_FALSE(item->Undo(&marker));
    range.failSerialize = false;
    EXPECT_TRUE(item->Undo(&marker));
    item->Release();
}

TEST_F(SelectionItemTest, AFailedRecordingLeavesTheThrowModeAsItWas)
{
    range.selMode = PLV_SELKIND_TOPIC;
    range.failSerialize = true;
    for (bool before : {false, true}) {
        const bool was = KwzSetThrowMode(before);
        CPlvUndoItemSelection* item = Record(false);
        EXPECT_EQ(KwzGetThrowMode(), before);
        KwzSetThrowMode(was);
        item->Release();
    }
}

TEST_F(SelectionItemTest, MergedItemsKeepTheFirstCaretAndTheNewerSelection)
{
    CPlvUndoManager manager(nullptr);
    range.selMode = PLV_SELKIND_TOPIC;
    range.selectionTag = 1;
    CPlvUndoItemSelection* first = Record();
    first->_GetNervePos() = tagPLVNERVEPOS{4, 5, 0, 0};
    range.selectionTag = 2;
    CPlvUndoItemSelection* second = Record();
    EXPECT_TRUE(manager.AddItem(first));
    EXPECT_TRUE(manager.AddItem(second));
    ASSERT_EQ(manager._GetItemCount(), 1);
    EXPECT_EQ(first->_GetNervePos().m_nerveID, 4);
    range.selectionTag = 0;
    range.failSerialize = false;
    // The kept item restores the newer selection (its tree place no longer resolves
    // here, so only the restore is seen through the text of the run).
    first->_GetNervePos() = tagPLVNERVEPOS{};
    EXPECT_TRUE(first->Undo(&marker));
    EXPECT_EQ(range.selectionTag, 2u);
}

TEST_F(SelectionItemTest, ABlockSelectionIsNamedWithinTheCapacity)
{
    PlvLoadStringProc::Scoped strings(&LoadSelectionString);
    CPlvUndoItemSelection* item = Record();
    wchar_t name[16];
    EXPECT_TRUE(item->GetDisplayName(name, 16));
    EXPECT_EQ(std::wstring(name), L"Selection");
    // Too long for the buffer: nothing rather than a cut name.
    EXPECT_TRUE(item->GetDisplayName(name, 5));
    EXPECT_EQ(std::wstring(name), L"");
    item->Release();
}

// The caret's text place is saved with the paragraph numbers brought up to date: a
// paragraph added earlier in the step leaves them stale, and the item would put the caret
// back into another paragraph.
using SelectionTextPlaceTest = TextUndoTest;

TEST_F(SelectionTextPlaceTest, TheCaretComesBackToItsParagraphAfterOneWasAddedBeforeIt)
{
    Caret(2, 1);
    CKwzPara* added = list->_CreatePara();
    static_cast<CPlvPara*>(added)->_Reset();
    list->_InsertPara(nullptr, Para(0), added);
    ASSERT_EQ(Where(), "3:1");
    CKwzComPtr<CPlvUndoItemSelection> item(PlvMakeUndoItem<CPlvUndoItemSelection>());
    ASSERT_TRUE(item->_Init(marker->_GetRange(), false));
    Caret(0, 0);
    EXPECT_TRUE(item->Undo(marker));
    EXPECT_EQ(Where(), "3:1");
}

}  // namespace
