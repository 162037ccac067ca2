// A command applied so that it changes nothing of the map (a dialog applied with the
// values it shows, a shape chosen that the item already has) adds no undo step: Undo
// then undoes the change before it. The same command applied with a change is one step
// that an undo takes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/book/IPlvBook.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/undo/IPlvUndoManager.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using Way = std::function<bool(CommandWorld&)>;

// The dialog applied with the set it fills for what is selected.
Way ApplyShown(uint32_t id)
{
    return [id](CommandWorld& world) { return world.Apply(id, world.Initialize(id)); };
}

// The dialog applied with a set of one item (type code 6).
Way ApplyItem(uint32_t id, uint32_t setID, uint32_t item, uint32_t value)
{
    return [=](CommandWorld& world) {
        CKwzParameterSet set(KwzCreateParameterSet(setID), false);
        set.SetUInt(item, KWZ_PARAM_UINT8, value);
        return world.Apply(id, set);
    };
}

Way ApplyFill(uint32_t id)
{
    return [id](CommandWorld& world) { return world.Apply(id, FillSet(0xFF0000)); };
}

Way RunCommand(uint32_t id)
{
    return [id](CommandWorld& world) { return world.Run(id) == 1; };
}

void CaretOnA(CommandWorld& world)
{
    world.Caret(world.Topic(L"A"));
}

void SelectRelationship(CommandWorld& world)
{
    world.SelectItem(world.AddRelationship(world.Topic(L"A"), world.Topic(L"B")));
}

void SelectBoundary(CommandWorld& world)
{
    world.SelectItem(world.AddBoundary(world.Topic(L"A")));
}

void EditTitleOfA(CommandWorld& world)
{
    world.EnterTitle(world.Topic(L"A"));
}

struct Case {
    const char* name;
    std::function<void(CommandWorld&)> select;
    // The command as it changes nothing, and as it changes something; prepare (may be
    // null) makes the map the change applies to, unrecorded.
    Way same;
    Way changed;
    std::function<void(CommandWorld&)> prepare = nullptr;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"character dialog", CaretOnA, ApplyShown(PLVAXON_CHAR_SHAPE_DLG),
         ApplyItem(PLVAXON_CHAR_SHAPE_DLG, PLVSET_CHAR_SHAPE, PLV_CSP_HEIGHT, 2400)},
        {"paragraph dialog", CaretOnA, ApplyShown(PLVAXON_PARA_SHAPE_DLG),
         ApplyItem(PLVAXON_PARA_SHAPE_DLG, 521, 0x4007, 3)},
        // The shape's catalogue is kept for its undo, which an unchanged shape gives back as it is.
        {"topic shape dialog", CaretOnA, ApplyShown(PLVAXON_NEURON_SHAPE_DLG),
         ApplyItem(PLVAXON_NEURON_SHAPE_DLG, 538, PLVTOPIC_ITEM_CATALOG, kHexagon)},
        {"topic fill dialog", CaretOnA, ApplyShown(PLVAXON_NEURON_PRESENT_DLG), ApplyFill(PLVAXON_NEURON_PRESENT_DLG)},
        {"branch line dialog", CaretOnA, ApplyShown(PLVAXON_BRANCH_PRESENT_DLG), ApplyFill(PLVAXON_BRANCH_PRESENT_DLG)},
        {"branch dialog", CaretOnA, ApplyShown(PLVAXON_NEURON_BRANCH_DLG),
         ApplyItem(PLVAXON_NEURON_BRANCH_DLG, 538, 0x4009, 3)},
        {"branch anchor dialog", CaretOnA, ApplyShown(PLVAXON_BRANCH_ANCHOR_DLG),
         ApplyItem(PLVAXON_BRANCH_ANCHOR_DLG, 538, 0x400E, 2)},
        {"default text shape", CaretOnA, RunCommand(PLVAXON_TEXT_SHAPE_DEFAULT), RunCommand(PLVAXON_TEXT_SHAPE_DEFAULT),
         [](CommandWorld& world) { world.Bold(world.Topic(L"A"), 0, 1); }},
        {"relationship shape", SelectRelationship, RunCommand(PLVAXON_RELATIONSHIP_SHAPE_FIRST),
         RunCommand(PLVAXON_RELATIONSHIP_SHAPE_FIRST + 1)},
        {"relationship dialog", SelectRelationship, ApplyShown(PLVAXON_RELATIONSHIP_DLG),
         ApplyFill(PLVAXON_RELATIONSHIP_DLG)},
        {"relationship dialog of the ribbon", SelectRelationship, ApplyShown(PLVAXON_RELATIONSHIP_DLG_RIBBON),
         ApplyFill(PLVAXON_RELATIONSHIP_DLG_RIBBON)},
        {"boundary shape", SelectBoundary, RunCommand(PLVAXON_BOUNDARY_TRUMPET_STRAIGHT),
         RunCommand(PLVAXON_BOUNDARY_TRUMPET_ZIGZAG)},
        // Recorded on the stack of the title being edited.
        {"growth direction while a title is edited", EditTitleOfA, RunCommand(PLVAXON_GROWTH_FIRST),
         RunCommand(PLVAXON_GROWTH_FIRST + 1)},
    };
    return cases;
}

