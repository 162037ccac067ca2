// Callouts, relationships and the boundary button through the engine: where a callout
// goes for a topic, a selection of topics and a selected relationship, which line shape
// relationship drawing starts with and keeps, and the relationship between two selected
// topics.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/motion/CPlvRelationshipMotion.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

using Titles = std::vector<std::wstring>;

// The value _GetKindNeuron answers for a callout topic. The tests compare with it to tell the new
// callout from a plain topic that happened to take the caret.
constexpr uint32_t kCalloutKind = 2;

// The set starts empty with ID 0 and the marker fills it with the item's properties. A failed read
// is recorded without ending the test, so the caller goes on with whatever the set holds and its
// own comparisons may fail as well.
CKwzParameterSet PropertiesOf(CommandWorld& world, CPlvCtrl* item)
{
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    EXPECT_TRUE(world.marker->_GetCtrlProperty(item, set.GetInterface()));
    return set;
}

// Reads the line shape the engine's site remembers between drawings. The variable starts at 0,
// which is also the number of the bezier shape, so the check on GetOption is what tells a failed
// read from a kept bezier.
int32_t KeptLineShape()
{
    int32_t shape = 0;
    EXPECT_TRUE(PlvGetEngineSite()->GetOption(PLVSITE_OPTION_RELATIONSHIP_SHAPE, &shape));
    return shape;
}

