// Growth directions, theme colour schemes and the sheet background through the engine.
#include <gtest/gtest.h>

#include <cstdint>

#include "commands/format/AThemeColorChange.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"
#include "tests/commands/support/SavedForm.h"

namespace {

constexpr uint32_t kGrowth = 0x4008;
constexpr uint32_t kHorzLocalOffset = 0x4013;

// Turns a growth direction into the id of its command, or 0 for a direction that has none. The id
// is the first growth command plus the place in the table: 0x102 stands at index 2 and gives
// PLVAXON_GROWTH_FIRST + 2.
uint32_t IdOf(uint32_t direction)
{
    // The order of this table has to match the order of the command ids, so moving an entry would
    // make the tests run a different command.
    constexpr uint32_t kDirections[] = {0x000, 0x100, 0x102, 0x101, 0x202, 0x201, 0x302, 0x301, 0x405, 0x404, 0x403};
    for (uint32_t index = 0; index < std::size(kDirections); ++index)
        if (kDirections[index] == direction)
            return PLVAXON_GROWTH_FIRST + index;
    return 0;
}

// A map whose main topics A and B each have a child with a manual offset.
struct Branches : CommandWorld {
    Branches() : CommandWorld(L"Central\n\tA\n\t\tA1\n\tB\n\t\tB1\n\tC")
    {
        // An offset other than 0 makes a kept layout distinguishable from a cleared one. The
        // children carry it, because it is the layout below the redirected topic that the command
        // clears.
        SetTopicProperty(Topic(L"A1"), kHorzLocalOffset, 700);
        SetTopicProperty(Topic(L"B1"), kHorzLocalOffset, 700);
    }
    void Direct(const wchar_t* title, uint32_t direction)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLV_TOPICINFO_SET), false);
        set.SetUInt(kGrowth, KWZ_PARAM_ULONG, direction);
        // The starting direction is set outside the undo record, so it stays apart from the step
        // that the tested command makes.
        Unrecorded([&] { return marker->_SetCtrlProperty(false, Topic(title), set.GetInterface()); });
    }
    int32_t Offset(const wchar_t* title) { return Topic(title)->_GetHorzLocalOffset(); }
};

TEST(GrowthDirection, OnlyAChangeOfFamilyClearsTheBranchsManualLayout)
{
    struct Case {
        const char* name;
        uint32_t from;
        uint32_t to;
        bool keeps;
    };
    // The leading digit of a direction does not settle its family. Going from 0x102 to 0x101 keeps
    // the offsets, but 0x100 to 0x101 clears them although both begin with 1, and 0x403 to 0x405
    // does the same among the org charts. Choosing the direction that is already set clears
    // nothing.
    const Case cases[] = {
        {"map right to map left", 0x102, 0x101, true},    {"the same direction", 0x202, 0x202, true},
        {"org-chart down to up", 0x405, 0x404, true},     {"map right to tree right", 0x102, 0x202, false},
        {"map right to automatic", 0x102, 0x000, false},  {"map with automatic side to map left", 0x100, 0x101, false},
        {"org-chart split to down", 0x403, 0x405, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Branches world;
        world.Direct(L"A", test.from);
        world.Caret(world.Topic(L"A"));
        // Saved after the starting direction is in place, so the undo has to come back to that
        // direction along with the offset of 700.
        const PlvSavedForm before = world.Saved();
        ASSERT_EQ(world.Run(IdOf(test.to)), 1);
        EXPECT_EQ(world.Topic(L"A")->_GetGrowthDir(), test.to);
        EXPECT_EQ(world.Offset(L"A1"), test.keeps ? 700 : 0);
        EXPECT_EQ(world.Offset(L"B1"), 700) << "other branches keep theirs";
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
    }
}

TEST(GrowthDirection, ASelectionBalancesOnlyTheBranchesThatChangeFamily)
{
    Branches world;
    // A already has the direction that is chosen below and B comes from another family. The same
    // command must therefore keep A1's offset and clear B1's.
    world.Direct(L"A", 0x102);
    world.Direct(L"B", 0x202);
    world.Select({world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")});
    // The command has to treat the branches one by one, yet the number of selected topics must be
    // the same afterwards.
    const int32_t selected = world.range->_GetSelCount();
    ASSERT_EQ(world.Run(IdOf(0x102)), 1);
    for (const wchar_t* title : {L"A", L"B", L"C"})
        EXPECT_EQ(world.Topic(title)->_GetGrowthDir(), 0x102u) << title;
    EXPECT_EQ(world.Offset(L"A1"), 700);
    EXPECT_EQ(world.Offset(L"B1"), 0);
    EXPECT_EQ(world.range->_GetSelCount(), selected) << "the view's selection stays";

    // With a boundary selected there is no topic to give a direction to, so the run returns 0.
    world.SelectItem(world.AddBoundary(world.Topic(L"C")));
    EXPECT_EQ(world.Run(IdOf(0x101)), 0) << "a boundary selection";
}

TEST(GrowthDirection, MenuStates)
{
    Branches world;
    world.Direct(L"A", 0x102);
    world.Caret(world.Central());
    // The central topic alone cannot take the automatic direction, though it can take a fixed one
    // such as 0x102.
    EXPECT_EQ(world.EnableState(IdOf(0)), 0) << "automatic on the central topic alone";
    EXPECT_EQ(world.EnableState(IdOf(0x102)), 1);
    // With A in the selection there is a topic that can take the automatic direction, so the
    // command is available again.
    world.Select({world.Central(), world.Topic(L"A")});
    EXPECT_EQ(world.EnableState(IdOf(0)), 1);
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.SelectState(IdOf(0x102)), 1);
    EXPECT_EQ(world.SelectState(IdOf(0x101)), 0);
}

// The sheet's own scheme with its first colour changed, as the command's request.
CKwzParameterSet SchemeRequest(CommandWorld& world, uint32_t schemeSetID = PLV_THEMECOLOR_SET_ID)
{
    // The id of the nested scheme can be chosen, which lets a test send a request of the right
    // form whose scheme is of a foreign kind.
    CKwzParameterSet request(KwzCreateParameterSet(PLVTHEME_REQUEST_SET), false);
    CKwzParameterSet scheme;
    request.CreateItemSet(PLVTHEME_REQUEST_SCHEME, schemeSetID, scheme);
    CKwzParameterSet current(KwzCreateParameterSet(PLV_THEMECOLOR_SET_ID), false);
    world.marker->_GetThemeColor(current.GetInterface());
    // The sheet's present colours are merged in first, so that the request carries a full scheme
    // and differs from the sheet in one colour alone.
    scheme.Merge(current);
    // Flipping the lowest eight bits gives a value other than the present one whatever that is. A
    // fixed colour could happen to equal it and change nothing.
    scheme.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST, KWZ_PARAM_UINT64, current.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST) ^ 0xFF);
    return request;
}