// A laid-out map, as the program keeps it, with one real change made: a subtopic of C.
struct ChangedMap : CommandWorld {
    ChangedMap()
    {
        LayOut();
        Caret(Topic(L"C"));
        EXPECT_EQ(Run(PLVAXON_INSERT_SUBTOPIC), 1);
        LayOut();
    }
};

TEST(UnchangedSteps, ACommandThatChangesNothingAddsNoStepAndUndoTakesBackTheChangeBefore)
{
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.name);
        ChangedMap world;
        test.select(world);
        const PlvSavedForm before = world.Saved();
        ASSERT_EQ(world.UndoCount(), 1);
        EXPECT_TRUE(test.same(world));
        EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "the command changed nothing";
        EXPECT_EQ(world.UndoCount(), 1) << "no step";
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(world.Children(world.Topic(L"C")).empty()) << "the undo takes back the change before";
    }
}

// With the change undone and waiting to be redone, the command leaves it waiting and the
// change mark as it was: saved after the change (the map now differs from the file) and
// saved with the change undone (the map is the file's).
TEST(UnchangedSteps, ACommandThatChangesNothingLeavesTheRedoAndTheChangeMark)
{
    for (const bool savedUndone : {false, true}) {
        for (const Case& test : Cases()) {
            SCOPED_TRACE(std::string(test.name) + (savedUndone ? ", saved undone" : ", saved changed"));
            ChangedMap world;
            const auto changed = [&] { return world.book->IsModified(false) != 0; };
            if (!savedUndone)
                world.book->SetModified(0, true);
            ASSERT_TRUE(world.UndoOne());
            if (savedUndone)
                world.book->SetModified(0, true);
            ASSERT_EQ(changed(), !savedUndone);
            test.select(world);
            // The saved form is not read here: writing the book is a save.
            const bool mark = changed();
            EXPECT_TRUE(test.same(world));
            EXPECT_EQ(world.UndoCount(), 0) << "no step";
            EXPECT_EQ(world.Undo()->GetRedoCount(), 1) << "the change still waits to be redone";
            EXPECT_EQ(changed(), mark) << "the change mark as it was";
            ASSERT_TRUE(world.RedoOne());
            EXPECT_EQ(world.Children(world.Topic(L"C")).size(), 1u) << "the redo makes the change again";
            EXPECT_EQ(changed(), savedUndone);
        }
    }
}

TEST(UnchangedSteps, TheSameCommandWithAChangeIsOneStep)
{
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.name);
        ChangedMap world;
        test.select(world);
        if (test.prepare)
            test.prepare(world);
        const PlvSavedForm before = world.Saved();
        EXPECT_TRUE(test.changed(world));
        EXPECT_FALSE(SameSavedForm(before, world.Saved())) << "the command changed the map";
        EXPECT_EQ(world.UndoCount(), 2);
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "the undo gives the map back";
        EXPECT_EQ(world.Children(world.Topic(L"C")).size(), 1u) << "and only that change";
    }
}

}  // namespace
