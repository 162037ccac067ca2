// Undo and redo run as commands: one step each way through the sheet's controller, and
// their state as the menus ask it.
#include <gtest/gtest.h>

#include "engine/book/IPlvBook.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/shell/IPlvEngine.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// Runs undo and redo as commands and compares the saved form of the map before and after each
// step. EnableState gives 1 when a command is offered and 0 when it isn't; Run gives 1 when the
// command ran and -1 when it was disabled. One inserted subtopic serves as the whole history, so a
// single step reaches either end of it.
TEST(UndoRedo, OneStepEachWayAndDisabledAtTheHistorysEnds)
{
    CommandWorld world;
    EXPECT_EQ(world.EnableState(PLVAXON_UNDO), 0) << "nothing to undo";
    EXPECT_EQ(world.EnableState(PLVAXON_REDO), 0) << "nothing to redo";

    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_INSERT_SUBTOPIC), 1);
    const PlvSavedForm after = world.Saved();
    EXPECT_EQ(world.EnableState(PLVAXON_UNDO), 1);

    EXPECT_EQ(world.Run(PLVAXON_UNDO), 1);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    EXPECT_EQ(world.EnableState(PLVAXON_UNDO), 0);
    EXPECT_EQ(world.EnableState(PLVAXON_REDO), 1);
    EXPECT_EQ(world.Run(PLVAXON_UNDO), -1) << "disabled at the start";

    EXPECT_EQ(world.Run(PLVAXON_REDO), 1);
    EXPECT_TRUE(SameSavedForm(after, world.Saved()));
    EXPECT_EQ(world.EnableState(PLVAXON_REDO), 0);
}

TEST(UndoRedo, AHeldBookOffersNeitherAndTheStateNeverGivesAText)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_INSERT_SUBTOPIC), 1);
    ASSERT_EQ(world.Run(PLVAXON_UNDO), 1);
    ASSERT_EQ(world.Run(PLVAXON_REDO), 1);
    // Ends with the insertion undone, which leaves redo as the command on offer.
    ASSERT_EQ(world.Run(PLVAXON_UNDO), 1);
    for (uint32_t id : {PLVAXON_UNDO, PLVAXON_REDO}) {
        // Asks for the enabled state, the selected state and the text together; the text has to
        // stay empty even though it was requested.
        CKwzAxonState state(AXON_QUERY_ENABLE | AXON_QUERY_SELECT | AXON_QUERY_TEXT);
        const tagAxonCtx ctx{id, world.marker};
        world.engine->GetAxonManager()->UpdateState(&ctx, &state);
        EXPECT_TRUE(state.GetText().IsEmpty()) << id;
    }
    EXPECT_EQ(world.EnableState(PLVAXON_REDO), 1);
    // Added to the flags already set. Redo was offered just before this, so its 0 afterwards comes
    // from the hold and not from an empty history.
    world.book->SetBookFlags(world.book->GetBookFlags() | PLV_BOOK_EDITHOLD);
    EXPECT_EQ(world.EnableState(PLVAXON_UNDO), 0);
    EXPECT_EQ(world.EnableState(PLVAXON_REDO), 0);
}

}  // namespace
