// Placements, note switches and pagination undone and redone on a real map.
#include "engine/undo/topic/CPlvUndoItemMappingTopic.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/undo/topic/CPlvUndoItemPaginateAll.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/undo/support/MapUndoFixture.h"

namespace {

using MappingTopicTest = MapUndoTest;

// Each suite here is the same map fixture under another name. A test records undo items inside one
// command, steps the history back and forth, and compares the topic or note with the values
// expected at each end. Items of one kind recorded in the same command are expected to merge, so
// one step covers them. The note test also turns a site option off midway, which changes what a
// step does to the note.
std::tuple<int32_t, int32_t, uint8_t, bool> Placement(const CPlvNeuron* topic)
{
    return {topic->_GetHorzLocalOffset(), topic->_GetVertLocalOffset(), topic->_GetMappingGrowthSide(),
            topic->_GetMappingGrowthSplit()};
}

// Writes the four values that Placement reads. Inside a command it must run after the undo item is
// recorded, because the item has to hold the values from before the change.
void Drag(CPlvNeuron* topic, int32_t horz, int32_t vert, uint8_t side, bool split)
{
    topic->_SetHorzLocalOffset(horz);
    topic->_SetVertLocalOffset(vert);
    topic->_SetMappingGrowthSide(side);
    topic->_SetMappingGrowthSplit(split);
}

TEST_F(MappingTopicTest, UndoTakesTheDraggedPlacementAndRedoGivesExactlyThatBack)
{
    // Set outside the command, so this is the placement an undo must return to. B is left alone
    // and keeps 0, 0, 255, false.
    Drag(a, 100, -200, 1, false);
    Caret(a);
    CPlvNeuron* const topics[] = {a, b};
    // Two drags of one command: the second item merges into the first.
    ASSERT_TRUE(GroupCommand([&] {
        if (!PlvRecordUndoItem(Undo(), PlvMappingUndoMaker::Get().newMappingTopic, marker,
                               std::span<CPlvNeuron* const>(topics)))
            return false;
        Drag(a, 7200, 3600, 2, true);
        Drag(b, -50, 50, 4, false);
        // The count of 1 limits the span to A, so B gets no second record.
        if (!PlvRecordUndoItem(Undo(), PlvMappingUndoMaker::Get().newMappingTopic, marker,
                               std::span<CPlvNeuron* const>(topics, 1)))
            return false;
        Drag(a, 9000, 0, 5, false);
        return true;
    }));
    auto* item = dynamic_cast<CPlvUndoItemMappingTopic*>(LastItem());
    ASSERT_NE(item, nullptr);
    // Two topics in the first recording and one in the second make three records. A has two of
    // them, and undo must end at 100, -200, not at the 7200, 3600 it had between the drags.
    EXPECT_EQ(item->_GetRecords().size(), 3u);

    // The second round shows that a redone item can be undone again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Placement(a), std::make_tuple(100, -200, uint8_t{1}, false));
        EXPECT_EQ(Placement(b), std::make_tuple(0, 0, uint8_t{255}, false));
        EXPECT_TRUE(root->_HasInvalidMap());
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Placement(a), std::make_tuple(9000, 0, uint8_t{5}, false));
        EXPECT_EQ(Placement(b), std::make_tuple(-50, 50, uint8_t{4}, false));
    }
}

using SwitchingNoteTest = MapUndoTest;

TEST_F(SwitchingNoteTest, ANoteSwitchIsUndoneOnlyWhileNotesAreShown)
{
    ScopedPresentEngine present;
    present.site.options[PLVSITE_OPTION_NOTES_ROLLED] = 1;
    auto* note = new CPlvSomaNote;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), b, nullptr, note);
    note->_SetItemID(0x4242);
    root->_UpdateLink();
    CPlvTopicPos2 at;
    at._GetNervePos()._Set(root, b, 1);
    ASSERT_TRUE(Command([&] { return marker->_SetNoteTemporary(&at, 1); }));
    ASSERT_TRUE(note->_GetTemporary());

    ASSERT_TRUE(UndoStep());
    EXPECT_FALSE(note->_GetTemporary());
    ASSERT_TRUE(RedoStep());
    EXPECT_TRUE(note->_GetTemporary());

    // With the option off the step still reports success, but the note keeps the state the redo
    // gave it.
    present.site.options[PLVSITE_OPTION_NOTES_ROLLED] = 0;
    EXPECT_TRUE(UndoStep());
    EXPECT_TRUE(note->_GetTemporary());
}

using PaginateAllTest = MapUndoTest;

TEST_F(PaginateAllTest, TwoPaginationsOfOneStepAreOneItem)
{
    Caret(b);
    ASSERT_TRUE(GroupCommand([&] { return marker->_RecordPaginateAll() && marker->_RecordPaginateAll(); }));
    auto* item = dynamic_cast<CPlvUndoItemPaginateAll*>(LastItem());
    ASSERT_NE(item, nullptr);
    // The null item heading the step and the one pagination.
    EXPECT_EQ(Undo()._GetPosition(), 2);
    wchar_t name[16];
    // "Pagination" takes 10 characters and its terminator, so it fits in the 16.
    ASSERT_TRUE(item->GetDisplayName(name, 16));
    EXPECT_EQ(std::wstring(name), L"Pagination");
    EXPECT_TRUE(UndoStep());
    EXPECT_TRUE(RedoStep());
}

}  // namespace
