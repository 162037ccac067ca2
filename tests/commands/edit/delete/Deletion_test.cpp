// Deleting topics, items, boundaries and text with the delete commands, and the commands
// that move the controller between topic and text editing, run through the engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using Titles = std::vector<std::wstring>;

// The caret on the topic's item of the index (0 is the topic itself).
void CaretOnItem(CommandWorld& world, CPlvNeuron* topic, int32_t index)
{
    // Puts the selection on the topic first; the position read back from the range is then copied,
    // given the new index and set again, so its nerve stays the one the caret already had.
    world.Caret(topic);
    CPlvTopicPos2 pos = *world.range->_GetTopicPos();
    pos._GetNervePos()._Set(pos._GetNervePos()._GetNerve(), topic, index);
    world.range->_SetTopicPos(&pos, 1);
}

// The cursor from _GetSomaIndex is handed to _GetNextSoma by address, and a null answer means the
// topic holds no boundary. HasNote below asks the same way for notes.
bool HasBoundary(CPlvNeuron* topic)
{
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_BOUNDARY);
    return topic->_GetNextSoma(&cursor, PLVCTRLID_BOUNDARY) != nullptr;
}

bool HasNote(CPlvNeuron* topic)
{
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_NOTE);
    return topic->_GetNextSoma(&cursor, PLVCTRLID_NOTE) != nullptr;
}

TEST(Deletion, TheDeleteKeyTakesWhatTheSelectionHolds)
{
    // One row of the table: situation sets up the selection, enabled is the expected menu state,
    // answer the expected result of running the command, and after checks the map that results.
    // The command is run even where enabled is 0, so a row also fixes what a disabled delete
    // answers, -1 for the central topic.
    struct Case {
        const char* name;
        std::function<void(CommandWorld&)> situation;
        int32_t enabled;
        int32_t answer;
        std::function<bool(CommandWorld&)> after;
    };
    const Case cases[] = {
        {"the central topic alone cannot go", [](CommandWorld& world) { world.Caret(world.Central()); }, 0, -1,
         [](CommandWorld& world) {
             return world.Children(world.Central()) == Titles{L"A", L"B", L"C"};
         }},
        {"an item of the central topic goes",
         [](CommandWorld& world) {
             world.AddNote(world.Central(), L"n");
             // Index 0 would be the central topic itself, which cannot go; index 1 puts the caret
             // on the note just added.
             CaretOnItem(world, world.Central(), 1);
         },
         1, 1, [](CommandWorld& world) { return !HasNote(world.Central()); }},
        {"the central topic stays when selected with others",
         [](CommandWorld& world) {
             // A and C go and B is left. A1 goes with its parent A: had it moved up into A's
             // place, the list would be A1 and B.
             world.Select({world.Central(), world.Topic(L"A"), world.Topic(L"C")});
         },
         1, 1, [](CommandWorld& world) { return world.Children(world.Central()) == Titles{L"B"}; }},
        {"a selected boundary goes, not its topic",
         [](CommandWorld& world) { world.SelectItem(world.AddBoundary(world.Topic(L"B"))); }, 1, 1,
         [](CommandWorld& world) {
             // Three main topics left show that B outlived its boundary.
             return !HasBoundary(world.Topic(L"B")) && world.Children(world.Central()).size() == 3;
         }},
        {"at the end of the last paragraph nothing goes and that is success",
         [](CommandWorld& world) {
             world.EnterTitle(world.Topic(L"A"));
             // With the caret behind the last character there is nothing to take, yet the command
             // still answers 1 and the title stays "A".
             world.range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END);
         },
         1, 1, [](CommandWorld& world) { return world.Title(world.Topic(L"A")) == L"A"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandWorld world(L"Central\n\tA\n\t\tA1\n\tB\n\tC");
        c.situation(world);
        // Saved after the situation is set up, so that the undo below is compared with the map the
        // command found, added note or boundary included.
        const PlvSavedForm before = world.Saved();
        // Asked before the run, because the deletion changes the selection the state depends on.
        EXPECT_EQ(world.EnableState(PLVAXON_DELETE), c.enabled);
        EXPECT_EQ(world.Run(PLVAXON_DELETE), c.answer);
        EXPECT_TRUE(c.after(world));
        // A row may answer 1 without leaving a step, and UndoOne would then fail its assertion and
        // end the whole test, later rows included.
        if (c.answer == 1 && world.UndoCount() > 0) {
            ASSERT_TRUE(world.UndoOne());
            EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "one undo gives the map back";
        }
    }
}

TEST(Deletion, ATopicDeletedAloneLeavesItsChildrenInItsPlace)
{
    CommandWorld world(L"P\n\tX\n\tT\n\t\tA\n\t\tB\n\t\tC\n\tY");
    world.Caret(world.Topic(L"T"));
    const PlvSavedForm before = world.Saved();
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ALONE_TOPIC), 1);
    EXPECT_EQ(world.Run(PLVAXON_DELETE_ALONE_TOPIC), 1);
    // T stood between X and Y, so its three children fill that one place in their old order: X,
    // then A, B, C, then Y.
    EXPECT_EQ(world.Children(world.Central()), (Titles{L"X", L"A", L"B", L"C", L"Y"}));
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // The two refusals need only the enable state; the command is not run on them.
    world.Caret(world.AddFloating(L"F"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ALONE_TOPIC), 0) << "a floating topic";
    world.Caret(world.Central());
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_ALONE_TOPIC), 0) << "the central topic";
}

