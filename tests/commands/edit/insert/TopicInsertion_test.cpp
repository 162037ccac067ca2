// The topic insertion commands through the engine: where each puts the new topic and the
// caret, the look the new topic takes from its neighbours, when they are offered, and that
// one undo takes the whole insertion back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvPointerMode.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using Titles = std::vector<std::wstring>;

// Runs the command's state update on the world's marker with a state opened as an enable query,
// and returns the enable value left there. The tests read 0 as not offered and 1 as offered;
// nothing is inserted by asking.
int32_t StateOf(CommandWorld& world, uint32_t id)
{
    CKwzAxonState state(AXON_QUERY_ENABLE);
    const tagAxonCtx ctx{id, world.marker};
    world.engine->GetAxonManager()->UpdateState(&ctx, &state);
    return state.GetEnable();
}

TEST(TopicInsertion, EachCommandPlacesTheNewTopicAndOneUndoTakesItBack)
{
    // One run: the caret goes on the topic titled focus, the command runs, and the children of the
    // topic titled parent are compared in order. An empty title in the list marks the new topic,
    // so with the caret on A2 the list {A1, "", A2} means it landed directly before the caret
    // topic.
    struct Case {
        const char* name;
        uint32_t id;
        const wchar_t* focus;
        // Looked up again after the run. For the new parent of B this is still Central, because
        // the untitled topic takes B's place there; that B sits beneath it is checked in
        // TheNewParentHoldsTheTopic.
        const wchar_t* parent;
        Titles children;
        // The caret after the run: the new (empty) topic, or the titled one.
        const wchar_t* caret;
        // Run with a ready set, past the command's UI-state callback.
        bool direct = false;
    };
    // Titles serve as lookup keys, so each has to be unique in the outline used below. The central
    // topic is the one direct case: the command is not offered there, and executing it past that
    // check puts the new topic in front of all main topics.
    const Case cases[] = {
        {"sibling after a main topic", PLVAXON_INSERT_TOPIC, L"A", L"Central", {L"A", L"", L"B"}, L""},
        {"ribbon sibling", PLVAXON_INSERT_TOPIC_RIBBON, L"B", L"Central", {L"A", L"B", L""}, L""},
        {"subtopic of a leaf", PLVAXON_INSERT_SUBTOPIC, L"B", L"B", {L""}, L""},
        {"subtopic of the central topic",
         PLVAXON_INSERT_SUBTOPIC_RIBBON,
         L"Central",
         L"Central",
         {L"A", L"B", L""},
         L""},
        {"before a first child", PLVAXON_INSERT_TOPIC_BEFORE, L"A1", L"A", {L"", L"A1", L"A2"}, L""},
        {"before a later child", PLVAXON_INSERT_TOPIC_BEFORE, L"A2", L"A", {L"A1", L"", L"A2"}, L""},
        {"before the central topic", PLVAXON_INSERT_TOPIC_BEFORE, L"Central", L"Central", {L"", L"A", L"B"}, L"", true},
        {"main topic from deep down", PLVAXON_INSERT_MAIN_TOPIC, L"A2", L"Central", {L"A", L"B", L""}, L""},
        {"parent above a topic", PLVAXON_INSERT_PARENT_TOPIC, L"B", L"Central", {L"A", L""}, L""},
        {"sibling, caret to the parent", PLVAXON_INSERT_TOPIC_SELECTION_PARENT, L"A1", L"A", {L"A1", L"", L"A2"}, L"A"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new world for each case keeps the undo count and the tree of one case out of the next.
        // The tabs give the level: A1 and A2 are children of A, while A and B are main topics.
        CommandWorld world(L"Central\n\tA\n\t\tA1\n\t\tA2\n\tB");
        const PlvSavedForm before = world.Saved();
        world.Caret(world.Topic(test.focus));
        if (test.direct) {
            ASSERT_TRUE(PlvAxonExecuteWithSet(test.id, world.marker, nullptr));
        } else {
            // An ASSERT that fails returns from the test body, so the remaining cases are not
            // tried after a command that did not run.
            ASSERT_EQ(world.Run(test.id), 1);
        }
        EXPECT_EQ(CommandWorld::Children(world.Topic(test.parent)), test.children);
        EXPECT_EQ(CommandWorld::Title(world.range->_GetNeuron()), test.caret);
        // Counted before the undo: the topic and the look it takes must have gone in as a single
        // step, or the one UndoOne below would leave part of it behind.
        EXPECT_EQ(world.UndoCount(), 1);
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "one undo takes the topic and its format back";
    }
}

TEST(TopicInsertion, TheNewParentHoldsTheTopic)
{
    CommandWorld world;
    world.Caret(world.Topic(L"B"));
    ASSERT_EQ(world.Run(PLVAXON_INSERT_PARENT_TOPIC), 1);
    // The new parent has no title to search by, so it is reached from A: it took B's place and is
    // therefore A's next sibling. B must be its only child.
    EXPECT_EQ(CommandWorld::Children(world.Topic(L"A")->_GetSiblingNextNeuron()), Titles{L"B"});
}

TEST(TopicInsertion, ASiblingTakesTheFormatOfTheTopicItFollows)
{
    CommandWorld world;
    // A and B get different shapes, so that the result tells which neighbour the new topic took
    // its look from.
    ASSERT_TRUE(world.SetTopicProperty(world.Topic(L"A"), PLVTOPIC_ITEM_CATALOG, kEllipse));
    ASSERT_TRUE(world.SetTopicProperty(world.Topic(L"B"), PLVTOPIC_ITEM_CATALOG, kHexagon));
    world.Caret(world.Topic(L"B"));
    ASSERT_EQ(world.Run(PLVAXON_INSERT_TOPIC), 1);
    EXPECT_EQ(world.range->_GetNeuron()->_GetNeuronCatalog(), kHexagon) << "B's look, not A's";
    // Checked right after the run, before anything else asks for a layout, since a later layout
    // could clear the flag and hide a second pass.
    EXPECT_FALSE(world.marker->_GetRootNerve()->_UpdateRequired())
        << "laid out with its look: the next frame has no second layout of the map to make";

    // A is the first main topic, so nothing precedes the new one; the look can only come from the
    // topic that follows it.
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_INSERT_TOPIC_BEFORE), 1);
    EXPECT_EQ(world.range->_GetNeuron()->_GetNeuronCatalog(), kEllipse) << "the topic it precedes";
    EXPECT_TRUE(PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_FORMAT)) << "the last copy is kept";
}