TEST(ThemeColor, ASchemeReachesTheSheetWithOrWithoutTheBookWideOption)
{
    for (int32_t allSheets : {0, 1}) {
        SCOPED_TRACE(allSheets);
        CommandWorld world;
        // The option is set on the engine's site and not on the sheet or the world. It is put back
        // to 0 at the end of the pass.
        ASSERT_TRUE(PlvGetEngineSite()->SetOption(PLVSITE_OPTION_THEME_ALL_SHEETS, allSheets));
        const PlvSavedForm before = world.Saved();
        ASSERT_TRUE(world.Apply(PLVAXON_THEME_COLOR_CHANGE, SchemeRequest(world)));
        // The change itself is checked before the undo. Otherwise a command that did nothing would
        // pass the comparison that follows.
        EXPECT_FALSE(SameSavedForm(before, world.Saved()));
        ASSERT_TRUE(world.UndoOne());
        EXPECT_TRUE(SameSavedForm(before, world.Saved()));
        PlvGetEngineSite()->SetOption(PLVSITE_OPTION_THEME_ALL_SHEETS, 0);
    }
}

TEST(ThemeColor, NoSchemeIsNothingToDoAndARefusedSchemeIsAFailure)
{
    CommandWorld world;
    const PlvSavedForm before = world.Saved();
    EXPECT_EQ(world.Run(PLVAXON_THEME_COLOR_CHANGE), 1) << "a run without a set";
    // A set of another kind carries no scheme and counts as nothing to do, just like no set at
    // all. The next request does contain a scheme, but with an id that is not accepted, and that
    // is a failure.
    EXPECT_TRUE(world.Apply(PLVAXON_THEME_COLOR_CHANGE, CKwzParameterSet(KwzCreateParameterSet(514), false)));
    EXPECT_FALSE(world.Apply(PLVAXON_THEME_COLOR_CHANGE, SchemeRequest(world, 999)));
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

// A drawing-shape set of the background with the fill kind and, for a solid fill, its
// colour.
CKwzParameterSet Background(uint32_t kind, uint64_t color)
{
    // The helper takes the colour first and the kind second, the reverse of this function's own
    // order.
    return FillSet(color, kind, PLVMARKER_BACKGROUND_SET);
}

// Gives 0 when the background cannot be read, when it has no fill and when the fill names no kind,
// so a cleared background reads as 0 whichever of these applies.
uint32_t FillKind(CommandWorld& world)
{
    CKwzParameterSet drawing(KwzCreateParameterSet(PLVMARKER_BACKGROUND_SET), false);
    CKwzParameterSet fill;
    if (!world.marker->_GetBackgroundShape(drawing.GetInterface()) || !drawing.GetItemSet(0x7001, fill))
        return 0;
    return fill.ItemExist(0x7000) ? fill.GetUInt(0x7000) : 0;
}

TEST(Background, ASolidBackgroundIsSetReadAndCleared)
{
    CommandWorld world;
    const PlvSavedForm bare = world.Saved();
    // Clearing a bare background must not add an undo step, so the number of steps is noted before
    // the attempt.
    const int32_t steps = world.UndoCount();
    EXPECT_EQ(world.Run(PLVAXON_BACKGROUND_CLEAR), 0) << "nothing to clear";
    EXPECT_EQ(world.UndoCount(), steps);

    ASSERT_TRUE(world.Apply(PLVAXON_BACKGROUND_PICTURE, Background(1, 0x336699)));
    EXPECT_EQ(FillKind(world), 1u);
    const CKwzParameterSet read = world.Initialize(PLVAXON_BACKGROUND_PICTURE);
    ASSERT_FALSE(read.IsEmpty());
    // The saved form between the two commands lets each undo be checked by itself: the first takes
    // back the clearing and returns the solid fill, the second takes back the fill and returns the
    // bare sheet.
    const PlvSavedForm solid = world.Saved();
    ASSERT_EQ(world.Run(PLVAXON_BACKGROUND_CLEAR), 1);
    EXPECT_EQ(FillKind(world), 0u);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(solid, world.Saved()));
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(bare, world.Saved()));
    // Its result is a failure here, unlike the theme command above, which lets a set of another id
    // pass as nothing to do.
    EXPECT_FALSE(world.Apply(PLVAXON_BACKGROUND_PICTURE, CKwzParameterSet(KwzCreateParameterSet(538), false)))
        << "a set of another id";
}

}  // namespace