TEST(Deletion, BoundariesOfSelectedTopicsGoWhereThereAreAny)
{
    CommandWorld world;
    world.AddBoundary(world.Topic(L"B"));
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    // Only B has a boundary: one among the selected topics is enough to enable the command.
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_BOUNDARY), 1);
    EXPECT_EQ(world.Run(PLVAXON_DELETE_BOUNDARY), 1);
    EXPECT_FALSE(HasBoundary(world.Topic(L"B")));
    EXPECT_EQ(world.range->_GetSelCount(), 2) << "the user's selection stays";

    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_DELETE_BOUNDARY), 0) << "a focused topic without a boundary";
    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    // With nothing to delete the answer is 0, not the -1 that deleting the central topic gives.
    EXPECT_EQ(world.Run(PLVAXON_DELETE_BOUNDARY), 0) << "no topic had one";
}

TEST(EditModes, CancelTextAndCancelLeaveTheTitleForItsTopic)
{
    // Nothing is typed here, so giving the text up and leaving it must end alike;
    // CancellingTheTextGivesBackTheTitleItsEditingBeganWith shows where they differ.
    for (uint32_t id : {PLVAXON_CANCEL_TEXT, PLVAXON_CANCEL_LEAVE_TEXT}) {
        SCOPED_TRACE(id);
        CommandWorld world;
        CPlvNeuron* a = world.Topic(L"A");
        // From 0 to 1 covers the whole one-letter title, so there is a text selection that the
        // command has to clear.
        world.SelectTitleText(a, 0, 1);
        EXPECT_EQ(world.Run(id), 1);
        EXPECT_EQ(world.Title(a), L"A");
        EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TOPIC);
        EXPECT_EQ(PlvGetSelKind(world.range), PLV_SELKIND_NONE);
        EXPECT_EQ(world.range->_GetNeuron(), a);
    }
}

TEST(EditModes, EditingATitleSelectsItWholeUnlessItIsEmpty)
{
    CommandWorld world;
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    EXPECT_EQ(world.Run(PLVAXON_EDIT_TEXT_BOX), 1);
    EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TEXT);
    EXPECT_EQ(PlvGetSelKind(world.range), PLV_SELKIND_TEXT) << "the whole title selected";
    // Of the two selected topics, editing goes to the one selected last.
    EXPECT_EQ(world.range->_GetNeuron(), world.Topic(L"B"));

    EXPECT_EQ(world.Run(PLVAXON_EDIT_MODE_TOGGLE), 1);
    EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TEXT) << "text editing stays";
    EXPECT_EQ(PlvGetSelKind(world.range), PLV_SELKIND_NONE) << "its selection goes";

    CPlvNeuron* b = world.Topic(L"B");
    // An empty title has no text to select, so editing it starts with a bare caret.
    world.SetTitle(b, L"");
    world.Caret(b);
    EXPECT_EQ(world.Run(PLVAXON_EDIT_TEXT_BOX), 1);
    EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TEXT);
    EXPECT_EQ(PlvGetSelKind(world.range), PLV_SELKIND_NONE);
}

// The text of a symbol typed at the caret, as the character input sends it.
CKwzParameterSet Typed(const wchar_t* text)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SYMBOL), false);
    set.SetString(0x7001, text);
    return set;
}