TEST(TopicInsertion, AFirstChildKeepsItsDefaultLookWhenOnlyACousinIsNear)
{
    // B is a leaf, so its new child has no sibling to take a look from. A1 is on the same level
    // but under A, and its ellipse must not be picked up.
    CommandWorld world(L"Central\n\tA\n\t\tA1\n\tB");
    ASSERT_TRUE(world.SetTopicProperty(world.Topic(L"A1"), PLVTOPIC_ITEM_CATALOG, kEllipse));
    world.Caret(world.Topic(L"B"));
    ASSERT_EQ(world.Run(PLVAXON_INSERT_SUBTOPIC), 1);
    // Only the inequality is checked, which leaves the default shape free to change, as long as it
    // does not become the ellipse.
    EXPECT_NE(world.range->_GetNeuron()->_GetNeuronCatalog(), kEllipse) << "A1 is under another parent";
}

TEST(TopicInsertion, ASubtopicUnderACollapsedTopicOpensItFirst)
{
    CommandWorld world(L"Central\n\tA\n\t\tA1");
    CPlvNeuron* a = world.Topic(L"A");
    ASSERT_TRUE(world.SetTopicProperty(a, PLVTOPIC_ITEM_COLLAPSED, 1));
    // Makes sure the topic really was collapsed; otherwise the check after the run would pass
    // without the command having opened anything.
    ASSERT_TRUE(a->_GetCollapse());
    world.Caret(a);
    ASSERT_EQ(world.Run(PLVAXON_INSERT_SUBTOPIC), 1);
    EXPECT_FALSE(a->_GetCollapse());
    // The parentheses are needed: the preprocessor splits macro arguments at commas inside braces,
    // so a list of two or more titles cannot stand bare in EXPECT_EQ.
    EXPECT_EQ(CommandWorld::Children(a), (Titles{L"A1", L""}));
}

