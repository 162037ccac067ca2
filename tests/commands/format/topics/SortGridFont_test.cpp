// Sorting, the grid switch and the font size steps through the engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// Applies a changed copy of the set from Initialize and then asks Initialize again, so the late
// check passes only if the sort command keeps what was last applied. The undo is compared on the
// whole saved book, not just on the order of the children.
TEST(Sort, AFirstSortTakesTheDefaultsAndALaterOneTheLastSet)
{
    // C, A, B is neither rising nor falling, so A, B, C can only come from topics that really
    // moved.
    CommandWorld world(L"Central\n\tC\n\tA\n\tB");
    const CKwzParameterSet first = world.Initialize(PLVAXON_SORT);
    ASSERT_FALSE(first.IsEmpty());
    CKwzParameterArray keys;
    ASSERT_TRUE(first.GetItemArray(0x4001, keys));
    EXPECT_EQ(keys.GetUInt(0), 0u);
    EXPECT_EQ(first.GetUInt(0x4007), 2u);
    EXPECT_EQ(first.GetUInt(0x400F), 1u);
    EXPECT_EQ(first.GetUInt(0x4010), 1u);

    world.Caret(world.Central());
    const PlvSavedForm before = world.Saved();
    CKwzParameterSet set = first;
    // The default checked above is 1, so reading 3 back later cannot be the defaults again.
    set.SetUInt(0x4010, KWZ_PARAM_UINT8, 3);
    ASSERT_TRUE(world.Apply(PLVAXON_SORT, set));
    EXPECT_EQ(CommandWorld::Children(world.Central()), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(world.Initialize(PLVAXON_SORT).GetUInt(0x4010), 3u) << "the next dialog starts from the last sort";
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

// The undo of a sort gives back the selection it began with, the caret alone or the topic
// selected, not a topic the sort moved; a sort that moves nothing is no step.
TEST(Sort, TheUndoGivesTheSelectionBackAndASortInOrderIsNoStep)
{
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "the topic selected" : "the caret alone");
        CommandWorld world(L"Central\n\tC\n\tA\n\tB");
        if (selected)
            world.Select({world.Central()});
        else
            world.Caret(world.Central());
        // Taken before the sort because the undo has to bring back exactly this mode: 0 for the
        // caret alone, another value for a selected topic.
        const uint32_t mode = world.range->_GetSelectionMode();
        ASSERT_EQ(mode == 0, !selected);
        ASSERT_TRUE(world.Apply(PLVAXON_SORT, world.Initialize(PLVAXON_SORT)));
        ASSERT_EQ(CommandWorld::Children(world.Central()), (std::vector<std::wstring>{L"A", L"B", L"C"}));
        // The whole sort is one undo step, however many topics moved, so a single UndoOne must
        // restore C, A, B.
        ASSERT_EQ(world.UndoCount(), 1);
        ASSERT_TRUE(world.UndoOne());
        EXPECT_EQ(CommandWorld::Children(world.Central()), (std::vector<std::wstring>{L"C", L"A", L"B"}));
        EXPECT_EQ(world.range->_GetNeuron(), world.Central());
        EXPECT_EQ(world.range->_GetSelectionMode(), mode);
        EXPECT_EQ(world.range->_GetSelCount(), selected ? 1 : 0);
        if (selected) {
            EXPECT_EQ(world.range->_GetSelectedNeuron(0), world.Central());
        }

        // Redo brings back the sorted order and the count of 1. The second sort then finds A, B, C
        // in place, and the count has to stay at 1.
        ASSERT_TRUE(world.RedoOne());
        world.Caret(world.Central());
        ASSERT_TRUE(world.Apply(PLVAXON_SORT, world.Initialize(PLVAXON_SORT)));
        EXPECT_EQ(world.UndoCount(), 1) << "sorted again: nothing moved";
    }
}

// Reads the state from the view's own grid info, reached through the marker, so the checks don't
// depend on what a command answers.
bool GridShown(CommandWorld& world)
{
    auto* view = dynamic_cast<CPlvView*>(world.marker->_GetView());
    return view->_GetPlvViewHandle()->GetGridInfo()->IsShown();
}

