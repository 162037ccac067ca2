// Boundary and callout shapes through the engine: a boundary made or reshaped for the
// caret topic and for selections, boundaries shown first, the menu's check mark, and the
// balloon shapes of callouts.
#include <gtest/gtest.h>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// What a boundary command sets, as the pair the tests compare. The comparison covers both members,
// so a right kind with a wrong line style still fails.
struct BoundaryLook {
    // 1 for trumpet, 2 for polygon, 3 for rectangle and 4 for summary, as the cases below pair
    // them with the commands.
    uint32_t kind;
    // For example 0 for straight, 1 for zigzag, 2 for scallops and 3 for waves.
    uint32_t lineStyle;
    bool operator==(const BoundaryLook&) const = default;
};

// Answers {0, 0} when the topic has no boundary or its properties cannot be read. No expected look
// has kind 0, so a missing boundary cannot pass for a shaped one.
BoundaryLook LookOf(CommandWorld& world, CPlvNeuron* topic)
{
    CPlvCtrl* boundary = PlvGetTopicSoma(topic, PLVCTRLID_BOUNDARY);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_BOUNDARY), false);
    if (boundary == nullptr || !world.marker->_GetCtrlProperty(boundary, set.GetInterface()))
        return {0, 0};
    // Item 0x4000 holds the kind and 0x4001 the line style, in the order of the struct's members.
    return {set.GetUInt(0x4000), set.GetUInt(0x4001)};
}

TEST(BoundaryShapes, TheCaretTopicGetsABoundaryOfTheShapeAndASecondRunReshapesIt)
{
    struct Case {
        uint32_t id;
        BoundaryLook look;
    };
    // The two summary rows share kind 4 and differ in line style alone, 5 against 8, so a command
    // that set just the kind would fail one of them.
    const Case cases[] = {
        {PLVAXON_BOUNDARY_TRUMPET_STRAIGHT, {1, 0}}, {PLVAXON_BOUNDARY_POLYGON_WAVES, {2, 3}},
        {PLVAXON_BOUNDARY_RECTANGLE_CURVED, {3, 4}}, {PLVAXON_BOUNDARY_SUMMARY_ELBOW, {4, 5}},
        {PLVAXON_BOUNDARY_SUMMARY_CURVE, {4, 8}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.id);
        CommandWorld world;
        world.sheet->SetShowHideFlag(PLVSHOWHIDE_BOUNDARIES);
        // The form is saved with boundaries hidden, which is why the flag is set again after the
        // undo and before the comparison.
        const PlvSavedForm before = world.Saved();
        world.Caret(world.Topic(L"A"));
        ASSERT_EQ(world.Run(test.id), 1);
        EXPECT_EQ(LookOf(world, world.Topic(L"A")), test.look);
        EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
        ASSERT_TRUE(world.UndoOne());
        world.sheet->SetShowHideFlag(PLVSHOWHIDE_BOUNDARIES);
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
    // A new world for the second run. The first command gives A the look {1, 1}, and the second
    // has to turn it into {3, 2}.
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_BOUNDARY_TRUMPET_ZIGZAG), 1);
    // The caret is placed again, so the target of the second run does not depend on what the first
    // one left selected.
    world.Caret(world.Topic(L"A"));
    ASSERT_EQ(world.Run(PLVAXON_BOUNDARY_RECTANGLE_SCALLOPS), 1);
    // LookOf reads one boundary and would not notice a second beside it, so the count shows that
    // the old one was reshaped and none was added.
    EXPECT_EQ(world.Topic(L"A")->_GetSomaCount(PLVCTRLID_BOUNDARY), 1);
    EXPECT_EQ(LookOf(world, world.Topic(L"A")), (BoundaryLook{3, 2}));
}