TEST(TopicInsertion, SiblingsAreNotOfferedOnTheCentralFloatingAndCalloutTopics)
{
    CommandWorld world;
    CPlvNeuron* floating = world.AddFloating(L"F");
    CPlvNeuron* callout = world.AddCallout(world.Topic(L"A"), L"K");
    ASSERT_NE(floating, nullptr);
    ASSERT_NE(callout, nullptr);
    // The count is taken after the floating topic and the callout are added, so that only an
    // insertion by the refused runs in the loop could change it.
    const size_t mainTopics = CommandWorld::Children(world.Central()).size();
    for (CPlvNeuron* topic : {world.Central(), floating, callout}) {
        SCOPED_TRACE(CommandWorld::Title(topic));
        world.Caret(topic);
        EXPECT_EQ(StateOf(world, PLVAXON_INSERT_TOPIC_RIBBON), 0);
        // The disabled state must hold for the run too, not just for the query, because a command
        // can be sent without its button.
        EXPECT_EQ(world.Run(PLVAXON_INSERT_TOPIC_RIBBON), AXON_RUN_FAILED) << "also when sent by id";
        EXPECT_EQ(StateOf(world, PLVAXON_INSERT_TOPIC_BEFORE), 0);
    }
    EXPECT_EQ(CommandWorld::Children(world.Central()).size(), mainTopics);
    // The counterpart on an ordinary main topic: without it, a command that was disabled
    // everywhere would pass the loop above.
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(StateOf(world, PLVAXON_INSERT_TOPIC_RIBBON), 1);
    EXPECT_EQ(StateOf(world, PLVAXON_INSERT_PARENT_TOPIC), 1);
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    EXPECT_EQ(StateOf(world, PLVAXON_INSERT_PARENT_TOPIC), 0) << "two selected objects";
}

TEST(TopicInsertion, ASiblingGoesNextToTheFocusedTopicWhateverIsSelected)
{
    CommandWorld world;
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    ASSERT_EQ(world.Run(PLVAXON_INSERT_TOPIC), 1);
    // Three topics are selected, yet one topic is added, after C; there is no new sibling behind A
    // or B.
    EXPECT_EQ(CommandWorld::Children(world.Central()), (Titles{L"A", L"B", L"C", L""}));
}

TEST(TopicInsertion, BeforeEachSelectedTopicKeepsTheSelection)
{
    CommandWorld world(L"Central\n\tA\n\tB\n\tC");
    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    ASSERT_EQ(world.Run(PLVAXON_INSERT_TOPIC_BEFORE), AXON_RUN_FAILED) << "offered for one object only";
    // Executed directly, since the run by id was just refused for two objects. A and C each get a
    // topic in front and the unselected B gets none, so three main topics become five.
    ASSERT_TRUE(PlvAxonExecuteWithSet(PLVAXON_INSERT_TOPIC_BEFORE, world.marker, nullptr));
    EXPECT_EQ(CommandWorld::Children(world.Central()), (Titles{L"", L"A", L"B", L"", L"C"}));
    EXPECT_EQ(world.range->_GetSelCount(), 2);
    // Both insertions share one undo step, and the refused run before them added none.
    EXPECT_EQ(world.UndoCount(), 1);
}

TEST(TopicInsertion, FloatingPlacementStartsThePointerModeWithItsHint)
{
    CommandWorld world;
    ASSERT_EQ(world.Run(PLVAXON_INSERT_FLOATING_TOPIC), 1);
    EXPECT_TRUE(PlvIsPointerMode(world.marker, PLVMODE_KIND_FLOATING_TOPIC));
    CKwzParameterSet settings(world.engine->GetSettings(), true);
    EXPECT_EQ(settings.GetUInt(PLVMODE_ITEM_ON), 1u);
    EXPECT_EQ(settings.GetUInt(PLVMODE_ITEM_ARGUMENT), 1u);
    EXPECT_EQ(settings.GetUInt(PLVMODE_ITEM_KIND), 2u);
    EXPECT_EQ(world.Hints(), std::vector<int32_t>{PLV_ONSCREEN_FLOATING_TOPIC});
    // Starting the mode changes nothing in the map yet, so there is no step to undo.
    EXPECT_EQ(world.UndoCount(), 0);
    PlvEndPointerMode(world.marker);
}