TEST(Grid, TheSwitchTurnsTheGridOverAndAnswersTheSettingsResult)
{
    CommandWorld world;
    // Read rather than assumed, so the test holds for either starting state. Both command ids turn
    // the same switch, and the second run must therefore end where the first began.
    const bool shown = GridShown(world);
    EXPECT_EQ(world.Run(PLVAXON_GRID_SHOW_HIDE), 1);
    EXPECT_NE(GridShown(world), shown);
    EXPECT_EQ(world.Run(PLVAXON_GRID_SHOW_HIDE_RIBBON), 1);
    EXPECT_EQ(GridShown(world), shown);

    CKwzParameterSet set = world.Initialize(PLVAXON_GRID_SHOW_HIDE);
    ASSERT_FALSE(set.IsEmpty());
    set.SetUInt(PLVGRID_SHOW, KWZ_PARAM_UINT8, 1);
    EXPECT_TRUE(world.Apply(PLVAXON_GRID_SHOW_HIDE, set));
    EXPECT_FALSE(GridShown(world)) << "the opposite of the value passed in";
    // The settings command offers no set and refuses the very set that the switch has just
    // accepted.
    EXPECT_TRUE(world.Initialize(PLVAXON_GRID_SETTING).IsEmpty());
    EXPECT_FALSE(world.Apply(PLVAXON_GRID_SETTING, set));
}

// The character height of the topic's whole title, set unrecorded.
void SetHeight(CommandWorld& world, CPlvNeuron* topic, int32_t height)
{
    world.Caret(topic);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    set.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, height);
    world.Unrecorded([&] { return world.marker->_GetCharShapeHandler()->_SetProperties(set.GetInterface()); });
}

// Gives -1 when the shape has no height item, which no expected height can match. It moves the
// caret to the topic, so a selection has to be made after calling it.
int32_t HeightOf(CommandWorld& world, CPlvNeuron* topic)
{
    world.Caret(topic);
    const CKwzParameterSet set(world.marker->_GetCharShapeHandler()->_GetProperties(true), true);
    return set.ItemExist(PLV_CSP_HEIGHT) ? set.GetInt(PLV_CSP_HEIGHT) : -1;
}

TEST(FontSize, EachStepKeepsTheHeightBetweenItsFloorAndItsCeiling)
{
    struct Case {
        uint32_t id;
        int32_t from;
        int32_t to;
    };
    // A step is 100. From 401950 it would reach 402050 and is cut to 402000, while 405000 is
    // already above the ceiling and stays. Going down, 199 would give 99 and 101 would give 1, so
    // both stop at 100.
    const Case cases[] = {
        {PLVAXON_FONT_SIZE_BIGGER, 1200, 1300},     {PLVAXON_FONT_SIZE_BIGGER, 401950, 402000},
        {PLVAXON_FONT_SIZE_BIGGER, 402000, 402000}, {PLVAXON_FONT_SIZE_BIGGER, 405000, 405000},
        {PLVAXON_FONT_SIZE_SMALLER, 1200, 1100},    {PLVAXON_FONT_SIZE_SMALLER, 199, 100},
        {PLVAXON_FONT_SIZE_SMALLER, 101, 100},      {PLVAXON_FONT_SIZE_SMALLER, 100, 100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.id << " from " << test.from);
        CommandWorld world;
        CPlvNeuron* a = world.Topic(L"A");
        SetHeight(world, a, test.from);
        ASSERT_EQ(HeightOf(world, a), test.from);
        world.Caret(a);
        // Counted after the setup, so the difference belongs to the command alone. A height that
        // stays at its limit, such as 100 to 100, must add no step.
        const int32_t steps = world.UndoCount();
        EXPECT_EQ(world.Run(test.id), 1);
        EXPECT_EQ(HeightOf(world, a), test.to);
        EXPECT_EQ(world.UndoCount(), steps + (test.to != test.from ? 1 : 0));
    }
}

TEST(FontSize, SelectedTopicsStepEachFromItsOwnHeight)
{
    CommandWorld world;
    SetHeight(world, world.Topic(L"A"), 1000);
    SetHeight(world, world.Topic(L"B"), 2000);
    // Selected only after both heights are set, since SetHeight moves the caret. With one shared
    // height both topics would end equal; 1100 and 2100 show that each was stepped by itself.
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    ASSERT_EQ(world.Run(PLVAXON_FONT_SIZE_BIGGER), 1);
    EXPECT_EQ(HeightOf(world, world.Topic(L"A")), 1100);
    EXPECT_EQ(HeightOf(world, world.Topic(L"B")), 2100);

    world.EnterTitle(world.Topic(L"C"));
    EXPECT_EQ(world.Run(PLVAXON_FONT_SIZE_SMALLER), 1) << "the caret's typing shape";
}

}  // namespace