TEST(BoundaryShapes, SelectionsSkipTheCentralTopicAndSelectedBoundariesTakeTheShape)
{
    CommandWorld world;
    world.Select({world.Central(), world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_EQ(world.Run(PLVAXON_BOUNDARY_POLYGON_ZIGZAG), 1);
    EXPECT_EQ(PlvGetTopicSoma(world.Central(), PLVCTRLID_BOUNDARY), nullptr);
    EXPECT_EQ(LookOf(world, world.Topic(L"A")), (BoundaryLook{2, 1}));
    EXPECT_EQ(LookOf(world, world.Topic(L"B")), (BoundaryLook{2, 1}));

    CPlvCtrl* boundary = PlvGetTopicSoma(world.Topic(L"B"), PLVCTRLID_BOUNDARY);
    world.SelectItem(dynamic_cast<CPlvSomaComponent*>(boundary));
    // With B's boundary selected as an item, the command reshapes it from {2, 1} to {1, 3}. A's
    // boundary, made by the same earlier command, keeps {2, 1}.
    ASSERT_EQ(world.Run(PLVAXON_BOUNDARY_TRUMPET_WAVES), 1);
    EXPECT_EQ(LookOf(world, world.Topic(L"B")), (BoundaryLook{1, 3}));
    EXPECT_EQ(LookOf(world, world.Topic(L"A")), (BoundaryLook{2, 1}));
    // Undo and redo give the shape back with the boundary still selected.
    for (const bool undo : {true, false}) {
        ASSERT_TRUE(undo ? world.UndoOne() : world.RedoOne());
        EXPECT_EQ(LookOf(world, world.Topic(L"B")), undo ? (BoundaryLook{2, 1}) : (BoundaryLook{1, 3}));
        EXPECT_EQ(PlvGetSelKind(world.range), PLV_SELKIND_BOUNDARY) << undo;
        // The same pointer as before: the boundary object is kept through undo and redo, and just
        // its look changes.
        EXPECT_EQ(PlvGetSomaCtrl(world.range->_GetSelectedSoma(0)), boundary) << undo;
    }
    // The boundary information is read afresh for a new selection.
    world.SelectItem(dynamic_cast<CPlvSomaComponent*>(PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_BOUNDARY)));
    // A's boundary, {2, 1}, is selected just before B's, {1, 3}. If A's look were still
    // remembered, the trumpet waves command would not be checked.
    world.SelectItem(dynamic_cast<CPlvSomaComponent*>(PlvGetTopicSoma(world.Topic(L"B"), PLVCTRLID_BOUNDARY)));
    EXPECT_EQ(world.SelectState(PLVAXON_BOUNDARY_TRUMPET_WAVES), 1);
    EXPECT_EQ(world.SelectState(PLVAXON_BOUNDARY_TRUMPET_ZIGZAG), 0) << "the same kind, another line style";
    EXPECT_EQ(world.SelectState(PLVAXON_BOUNDARY_POLYGON_WAVES), 0) << "the same line style, another kind";
}

TEST(BoundaryShapes, HiddenBoundariesAreShownEvenWhenTheRunFails)
{
    CommandWorld world;
    world.SelectItem(world.AddRelationship(world.Topic(L"A"), world.Topic(L"B")));
    world.sheet->SetShowHideFlag(PLVSHOWHIDE_BOUNDARIES);
    // The run fails, yet the flag is cleared: hidden boundaries are shown whatever the outcome,
    // and the failure does not hide them again.
    EXPECT_EQ(world.Run(PLVAXON_BOUNDARY_TRUMPET_CURVED), 0) << "a relationship takes no boundary shape";
    EXPECT_EQ(world.sheet->GetShowHideFlag(), 0u);
    world.Caret(world.Central());
    EXPECT_EQ(world.EnableState(PLVAXON_BOUNDARY_TRUMPET_CURVED), 0);
}

TEST(CalloutShapes, OnlyCalloutsOfAnotherShapeChange)
{
    CommandWorld world;
    CPlvNeuron* callout = world.AddCallout(world.Topic(L"A"), L"note");
    ASSERT_NE(callout, nullptr);
    world.Caret(callout);
    ASSERT_EQ(world.Run(PLVAXON_CALLOUT_RECTANGLE_BALLOON), 1);
    EXPECT_EQ(callout->_GetNeuronCatalog(), 7u);
    EXPECT_EQ(world.SelectState(PLVAXON_CALLOUT_RECTANGLE_BALLOON), 1);
    EXPECT_EQ(world.SelectState(PLVAXON_CALLOUT_ROUNDED_BALLOON), 0);

    // Saved while the callout has catalogue 7, the state that the refused runs must leave and the
    // last undo must restore.
    const PlvSavedForm before = world.Saved();
    world.Caret(callout);
    EXPECT_EQ(world.Run(PLVAXON_CALLOUT_RECTANGLE_BALLOON), 0) << "already of the shape";
    world.Select({world.Topic(L"B"), world.Topic(L"C")});
    EXPECT_EQ(world.Run(PLVAXON_CALLOUT_ROUNDED_BALLOON), 0) << "no callout among plain topics";
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    world.Caret(world.Topic(L"B"));
    EXPECT_EQ(world.EnableState(PLVAXON_CALLOUT_ROUNDED_BALLOON), 0);

    // B is a plain topic and is passed over; the callout goes from 7 to 9, and that makes the run
    // answer 1.
    world.Select({world.Topic(L"B"), callout});
    ASSERT_EQ(world.Run(PLVAXON_CALLOUT_ELLIPSE_BALLOON), 1) << "one callout changed is enough";
    EXPECT_EQ(callout->_GetNeuronCatalog(), 9u);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

}  // namespace
