// Rolling notes up and unrolling them, and handing topics sized by hand back to
// automatic sizing, through the engine.
#include <gtest/gtest.h>

#include <functional>

#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngineSite.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// Sets an option of the engine site, which is outside any one world, so both note tests set it
// before they begin. The assertion ends only this function when it fails, and the calling test
// goes on.
void SetNotesRolled(int32_t value)
{
    ASSERT_TRUE(PlvGetEngineSite()->SetOption(PLVSITE_OPTION_NOTES_ROLLED, value));
}

TEST(NoteRoll, TheCaretTopicsNoteFlipsAndTheCaretStays)
{
    CommandWorld world;
    SetNotesRolled(0);
    world.AddNote(world.Topic(L"A"), L"note");
    CPlvNeuron* topic = world.Topic(L"A");
    // The starting state is read and not assumed, so the test holds whichever way a new note
    // begins.
    const bool was = topic->_GetNoteUnroll();
    const PlvSavedForm before = world.Saved();
    world.Caret(topic);
    ASSERT_EQ(world.Run(PLVAXON_NOTE_ROLL_UNROLL), 1);
    EXPECT_NE(topic->_GetNoteUnroll(), was);
    EXPECT_EQ(world.range->_GetNeuron(), topic);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // Situations in which the command has nothing to flip. They run one after another in the same
    // world, so A still has its note in the second case and the third adds a relationship.
    struct Unchanged {
        const char* name;
        int32_t rolled;
        std::function<void(CommandWorld&)> arrange;
    };
    const Unchanged cases[] = {
        {"a topic without a note", 0, [](CommandWorld& w) { w.Caret(w.Topic(L"B")); }},
        {"the host keeps notes rolled", 1, [](CommandWorld& w) { w.Caret(w.Topic(L"A")); }},
        {"a relationship selected", 0,
         [](CommandWorld& w) { w.SelectItem(w.AddRelationship(w.Topic(L"A"), w.Topic(L"B"))); }},
    };
    for (const Unchanged& test : cases) {
        SCOPED_TRACE(test.name);
        // Set for each case. The last case uses 0, so the option does not stay at 1 for later
        // tests.
        SetNotesRolled(test.rolled);
        test.arrange(world);
        // Taken after the arrangement, since adding the relationship changes the map before the
        // command runs.
        const PlvSavedForm unchanged = world.Saved();
        // Having nothing to flip is still a successful run, so 1 is expected here and not 0.
        EXPECT_EQ(world.Run(PLVAXON_NOTE_ROLL_UNROLL), 1);
        EXPECT_TRUE(SameSavedForm(unchanged, world.Saved()));
    }
}

// C is selected without having a note and must not disturb the other two. The first run only has
// to bring A and B to one state, and the second must turn both to the opposite.
TEST(NoteRoll, SelectedNotesAllTakeTheOppositeOfTheirCommonState)
{
    CommandWorld world;
    SetNotesRolled(0);
    for (const wchar_t* title : {L"A", L"B"})
        world.AddNote(world.Topic(title), title);
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_EQ(world.Run(PLVAXON_NOTE_ROLL_UNROLL), 1);
    const bool first = world.Topic(L"A")->_GetNoteUnroll();
    EXPECT_EQ(world.Topic(L"B")->_GetNoteUnroll(), first);
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_EQ(world.Run(PLVAXON_NOTE_ROLL_UNROLL), 1);
    EXPECT_NE(world.Topic(L"A")->_GetNoteUnroll(), first);
    EXPECT_NE(world.Topic(L"B")->_GetNoteUnroll(), first);
    EXPECT_EQ(world.range->_GetSelCount(), 2) << "the selection stays";
}

// The command is offered when the selected topic was sized by hand. In a mixed selection of A, B
// and C it changes B alone, and one undo gives B its size back.
TEST(Autofit, OnlyTopicsSizedByHandAreHandedBackAndOnlyTheyOfferIt)
{
    CommandWorld world;
    ASSERT_TRUE(world.SizeByHand(world.Topic(L"B"), 30000, 9000));
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_TOPIC_AUTOFIT), 0);
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_TOPIC_AUTOFIT), 1);

    const PlvSavedForm before = world.Saved();
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_EQ(world.Run(PLVAXON_TOPIC_AUTOFIT), 1);
    EXPECT_FALSE(world.Topic(L"B")->_GetUserDefinedLayout());
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    EXPECT_TRUE(world.Topic(L"B")->_GetUserDefinedLayout());

    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    EXPECT_EQ(world.EnableState(PLVAXON_TOPIC_AUTOFIT), 0);
    // The menu state is 0 for this selection, so the command is run here with an explicit set to
    // see how it answers when there is nothing to hand back.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    EXPECT_TRUE(PlvAxonExecuteWithSet(PLVAXON_TOPIC_AUTOFIT, world.marker, set.GetInterface()))
        << "nothing sized by hand is no failure";
    // The saved form from before the first autofit still applies, because the undo above restored
    // it.
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

// Sized by hand narrower than its title, a topic wraps the title to the width asked, and
// handed back to automatic sizing it takes its one line again, each time once laid out.
TEST(Autofit, ATopicSizedNarrowerThanItsTitleWrapsItAndAutofitUnwrapsIt)
{
    const std::wstring title = L"Pack the bags the night before leaving";
    CommandWorld world(L"Central\n\t" + title);
    CPlvNeuron* topic = world.Topic(title);
    ASSERT_NE(topic, nullptr);
    // The bounds are read only after a layout. This first one gives the size of the title on one
    // line, the measure for all later checks.
    world.LayOut();
    const CKwzRect line = topic->_GetNeuronBoundRect_Lock(0);
    // Half the one-line width forces a wrap. The cast drops any fraction, so the width asked for
    // is a whole number that can be compared exactly below.
    const int32_t narrow = static_cast<int32_t>(line.Width() / 2);

    // The height asked for is the one-line height, so a taller box afterwards must come from the
    // wrapped title and not from the request.
    ASSERT_TRUE(world.SizeByHand(topic, narrow, static_cast<int32_t>(line.Height())));
    world.LayOut();
    CKwzRect box = topic->_GetNeuronBoundRect_Lock(0);
    EXPECT_EQ(box.Width(), narrow) << "as wide as asked";
    EXPECT_GT(box.Height(), line.Height()) << "the title wrapped";

    world.Caret(topic);
    ASSERT_EQ(world.Run(PLVAXON_TOPIC_AUTOFIT), 1);
    // Autofit changes the sizing rule, and the box is measured again only after it has been laid
    // out anew.
    world.LayOut();
    box = topic->_GetNeuronBoundRect_Lock(0);
    EXPECT_EQ(box.Width(), line.Width()) << "one line again";
    EXPECT_EQ(box.Height(), line.Height());
}

}  // namespace