TEST(Callouts, TheCaretTopicGetsACalloutAsItsFirstChildAndTheCaret)
{
    // A already has a child, so a callout added behind A1 instead of in front of it would show.
    CommandWorld world(L"Central\n\tA\n\t\tA1");
    // Callouts are hidden before the form is saved, which makes the hidden state part of what the
    // undone map is compared with.
    world.sheet->SetShowHideFlag(PLVSHOWHIDE_CALLOUTS);
    const PlvSavedForm before = world.Saved();
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_INSERT_CALLOUT), 1);
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u) << "hidden callouts are shown";
    CPlvNeuron* callout = world.range->_GetNeuron();
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->_GetKindNeuron(), kCalloutKind);
    EXPECT_EQ(callout->_GetParentNeuron(), world.Topic(L"A"));
    // The empty title is the new callout, which has no text yet; A1 moves to second place.
    EXPECT_EQ(CommandWorld::Children(world.Topic(L"A")), (Titles{L"", L"A1"}));
    ASSERT_TRUE(world.UndoOne());
    // The command cleared the flag. It is set again by hand, so the comparison with the form saved
    // while callouts were hidden does not depend on undo restoring it.
    world.sheet->SetShowHideFlag(PLVSHOWHIDE_CALLOUTS);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Callouts, SelectedTopicsButTheCentralOneGetCalloutsAndKeepTheSelection)
{
    CommandWorld world;
    // The central topic is part of the selection on purpose: it has to be passed over without
    // making the whole command fail.
    world.Select({world.Central(), world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_EQ(world.Run(PLVAXON_INSERT_CALLOUT), 1);
    EXPECT_EQ(CommandWorld::Children(world.Central()), (Titles{L"A", L"B", L"C"})) << "no callout on the centre";
    for (const wchar_t* title : {L"A", L"B"}) {
        const auto children = CommandWorld::Children(world.Topic(title));
        // A and B have no children in the default map, so a single child is the callout.
        ASSERT_EQ(children.size(), 1u) << title;
    }
    EXPECT_EQ(world.range->_GetSelCount(), 3);
    // Record 0 is the central topic, so A is still at 1. Had the new callouts taken the selection,
    // another topic would stand here.
    EXPECT_EQ(world.range->_GetSelectedNeuron(1), world.Topic(L"A"));
}

TEST(Callouts, ASelectedRelationshipGetsACalloutUnderTheCentreConnectedToIt)
{
    CommandWorld world;
    CPlvSomaComponent* relationship = world.AddRelationship(world.Topic(L"A"), world.Topic(L"B"));
    ASSERT_NE(relationship, nullptr);
    // Saved with the relationship already in the map, so that undoing the callout has to leave the
    // relationship in place.
    const PlvSavedForm before = world.Saved();
    world.SelectItem(relationship);
    ASSERT_EQ(world.Run(PLVAXON_INSERT_CALLOUT), 1);

    CPlvNeuron* callout = world.range->_GetNeuron();
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->_GetKindNeuron(), kCalloutKind);
    EXPECT_EQ(callout->_GetParentNeuron(), world.Central());
    // Just the low four bits of the mode are compared. With the relationship still selected as an
    // item they would not be 0.
    EXPECT_EQ(world.range->_GetSelectionMode() & 0xF, 0u) << "the caret moved to the callout";
    // Two things are made: the callout topic under the centre, and a callout item on A, the topic
    // the relationship was drawn from. This finds the second.
    CPlvCtrl* connection = PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_CALLOUT);
    ASSERT_NE(connection, nullptr) << "the connection sits on the relationship's topic";
    const CKwzParameterSet properties = PropertiesOf(world, connection);
    // The connection names the relationship by instance ID. The cast is needed because
    // AddRelationship hands back a CPlvSomaComponent, while the ID is asked of CPlvSoma.
    EXPECT_EQ(properties.GetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA), dynamic_cast<CPlvSoma*>(relationship)->GetInstID());
    // One undo has to take back both the callout topic and its connection, so the command must
    // record them as a single step.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(Callouts, ATextSelectionAnswersTrueAndChangesNothing)
{
    CommandWorld world;
    world.SelectTitleText(world.Topic(L"A"), 0, 1);
    const PlvSavedForm before = world.Saved();
    // The answer is 1 although nothing is inserted, so it cannot show whether the map changed; the
    // saved forms have to be compared for that.
    EXPECT_EQ(world.Run(PLVAXON_INSERT_CALLOUT), 1);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

// A new callout starts with the plain rectangle, a catalogue that no balloon command
// sets: each balloon undone gives it back.
TEST(Callouts, EachBalloonUndoneGivesANewCalloutItsFirstShapeBack)
{
    // Each balloon gets a world of its own, so the callout it reshapes is a new one and not one
    // left over from the balloon before.
    for (uint32_t id :
         {PLVAXON_CALLOUT_ROUNDED_BALLOON, PLVAXON_CALLOUT_RECTANGLE_BALLOON, PLVAXON_CALLOUT_ELLIPSE_BALLOON}) {
        SCOPED_TRACE(id);
        CommandWorld world;
        world.Caret(world.Topic(L"A"));
        ASSERT_TRUE(world.Send(PLVAXON_INSERT_CALLOUT));
        // Saved after the callout is inserted: the undo must take back the balloon alone, and an
        // undo that also removed the callout would fail the comparison.
        const PlvSavedForm before = world.Saved();
        ASSERT_TRUE(world.Send(id));
        const PlvSavedForm after = world.Saved();
        ASSERT_TRUE(world.Send(PLVAXON_UNDO));
        EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "undone";
        ASSERT_TRUE(world.Send(PLVAXON_REDO));
        EXPECT_TRUE(SameSavedForm(after, world.Saved())) << "redone";
    }
}

TEST(Relationships, DrawingStartsWithTheChosenShapeAndTheButtonReusesTheLast)
{
    CommandWorld world;
    // The shape kept in the engine's site, and the one drawing uses (the map's own, bezier
    // in a new map, while none was chosen).
    struct Step {
        uint32_t id;
        // -1 while no shape was chosen, which keeps that state apart from 0, a chosen bezier.
        int32_t kept;
        uint32_t drawn;
    };
    // The rows run in order in one world and build on each other. The plain button first finds no
    // choice, so -1 is kept and 0 is drawn; curved then stores 3, and the next plain button draws
    // 3 again. Moving a row changes what the plain buttons after it should expect. The first row
    // also needs a site that holds no choice when the test starts.
    const Step steps[] = {
        {PLVAXON_INSERT_RELATIONSHIP, -1, 0}, {PLVAXON_RELATIONSHIP_CURVED, 3, 3},
        {PLVAXON_INSERT_RELATIONSHIP, 3, 3},  {PLVAXON_RELATIONSHIP_ANGLED, 2, 2},
        {PLVAXON_INSERT_RELATIONSHIP, 2, 2},  {PLVAXON_RELATIONSHIP_STRAIGHT, 1, 1},
        {PLVAXON_RELATIONSHIP_BEZIER, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        // Text editing is entered anew in each round, so there is an edit for the command to end.
        // From the second round on, drawing is also still active from the round before.
        world.EnterTitle(world.Topic(L"A"));
        ASSERT_EQ(world.Run(step.id), 1);
        EXPECT_TRUE(PlvIsPointerMode(world.marker, PLVMODE_KIND_RELATIONSHIP));
        EXPECT_EQ(world.range->_GetEditMode(), 1u) << "text editing ended";
        EXPECT_EQ(PlvGetRelationshipMotion()->_GetRelationshipCatalog(), step.drawn);
        EXPECT_EQ(KeptLineShape(), step.kept);
        // The newest hint is compared, since the hints of earlier rounds may still be in the list.
        EXPECT_EQ(world.Hints().back(), PLV_ONSCREEN_RELATIONSHIP_BEGIN);
    }
    // No round ends its own drawing, so the last one is ended here, before the world goes out of
    // scope.
    PlvEndPointerMode(world.marker);
}

TEST(Relationships, DrawingReplacesAnotherModeAndShowsHiddenRelationships)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    // Puts the pointer into the floating topic mode, so that drawing has another mode to replace.
    ASSERT_EQ(world.Run(PLVAXON_INSERT_FLOATING_TOPIC), 1);
    // This is the one bit set, so a flag of 0 after the command means that relationships are shown
    // again.
    world.sheet->SetShowHideFlag(PlvItemHiddenBit(PLVCTRLID_RELATIONSHIP));
    ASSERT_EQ(world.Run(PLVAXON_RELATIONSHIP_CURVED), 1);
    EXPECT_TRUE(PlvIsPointerMode(world.marker, PLVMODE_KIND_RELATIONSHIP));
    EXPECT_FALSE(PlvIsPointerMode(world.marker, PLVMODE_KIND_FLOATING_TOPIC));
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
    PlvEndPointerMode(world.marker);
}

TEST(Relationships, TwoSelectedTopicsAreJoinedFromTheFirstToTheSecond)
{
    CommandWorld world;
    const PlvSavedForm before = world.Saved();
    world.Select({world.Topic(L"A"), world.Topic(L"C")});
    // The selection's first record is the first topic, whatever order the user picked.
    CPlvNeuron* first = world.range->_GetSelectedNeuron(0);
    // Both topics are read before the run, so the checks below do not depend on what the command
    // leaves selected.
    CPlvNeuron* second = world.range->_GetSelectedNeuron(1);
    ASSERT_EQ(world.Run(PLVAXON_DIRECT_INSERT_RELATIONSHIP), 1);
    // The relationship item belongs to the topic it starts from. An item on the second topic would
    // mean the direction was reversed.
    EXPECT_EQ(PlvGetTopicSoma(second, PLVCTRLID_RELATIONSHIP), nullptr);
    CPlvCtrl* relationship = PlvGetTopicSoma(first, PLVCTRLID_RELATIONSHIP);
    ASSERT_NE(relationship, nullptr);
    const CKwzParameterSet properties = PropertiesOf(world, relationship);
    // 0 is the number the drawing test pairs with the bezier shape.
    EXPECT_EQ(properties.GetUInt(PLVRELATIONSHIP_ITEM_CATALOG), 0u);
    // The item stores its far end as the instance UUID of a topic. The near end needs no such
    // check, as it is the topic that holds the item.
    const _GUID end = properties.GetGUID(PLVRELATIONSHIP_ITEM_END);
    EXPECT_EQ(std::memcmp(&end, &second->_GetInstUUID(), sizeof(_GUID)), 0);
    // Besides testing undo, this takes the map back to the saved form that the refused runs below
    // are compared with.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // One topic and three topics, the counts on either side of two: both are refused and leave the
    // map as it was.
    for (const std::vector<CPlvNeuron*>& selection :
         {std::vector<CPlvNeuron*>{world.Topic(L"A")},
          std::vector<CPlvNeuron*>{world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")}}) {
        world.Select(selection);
        EXPECT_EQ(world.Run(PLVAXON_DIRECT_INSERT_RELATIONSHIP), 0);
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

TEST(Boundaries, TheButtonIsOfferedButForTheCentralTopicAlone)
{
    CommandWorld world;
    // The central topic alone can take neither a boundary nor a callout, so both buttons are off.
    world.Caret(world.Central());
    EXPECT_EQ(world.EnableState(PLVAXON_INSERT_BOUNDARY), 0);
    EXPECT_EQ(world.EnableState(PLVAXON_INSERT_CALLOUT), 0);
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.EnableState(PLVAXON_INSERT_BOUNDARY), 1);
    // The central topic does not block the button once another topic is selected with it, which
    // agrees with the shape commands passing over the centre in a mixed selection.
    world.Select({world.Central(), world.Topic(L"A")});
    EXPECT_EQ(world.EnableState(PLVAXON_INSERT_BOUNDARY), 1);
}

}  // namespace