// A title emptied while it is edited and laid out empty, then changed again the ways a
// user changes a title: each change, laid out, undoes and redoes exactly through the
// menu's commands (an emptied paragraph has no line segment left to update).
TEST(EditModes, ATitleEmptiedAndLaidOutTakesEveryTextChangeBackAndForth)
{
    struct Case {
        const char* name;
        // Left null in the first row, where the deletion itself is the change to undo and redo.
        std::function<bool(CommandWorld&)> change;
    };
    const Case cases[] = {
        {"the deletion itself", nullptr},
        {"typing into the empty title",
         [](CommandWorld& world) { return world.PortalApply(PLVAXON_INPUT_SYMBOL, Typed(L"B")); }},
        {"its text replaced",
         [](CommandWorld& world) {
             CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
             set.SetString(0x7001, L"B\nC");
             return world.PortalApply(PLVAXON_TOPIC_REPLACE_TEXT, set);
         }},
        // Run past the menu's test, which asks the host what its pasteboard holds.
        {"a topic's text pasted into it",
         [](CommandWorld& world) { return PlvAxonExecuteWithSet(PLVAXON_EDIT_PASTE, world.marker, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandWorld world(L"A\n\tA1");
        world.Caret(world.Topic(L"A1"));
        // Fills the clipboard for the pasting row before any title is touched; the other rows do
        // it too and do not use it.
        ASSERT_TRUE(world.Send(PLVAXON_EDIT_COPY));
        const PlvSavedForm full = world.Saved();
        world.EnterTitle(world.Central());
        ASSERT_TRUE(world.Send(PLVAXON_DELETE));
        ASSERT_EQ(CommandWorld::Title(world.Central()), L"");
        // Leaving the text closes the deletion as its own step. Without that, the later change
        // could share its step, and one undo would bring back "A" instead of the empty title.
        ASSERT_TRUE(world.Send(PLVAXON_CANCEL_LEAVE_TEXT));
        PlvSavedForm before = world.Saved();
        PlvSavedForm after = before;
        if (c.change) {
            world.EnterTitle(world.Central());
            ASSERT_TRUE(c.change(world));
            // Makes sure the change really took effect; otherwise the undo below would take back
            // the deletion instead.
            ASSERT_NE(CommandWorld::Title(world.Central()), L"");
            world.Send(PLVAXON_CANCEL_LEAVE_TEXT);
            after = world.Saved();
        } else {
            after = before;
            // For the deletion alone, undo must give the full title and redo the empty one.
            before = full;
        }
        ASSERT_TRUE(world.Send(PLVAXON_UNDO));
        EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "undone";
        ASSERT_TRUE(world.Send(PLVAXON_REDO));
        EXPECT_TRUE(SameSavedForm(after, world.Saved())) << "redone";
    }
}

TEST(EditModes, CancellingTheTextGivesBackTheTitleItsEditingBeganWith)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Send(PLVAXON_EDIT_TEXT_BOX));
    // Editing began with the whole title selected, so the typed text replaces "A" and the title
    // becomes "xyz", not "Axyz".
    ASSERT_TRUE(world.PortalApply(PLVAXON_INPUT_SYMBOL, Typed(L"xy")));
    ASSERT_TRUE(world.Send(PLVAXON_CHAR_BOLD));
    ASSERT_TRUE(world.PortalApply(PLVAXON_INPUT_SYMBOL, Typed(L"z")));
    ASSERT_EQ(CommandWorld::Title(world.range->_GetNeuron()), L"xyz");
    // The three steps are "xy", the bold command and "z".
    EXPECT_EQ(world.UndoCount(), 3) << "each change a step of the text being edited";
    EXPECT_TRUE(world.Send(PLVAXON_CANCEL_TEXT));
    EXPECT_EQ(CommandWorld::Title(world.range->_GetNeuron()), L"A");
    EXPECT_EQ(world.range->_GetEditMode(), PLV_EDITMODE_TOPIC);
    // The cancelled steps leave the history altogether, so a later undo cannot reach into the
    // abandoned edit.
    EXPECT_EQ(world.UndoCount(), 0) << "nothing left to undo";
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // Left instead, the edit is one step of the history.
    ASSERT_TRUE(world.Send(PLVAXON_EDIT_TEXT_BOX));
    ASSERT_TRUE(world.PortalApply(PLVAXON_INPUT_SYMBOL, Typed(L"x")));
    // The caret stands behind the typed "x", so this deletes nothing and still succeeds; "yz" then
    // makes the title "xyz".
    ASSERT_TRUE(world.Send(PLVAXON_DELETE));
    ASSERT_TRUE(world.PortalApply(PLVAXON_INPUT_SYMBOL, Typed(L"yz")));
    ASSERT_TRUE(world.Send(PLVAXON_CANCEL_LEAVE_TEXT));
    const PlvSavedForm after = world.Saved();
    // Typing, deleting and typing again have become one step, so the single undo below goes
    // straight back to "A".
    EXPECT_EQ(world.UndoCount(), 1);
    EXPECT_TRUE(world.Send(PLVAXON_CANCEL_TEXT)) << "no text is edited: nothing to give up";
    // The finished edit keeps its title: cancelling outside text editing succeeds without rolling
    // anything back.
    EXPECT_EQ(world.Title(world.range->_GetNeuron()), L"xyz");
    ASSERT_TRUE(world.Send(PLVAXON_UNDO));
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    ASSERT_TRUE(world.Send(PLVAXON_REDO));
    EXPECT_TRUE(SameSavedForm(after, world.Saved()));
}

}  // namespace