TEST(TopicInsertion, FloatingPlacementWaitsForRelationshipDrawingButShowsFloatingTopics)
{
    CommandWorld world;
    // The same bit is tested after the run. It must be cleared although the run itself returns 0,
    // so the command has an effect even when it does not start its own mode.
    world.sheet->SetShowHideFlag(0x40000000);
    // Another pointer mode is already active here, which is what makes the floating placement give
    // way and show no hint.
    ASSERT_TRUE(PlvBeginPointerMode(world.marker, PLVMODE_KIND_RELATIONSHIP, 1));
    EXPECT_EQ(world.Run(PLVAXON_INSERT_FLOATING_TOPIC), 0);
    EXPECT_EQ(world.sheet->GetShowHideFlag() & 0x40000000, 0u);
    EXPECT_TRUE(world.Hints().empty());
    PlvEndPointerMode(world.marker);
}

// The branches a layout divides between the two sides of the central topic keep the
// sides it gave them; an insertion that made the next layout divide them afresh takes
// the division back when undone, and gives the one it made when redone. The main topics
// differ in size, so that a new one moves others across.
TEST(TopicInsertion, AMainTopicUndoneAndRedoneLeavesEveryBranchOnItsSide)
{
    CommandWorld world(CommandWorld::FromDefaultTemplate{}, L"Central\n\tA\n\t\tA1\n\tB\n\tC");
    world.AddNote(world.Topic(L"B"), L"A note|of two paragraphs");
    world.Caret(world.Topic(L"A"));
    // Taken after the note is added, so that the undo is compared with the map as it stood just
    // before the insertion.
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Send(PLVAXON_INSERT_MAIN_TOPIC));
    const PlvSavedForm after = world.Saved();
    ASSERT_TRUE(world.Send(PLVAXON_UNDO));
    EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "undone";
    // Saved a second time on purpose: a branch that changed sides in a layout made after the first
    // look would show up only here.
    EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "undone, laid out again";
    ASSERT_TRUE(world.Send(PLVAXON_REDO));
    EXPECT_TRUE(SameSavedForm(after, world.Saved())) << "redone";
    EXPECT_TRUE(SameSavedForm(after, world.Saved())) << "redone, laid out again";
    // A redo must leave the step ready to be undone again with the same division, so the cycle is
    // closed with another undo.
    ASSERT_TRUE(world.Send(PLVAXON_UNDO));
    EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "undone twice";
}

// A new parent moves the topic's branch a level down and undo moves it back: every topic
// of the branch is laid out again at its level, as a fresh reading of the map lays it out.
TEST(TopicInsertion, ANewParentUndoneAndRedoneLaysTheWholeBranchOutAgain)
{
    CommandWorld world(L"Central\n\tA\n\t\tA1\n\tB\n\tC");
    world.Caret(world.Topic(L"A1"));
    // Gives A1 a new title by command first, so the branch that moves holds an edited topic. From
    // here on the title A1 finds nothing; the rest of the test looks up A alone.
    CKwzParameterSet title(KwzCreateParameterSet(PLVSET_TEXT), false);
    title.SetString(0x7001, L"A one");
    ASSERT_TRUE(world.PortalApply(PLVAXON_TOPIC_REPLACE_TEXT, title));
    world.Caret(world.Topic(L"A"));
    // Taken after the retitling, which is an earlier edit: the single undo below has to take back
    // the new parent and leave "A one" in place.
    const PlvSavedForm before = world.Saved();
    ASSERT_TRUE(world.Send(PLVAXON_INSERT_PARENT_TOPIC));
    const PlvSavedForm after = world.Saved();
    ASSERT_TRUE(world.Send(PLVAXON_UNDO));
    EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "undone";
    ASSERT_TRUE(world.Send(PLVAXON_REDO));
    EXPECT_TRUE(SameSavedForm(after, world.Saved())) << "redone";
}

}  // namespace
