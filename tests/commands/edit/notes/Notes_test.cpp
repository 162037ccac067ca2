// Notes through the engine: making them on the caret topic and on selections, with the
// host's note rolling on and off, and taking them off again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// A set bit hides the notes, so the tests compare the sheet's whole flag with 0 to see that a
// command has shown them again.
constexpr uint32_t kNotesHidden = PlvItemHiddenBit(PLVCTRLID_NOTE);

bool HasNote(CommandWorld& world, const wchar_t* title)
{
    return PlvGetTopicSoma(world.Topic(title), PLVCTRLID_NOTE) != nullptr;
}

// A failed ASSERT leaves only this helper and marks the test as failed; the calling test still
// runs on.
void SetNotesRolled(int32_t value)
{
    ASSERT_TRUE(PlvGetEngineSite()->SetOption(PLVSITE_OPTION_NOTES_ROLLED, value));
}

TEST(Notes, ANewNoteIsUnrolledOnlyWhileTheHostLetsNotesRollOnTheirOwn)
{
    // Indexed by the option's value. The two runs are compared after the loop, so the test asks
    // that they differ and not which of them is the unrolled one.
    bool unrolled[2] = {};
    for (int32_t rolled : {0, 1}) {
        SCOPED_TRACE(rolled);
        CommandWorld world;
        SetNotesRolled(rolled);
        world.sheet->SetShowHideFlag(kNotesHidden);
        // The snapshot is taken with notes hidden. The insertion clears that flag, so it is set
        // again by hand after the undo and the comparison does not depend on the undo bringing it
        // back.
        const PlvSavedForm before = world.Saved();
        world.Caret(world.Topic(L"A"));
        ASSERT_EQ(world.Run(PLVAXON_INSERT_NOTE), 1);
        EXPECT_TRUE(HasNote(world, L"A"));
        EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u) << "hidden notes are shown";
        unrolled[rolled] = world.Topic(L"A")->_GetNoteUnroll();
        ASSERT_TRUE(world.UndoOne());
        world.sheet->SetShowHideFlag(kNotesHidden);
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
    EXPECT_NE(unrolled[0], unrolled[1]) << "the roll command ran only with the option at 0";
}

TEST(Notes, ASelectionStopsAtTheFirstTopicThatHasANote)
{
    CommandWorld world;
    world.AddNote(world.Topic(L"B"), L"kept");
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    // The order is read from the range because the test does not assume it matches the order given
    // to Select. It has to be read before the command, which leaves the selection empty.
    std::vector<std::wstring> order;
    for (int32_t i = 0; i < world.range->_GetSelCount(); ++i)
        order.push_back(CommandWorld::Title(world.range->_GetSelectedNeuron(i)));
    EXPECT_EQ(world.Run(PLVAXON_INSERT_NOTE), 0);
    bool passedB = false;
    // With the order A, B, C only A gets a note; with C, B, A only C does. The command returns 0
    // in either case, although notes made before it stopped stay.
    for (const std::wstring& title : order) {
        if (title == L"B") {
            passedB = true;
            continue;
        }
        EXPECT_EQ(HasNote(world, title.c_str()), !passedB) << "topics before B got theirs, after it none";
    }
    EXPECT_EQ(world.range->_GetSelCount(), 0) << "the caret went through the topics";
}

TEST(ItemDeletion, ItemsComeOffTheSelectedTopicsAndTheStateFollowsTheCaretTopic)
{
    struct Case {
        const char* name;
        uint32_t id;
        uint32_t ctrlID;
        std::function<void(CommandWorld&, CPlvNeuron*)> add;
    };
    const Case cases[] = {
        {"notes", PLVAXON_DELETE_NOTE, PLVCTRLID_NOTE,
         [](CommandWorld& w, CPlvNeuron* topic) { w.AddNote(topic, L"note"); }},
        {"hyperlinks", PLVAXON_DELETE_HYPERLINK, PLVCTRLID_HYPERLINK,
         [](CommandWorld& w, CPlvNeuron* topic) { w.AddHyperlink(topic, 2, L"https://example.org/"); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommandWorld world;
        for (const wchar_t* title : {L"A", L"B"})
            test.add(world, world.Topic(title));
        // C carries no item, so the state is 0 there and 1 on A.
        world.Caret(world.Topic(L"C"));
        EXPECT_EQ(world.EnableState(test.id), 0);
        world.Caret(world.Topic(L"A"));
        EXPECT_EQ(world.EnableState(test.id), 1);

        world.sheet->SetShowHideFlag(PlvItemHiddenBit(test.ctrlID));
        const PlvSavedForm before = world.Saved();
        // A pointer mode is started after the snapshot so that the deletion has one to end. A
        // single undo must still lead back to the snapshot, so starting the mode may not add a
        // step that changes the saved form.
        ASSERT_EQ(world.Run(PLVAXON_RELATIONSHIP_CURVED), 1);
        // C has nothing to take off, and the command must still return 1 and clear A and B in one
        // undo step.
        world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
        EXPECT_EQ(world.EnableState(test.id), 1);
        ASSERT_EQ(world.Run(test.id), 1);
        EXPECT_FALSE(PlvIsPointerMode(world.marker, PLVMODE_KIND_RELATIONSHIP)) << "the pointer mode ended";
        EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
        for (const wchar_t* title : {L"A", L"B"})
            EXPECT_EQ(PlvGetTopicSoma(world.Topic(title), test.ctrlID), nullptr) << title;
        ASSERT_TRUE(world.UndoOne());
        world.sheet->SetShowHideFlag(PlvItemHiddenBit(test.ctrlID));
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

}  // namespace
